/*
 * Drives a workspace root over a JSON store in a temporary folder and checks what reaches the
 * store, the editing session, the edit menu bridge and the disk. The fixture saves one project of
 * five characters, A to D drawn and E blank, and then lets the root appear. Tests take a copy of
 * the current project, call the root, and compare the store and session with the copies. Imports
 * and design changes leave a before-and-after pair in the session, and undo works only while the
 * store still holds the after half. Some tests open a second store on the same file to prove that
 * a change was written and not just held in memory.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "platform/Defaults.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirWorkspaceRootTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace fs = std::filesystem;

namespace {

// Builds a glyph with one triangular stroke at x. Drawing a character again at another x gives a
// glyph that compares as changed, which is how the import tests make changed outlines.
VuveZirGlyph drawn(const std::string& character, double x) {
    VuveZirStroke stroke = polygonStroke({triangle(x, 0.2, 0.2)});
    // The same id for the same character and position, in the UUID form the file requires.
    char id[40];
    // The last group is six hex digits of the first character's code and six of x in thousandths:
    // "A" at 0.1 gives 65 and 100, so 000041000064. Only the first char counts, so strings that
    // start alike share an id at the same x. The text is 36 characters and fits the buffer with
    // its terminator.
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%06X%06X", static_cast<unsigned>(character[0]),
                  static_cast<unsigned>(x * 1000));
    stroke.id = id;
    return glyphWith(character, {stroke});
}

// Members are built in the order they are declared and destroyed in reverse. The root holds on to
// the store, session, defaults and bridge, so it must stay below them, and the folder must stay
// first so that it is removed last.
class WorkspaceRoot : public ::testing::Test {
protected:
    void SetUp() override {
        VuveZirProject project = VuveZirProject::make(std::nullopt, "Sheet", {"A", "B", "C", "D", "E"});
        project.glyphs["A"] = drawn("A", 0.1);
        project.glyphs["B"] = drawn("B", 0.1);
        project.glyphs["C"] = drawn("C", 0.1);
        project.glyphs["D"] = drawn("D", 0.1);
        projectID = *store.addGeneratedProject(project);
        // Saving here gives the tests a file on disk and a starting point with the project already
        // written, so a later outstanding save comes from the test itself.
        ASSERT_TRUE(store.save());
        root.appear();
    }
    // Returns a copy, so a test can keep it as the "before" state. It dereferences the selection,
    // so it must not be called once no project is selected, as after the deletion test.
    VuveZirProject current() const { return *store.selectedProject(); }
    // Saves finish through the main context, so it has to be run until none is outstanding. The
    // result must be asserted, since the wait gives up after 60 seconds.
    bool settled() {
        return MainContext::runUntil([&] { return !store.saveOutstanding(); }, std::chrono::seconds(60));
    }

    struct Folder {
        fs::path path = Locations::makeTemporaryFolder("vuve-zir-root-");
        // The error_code overload reports failure without throwing a filesystem error, which must
        // not escape from a destructor.
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    fs::path file = folder.path / "vuve-zir.json";
    Defaults defaults{folder.path / "defaults.json"};
    VuveZirStore store{file};
    VuveZirEditorSession session;
    VuveZirEditMenuBridge bridge;
    VuveZirWorkspaceRoot root{store, session, defaults, bridge};
    std::string projectID;
};

}  // namespace

TEST_F(WorkspaceRoot, ShowingTheWorkspaceClampsAndStoresThePanelSizes) {
    struct Case {
        double width, height, shownWidth, shownHeight;
    };
    // The cases lie below, above and inside the limits: width 100 is raised to 184 and 500 lowered
    // to 420, height 80 is raised to 126 and 400 lowered to 340, and 300 by 200 passes unchanged.
    for (const Case& c : {Case{100, 80, 184, 126}, Case{500, 400, 420, 340}, Case{300, 200, 300, 200}}) {
        defaults.set(VuveZirWorkspaceRoot::browserWidthKey, c.width);
        defaults.set(VuveZirWorkspaceRoot::proofStripHeightKey, c.height);
        root.appear();
        EXPECT_EQ(root.characterBrowserWidth(), c.shownWidth);
        EXPECT_EQ(root.proofStripHeight(), c.shownHeight);
        // A second Defaults opened on the same file shows that the clamped width was written back,
        // not merely applied to the panel.
        EXPECT_EQ(Defaults(defaults.file()).doubleValue(VuveZirWorkspaceRoot::browserWidthKey, 0),
                  c.shownWidth);
    }
    EXPECT_TRUE(root.proofStripExpanded());
}

TEST_F(WorkspaceRoot, AnImportIntoTheProjectCountsNewAndChangedGlyphs) {
    // Selection, selection mode and an edit to A are set up first, so that the checks below show
    // the import really resets them.
    session.setSelectedCharacters({"A", "B"});
    session.setSelectingCharacters(true);
    VuveZirGlyphEditHistory history;
    history.record(drawn("A", 0.3));
    session.setEditHistory(history);

    const VuveZirProject existing = current();
    VuveZirProject result = existing;
    result.glyphs["B"] = drawn("B", 0.2);  // three changed
    result.glyphs["C"] = drawn("C", 0.2);
    result.glyphs["D"] = drawn("D", 0.2);
    result.glyphs["E"] = drawn("E", 0.2);  // one newly traced; A is unchanged
    // The second argument is the project the import started from, and the store must still hold
    // it. Three changed glyphs and one new one give the 4 in the status; A is equal on both sides
    // and is not counted.
    ASSERT_TRUE(root.importArtwork(result, existing));
    EXPECT_EQ(store.status(),
              "Imported 4 traced glyphs into Sheet. Review the editable outlines in Vector; the source file "
              "was not "
              "changed.");
    EXPECT_EQ(current(), result);
    EXPECT_EQ(session.artworkUndo(), (VuveZirProjectChange{existing, result}));
    // The whole history goes, even the entry for A, whose glyph the import did not touch.
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    EXPECT_TRUE(session.selectedCharacters().empty());
    EXPECT_FALSE(session.selectingCharacters());
    EXPECT_EQ(session.selectedCharacter(), "A");
    EXPECT_TRUE(root.offersUndoImport(current()));

    // A stale copy is refused and changes nothing.
    session.setEditHistory(history);
    VuveZirProject again = result;
    again.glyphs["E"] = drawn("E", 0.3);
    // The store now holds result, so an import based on existing no longer matches. The refusal
    // must leave the undo pair, the new history and the project as they were.
    EXPECT_FALSE(root.importArtwork(again, existing));
    EXPECT_EQ(session.artworkUndo(), (VuveZirProjectChange{existing, result}));
    EXPECT_EQ(session.editHistory(), history);
    EXPECT_EQ(current(), result);
}

TEST_F(WorkspaceRoot, AnImportAsANewProjectCountsOneGlyphAndSelectsIt) {
    // An undo pair is planted first, so the check below proves that importing a new project drops
    // it.
    session.setArtworkUndo(VuveZirProjectChange{current(), current()});
    VuveZirProject imported = VuveZirProject::make(std::nullopt, "Traced", {"x", "y"});
    imported.glyphs["y"] = drawn("y", 0.1);
    // Without an existing project the import is added as a new one. Only y has an outline, so the
    // count is one, the wording is singular, and y is selected although x comes first.
    ASSERT_TRUE(root.importArtwork(imported, std::nullopt));
    EXPECT_EQ(store.status(),
              "Imported 1 traced glyph into Traced. Review the editable outlines in Vector; the source file "
              "was not "
              "changed.");
    EXPECT_FALSE(session.artworkUndo());
    EXPECT_EQ(current().name, "Traced");
    EXPECT_EQ(session.selectedCharacter(), "y");  // kept through the project change
}

TEST_F(WorkspaceRoot, ADesignChangeSelectsItsCharacterInVectorAndCanBeUndone) {
    session.setVectorEditing(false);
    session.setSelectedCharacter("B");
    const std::string revision = session.glyphEditRevision();
    const VuveZirProject before = current();
    // The design starts from this copy, and applyDesign is accepted only while the store still
    // holds it.
    root.beginDesign(before);
    VuveZirProject edited = before;
    edited.characters.pop_back();  // E leaves the set
    edited.glyphs.erase("E");
    VuveZirGlyphEditHistory history;
    // B stays in the edited project and E does not, so the two entries show which histories
    // survive the change.
    history.record(drawn("B", 0.3));
    history.record(drawn("E", 0.3));
    session.setEditHistory(history);
    // The optional second argument names the character to select. Applying also switches to vector
    // editing, which was turned off above, and moves the selection from B to D.
    ASSERT_TRUE(root.applyDesign(edited, std::string("D")));
    // One step of the history; B, which the change left alone, keeps its edits, E loses them.
    EXPECT_EQ(session.editHistory().undoEntries.count("B"), 1u);
    EXPECT_EQ(session.editHistory().undoEntries.count("E"), 0u);
    ASSERT_EQ(session.editHistory().projectUndo.size(), 1u);
    EXPECT_EQ(session.editHistory().projectUndo.back().name, "project setup");
    EXPECT_TRUE(session.vectorEditing());
    EXPECT_EQ(session.selectedCharacter(), "D");
    // The revision must differ after the glyphs are replaced from outside the editor, and again
    // after the undo below.
    EXPECT_NE(session.glyphEditRevision(), revision);
    EXPECT_EQ(session.designUndo(), (VuveZirProjectChange{before, edited}));
    EXPECT_EQ(store.status(),
              "Updated project setup for Sheet. Project history can restore the previous snapshot.");

    // A second apply from the sheet's stale project is refused.
    EXPECT_FALSE(root.applyDesign(before, std::nullopt));
    EXPECT_EQ(session.designUndo(), (VuveZirProjectChange{before, edited}));

    ASSERT_TRUE(root.offersUndoSetup(current()));
    EXPECT_TRUE(root.canRestoreSnapshots());
    const std::string restoredRevision = session.glyphEditRevision();
    root.undoProjectSetup();
    EXPECT_EQ(current(), before);
    EXPECT_FALSE(session.designUndo());
    EXPECT_NE(session.glyphEditRevision(), restoredRevision);
    EXPECT_EQ(store.status(), "Restored the project before setup. Per-glyph edit history was cleared.");
    // The undo's save may still be running, so the file is reopened only after it has settled.
    ASSERT_TRUE(settled());
    VuveZirStore reopened(file);
    ASSERT_TRUE(reopened.selectedProject()) << reopened.error();
    EXPECT_EQ(*reopened.selectedProject(), before);
}

TEST_F(WorkspaceRoot, UndoingAnImportRestoresTheProjectAndTheSelection) {
    const VuveZirProject existing = current();
    VuveZirProject result = existing;
    // F exists only in the imported project, so selecting it below leaves a selection that the
    // undo cannot keep.
    result.characters.push_back("F");
    result.glyphs["F"] = drawn("F", 0.1);
    ASSERT_TRUE(root.importArtwork(result, existing));
    session.setSelectedCharacter("F");
    VuveZirGlyphEditHistory history;
    history.record(drawn("F", 0.4));
    session.setEditHistory(history);
    root.undoProjectImport();
    EXPECT_EQ(current(), existing);
    EXPECT_EQ(session.selectedCharacter(), "A");  // F is not in the restored project
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
    EXPECT_EQ(store.status(), "Restored the project before import. Per-glyph edit history was cleared.");
}

TEST_F(WorkspaceRoot, ARefusedRestoreSaysSoAndAnEditWithdrawsTheOffer) {
    const VuveZirProject existing = current();
    VuveZirProject result = existing;
    result.glyphs["E"] = drawn("E", 0.1);
    ASSERT_TRUE(root.importArtwork(result, existing));
    // Renaming makes the current project differ from the after half of the import's pair. That
    // alone withdraws the offer, though no glyph changed.
    root.editProjectName(projectID, "Renamed");
    EXPECT_FALSE(root.offersUndoImport(current()));
    // Emptied so that the message checked below can only come from the refused restore.
    store.setError("");
    root.undoProjectImport();  // the store no longer holds the snapshot's after
    EXPECT_EQ(store.error(), VuveZirWorkspaceRoot::restoreRefusedMessage);
    EXPECT_EQ(current().name, "Renamed");
    // A refused restore keeps the pair; only the store's error changes.
    EXPECT_TRUE(session.artworkUndo());
}

TEST_F(WorkspaceRoot, SnapshotsCannotBeRestoredFromAReadBlockedStore) {
    const fs::path broken = folder.path / "broken.json";
    // The temporary stream is closed at the end of this statement, so the store below reads the
    // complete invalid text.
    std::ofstream(broken) << "{ not json";
    VuveZirStore blocked(broken);
    ASSERT_TRUE(blocked.readBlocked());
    // Both roots share the session, defaults and bridge, so the differing answers below come from
    // the stores alone.
    VuveZirWorkspaceRoot blockedRoot(blocked, session, defaults, bridge);
    EXPECT_FALSE(blockedRoot.canRestoreSnapshots());
    EXPECT_TRUE(root.canRestoreSnapshots());
}

TEST_F(WorkspaceRoot, NameEditsAreTrimmedCutAndSavedShortlyAfter) {
    struct Case {
        std::string typed, stored;
    };
    std::string longName(240, 'n');
    longName += "   tail";
    // Blank names become a placeholder and outer spaces are trimmed. In the fourth case the first
    // 200 characters are 195 x and 5 spaces, and the stored name has only the x, so trimming also
    // follows the cut. In the last case 240 n are cut to 200 and the tail is lost.
    const Case cases[] = {
        {"   ", "Untitled font"},
        {"\n\t", "Untitled font"},
        {"  Title  ", "Title"},
        {std::string(195, 'x') + "     yyyy", std::string(195, 'x')},
        {longName, std::string(200, 'n')},
    };
    for (const Case& c : cases) {
        root.editProjectName(projectID, c.typed);
        EXPECT_EQ(root.projectName(projectID), c.stored);
        // An edit only schedules a save; commitProjectName below is what forces it out.
        EXPECT_TRUE(store.pendingSave());
    }
    const std::string before = GlyphmereInputFile::read(file, 1 << 24);
    root.commitProjectName();  // saves at once
    EXPECT_FALSE(store.saveOutstanding());
    EXPECT_NE(GlyphmereInputFile::read(file, 1 << 24), before);
    // The queued revision counts requested saves, so an unchanged number shows that the second
    // commit asked for none.
    const auto revision = store.queuedSaveRevision();
    root.commitProjectName();  // nothing outstanding: nothing written
    EXPECT_EQ(store.queuedSaveRevision(), revision);
    EXPECT_EQ(root.projectName("no-such-project"), "");
}

TEST_F(WorkspaceRoot, ClearingKeepsBearingsAndWidthAndCanBeUndone) {
    VuveZirGlyph glyph = drawn("B", 0.1);
    glyph.leftSideBearing = 0.11;
    glyph.rightSideBearing = 0.05;
    glyph.contourDesignWidth = 0.7;
    glyph.importedFrom = std::string("sheet.png");
    glyph.importFormat = VuveZirImportFormat::png;
    glyph.starterOrigin = std::string("proposed");
    // B now carries outlines, import details, a starter origin and a component, so clearing has
    // something of each kind to remove.
    glyph.components = std::vector<VuveZirComponentUse>{use("A", 0, 0, 0.5)};
    store.setGlyph(glyph, projectID, true);
    ASSERT_EQ(current().glyphs.at("B"), glyph) << store.error();
    session.setSelectedCharacter("B");

    // Clearing takes two steps: the request only holds the project and glyph for the alert, and
    // confirmClear does the work.
    root.requestClear(projectID, glyph);
    ASSERT_TRUE(root.clearRequest());
    const auto revision = store.queuedSaveRevision();
    root.confirmClear();
    EXPECT_FALSE(root.clearRequest());
    // The expected glyph starts from defaults and gets back only the character, both bearings and
    // the design width. Strokes, components and import fields must therefore be gone for the
    // comparison to hold.
    VuveZirGlyph cleared;
    cleared.character = "B";
    cleared.leftSideBearing = 0.11;
    cleared.rightSideBearing = 0.05;
    cleared.contourDesignWidth = 0.7;
    EXPECT_EQ(current().glyphs.at("B"), cleared);
    EXPECT_EQ(store.queuedSaveRevision(), revision + 1);  // saved at once
    EXPECT_TRUE(bridge.canUndo());
    // The undo goes through the edit menu bridge rather than the root, and must bring back the
    // whole glyph, import fields and component included.
    bridge.requestUndo();
    EXPECT_EQ(current().glyphs.at("B"), glyph);
}

TEST_F(WorkspaceRoot, AClearTheStoreDoesNotTakeLeavesNoUndoStep) {
    VuveZirProject other = VuveZirProject::make(std::nullopt, "Other", {"A"});
    other.glyphs["A"] = drawn("A", 0.1);
    const std::string otherID = *store.addGeneratedProject(other);
    // The request keeps its own project id and glyph, so it outlives the deletion on the next
    // line. Confirming then finds no project to change, and must close the request without
    // recording an edit that never happened.
    root.requestClear(otherID, other.glyphs["A"]);
    ASSERT_TRUE(store.deleteProject(otherID));  // gone before the alert was answered
    root.confirmClear();
    EXPECT_FALSE(root.clearRequest());
    EXPECT_EQ(session.editHistory(), VuveZirGlyphEditHistory{});
}

TEST_F(WorkspaceRoot, DeletingAfterConfirmationAndDismissingTheAlerts) {
    // Dismissing must drop the request and leave the project in place; the second request then
    // goes through.
    root.requestDelete(current());
    root.dismissDelete();
    EXPECT_FALSE(root.deleteRequest());
    EXPECT_EQ(store.state().projects.size(), 1u);
    root.requestDelete(current());
    root.confirmDelete();
    EXPECT_FALSE(root.deleteRequest());
    EXPECT_TRUE(store.state().projects.empty());
    ASSERT_TRUE(store.state().deletedProjects);
    // Deleting moves the project to the deleted list rather than discarding it.
    EXPECT_EQ(store.state().deletedProjects->size(), 1u);
    EXPECT_FALSE(store.selectedProject());
    // With no project selected the bridge must still be usable: it offers no characters, and
    // sketching stays allowed.
    EXPECT_TRUE(root.shortcutBridge().characters.empty());
    EXPECT_TRUE(root.shortcutBridge().canSketch);
}

TEST_F(WorkspaceRoot, AnExampleOpensInVectorOnItsFirstDrawnCharacter) {
    session.setVectorEditing(false);
    VuveZirProject example = VuveZirProject::make(std::nullopt, "Bubbles", {"a", "b", "c"});
    // Only b is drawn, so selecting b and not a shows that blank characters are passed over.
    example.glyphs["b"] = drawn("b", 0.1);
    root.openExample(example);
    EXPECT_EQ(current().name, "Bubbles");
    EXPECT_EQ(session.selectedCharacter(), "b");
    EXPECT_TRUE(session.vectorEditing());
}

TEST_F(WorkspaceRoot, TheShortcutsFollowTheSelectionAndComponents) {
    session.setSelectedCharacter("B");
    VuveZirShortcutBridge shortcuts = root.shortcutBridge();
    EXPECT_EQ(shortcuts.characters, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(shortcuts.canSketch);
    // The bracket shortcut moves to the next character in project order, here from B to C.
    EXPECT_TRUE(shortcuts.handle(std::string("]"), std::string("]"), {false, true, false, false}));
    EXPECT_EQ(session.selectedCharacter(), "C");
    EXPECT_TRUE(shortcuts.handle(std::string("@"), std::string("2"), {true, true, false, false}));
    EXPECT_FALSE(session.vectorEditing());

    VuveZirGlyph composite = drawn("E", 0.1);
    // A glyph with a component cannot be sketched, even though it has a stroke of its own.
    composite.components = std::vector<VuveZirComponentUse>{use("A", 0, 0, 0.5)};
    store.setGlyph(composite, projectID, false);
    session.setSelectedCharacter("E");
    session.setVectorEditing(true);
    // The bridge is fetched again, because the first one was made before E became a composite.
    shortcuts = root.shortcutBridge();
    EXPECT_FALSE(shortcuts.canSketch);
    // The shortcut still reports itself handled, yet vector editing stays on: the keys are taken
    // even when sketching is not available.
    EXPECT_TRUE(shortcuts.handle(std::string("@"), std::string("2"), {true, true, false, false}));
    EXPECT_TRUE(session.vectorEditing());
}

TEST_F(WorkspaceRoot, LeavingTheWorkspaceWritesAPendingSaveAtOnce) {
    root.editProjectName(projectID, "Leaving");
    ASSERT_TRUE(store.pendingSave());
    // Leaving does not wait for the scheduled save. The check that follows runs without settled(),
    // so the write must be complete when this returns.
    root.disappear();
    EXPECT_FALSE(store.saveOutstanding());
    VuveZirStore reopened(file);
    ASSERT_TRUE(reopened.selectedProject()) << reopened.error();
    EXPECT_EQ(reopened.selectedProject()->name, "Leaving");
    // The bridge must let go of the project, so that menu commands no longer point at a workspace
    // that has gone.
    EXPECT_FALSE(bridge.projectID());
}

TEST_F(WorkspaceRoot, PresentationFlagsAnnounceTheirChanges) {
    int changes = 0;
    root.changed().connect([&] { ++changes; });
    root.setPresented(VuveZirPresentation::examples, true);
    // Setting the value it already has is silent, so the three calls announce two changes.
    root.setPresented(VuveZirPresentation::examples, true);
    EXPECT_TRUE(root.presented(VuveZirPresentation::examples));
    EXPECT_FALSE(root.presented(VuveZirPresentation::artworkImporter));
    root.setPresented(VuveZirPresentation::examples, false);
    EXPECT_EQ(changes, 2);
}

}  // namespace VuveZirWorkspaceRootTests
