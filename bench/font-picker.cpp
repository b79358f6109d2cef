// Times the Spaces font picker over a 3,000-family catalogue synthesised from the fixture
// faces. "BENCH font-picker-open <ms> ms": the median of opening it: the filter with no
// restriction, a new face list model filled with the result, and the rows of one screen
// (580 × 540 panel) laid out: each row's preview of the sample text typeset at 27 points at
// the row's width. "BENCH font-picker-keystroke-p95 <ms> ms": the 95th percentile of one more
// search letter: the filter and the list model updated in place.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <giomm/init.h>
#include <glibmm/init.h>

#include "BenchTiming.hpp"
#include "SyntheticCatalogue.hpp"
#include "app/shell/LibraryStudioEditorLibrary.hpp"
#include "library/Library.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "library/preview/FontPreview.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/inspector/StudioFontPicker.hpp"
#include "spaces/views/StudioFontPickerView.hpp"

namespace {

using namespace glyphmere;
using Clock = std::chrono::steady_clock;
constexpr std::size_t familyCount = 3000;
constexpr int rounds = 30;
// The list's share of the panel: 540 less the padding and the rows above it, and one row:
// its padding, the family line, the gap and the preview's least height.
constexpr double listHeight = 540 - 2 * 18 - 150;
constexpr double rowHeight = 2 * 12 + 15 + 6 + 38 + 2;
constexpr double previewWidth = 580 - 2 * 18 - 2 * 12;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fixture face a synthesised name copies ("DejaVuSans-Bold-3" draws "DejaVuSans-Bold").
std::string drawnFace(const std::string& name) {
    const std::size_t dash = name.rfind('-');
    return dash == std::string::npos ? name : name.substr(0, dash);
}

}  // namespace

int main() {
    Glib::init();
    Gio::init();
    const std::optional<std::vector<Family>> fixture = bench::scanFixture("font-picker");
    if (!fixture) return 1;
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    double open = 0, keystroke = 0;
    std::size_t faces = 0, rowsLaidOut = 0;
    {
        Library library(folder / "library.json");
        library.setFamilies(bench::synthesise(*fixture, familyCount));
        faces = library.allFaces().size();
        LibraryStudioEditorLibrary picker(library);
        const std::string sample = StudioFontPicker::sampleText(TypeStyle{});
        FontPreview::Environment environment;
        environment.appearance = "light";
        const std::size_t rows = static_cast<std::size_t>(listHeight / rowHeight) + 1;

        auto openOnce = [&] {
            StudioFontPickerList list;
            list.show(picker.offeredFaceEntries("All fonts", "All categories", ""));
            std::vector<std::unique_ptr<BaselineTextView>> views;
            for (std::size_t i = 0; i < rows && i < list.size(); ++i) {
                auto view = std::make_unique<BaselineTextView>();
                FontPreview::Coordinator coordinator;
                FontPreview preview;
                preview.text = sample;
                preview.name = drawnFace(list.face(i).name);
                preview.size = StudioFontPicker::previewSize;
                preview.wraps = true;
                preview.update(*view, coordinator, environment);
                (void)view->layout(previewWidth);
                views.push_back(std::move(view));
            }
            return views.size();
        };
        (void)openOnce();  // warm up: the name order and the fonts opened once
        std::vector<double> opens;
        for (int round = 0; round < rounds; ++round) {
            const auto start = Clock::now();
            rowsLaidOut = openOnce();
            opens.push_back(since(start));
        }
        open = bench::median(opens);

        const std::string typed = "dejavu sans";
        std::vector<double> keys;
        for (int round = 0; round < rounds; ++round) {
            StudioFontPickerList list;
            list.show(picker.offeredFaceEntries("All fonts", "All categories", ""));
            for (std::size_t length = 1; length <= typed.size(); ++length) {
                const auto start = Clock::now();
                list.show(picker.offeredFaceEntries("All fonts", "All categories", typed.substr(0, length)));
                keys.push_back(since(start));
            }
        }
        keystroke = bench::percentile95(keys);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::printf("BENCH font-picker-faces %zu faces\n", faces);
    std::printf("BENCH font-picker-rows %zu rows\n", rowsLaidOut);
    std::printf("BENCH font-picker-open %s ms\n", NumberFormat::fixed(open, 3).c_str());
    std::printf("BENCH font-picker-keystroke-p95 %s ms\n", NumberFormat::fixed(keystroke, 3).c_str());
    return 0;
}
