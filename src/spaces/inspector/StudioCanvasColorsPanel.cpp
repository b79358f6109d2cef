/*
 * Chooses the colour rows from the inspector tab, the selection and the canvas kind; each row
 * points to the TypeDirection member it edits, and the background row is present in every case.
 */
#include "spaces/inspector/StudioCanvasColorsPanel.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere::StudioCanvasColorsPanel {

std::vector<Row> rows(const TypeBoardEditorModel& editor) {
    std::vector<Row> result;
    if (editor.editorSession().inspectorTab() == StudioEditorSession::arrangementTab &&
        !editor.importedNonTextSelected())
        result.push_back({"Text", &TypeDirection::ink, "Change Text Color"});
    result.push_back({"Background", &TypeDirection::paper, "Change Background Color"});
    if (editor.direction().canvas != CanvasKind::imported)
        result.push_back({"Accent", &TypeDirection::accent, "Change Accent Color"});
    return result;
}

}  // namespace glyphmere::StudioCanvasColorsPanel
