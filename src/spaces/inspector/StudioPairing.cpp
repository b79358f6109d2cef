#include "spaces/inspector/StudioPairing.hpp"

#include <algorithm>

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioCharacterPanel.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {

std::optional<StudioFaceEntry> StudioPairing::reference(const TypeBoardEditorModel& editor) {
    return StudioCharacterPanel::selectedFace(editor);
}

std::string StudioPairing::preview(const TypeBoardEditorModel& editor, TypeRole role) {
    return editor.direction().style(role).text;
}

bool StudioPairing::applyPairingSuggestion(TypeBoardEditorModel& editor, const StudioFaceEntry& face,
                                           TypeRole role, const StudioFaceEntry& reference) {
    if (editor.board().directions.empty()) return false;
    TypeBoard edited = editor.board();
    TypeDirection& canvas = edited.directions.at(editor.directionIndex());
    TypeStyle style = canvas.style(role);
    const StudioFaceSettings settings = editor.library().savedSettings(face.name);
    style.fontName = face.name;
    style.axes = settings.axes;
    style.features = settings.features;
    canvas.styles[rawName(role)] = style;
    std::vector<std::string> candidates = edited.candidates;
    candidates.push_back(reference.name);
    candidates.push_back(face.name);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    edited.candidates = std::move(candidates);
    editor.setBoard(std::move(edited));
    StudioEditorSession& session = editor.editorSession();
    session.setRole(role);
    session.setSelectedSection(std::nullopt);
    session.setSelectedTextID(std::nullopt);
    if (!editor.save("Apply Pairing Suggestion")) {
        const std::string& error = editor.library().studio().error();
        editor.status = error.empty() ? "Pairing could not be saved." : error;
        return false;
    }
    editor.library().recordFontUse(face.name, Date::now());
    editor.status =
        "Paired " + reference.originalFamily + " with " + face.originalFamily + " for " + rawName(role);
    return true;
}

}  // namespace glyphmere
