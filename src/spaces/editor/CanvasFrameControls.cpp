/*
 * Gives the frame around a canvas its texts, cursors, handle positions and accessibility steps.
 * Corners are reduced to two questions, left or right and top or bottom, and the other answers
 * follow from these. Coordinates start at the frame's top left corner, with y growing downward.
 */
#include "spaces/editor/CanvasFrameControls.hpp"

namespace glyphmere::CanvasFrameControls {
namespace {

bool isLeft(CanvasFrameCorner corner) {
    return corner == CanvasFrameCorner::topLeft || corner == CanvasFrameCorner::bottomLeft;
}
bool isTop(CanvasFrameCorner corner) {
    return corner == CanvasFrameCorner::topLeft || corner == CanvasFrameCorner::topRight;
}

}  // namespace

const char* edgeHelp(CanvasFrameEdge edge) {
    return isHorizontal(edge) ? "Drag to resize canvas width. Text stays inside the artboard."
                              : "Drag to resize canvas height. Text stays inside the artboard.";
}

std::string label(CanvasFrameCorner corner) {
    return std::string("Resize canvas from ") + (isLeft(corner) ? "left" : "right") + " " +
           (isTop(corner) ? "top" : "bottom") + " corner";
}

std::string label(CanvasFrameEdge edge) {
    return std::string("Resize canvas from ") + rawName(edge) + " edge";
}

std::string frameLabel(const std::string& canvasName) {
    return "Canvas frame for " + canvasName;
}

const char* cursorName(CanvasFrameCorner corner) {
    // The diagonal the corner moves along.
    return isLeft(corner) == isTop(corner) ? "nwse-resize" : "nesw-resize";
}

const char* cursorName(CanvasFrameEdge edge) {
    return isHorizontal(edge) ? "ew-resize" : "ns-resize";
}

// In a 200 × 100 frame the bottom left handle sits at (0, 100).
CanvasPoint center(CanvasFrameCorner corner, CanvasSize frame) {
    return {isLeft(corner) ? 0 : frame.width, isTop(corner) ? 0 : frame.height};
}

// Each handle sits at the middle of its edge: in a 200 × 100 frame, left is (0, 50) and bottom is
// (100, 100).
CanvasPoint center(CanvasFrameEdge edge, CanvasSize frame) {
    switch (edge) {
        case CanvasFrameEdge::left:
            return {0, frame.height / 2};
        case CanvasFrameEdge::right:
            return {frame.width, frame.height / 2};
        case CanvasFrameEdge::top:
            return {frame.width / 2, 0};
        // Bottom leaves the switch for the final return, so every path returns a value.
        case CanvasFrameEdge::bottom:
            break;
    }
    return {frame.width / 2, frame.height};
}

// Outward means negative x on the left and negative y at the top. An increment at the top left
// gives (-10, -10) and a decrement (10, 10); at the top right an increment gives (10, -10).
CanvasPoint adjustment(CanvasFrameCorner corner, bool increment) {
    const double sign = increment ? 1 : -1;
    return {sign * (isLeft(corner) ? -accessibilityStep : accessibilityStep),
            sign * (isTop(corner) ? -accessibilityStep : accessibilityStep)};
}

// An edge moves along one axis only, so the other component is 0 and that dimension gets no drag.
// An increment on the right edge gives (10, 0).
CanvasPoint adjustment(CanvasFrameEdge edge, bool increment) {
    const double step = (increment ? 1 : -1) * (isLeading(edge) ? -accessibilityStep : accessibilityStep);
    return isHorizontal(edge) ? CanvasPoint{step, 0} : CanvasPoint{0, step};
}

}  // namespace glyphmere::CanvasFrameControls
