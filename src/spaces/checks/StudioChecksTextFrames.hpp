#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/TypeDirection.hpp"

// The catalogue's canvas text-frame groups: saved text positions near the edges, an
// unbreakable token, blocked and proportional resizes, and saved text positions through the
// plan cache. Each builds its own canvases; nothing is stored in a file or store.
namespace glyphmere::StudioChecks {

// Checks 948 to 991. A frame or measurement is absent when its look-up found nothing.
struct EdgeTokenValues {
    // "Positioned text" with its first identified text saved at (900, 5000).
    bool positionSaved = false;
    CanvasSize positionedArtboard;
    CanvasBoardLayout::TextContentBounds positionedBounds;
    std::vector<CanvasRect> positionedTextFrames;
    // "Long token": 32 "W" in a right-aligned, indented Display style of 160 points.
    std::optional<double> tokenWidth;  // the token set on one line in an unlimited frame
    std::optional<CanvasRect> tokenFrame;
    CanvasSize tokenArtboard;
    CanvasBoardLayout::TextContentBounds tokenBounds;
    double storedWidth = 0;
    CanvasBoardLayout::ResizeResult bottomResize;  // bottom edge dragged by (0, 20)
    CanvasBoardLayout::ResizeResult rightResize;   // right edge dragged by (0, 0)
    std::optional<Json> figmaWidth;                // "width" of the token's Figma element
    std::string adobeScript;
};
const Rows<EdgeTokenValues>& edgeTokenRows();
void edgeTokenGroup(Run& run);

// Checks 1001 to 1024.
struct CanvasScaleValues {
    // "Negative import text": a layer at (−20, −10), its right edge dragged by (20, 0).
    CanvasBoardLayout::ResizeResult negativeResize;
    std::optional<double> negativeCanvasWidth;
    // "Canvas 1" at scale 2 (scaled) against a new "Canvas 1" (unscaled).
    struct Text {
        double frameWidth = 0;
        double size = 0;
        bool operator==(const Text&) const = default;
    };
    struct Shape {
        double width = 0;
        double radius = 0;
        bool operator==(const Shape&) const = default;
    };
    CanvasSize scaledArtboard, unscaledArtboard;
    std::optional<Text> scaledText, unscaledText;  // first Display text with a style
    std::optional<Shape> scaledShape, unscaledShape;
    std::optional<std::size_t> scaledLines, unscaledLines;  // rendered line counts
    std::optional<Json> figmaFrameWidth;
    std::optional<Json> figmaDisplayFontSize;
    std::string adobeScript;
};
const Rows<CanvasScaleValues>& canvasScaleRows();
void canvasScaleGroup(Run& run);

// The shortest decimal text that reads back to the value, with ".0" added when it has
// neither a point nor an exponent (960 → "960.0").
std::string roundTripNumber(double value);

// Checks 1032 to 1039.
struct TextPositionValues {
    CanvasRect templateFrame;  // the Display text's frame before any saved position
    CanvasSize templateSize;
    std::vector<CanvasRect> templateOthers;  // every other element's frame, in order
    std::optional<CanvasRect> positionedFrame;
    CanvasSize positionedSize;
    std::vector<CanvasRect> positionedOthers;
    TypeDirection positioned;  // with its saved position (12, 34)
    TypeDirection decoded;     // positioned through JSON and back
    std::optional<CanvasRect> resetFrame;
    TypeDirection nonfinite;  // the position (+infinity, 0)
};
const Rows<TextPositionValues>& textPositionRows();
void textPositionGroup(Run& run);

}  // namespace glyphmere::StudioChecks
