/*
 * Runs the workspace controller against a store that writes to a temporary folder, an editor
 * session holding selection and history, and an edit menu bridge. Edits enter through the
 * controller, which updates the store, records earlier glyphs in the session and refreshes the
 * bridge. Undo and redo come back by direct call, through the bridge's requests, or as a posted
 * notification. The tests compare these shared objects after each step, so the order of calls
 * within a test matters. The last test drives the bridge without a controller.
 */
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceController.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirWorkspaceControllerTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace fs = std::filesystem;

namespace {

// The same glyph for the same position: the stroke id follows from it.
VuveZirGlyph editGlyph(const std::string& character, double x) {
    VuveZirStroke stroke = polygonStroke({triangle(x, 0.2, 0.2)});
    // The tests compare whole glyphs built by separate calls, so the id has to be repeatable.
    // std::to_string writes six decimals: 0.25 gives "stroke-0.250000", and positions closer than
    // that would share an id.
    stroke.id = "stroke-" + std::to_string(x);
    return glyphWith(character, {stroke});
}

// Each test starts from a saved project in which A is drawn, B is empty and C is built from A,
// with the controller already on screen.
class WorkspaceEdits : public ::testing::Test {
protected:
    void SetUp() override {
        VuveZirProject project = VuveZirProject::make(std::nullopt, "Edits", {"A", "B", "C"});
        project.glyphs["A"] = editGlyph("A", 0.1);
        // C places A 0.2 em to the right: A may not reach the right of its box.
        project.glyphs["C"].components = std::vector<VuveZirComponentUse>{use("A", 0.2, 0)};
        ASSERT_TRUE(project.isValid());
        // Adding also selects the project, which stored() relies on.
        projectID = *store.addGeneratedProject(project);
        // Saved before the controller appears, so the tests start with a file on disk and can
        // attribute later revision changes to their own edits.
        ASSERT_TRUE(store.save());
        controller.appear();
    }
    // Reads the selected project, not the one named by projectID, so its answer changes when a
    // test selects another. A character without a glyph entry makes at() throw.
    VuveZirGlyph stored(const std::string& character) const {
        return store.selectedProject()->glyphs.at(character);
    }
    // Keeps the main context running until no save is outstanding. After sixty seconds it gives
    // up, so a write that never finishes fails the test instead of hanging it.
    bool settled() {
        return MainContext::runUntil([&] { return !store.saveOutstanding(); }, std::chrono::seconds(60));
    }
    std::string onDisk() const { return GlyphmereInputFile::read(file, 1 << 24); }

