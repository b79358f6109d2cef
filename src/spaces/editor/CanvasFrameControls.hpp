#pragma once
#include <string>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasFrameEdge.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

// The frame laid over every canvas on the board: its measures, the texts of its strips and
// handles, where the handles sit and what one accessibility step drags. Lengths are screen
// points.
namespace CanvasFrameControls {

// A drag no longer than this (its hypotenuse) is a click.
inline constexpr double clickDistance = 2;
inline constexpr double stripThickness = 10;
inline constexpr double handleSize = 12;
inline constexpr double cornerRadius = 2;
inline constexpr double edgeRadius = 3;
inline constexpr double handleLineWidth = 1.5;
inline constexpr double activeBorderWidth = 2;
inline constexpr double activeBorderOpacity = 0.85;
inline constexpr double borderWidth = 1;
inline constexpr double borderOpacity = 0.28;
inline constexpr double accessibilityStep = 10;

inline constexpr const char* stripHelp = "Drag this canvas edge to arrange it";
inline constexpr const char* cornerHelp = "Drag to resize the canvas and its contents proportionally";
inline constexpr const char* cornerHint =
    "Drag to resize the canvas and its contents proportionally. Use increment and decrement to resize "
    "by 10 points.";
inline constexpr const char* edgeHint =
    "Changes only the artboard dimension while keeping text inside the canvas. Use increment and "
    "decrement to resize by 10 points.";
inline constexpr const char* moveCursor = "move";

const char* edgeHelp(CanvasFrameEdge edge);
// "Resize canvas from left top corner", "Resize canvas from bottom edge".
std::string label(CanvasFrameCorner corner);
std::string label(CanvasFrameEdge edge);
std::string frameLabel(const std::string& canvasName);
const char* cursorName(CanvasFrameCorner corner);
const char* cursorName(CanvasFrameEdge edge);

// The handle's centre in a frame of the given size.
CanvasPoint center(CanvasFrameCorner corner, CanvasSize frame);
CanvasPoint center(CanvasFrameEdge edge, CanvasSize frame);

// The translation of one accessibility increment (outward) or decrement (inward).
CanvasPoint adjustment(CanvasFrameCorner corner, bool increment);
CanvasPoint adjustment(CanvasFrameEdge edge, bool increment);

}  // namespace CanvasFrameControls
}  // namespace glyphmere
