#pragma once
#include <optional>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/TextAlignmentOption.hpp"
#include "spaces/inspector/StudioCanvasAlignment.hpp"
#include "spaces/inspector/StudioListFormat.hpp"
#include "spaces/inspector/StudioTypeNumber.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The rules of the paragraph and list panel over the edited style. Main thread only.
namespace StudioParagraphPanel {

// "Left align paragraphs" …
std::string alignmentTitle(TextAlignmentOption option);
// "text.alignleft" …, "text.justify" for justified.
std::string alignmentIcon(TextAlignmentOption option);
// The style's alignment, left while none is stored.
TextAlignmentOption shownAlignment(const TypeStyle& style);
// Stores the option (also when it is the shown one) and saves "Align Paragraphs".
void align(TypeBoardEditorModel& editor, TextAlignmentOption option);

StudioTypeNumber spaceAfterNumber(TypeBoardEditorModel& editor);
StudioTypeNumber firstIndentNumber(TypeBoardEditorModel& editor);
StudioTypeNumber wordSpacingNumber(TypeBoardEditorModel& editor);

inline constexpr const char* listNote = "Applies to nonempty paragraphs. Markers remain editable text.";
// Rewrites the edited text in the format and saves "Format List"; nothing when the text would
// not change or would not be accepted as canvas text. Answers whether it saved.
bool applyListFormat(TypeBoardEditorModel& editor, StudioListFormat format);

}  // namespace StudioParagraphPanel

// The rules of the canvas-alignment panel: the frame the buttons move, the move itself and
// the reset of a moved text. Main thread only.
namespace StudioCanvasAlignmentPanel {

inline constexpr const char* title = "Align to canvas";
inline constexpr const char* selectNote = "Select text on the canvas to align its frame.";
inline constexpr const char* movesNote =
    "Moves the selected frame; paragraph alignment controls the text inside it.";
inline constexpr const char* resetTitle = "Reset frame position";

// "Align left to canvas" …
std::string buttonTitle(StudioCanvasAlignment alignment);
// On an imported canvas the plan element of the selected section (or of the edited text
// layer); on a template canvas the selected text's element.
std::optional<CanvasElement> alignmentElement(const TypeBoardEditorModel& editor);
std::string note(const TypeBoardEditorModel& editor);
// The extent the element's frame is aligned in, in plan points. An imported canvas takes its
// artboard as stored (a resized artboard's canvasWidth and canvasHeight, else its width and the
// layout's height); a template canvas the size its layout has without the frame's own stored
// position, since a frame at the edge widens the laid-out canvas by its margin.
CanvasSize canvasExtent(const TypeDirection& direction, const CanvasElement& element);
// Moves the element's frame and saves under the alignment's name; false when nothing moved.
bool alignElement(TypeBoardEditorModel& editor, StudioCanvasAlignment alignment);
// Whether the selected text of a template canvas has a stored position.
bool showsReset(const TypeBoardEditorModel& editor);
// Removes that position and saves "Reset Text Position".
void resetFramePosition(TypeBoardEditorModel& editor);

}  // namespace StudioCanvasAlignmentPanel
}  // namespace glyphmere
