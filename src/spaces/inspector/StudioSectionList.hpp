#pragma once
#include <string>
#include <vector>

#include "platform/TypeRole.hpp"
#include "spaces/canvas/CanvasPlan.hpp"

namespace glyphmere {

class TypeBoardEditorModel;
struct TypeDirection;

// The Arrangement tab's section list: the strip's plan, the remove and restore edits, adding
// a role after the last section and the help text. The list keeps no state of its own.
namespace StudioSectionList {

inline constexpr double rowHeight = 42;
inline constexpr const char* heading = "Arrangement";
inline constexpr const char* addLabel = "Add section";
inline constexpr const char* restoreTitle = "Restore removed sections";
// The reorder and nudge keys are those of the keyboard shortcut table.
inline constexpr const char* sectionsHelp =
    "Drag to reorder sections. On a focused canvas, use arrows to select and Ctrl+\u2191/\u2193 to reorder.";
inline constexpr const char* layersHelp =
    "Drag to reorder or move layers. On a focused canvas, use arrows to select, Ctrl+\u2191/\u2193 to "
    "reorder, or Alt+arrow to nudge.";

// The sections of the current canvas's plan, in display order.
std::vector<CanvasSection> sections(const TypeBoardEditorModel& editor);
// The strip: one 42-point row per section, as wide as the list, titled in the label colour of
// the light or dark appearance.
CanvasPlan strip(const TypeBoardEditorModel& editor, double width, bool dark = false);
// The help text of the canvas's kind.
const char* helpText(const TypeDirection& canvas);
// "Remove " + the section's title.
std::string removeLabel(const CanvasSection& section);
// Whether the canvas has removed sections to restore.
bool canRestore(const TypeDirection& canvas);

// Adds the id to the current canvas's hidden sections and saves "Remove Section".
bool remove(TypeBoardEditorModel& editor, const std::string& sectionID);
// Brings back every removed section and saves "Edit Typeboard".
bool restore(TypeBoardEditorModel& editor);
// Adds a section of the role after the last one (at the end without any).
void add(TypeBoardEditorModel& editor, TypeRole role);
// Selects the section with no text object; nothing is saved.
void select(TypeBoardEditorModel& editor, const std::string& sectionID);

}  // namespace StudioSectionList
}  // namespace glyphmere
