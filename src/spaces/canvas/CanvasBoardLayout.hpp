#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasFrameEdge.hpp"
#include "spaces/document/CanvasBoardPosition.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

struct CanvasElement;
struct CanvasPlan;
struct TypeDirection;

enum class CanvasFrameCorner { topLeft, topRight, bottomLeft, bottomRight };

// The geometry of canvases on a typeboard: placement, moves, corner and edge resizes
// (re-laid-out and refused when the text would not fit the export-safe artboard) and the
// extent of a laid-out canvas's text. Pure functions.
namespace CanvasBoardLayout {

inline constexpr double originX = 24;
inline constexpr double originY = 52;
inline constexpr double gap = 32;
inline constexpr double maximumBoardCoordinate = 100'000;
inline constexpr double exportSafeLimit = 10'000;

inline constexpr const char* exportSafeWarning =
    "Canvas resize was canceled because the text does not fit within the export-safe artboard limits.";
inline constexpr const char* widthWarning =
    "Canvas width cannot be reduced without clipping text; resize was canceled.";
inline constexpr const char* heightWarning =
    "Canvas height cannot be reduced without clipping text; resize was canceled.";

struct TextContentBounds {
    double minX = 0;
    double minY = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TextContentBounds&) const = default;
};

struct ResizeResult {
    double scale = 1;
    double width = 0;
    std::optional<double> importedWidth;
    std::optional<double> height;
    CanvasBoardPosition position;
    std::optional<std::string> warning;
    bool operator==(const ResizeResult&) const = default;
};

struct Offset {
    double width = 0;
    double height = 0;
    bool operator==(const Offset&) const = default;
};

// Stored positions, else left to right from (24, 52) with gaps of 32 (plan widths from
// the plan cache).
std::map<std::string, CanvasBoardPosition> positions(const std::vector<TypeDirection>& canvases);
// The same places as the board shows them: a canvas without a stored position takes the next
// free place after the shown canvases before it, so a hidden canvas leaves no empty slot. A
// hidden canvas is given the free place at its turn without taking it. widthOf gives a
// canvas's plan width (the plan cache's when empty).
std::map<std::string, CanvasBoardPosition> shownPositions(
    const std::vector<TypeDirection>& canvases, const std::function<bool(const TypeDirection&)>& shown,
    const std::function<double(const TypeDirection&)>& widthOf = {});
// The offset that brings the shown canvases to the board margin.
Offset visibleOffset(const std::vector<TypeDirection>& shown,
                     const std::map<std::string, CanvasBoardPosition>& positions);
CanvasBoardPosition moved(const CanvasBoardPosition& from, double dx, double dy, double zoom);
// Where a canvas of `size` dropped at `at` is placed so that it covers none of `others`: at `at`
// when it covers none; else beside the first it covers, a gap away, on the side of the drop's
// centre (the right when the left has no room), moved on that way past any it then covers.
CanvasBoardPosition placedBeside(const CanvasBoardPosition& at, CanvasSize size,
                                 const std::vector<CanvasRect>& others);
bool frameControlsAreActive(const std::string& canvasID,
                            const std::optional<std::string>& selectedDirectionID,
                            const std::optional<std::string>& frameCanvasID);
ResizeResult resized(const TypeDirection& canvas, CanvasSize artboardSize,
                     const CanvasBoardPosition& position, CanvasFrameCorner corner, double dx, double dy,
                     double zoom);
ResizeResult resized(const TypeDirection& canvas, CanvasSize artboardSize,
                     const CanvasBoardPosition& position, CanvasFrameEdge edge, double dx, double dy,
                     double zoom);
TextContentBounds textContentBounds(const CanvasPlan& plan, double padding);
// The narrowest width the element's text takes without breaking a word.
double minimumTextFrameWidth(const CanvasElement& element);

}  // namespace CanvasBoardLayout
}  // namespace glyphmere
