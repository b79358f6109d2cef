#pragma once
#include <memory>
#include <optional>
#include <string>

#include "spaces/canvas/CanvasPreview.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

struct CanvasPlan;
struct TypeDirection;
class TypeBoardEditorModel;

// The header row above a canvas on the board.
struct CanvasBoardHeader {
    enum class Trailing { none, onlyThis, hide };
    bool editing = false;
    std::string name;
    std::string nameHelp;                 // the name and " (editing)" or " (click to edit)"
    std::string nameAccessibilityLabel;   // the name and ", Editing" or ", Click to edit"
    std::optional<std::string> sizeText;  // "1200 × 800", from 280 points of drawn artboard
    Trailing trailing = Trailing::none;   // from 160 points of drawn artboard
    std::string hideText;                 // "Hide " and the name
    double width = 1;                     // W: the drawn artboard width, at least 1
    bool operator==(const CanvasBoardHeader&) const = default;
};

// One canvas as the board shows it: what its header row says, what its interactive canvas is
// given (its callbacks bound to the editor's operations for this canvas) and whether its
// frame shows the resize handles.
namespace CanvasBoardItem {

inline constexpr double sizeTextWidth = 280;
inline constexpr double trailingActionWidth = 160;
inline constexpr double headerHeight = 24;

// The canvas is the editor's working copy of it; plan is the plan of the canvas as displayed.
CanvasBoardHeader header(const TypeBoardEditorModel& editor, const TypeDirection& canvas,
                         const CanvasPlan& plan, double scale);
CanvasPreview preview(TypeBoardEditorModel& editor, const TypeDirection& canvas, const CanvasPlan& plan,
                      double scale);
// The frame size, W × H: the drawn artboard, at least 1 × 1.
CanvasSize frameSize(const CanvasPlan& plan, double scale);
bool frameActive(const TypeBoardEditorModel& editor, const std::string& canvasID);

}  // namespace CanvasBoardItem
}  // namespace glyphmere
