/*
 * Renders one of the built-in SVG artworks, scans it, names the regions found and builds a project
 * from the scan. Letters are assigned by position alone, so the scan has to return its regions in
 * the order of expectedLetters.
 */
#include "letterform/artwork/VuveZirExamples.hpp"

#include <string>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"

namespace glyphmere::VuveZirExamples {

namespace {

std::string_view artwork(std::size_t index) {
    switch (index) {
        case 0:
            return handwritingSVG;
        case 1:
            return bubbleSVG;
        // Reached for index 2; make refuses larger ones before calling this.
        default:
            return roundedASVG;
    }
}

}  // namespace

VuveZirProject make(std::size_t index, bool fitCurves) {
    if (index >= titles.size()) throw VuveZirArtworkError(unknownMessage);
    const std::string_view letters = expectedLetters[index];
    VuveZirArtworkSource source;
    source.image = VuveZirArtworkReader::svgImage(artwork(index));
    source.filename = sourceFilename;
    source.format = VuveZirImportFormat::svg;
    VuveZirArtworkScan scan = VuveZirArtworkEngine::scan(source, VuveZirArtworkOptions{}, false);
    // The loop below uses one index for both lists. For artwork 1, two regions are required and
    // become "B" and "O".
    if (scan.regions.size() != letters.size()) throw VuveZirArtworkError(separationMessage);
    for (std::size_t i = 0; i < letters.size(); ++i) scan.regions[i].character = std::string(1, letters[i]);
    return VuveZirArtworkEngine::project(scan, std::string(projectNamePrefix) + std::string(titles[index]),
                                         std::nullopt, false, fitCurves);
}

}  // namespace glyphmere::VuveZirExamples
