/*
 * Lists the sections of the current canvas's plan and edits which of them are shown. Removing only
 * records a section's id as hidden, so restore can bring everything back by dropping that record.
 * Both edits change a copy of the board, set it and then save, while select touches only the
 * session.
 */
#include "spaces/inspector/StudioSectionList.hpp"

#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere::StudioSectionList {

std::vector<CanvasSection> sections(const TypeBoardEditorModel& editor) {
    return CanvasPlanCache::plan(editor.direction()).sections;
}

CanvasPlan strip(const TypeBoardEditorModel& editor, double width, bool dark) {
    // The label colour of the appearance.
    return CanvasPlan(sections(editor), width, dark ? Color{1, 1, 1, 0.85} : Color{0, 0, 0, 0.85});
}

const char* helpText(const TypeDirection& canvas) {
    return canvas.canvas == CanvasKind::imported ? layersHelp : sectionsHelp;
}

std::string removeLabel(const CanvasSection& section) {
    return "Remove " + section.title;
}

bool canRestore(const TypeDirection& canvas) {
    return canvas.hiddenSections && !canvas.hiddenSections->empty();
}

bool remove(TypeBoardEditorModel& editor, const std::string& sectionID) {
    // The direction is subscripted without a bounds check below, so a board without directions has
    // to leave here.
    if (editor.board().directions.empty()) return false;
    TypeBoard edited = editor.board();
    TypeDirection& canvas = edited.directions[editor.directionIndex()];
    if (!canvas.hiddenSections) canvas.hiddenSections.emplace();
    canvas.hiddenSections->insert(sectionID);
    editor.setBoard(std::move(edited));
    return editor.save("Remove Section");
}

bool restore(TypeBoardEditorModel& editor) {
    if (editor.board().directions.empty()) return false;
    TypeBoard edited = editor.board();
    // Resets the whole optional instead of emptying the set, which also makes canRestore false.
    edited.directions[editor.directionIndex()].hiddenSections.reset();
    editor.setBoard(std::move(edited));
    return editor.save("Edit Typeboard");
}

void add(TypeBoardEditorModel& editor, TypeRole role) {
    // The last section is taken from the plan's display order; an empty plan passes no target.
    const std::vector<CanvasSection> shown = sections(editor);
    const std::optional<std::string> target =
        shown.empty() ? std::nullopt : std::optional<std::string>(shown.back().id);
    editor.addRole(role, target, false);
}

void select(TypeBoardEditorModel& editor, const std::string& sectionID) {
    StudioEditorSession& session = editor.editorSession();
    session.setSelectedSection(sectionID);
    // Clears the text object explicitly, so that a text chosen earlier does not stay selected
    // beside the new section.
    session.setSelectedTextID(std::nullopt);
}

}  // namespace glyphmere::StudioSectionList
