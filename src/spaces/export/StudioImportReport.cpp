/*
 * Derives the figures of an import's summary from its boards and joins them into one text. The
 * detail method calls the other queries, and each walks the boards again, so the results follow
 * the current fields.
 */
#include "spaces/export/StudioImportReport.hpp"

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "spaces/export/StudioTransferReport.hpp"

namespace glyphmere {
namespace {

// Adds no space of its own, so the units passed in must begin with one.
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

}  // namespace

std::size_t StudioImportReport::canvasCount() const {
    std::size_t count = 0;
    for (const TypeBoard& board : boards) count += board.directions.size();
    return count;
}

// Counts text elements of the laid-out plan rather than stored layers, so a layer that the plan
// leaves out is not counted.
std::size_t StudioImportReport::textLayerCount() const {
    std::size_t count = 0;
    for (const TypeBoard& board : boards) {
        for (const TypeDirection& direction : board.directions) {
            for (const CanvasElement& element : CanvasPlanCache::plan(direction).elements) {
                if (element.text) ++count;
            }
        }
    }
    return count;
}

// A note recorded on five canvases appears once here and adds one to the count in detail.
std::vector<std::string> StudioImportReport::warnings() const {
    std::set<std::string> distinct;
    for (const TypeBoard& board : boards) {
        for (const TypeDirection& direction : board.directions) {
            if (direction.importWarnings)
                distinct.insert(direction.importWarnings->begin(), direction.importWarnings->end());
        }
    }
    return {distinct.begin(), distinct.end()};
}

// The font set is walked in ascending order, which is why the result needs no sort.
std::vector<std::string> StudioImportReport::missingFonts() const {
    std::vector<std::string> missing;
    for (const std::string& font : StudioFontCollection::fontNames(boards)) {
        if (!availableFonts.count(font)) missing.push_back(font);
    }
    return missing;
}

std::string StudioImportReport::detail() const {
    std::string text = "Source: " + source;
    text += "\nImported: " + counted(boards.size(), " typeboard", " typeboards") + ", " +
            counted(canvasCount(), " canvas", " canvases") + ", " +
            counted(textLayerCount(), " text layer", " text layers");
    const std::vector<std::string> missing = missingFonts();
    text += "\nUnavailable fonts: " +
            (missing.empty() ? std::string("none") : StudioReportText::firstEight(missing));
    const std::vector<std::string> notes = warnings();
    text += "\nImport notes: " + std::to_string(notes.size());
    // Eight notes are printed in full without a tail; ten print eight and then "…and 2 more".
    for (std::size_t i = 0; i < notes.size() && i < 8; ++i) text += "\n" + notes[i];
    if (notes.size() > 8) {
        text += "\n…and " + std::to_string(notes.size() - 8) + " more; see Import notes on each canvas.";
    }
    return text;
}

}  // namespace glyphmere
