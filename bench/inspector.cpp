// Times the inspector's waterfall: the nine previews (10 to 96 pt) of the default preview text
// laid out and drawn at width 860, as the tab builds them, on Noto Sans CJK (a collection of
// 65,535-glyph faces, registered for the process) and on DejaVu Sans. Prints for each face the
// first waterfall of the process, font loading included ("-first"), and the median of later
// ones with the fonts cached (and, first, the registration of the collection):
//   BENCH waterfall-cjk-first <ms> ms, BENCH waterfall-cjk <ms> ms,
//   BENCH waterfall-dejavu-first <ms> ms, BENCH waterfall-dejavu <ms> ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>

#include "library/inspector/Waterfall.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "library/preview/FontPreview.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/Locations.hpp"
#include "platform/OpenType.hpp"

namespace {

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

const std::filesystem::path cjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr double width = 860;
constexpr int warmRuns = 21;

double waterfall(const std::string& face, const FontPreview::Environment& environment) {
    const auto start = Clock::now();
    for (const Waterfall::Row& row :
         Waterfall::rows(face, "The quick brown fox jumps over the lazy dog.", {}, {})) {
        BaselineTextView view;
        FontPreview::Coordinator coordinator;
        row.preview.update(view, coordinator, environment);
        const double height = view.layout(width).height;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                              static_cast<int>(height) + 1);
        cairo_t* cairo = cairo_create(surface);
        view.draw(cairo, width, height);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void measure(const std::string& label, const std::string& face, const FontPreview::Environment& environment) {
    const double first = waterfall(face, environment);
    std::vector<double> warm;
    for (int i = 0; i < warmRuns; ++i) warm.push_back(waterfall(face, environment));
    std::sort(warm.begin(), warm.end());
    std::printf("BENCH waterfall-%s-first %.2f ms\n", label.c_str(), first);
    std::printf("BENCH waterfall-%s %.2f ms\n", label.c_str(), warm[warm.size() / 2]);
}

}  // namespace

int main() {
    if (!std::filesystem::exists(cjkFile)) {
        std::fprintf(stderr, "inspector: %s is missing (fonts-noto-cjk)\n", cjkFile.c_str());
        return 1;
    }
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-inspector-");
    Defaults defaults(folder / "defaults.json");
    FontPreview::Environment environment;
    environment.defaults = &defaults;
    // Registering rebuilds the text engine's configuration at the next look-up, which reads the
    // collection's faces once (an installed font is read from fontconfig's cache instead): done
    // through another face first, so that the waterfall's figures hold only its own fonts' loading.
    const auto registering = Clock::now();
    FontRegistration::registerFont(cjkFile, FontRegistration::Scope::process);
    {
        // The program's text machinery is running when the inspector opens: one preview in
        // another face lays out before the figures are taken.
        FontPreview warmUp;
        warmUp.text = "Warm";
        warmUp.name = "LiberationSans";
        warmUp.size = 12;
        BaselineTextView view;
        FontPreview::Coordinator coordinator;
        warmUp.update(view, coordinator, environment);
        view.layout(width);
    }
    std::printf("BENCH waterfall-cjk-registration %.2f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - registering).count());
    const std::string cjk = "NotoSansCJKjp-Regular";
    measure("cjk", cjk, environment);
    const auto font = OpenType::font(cjk, 12);
    if (!font || !font->loaded() || font->glyphCount() < 65000) {
        std::fprintf(stderr, "inspector: %s did not load as the collection's face\n", cjk.c_str());
        return 1;
    }
    measure("dejavu", "DejaVuSans", environment);
    std::filesystem::remove_all(folder);
    return 0;
}
