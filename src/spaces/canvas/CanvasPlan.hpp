#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/CanvasSection.hpp"

namespace glyphmere {

struct ImportedLayer;
struct TypeDirection;

// A laid-out canvas: drawing elements back to front, titled sections, the drawn and the
// artboard size (after the canvas scale), colours and a spoken summary. Laying out reads
// only its canvas, so any thread may do it.
struct CanvasPlan {
    std::vector<CanvasElement> elements;
    std::vector<CanvasSection> sections;
    CanvasSize size;
    CanvasSize artboardSize;
    Color paper;
    Color ink;
    std::string accessibilityText = "Typography canvas";
    double contentScale = 1;

    CanvasPlan() = default;
    // The layout engine: the canvas's template (or imported layers), added blocks,
    // arrangement, text positions, size and the finishing steps.
    explicit CanvasPlan(const TypeDirection& direction);
    // The arrangement list of the board editor: one 42-point row per section, its titles in
    // the ink (the label colour of the light appearance unless given).
    CanvasPlan(const std::vector<CanvasSection>& arrangement, double width, Color ink = {0, 0, 0, 0.85});

    // The text repeated up to `repetitions` times, about 2,000 UTF-16 units in all,
    // copies separated by a blank line.
    static std::string editorialSample(const std::string& text, int repetitions);

    // The rectangle a text really occupies (an element without text: its frame).
    CanvasRect textBounds(const CanvasElement& element) const;
    // The text element under a point (canvas points): of the texts whose frame and text
    // bounds hold it, the one with the smallest bounds, the later one on a tie.
    const CanvasElement* text(CanvasPoint at) const;

    // Finishing steps of the layout engine, in this order.
    void appendArtworkLayers(const std::vector<ImportedLayer>& layers, const std::set<std::string>& hidden);
    void applyCanvasScale(double scale);
    void expandTextFramesForUnbreakableContent();
    void applyArtboardBounds(double width, std::optional<double> importedWidth, std::optional<double> height,
                             bool preserveImportedOverflow);
    void updateAccessibilityText();

    bool operator==(const CanvasPlan&) const = default;
};

}  // namespace glyphmere
