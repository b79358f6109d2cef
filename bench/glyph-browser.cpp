// Times the glyph browser's parts on Noto Sans CJK (face 0 of the collection, 65,535 glyphs):
// the catalogue (median of `entries`) against fontTools reading the glyph order and the best
// character map of the same face (start-up excluded), the search filter for every prefix of
// "LATIN" and "U+4E0" (95th percentile), the SVG of one glyph (mean over DejaVu Sans's glyphs)
// and the body layout's column flow of the default body at 2 columns:
//   BENCH glyph-catalogue-cjk <ms> ms, BENCH glyph-catalogue-vs-fonttools <ratio> x,
//   BENCH glyph-filter-p95 <ms> ms, BENCH glyph-svg <us> us, BENCH body-columns <ms> ms
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "library/inspector/BodyColumns.hpp"
#include "library/inspector/GlyphBrowser.hpp"
#include "library/inspector/GlyphCatalog.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"

namespace {

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

const FontFile cjk{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};

// fontTools' median milliseconds over its own runs, measured inside one interpreter.
double fontToolsMilliseconds() {
    const std::string command =
        "/usr/bin/python3 -c \""
        "import time, statistics\n"
        "from fontTools.ttLib import TTFont\n"
        "times = []\n"
        "for _ in range(5):\n"
        "    start = time.perf_counter()\n"
        "    font = TTFont('" +
        cjk.path.string() +
        "', fontNumber=0, lazy=True)\n"
        "    font.getGlyphOrder(); font.getBestCmap()\n"
        "    times.append((time.perf_counter() - start) * 1000)\n"
        "    font.close()\n"
        "print(statistics.median(times))\n\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    double value = 0;
    if (std::fscanf(pipe, "%lf", &value) != 1) value = 0;
    pclose(pipe);
    return value;
}

}  // namespace

int main() {
    std::vector<GlyphEntry> entries;
    const double catalogue =
        bench::medianMilliseconds(11, [&] { entries = GlyphCatalog::entries(cjk, [] { return false; }); });
    std::printf("BENCH glyph-catalogue-cjk %.1f ms\n", catalogue);
    const double fontTools = fontToolsMilliseconds();
    std::printf("BENCH glyph-catalogue-vs-fonttools %.2f x\n", catalogue > 0 ? fontTools / catalogue : 0);

    const auto texts = GlyphBrowser::searchTexts(entries);
    std::vector<double> filterTimes;
    for (int round = 0; round < 5; ++round)
        for (const std::string word : {"LATIN", "U+4E0"})
            for (std::size_t n = 1; n <= word.size(); ++n) {
                const auto start = Clock::now();
                const auto shown = GlyphBrowser::filter(entries, texts, "All glyphs", word.substr(0, n));
                filterTimes.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (shown.size() > entries.size()) return 1;
            }
    std::printf("BENCH glyph-filter-p95 %.2f ms\n", bench::percentile95(filterTimes));

    const auto dejavu = TextEngine::font("DejaVuSans", 100);
    GlyphOutlineSource source(dejavu);
    std::size_t bytes = 0;
    const int glyphs = dejavu->glyphCount();
    const auto svgStart = Clock::now();
    for (int g = 1; g < glyphs; ++g)
        if (auto svg = GlyphCatalog::svg(source, static_cast<std::uint32_t>(g))) bytes += svg->size();
    const double svgMicroseconds =
        std::chrono::duration<double, std::micro>(Clock::now() - svgStart).count() / std::max(glyphs - 1, 1);
    std::printf("BENCH glyph-svg %.1f us\n", bytes > 0 ? svgMicroseconds : 0.0);

    BodyColumns body;
    for (int i = 0; i < 5; ++i)
        body.text +=
            "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed non risus. Suspendisse lectus "
            "tortor, "
            "dignissim sit amet, adipiscing nec, ultricies sed, dolor. Cras elementum ultrices diam. "
            "Maecenas ligula "
            "massa, varius a, semper congue, euismod non, mi.\n\n";
    body.font = TextEngine::font("DejaVuSans", 18);
    body.flow();
    const double columns = bench::medianMilliseconds(21, [&] { body.flow(); });
    std::printf("BENCH body-columns %.2f ms\n", columns);
    return 0;
}
