// Lays out the Library grid screen by screen over a 3,000-family catalogue synthesised from
// the fixture faces, at the default preview text and size (64) in a 1240-point-wide window,
// through the cards' own headless path: the chosen face of each family, the row's shared
// preview metrics, and each card's preview typeset by its BaselineTextView at the card's
// text width. Prints "BENCH library-grid <ms> ms" (the median per full screen of rows, each
// row laid out for the first time), the same for a screen laid out again unchanged, and the
// first figure again for the "{family}" preview text (narrower cards, more columns).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "library/preview/FontPreview.hpp"
#include "library/preview/LibraryGridLayout.hpp"
#include "library/preview/OverlayPreview.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/OpenType.hpp"

namespace {

using bench::median;

using namespace glyphmere;
using Clock = std::chrono::steady_clock;
constexpr std::size_t familyCount = 3000;
constexpr double windowWidth = 1240;
constexpr double viewportHeight = 900;
constexpr double previewSize = 64;
const std::string defaultPreviewText = "The quick brown fox jumps over the lazy dog.";
// A card's height around its preview area: the surface's padding (2 × 20), the header row
// (42), the action row (30), "Expand preview…" (24) and the stack's three gaps of 14.
constexpr double cardChrome = 40 + 42 + 30 + 24 + 3 * 14;

// Families renamed per copy, the copy number first so that the name order mixes the fixture
// families (neighbouring cards, and the same slot on the next screen, show different faces);
// the faces keep their real PostScript names, so every card draws a real face.
std::vector<Family> synthesise(const std::vector<Family>& fixture) {
    std::vector<Family> families;
    families.reserve(familyCount);
    for (std::size_t i = 0; families.size() < familyCount; ++i) {
        Family family = fixture[i % fixture.size()];
        char number[16];
        std::snprintf(number, sizeof number, "%04zu ", i / fixture.size() + 1);
        family.name.insert(0, number);
        families.push_back(std::move(family));
    }
    return families;
}

// One card as the grid holds it: its text view and its preview coordinator.
struct Card {
    BaselineTextView view;
    FontPreview::Coordinator coordinator;
};

}  // namespace

struct Figures {
    std::size_t columns = 0;
    std::size_t rowsPerScreen = 0;
    std::size_t screens = 0;
    std::size_t typeset = 0;
    double first = 0;      // median ms per screen laid out for the first time
    double unchanged = 0;  // median ms per screen laid out again unchanged
};

// coldFonts: the styled-font cache is emptied before each screen, so every face is opened again.
Figures measure(const std::vector<Family>& fixture, const std::filesystem::path& folder,
                const std::string& previewText, bool coldFonts = false) {
    Figures figures;
    std::vector<double> firstScreens;
    std::vector<double> againScreens;
    {
        Library library(folder / "library.json");
        library.setFamilies(synthesise(fixture));
        const FilteredFamilies& shown = library.filtered();
        const LibraryGridGeometry geometry =
            LibraryGridLayout::geometry(windowWidth, previewText, previewSize, true);
        const std::size_t columns = geometry.columns;
        figures.columns = columns;
        FontPreview::Environment environment;
        environment.appearance = "light";
        // The recycled cards of one screen.
        std::vector<std::unique_ptr<Card>> cards;
        auto layOutScreen = [&](std::size_t firstRow) {
            double used = 0;
            std::size_t rows = 0;
            std::size_t cardIndex = 0;
            for (std::size_t start = firstRow * columns; start < shown.size() && used < viewportHeight;
                 start += columns, ++rows) {
                std::vector<LibraryGridLayout::RowCard> entries;
                std::vector<const Face*> faces;
                const std::size_t end = std::min(start + columns, shown.size());
                for (std::size_t i = start; i < end; ++i) {
                    faces.push_back(&library.chosenFace(shown[i]));
                    entries.push_back(
                        {LibraryGridLayout::sample(previewText, shown[i].name), faces.back()->name});
                }
                const LibraryRowPreviewMetrics metrics =
                    LibraryGridLayout::rowPreviewMetrics(entries, geometry.textWidth, previewText,
                                                         previewSize, library.overlayName(), library.pro());
                for (std::size_t k = 0; k < entries.size(); ++k, ++cardIndex) {
                    if (cardIndex == cards.size()) cards.push_back(std::make_unique<Card>());
                    Card& card = *cards[cardIndex];
                    FontPreview preview;
                    preview.text = entries[k].sample;
                    preview.name = entries[k].face;
                    preview.size = previewSize;
                    preview.wraps = true;
                    preview.variations = storedAxes(library.pro(), preview.name);
                    preview.features = storedFeatures(library.pro(), preview.name);
                    preview.baseline = metrics.baseline;
                    preview.maximumLines = 3;
                    preview.update(card.view, card.coordinator, environment);
                    (void)card.view.layout(geometry.textWidth);
                }
                used += metrics.height + cardChrome + LibraryGridLayout::spacing;
            }
            return rows;
        };

        (void)layOutScreen(0);  // warm up: fonts opened once, as on screen
        const std::size_t rowCount = (shown.size() + columns - 1) / columns;
        for (std::size_t row = 0; row < rowCount;) {
            if (coldFonts) OpenType::clearFontCache();
            const auto start = Clock::now();
            const std::size_t rows = layOutScreen(row);
            firstScreens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            figures.rowsPerScreen = std::max(figures.rowsPerScreen, rows);
            const auto again = Clock::now();
            (void)layOutScreen(row);
            againScreens.push_back(std::chrono::duration<double, std::milli>(Clock::now() - again).count());
            row += std::max<std::size_t>(rows, 1);
        }
        for (const auto& card : cards) figures.typeset += card->view.typesetCount();
    }
    figures.screens = firstScreens.size();
    figures.first = median(firstScreens);
    figures.unchanged = median(againScreens);
    return figures;
}

int main() {
    if (!std::getenv("FONTCONFIG_FILE")) {
        std::fprintf(stderr, "library-grid: set FONTCONFIG_FILE to the fixture fontconfig file.\n");
        return 1;
    }
    const std::vector<Family> fixture = FontCatalog::scan();
    if (fixture.empty()) {
        std::fprintf(stderr, "library-grid: the fixture catalogue is empty.\n");
        return 1;
    }
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    const Figures standard = measure(fixture, folder / "default", defaultPreviewText);
    const Figures names = measure(fixture, folder / "names", familyTemplate);
    const Figures cold = measure(fixture, folder / "cold", defaultPreviewText, true);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (standard.typeset < standard.screens || names.typeset < names.screens || cold.typeset < cold.screens) {
        std::fprintf(stderr, "library-grid: the previews were not typeset.\n");
        return 1;
    }
    std::printf("BENCH library-grid-columns %zu columns\n", standard.columns);
    std::printf("BENCH library-grid-rows-per-screen %zu rows\n", standard.rowsPerScreen);
    std::printf("BENCH library-grid %s ms\n", NumberFormat::fixed(standard.first, 3).c_str());
    std::printf("BENCH library-grid-unchanged %s ms\n", NumberFormat::fixed(standard.unchanged, 3).c_str());
    // The "{family}" template: narrower cards, each showing its own family's name.
    std::printf("BENCH library-grid-family-names-columns %zu columns\n", names.columns);
    std::printf("BENCH library-grid-family-names %s ms\n", NumberFormat::fixed(names.first, 3).c_str());
    // Every face of the screen opened anew (nothing in the styled-font cache).
    std::printf("BENCH library-grid-cold-fonts %s ms\n", NumberFormat::fixed(cold.first, 3).c_str());
    return 0;
}
