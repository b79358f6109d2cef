#pragma once
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/workspace/VuveZirProjectStep.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

class VuveZirStore;
class VuveZirEditorSession;
class VuveZirEditMenuBridge;

// The Dizivadevu Vodazi workspace's glyph edits without a display: the one commit path of
// glyph edits (validated on a copy, recorded in the session's history, saved shortly
// after), glyph undo and redo (saved at once), the Edit menu's history state in the
// bridge and the history commands that come back from it, and the session's reset when
// another project is selected. The workspace view owns one. Main thread only.
class VuveZirWorkspaceController {
public:
    static constexpr const char* commitRefusedMessage =
        "This edit would move a linked component outside its glyph. Adjust or decompose the component first.";
    static constexpr const char* undoRefusedMessage =
        "Undo would invalidate a linked component. Adjust its placement first.";
    static constexpr const char* redoRefusedMessage =
        "Redo would invalidate a linked component. Adjust its placement first.";
    // Seconds from the last glyph edit to its save.
    static constexpr double editSaveDelay = 0.4;

    VuveZirWorkspaceController(VuveZirStore& store, VuveZirEditorSession& session,
                               VuveZirEditMenuBridge& bridge);
    ~VuveZirWorkspaceController();
    VuveZirWorkspaceController(const VuveZirWorkspaceController&) = delete;
    VuveZirWorkspaceController& operator=(const VuveZirWorkspaceController&) = delete;

    // A glyph of the character with no strokes and default bearings.
    static VuveZirGlyph emptyGlyph(const std::string& character);

    // Commits an edited glyph of the project. The previous glyph goes into the history only
    // once the store holds the edit; a refused edit renews the session's glyph revision so
    // the editors show the stored glyph again. These take their arguments by value: the
    // store's change during the call rebuilds the views that hold the caller's copies.
    // Unrecorded, the edit joins the newest step (a later change of one gesture).
    void recordGlyphEdit(VuveZirGlyph glyph, std::string projectID, bool recorded = true);
    // Undoes the newest edit of the shown glyph's character and saves at once. Snapshots
    // equal to the stored glyph are skipped and dropped.
    void undoStroke(VuveZirGlyph shown, std::string projectID);
    // Redoes the newest undone edit of the selected character and saves at once.
    void redoGlyph(std::string projectID);

    // Records a project-level change of the selected project that the store now holds as one
    // step of the history: Ctrl+Z takes it back once the glyph edits made after it are undone,
    // keeping later changes of other fields and glyphs. Joined, it extends the newest step of
    // the same name (a later change of one gesture). The stacks of glyphs it replaced are
    // dropped; every other glyph keeps its history.
    void recordProjectStep(std::string name, const VuveZirProject& before, const VuveZirProject& after,
                           bool joins = false);

    // Ctrl+Z and the editor's undo button: the newest project step when no edit of the shown
    // glyph is newer, else the glyph's newest edit (likewise for redo).
    void undo(VuveZirGlyph shown, std::string projectID);
    void redo(std::string projectID);
    bool canUndo() const;
    bool canRedo() const;

    // The selected character's undo and redo stacks, oldest first.
    std::vector<VuveZirGlyph> glyphUndo() const;
    std::vector<VuveZirGlyph> glyphRedo() const;
    // "project|character|undo count|redo count|read-blocked": changes whenever the Edit
    // menu's state may.
    std::string menuHistorySignature() const;
    // Publishes the menu's history state into the bridge.
    void syncMenuHistory();

    // "undo" or "redo" from the bridge, applied only when the bridge names the selected
    // project and character.
    void handleHistoryCommand(const std::string& command);
    // Empties the history and brings the selection into the newly selected project.
    void handleProjectChange();

    // The workspace came on screen: the selected character is brought into the project and
    // the bridge follows the history from now on. Leaving clears the bridge.
    void appear();
    void disappear();
    bool appeared() const { return appeared_; }

private:
    std::optional<VuveZirGlyph> storedGlyph(const std::string& character) const;
    // The project step the next undo (or redo) takes, before the selected glyph's own.
    const VuveZirProjectStep* projectStepFirst(bool undo) const;
    void replayProjectStep(bool undo);
    void correctSelectedCharacter();
    void observeChange();

    VuveZirStore& store_;
    VuveZirEditorSession& session_;
    VuveZirEditMenuBridge& bridge_;
    bool appeared_ = false;
    std::optional<std::string> projectID_;
    std::string syncedSignature_;
    NotificationHub::Observation commandObservation_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