    // Declared first, so the folder goes after the store.
    struct Folder {
        fs::path path = Locations::makeTemporaryFolder("vuve-zir-workspace-");
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    fs::path file = folder.path / "vuve-zir.json";
    VuveZirStore store{file};
    VuveZirEditorSession session;
    VuveZirEditMenuBridge bridge;
    // Declared after the three objects it works on, so it is built last and destroyed first.
    VuveZirWorkspaceController controller{store, session, bridge};
    std::string projectID;
};

}  // namespace

// What counts is equality with the stored glyph: A is committed as it was read back, B as a newly
// built empty glyph. An entry for either would give the user an undo step that changes nothing.
TEST_F(WorkspaceEdits, AnUnchangedCommitLeavesHistoryBridgeAndFileAlone) {
    const auto revision = store.queuedSaveRevision();
    controller.recordGlyphEdit(stored("A"), projectID);
    controller.recordGlyphEdit(VuveZirWorkspaceController::emptyGlyph("B"), projectID);  // B is stored empty
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    EXPECT_FALSE(store.pendingSave());
    EXPECT_EQ(store.queuedSaveRevision(), revision);
    EXPECT_FALSE(bridge.canUndo());
}

TEST_F(WorkspaceEdits, CommitsAreRecordedAndSavedOnceAfterABurst) {
    session.setSelectedCharacter("A");
    // Taken before the burst, so the checks below can tell a delayed write from one already made.
    const auto revision = store.queuedSaveRevision();
    const std::string before = onDisk();
    controller.recordGlyphEdit(editGlyph("A", 0.2), projectID);
    controller.recordGlyphEdit(editGlyph("A", 0.25), projectID);
    EXPECT_EQ(stored("A"), editGlyph("A", 0.25));
    EXPECT_TRUE(store.pendingSave());
    EXPECT_TRUE(store.saveOutstanding());
    EXPECT_EQ(onDisk(), before);  // not written yet
    // Each entry is the glyph as it was before a commit, oldest first. Commits of 0.2 and 0.25
    // over 0.1 therefore leave 0.1 and 0.2, and the current 0.25 is not in the list.
    EXPECT_EQ(controller.glyphUndo(), (std::vector<VuveZirGlyph>{editGlyph("A", 0.1), editGlyph("A", 0.2)}));
    EXPECT_TRUE(bridge.canUndo());
    EXPECT_EQ(bridge.undoTitle(), "Undo A edit");
    ASSERT_TRUE(settled());
    EXPECT_EQ(store.queuedSaveRevision(), revision + 1);  // one write for the burst
    EXPECT_EQ(store.finishedSaveRevision(), store.queuedSaveRevision());
    EXPECT_NE(onDisk(), before);
}

// The commit appends D to the project's characters. Undo puts back an empty glyph and does not
// remove the entry, or stored("D") would throw.
TEST_F(WorkspaceEdits, TheFirstEditOfAnEmptyCharacterUndoesToTheEmptyGlyph) {
    session.setSelectedCharacter("D");  // not in the project yet
    controller.recordGlyphEdit(editGlyph("D", 0.2), projectID);
    const auto project = *store.selectedProject();
    EXPECT_EQ(project.characters.back(), "D");
    EXPECT_EQ(controller.glyphUndo(), std::vector<VuveZirGlyph>{VuveZirWorkspaceController::emptyGlyph("D")});

    // Read while the edit's own save is still pending. Undo raises it by exactly one and leaves
    // nothing pending, so the immediate write takes the place of the delayed one.
    const auto revision = store.queuedSaveRevision();
    bridge.requestUndo();
    EXPECT_EQ(stored("D"), VuveZirWorkspaceController::emptyGlyph("D"));
    EXPECT_EQ(store.queuedSaveRevision(), revision + 1);  // saved at once
    EXPECT_FALSE(store.pendingSave());
    EXPECT_TRUE(bridge.canRedo());
    EXPECT_EQ(bridge.redoTitle(), "Redo D edit");
    bridge.requestRedo();
    EXPECT_EQ(stored("D"), editGlyph("D", 0.2));
    // Redo moves the entry back: one undo step again and nothing left to redo.
    EXPECT_EQ(controller.glyphUndo().size(), 1u);
    EXPECT_TRUE(controller.glyphRedo().empty());
}

TEST_F(WorkspaceEdits, EditsThatBreakALinkedComponentAreRefused) {
    session.setSelectedCharacter("A");
    const std::string revision = session.glyphEditRevision();
    // C places A 0.2 further right, so 0.75 becomes 0.95 there before the width of the shape
    // counts. The edit is to A, but it is C that no longer fits.
    controller.recordGlyphEdit(editGlyph("A", 0.75), projectID);
    EXPECT_EQ(store.error(), VuveZirWorkspaceController::commitRefusedMessage);
    // The revision changes although nothing was stored, because the editor still holds the refused
    // drawing and has to return to the stored glyph.
    EXPECT_NE(session.glyphEditRevision(), revision);
    EXPECT_EQ(stored("A"), editGlyph("A", 0.1));
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    EXPECT_FALSE(store.pendingSave());

    // Undo and redo to such a snapshot are refused and keep the history.
    struct Case {
        bool redo;
        const char* message;
    };
    for (const Case& c : {Case{false, VuveZirWorkspaceController::undoRefusedMessage},
                          Case{true, VuveZirWorkspaceController::redoRefusedMessage}}) {
        // Filled by hand, since a commit of this glyph is refused and could not have put it into
        // the history.
        VuveZirGlyphEditHistory history;
        (c.redo ? history.redoEntries : history.undoEntries)["A"] = {editGlyph("A", 0.75)};
        session.setEditHistory(history);
        // Cleared in each pass, so the message checked below comes from this refusal and not from
        // an earlier one.
        store.setError("");
        // Unlike a refused commit, a refused undo or redo leaves the revision as it was.
        const std::string afterRefusal = session.glyphEditRevision();
        c.redo ? controller.redoGlyph(projectID) : controller.undoStroke(stored("A"), projectID);
        EXPECT_EQ(store.error(), c.message);
        EXPECT_EQ(session.editHistory(), history);
        EXPECT_EQ(stored("A"), editGlyph("A", 0.1));
        EXPECT_EQ(session.glyphEditRevision(), afterRefusal);
    }
}

TEST_F(WorkspaceEdits, AReadBlockedStoreRecordsNothing) {
    session.setSelectedCharacter("B");
    store.blockForBackupRecovery("The backup is being restored.");
    ASSERT_TRUE(store.readBlocked());
    const std::string revision = session.glyphEditRevision();
    controller.recordGlyphEdit(editGlyph("B", 0.2), projectID);
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    EXPECT_NE(session.glyphEditRevision(), revision);  // the editors show the stored glyph again
    EXPECT_FALSE(store.pendingSave());

    // Put straight into the session, because the blocked store has just kept a commit from
    // recording anything.
    VuveZirGlyphEditHistory history;
    history.record(editGlyph("B", 0.3));
    session.setEditHistory(history);
    EXPECT_FALSE(bridge.canUndo());  // the menu offers nothing while blocked
    // Calls the controller directly, past the disabled menu, to show that the controller itself
    // refuses and keeps the entry.
    controller.undoStroke(stored("B"), projectID);
    EXPECT_EQ(session.editHistory(), history);
    EXPECT_EQ(controller.menuHistorySignature(), projectID + "|B|1|0|true|0|0|");
}

// A project step (here a metric change) sits in the history between the glyph edits before and
// after it: Ctrl+Z takes back the later edits of the shown glyph first, then the step, keeping
// the later edits of other glyphs and fields, then the earlier edits; redo mirrors it.
TEST_F(WorkspaceEdits, AProjectStepIsUndoneInItsPlaceAmongGlyphEdits) {
    session.setSelectedCharacter("B");
    controller.recordGlyphEdit(editGlyph("B", 0.2), projectID);
    // A project step is recorded from the whole project before and after the change, so this copy
    // has to be taken before the update.
    const VuveZirProject before = *store.selectedProject();
    store.updateProject(projectID, false, [](VuveZirProject& p) { p.metrics.setBaseline(0.25); });
    controller.recordProjectStep("Baseline change", before, *store.selectedProject());
    const VuveZirProject dragging = *store.selectedProject();
    store.updateProject(projectID, false, [](VuveZirProject& p) { p.metrics.setBaseline(0.3); });
    // The last argument joins this change to the step before it. The step then runs from 0.18 to
    // 0.3, and undo does not stop at 0.25.
    controller.recordProjectStep("Baseline change", dragging, *store.selectedProject(), true);  // one drag
    // Changed in the store without being recorded as a step, so undoing the baseline must leave it
    // alone.
    store.updateProject(projectID, false, [](VuveZirProject& p) { p.name = "Renamed"; });
    controller.recordGlyphEdit(editGlyph("B", 0.4), projectID);
    controller.recordGlyphEdit(editGlyph("A", 0.3), projectID);
    // Posts the command the way the menu does, so the controller's observer is exercised as well
    // as its undo.
    const auto undo = [&] {
        NotificationHub::shared().post(VuveZirEditMenuBridge::commandNotification, std::string("undo"));
    };
    const auto redo = [&] {
        NotificationHub::shared().post(VuveZirEditMenuBridge::commandNotification, std::string("redo"));
    };

    EXPECT_EQ(bridge.undoTitle(), "Undo B edit");
    undo();
    EXPECT_EQ(stored("B"), editGlyph("B", 0.2));
    EXPECT_EQ(bridge.undoTitle(), "Undo Baseline change");
    undo();  // the whole step at once; the later rename and the edit of A stay
    // The baseline from before the first of the two joined changes.
    EXPECT_EQ(store.selectedProject()->metrics.baseline, 0.18);
    EXPECT_EQ(store.selectedProject()->name, "Renamed");
    EXPECT_EQ(stored("A"), editGlyph("A", 0.3));
    EXPECT_EQ(bridge.undoTitle(), "Undo B edit");
    EXPECT_EQ(bridge.redoTitle(), "Redo Baseline change");
    undo();
    EXPECT_EQ(stored("B"), VuveZirWorkspaceController::emptyGlyph("B"));
    // Redo replays in the original order: first B at 0.2, then the baseline step, which lands on
    // 0.3, the end of the drag.
    redo();
    redo();
    EXPECT_EQ(store.selectedProject()->metrics.baseline, 0.3);
    EXPECT_EQ(bridge.redoTitle(), "Redo B edit");
    redo();
    EXPECT_EQ(stored("B"), editGlyph("B", 0.4));

    // A new glyph edit ends the redo; selecting another project empties it all.
    undo();
    undo();
    // The two undos took back B at 0.4 and then the baseline step, so there is a project step
    // waiting for redo that this edit has to discard.
    controller.recordGlyphEdit(editGlyph("B", 0.5), projectID);
    EXPECT_TRUE(session.editHistory().projectRedo.empty());
    store.addGeneratedProject(VuveZirProject::make(std::nullopt, "Other"));
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
}

TEST_F(WorkspaceEdits, UndoSkipsSnapshotsEqualToTheStoredGlyph) {
    session.setSelectedCharacter("A");
    VuveZirGlyphEditHistory history;
    history.record(editGlyph("A", 0.1));  // what is stored already
    session.setEditHistory(history);
    // The bridge offers undo because there is an entry; it does not compare that entry with the
    // stored glyph.
    EXPECT_TRUE(bridge.canUndo());
    const auto revision = store.queuedSaveRevision();
    // The only entry equals the stored glyph, so it is dropped: the glyph stays, nothing moves to
    // redo and no save is queued.
    controller.undoStroke(stored("A"), projectID);
    EXPECT_TRUE(controller.glyphUndo().empty());
    EXPECT_TRUE(controller.glyphRedo().empty());
    EXPECT_FALSE(bridge.canUndo());
    EXPECT_EQ(store.queuedSaveRevision(), revision);

    history = {};
    history.record(editGlyph("A", 0.25));
    history.record(editGlyph("A", 0.1));
    session.setEditHistory(history);
    // The newest entry, 0.1, equals what is stored and is skipped. The next, 0.25, is restored,
    // and the replaced 0.1 becomes the single redo entry.
    controller.undoStroke(stored("A"), projectID);
    EXPECT_EQ(stored("A"), editGlyph("A", 0.25));
    EXPECT_TRUE(controller.glyphUndo().empty());
    EXPECT_EQ(controller.glyphRedo(), std::vector<VuveZirGlyph>{editGlyph("A", 0.1)});
}

// The posted command is just a word; the project and character it is meant for come from the
// bridge. If either differs from what is shown, or no character is set, the command is ignored.
TEST_F(WorkspaceEdits, HistoryCommandsApplyOnlyToTheBridgedCharacter) {
    session.setSelectedCharacter("A");
    controller.recordGlyphEdit(editGlyph("A", 0.2), projectID);
    struct Case {
        std::optional<std::string> project;
        std::optional<std::string> character;
        bool applies;
    };
    // The row that applies has to stay last: it uses up the one undo entry, and the rows before it
    // expect A still at 0.2.
    const std::vector<Case> cases = {
        {projectID, "B", false},
        {std::string("another"), "A", false},
        {projectID, std::nullopt, false},
        {projectID, "A", true},
    };
    for (const Case& c : cases) {
        // Overwrites the controller's own values and always allows undo, so the target alone
        // decides the outcome.
        bridge.update(c.project, c.character, true, false);
        NotificationHub::shared().post(VuveZirEditMenuBridge::commandNotification, std::string("undo"));
        EXPECT_EQ(stored("A"), c.applies ? editGlyph("A", 0.1) : editGlyph("A", 0.2));
    }
    // An unknown command must do nothing. The undo just applied left a redo step, so treating the
    // word as redo would show up as 0.2.
    NotificationHub::shared().post(VuveZirEditMenuBridge::commandNotification, std::string("sideways"));
    EXPECT_EQ(stored("A"), editGlyph("A", 0.1));
}

TEST_F(WorkspaceEdits, SelectingAnotherProjectEmptiesTheHistory) {
    session.setSelectedCharacter("B");
    session.setSelectedCharacters({"A", "B"});
    session.setCharacterFilter(VuveZirCharacterFilter::drawn);
    session.setCharacterJumpMessage("No such character.");
    controller.recordGlyphEdit(editGlyph("B", 0.2), projectID);
    ASSERT_TRUE(bridge.canUndo());
    store.setStatus("Exported 1 outlined character as Edits.ttf.");

    VuveZirProject other = VuveZirProject::make(std::nullopt, "Other", {"x", "A"});
    const std::string otherID = *store.addGeneratedProject(other);
    EXPECT_EQ(store.status(), "") << "the report about Edits is not shown over Other";
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    // B does not exist in the new project, so the selection falls to its first character, while
    // the multiple selection keeps the one character both projects have, A.
    EXPECT_EQ(session.selectedCharacter(), "x");
    EXPECT_EQ(session.selectedCharacters(), std::set<std::string>{"A"});
    EXPECT_EQ(session.characterFilter(), VuveZirCharacterFilter::all);
    EXPECT_EQ(session.characterJumpMessage(), "");
    EXPECT_EQ(bridge.projectID(), otherID);
    // The title names the shown character even when there is nothing to undo.
    EXPECT_EQ(bridge.undoTitle(), "Undo x edit");
    EXPECT_FALSE(bridge.canUndo());

    // Also while the workspace is off screen, so no snapshot crosses into the next project.
    controller.disappear();
    // Going off screen clears the bridge, so the title loses its character. Edits are still
    // recorded after that, as the next lines show.
    EXPECT_EQ(bridge.undoTitle(), "Undo");
    controller.recordGlyphEdit(editGlyph("x", 0.2), otherID);
    // Without an entry here, finding the history empty after the switch would prove nothing.
    ASSERT_FALSE(session.editHistory().undoEntries.empty());
    store.selectProject(projectID);
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    // The switch empties the history at once, but the bridge stays cleared until the workspace
    // appears again.
    EXPECT_FALSE(bridge.projectID());
    controller.appear();
    EXPECT_EQ(bridge.projectID(), projectID);
    // The other project's "x" is missing here, so the selection again falls to the first
    // character.
    EXPECT_EQ(session.selectedCharacter(), "A");
}

TEST(VuveZirEditMenuBridge, TitlesAndPostsFollowItsState) {
    VuveZirEditMenuBridge bridge;
    EXPECT_EQ(bridge.undoTitle(), "Undo");
    EXPECT_EQ(bridge.redoTitle(), "Redo");
    std::vector<std::string> posted;
    // The observer collects the posted commands in order. The any_cast throws if a post carries
    // something other than a std::string.
    auto observation = NotificationHub::shared().observe(
        VuveZirEditMenuBridge::commandNotification,
        [&](const Notification& note) { posted.push_back(std::any_cast<std::string>(note.object)); });
    struct Case {
        std::optional<std::string> project, character;
        bool canUndo, canRedo;
        const char* undoTitle;
        std::vector<std::string> posts;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false, false, "Undo", {}},
        {std::nullopt, "A", true, true, "Undo A edit", {}},  // no project: nothing allowed
        {"p", "B", true, false, "Undo B edit", {"undo"}},
        {"p", "\u00E9", false, true, "Undo \u00E9 edit", {"redo"}},
        {"p", "B", true, true, "Undo B edit", {"undo", "redo"}},
    };
    for (const Case& c : cases) {
        bridge.update(c.project, c.character, c.canUndo, c.canRedo);
        // Permission needs a project as well as the flag. The title needs only the character, so
        // the second row reads "Undo A edit" yet posts nothing.
        EXPECT_EQ(bridge.canUndo(), c.project && c.canUndo);
        EXPECT_EQ(bridge.undoTitle(), c.undoTitle);
        posted.clear();
        // Both requests are made in every case, so a disallowed one shows as a missing entry in
        // the list.
        bridge.requestUndo();
        bridge.requestRedo();
        EXPECT_EQ(posted, c.posts) << c.undoTitle;
    }
    // The last row allowed both commands, so clearing has a project, a character and two flags to
    // reset.
    bridge.clear();
    EXPECT_FALSE(bridge.projectID());
    EXPECT_FALSE(bridge.character());
    EXPECT_FALSE(bridge.canUndo() || bridge.canRedo());
    EXPECT_EQ(bridge.redoTitle(), "Redo");
}

}  // namespace VuveZirWorkspaceControllerTests
