/*
 * Applies a suggested font pairing to one text role of the current canvas and makes it undoable as
 * a whole. applyPairingSuggestion edits a copy of the board, points the session at the changed
 * role, and then saves and registers the font use inside one undo group. registerPairingUse
 * handles what the board's own undo does not cover: the recorded use and the status line. Its undo
 * and redo handlers register each other in turn, so the step can be undone and redone repeatedly.
 */
#include "spaces/inspector/StudioPairing.hpp"

#include <algorithm>

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioCharacterPanel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/store/StudioUndoManager.hpp"

namespace glyphmere {
namespace {

// Undoing the pairing takes back the recorded use and the status line; redoing records the
// use again.
void registerPairingUse(TypeBoardEditorModel& editor, const std::string& faceName,
                        const std::string& statusBefore, const std::string& statusAfter,
                        std::function<void()> takeBack) {
    StudioEditorLibrary& library = editor.library();
    library.studio().undoManager().registerUndo([&editor, &library, lifetime = editor.lifetime(), faceName,
                                                 statusBefore, statusAfter, takeBack = std::move(takeBack)] {
        // Runs before the lifetime check because taking back the use does not need the editor,
        // which may be gone by now.
        if (takeBack) takeBack();
        if (lifetime.expired()) return;
        // The old status returns only if the pairing's message is still showing; a later message
        // is kept.
        if (editor.status == statusAfter) editor.status = statusBefore;
        editor.viewStateChanged();
        // Redo applies the face again: a use again, and its status line.
        library.studio().undoManager().registerUndo(
            [&editor, &library, lifetime, faceName, statusBefore, statusAfter] {
                if (lifetime.expired()) return;
                editor.status = statusAfter;
                // Each redo records a fresh use and passes on its new take-back function, so the
                // next undo removes that use and not an earlier one.
                registerPairingUse(editor, faceName, statusBefore, statusAfter,
                                   library.recordUndoableFontUse(faceName, Date::now()));
                editor.viewStateChanged();
            });
    });
}

}  // namespace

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
    // A reference into the copy, so it must not be used after the board is moved into setBoard.
    TypeDirection& canvas = edited.directions.at(editor.directionIndex());
    TypeStyle style = canvas.style(role);
    const StudioFaceSettings settings = editor.library().savedSettings(face.name);
    // Face name, axes and features change together, because the settings belong to the face; the
    // rest of the role's style, its text included, stays.
    style.fontName = face.name;
    style.axes = settings.axes;
    style.features = settings.features;
    canvas.styles[rawName(role)] = style;
    std::vector<std::string> candidates = edited.candidates;
    candidates.push_back(reference.name);
    candidates.push_back(face.name);
    // Sorting puts equal names side by side for std::unique. Candidates {"B"} with reference "A"
    // and face "B" become {"A", "B"}.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    edited.candidates = std::move(candidates);
    editor.setBoard(std::move(edited));
    StudioEditorSession& session = editor.editorSession();
    session.setRole(role);
    // Section and text selections are dropped, leaving the role as what the session points to.
    session.setSelectedSection(std::nullopt);
    session.setSelectedTextID(std::nullopt);
    // The board change, the recorded use and the status line are one undo step.
    StudioUndoManager& history = editor.library().studio().undoManager();
    history.beginUndoGrouping();
    // The destructor closes the group on both ways out, the failed save included; an open group
    // would swallow later, unrelated steps.
    struct EndGroup {
        StudioUndoManager& history;
        ~EndGroup() { history.endUndoGrouping(); }
    } endGroup{history};
    if (!editor.save("Apply Pairing Suggestion")) {
        const std::string& error = editor.library().studio().error();
        editor.status = error.empty() ? "Pairing could not be saved." : error;
        return false;
    }
    const std::string paired =
        "Paired " + reference.originalFamily + " with " + face.originalFamily + " for " + rawName(role);
    // Must run before the status is overwritten below, since it stores the current line as the one
    // to restore on undo.
    registerPairingUse(editor, face.name, editor.status, paired,
                       editor.library().recordUndoableFontUse(face.name, Date::now()));
    editor.status = paired;
    return true;
}

}  // namespace glyphmere
