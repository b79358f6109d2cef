/*
 * Draws several canvases into one PDF by laying each out afresh as a type-system page. The list is
 * checked first, then each canvas is reduced to a plain copy, planned, and handed by pointer to
 * the drawing code in list order. Nothing is planned until the whole list has passed.
 */
#include "spaces/canvas/TypeSystemPDFExporter.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::TypeSystemPDFExporter {

ExportError::ExportError(Kind kind)
    : Error("Glyphmere.TypeSystemPDF",
            "Type system PDF does not support imported Figma or Adobe canvases yet. Use Preview PDF to "
            "export the "
            "selected imported canvas.",
            1),
      kind_(kind) {}

TypeDirection specimenDirection(const TypeDirection& direction) {
    TypeDirection copy = direction;
    copy.canvas = CanvasKind::specimen;
    // NaN is caught first because clamp's comparisons with it are false and would return it
    // unchanged; 500 becomes 768 and 1500 becomes 1200.
    copy.width = std::isnan(direction.width) ? 768 : std::clamp(direction.width, 768.0, 1200.0);
    copy.blocks.reset();
    copy.addedBlocks.reset();
    copy.sectionOrder.reset();
    copy.hiddenSections.reset();
    copy.importedLayout.reset();
    copy.canvasWidth.reset();
    copy.canvasHeight.reset();
    copy.importedSource.reset();
    copy.importWarnings.reset();
    copy.textOverrides.reset();
    return copy;
}

std::string data(const std::vector<TypeDirection>& directions) {
    if (directions.empty()) throw Error("Glyphmere", "Select at least one canvas.", 1);
    if (std::any_of(directions.begin(), directions.end(),
                    [](const TypeDirection& direction) { return direction.canvas == CanvasKind::imported; }))
        throw ExportError(ExportError::Kind::importedCanvas);
    std::vector<CanvasPlan> plans;
    plans.reserve(directions.size());
    for (const TypeDirection& direction : directions) plans.emplace_back(specimenDirection(direction));
    std::vector<const CanvasPlan*> pages;
    // The pointers are taken only once plans is full, since growing the vector could move its
    // elements; plans must also outlive the pdf call.
    for (const CanvasPlan& plan : plans) pages.push_back(&plan);
    return CanvasDrawing::pdf(pages);
}

}  // namespace glyphmere::TypeSystemPDFExporter
