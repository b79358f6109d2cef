/*
 * Runs a VuveZirStore against real files in a temporary folder and compares both its state in
 * memory and the bytes on disk. A typical test opens a store, adds or edits projects, lets a
 * direct, delayed or background save run, then opens a second store on the same path to see what
 * arrived. The refusal tests work the other way round: the store is blocked or the data is bad,
 * and the file must keep its exact bytes. Delayed and background saves finish later, so those
 * tests wait with MainContext::runUntil on a condition instead of sleeping for a fixed time.
 */
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "letterform/checks/VuveZirStoreChecks.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "support/HeldRead.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStoreTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace fs = std::filesystem;

namespace {

// The reason for a refused opening follows directly after this text, so the trailing space is part
// of what the tests compare.
const std::string openPrefix =
    "Dizivadevu Vodazi could not be opened. The original file has been preserved and saving is disabled. ";

// GoogleTest builds a new fixture object for each test, so no test sees files left by another. The
// store's file does not exist at first; a test either lets the store create it or writes it
// beforehand.
class VuveZirStoreTest : public ::testing::Test {
protected:
    // Passing an error_code keeps a failed removal from throwing, so leftover files cannot fail a
    // test whose own checks passed.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Returns the contents as one string, so a test can keep the bytes from before an action and
    // compare them exactly afterwards.
    std::string bytes(const fs::path& path) const { return GlyphmereInputFile::read(path, 1 << 26); }
    // Replaces existing contents. Binary mode stops newline translation, and the stream closes on
    // return, so a store opened on the next line sees the full text.
    void write(const fs::path& path, const std::string& text) const {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // Must stay declared before the file path below, whose initializer uses it; members are
    // initialized in declaration order.
    fs::path folder = Locations::makeTemporaryFolder("vuve-zir-store-");
    fs::path file = folder / "vuve-zir.json";
};

}  // namespace

TEST_F(VuveZirStoreTest, FirstWritesCreateTheFileThenTheBackupAndTheDailyCopy) {
    VuveZirStore store(file);
    EXPECT_FALSE(store.readBlocked());
    EXPECT_TRUE(store.state().projects.empty());
    ASSERT_TRUE(store.addProject("First"));
    EXPECT_TRUE(fs::exists(file));
    // The backup and the daily copy hold what a save replaces. The first save replaces nothing, so
    // neither may exist yet; the second one must leave the bytes of the first in both places.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".backup")));
    EXPECT_FALSE(fs::exists(folder / "Backups"));
    const std::string firstBytes = bytes(file);
    ASSERT_TRUE(store.addProject("Second"));
    EXPECT_EQ(bytes(fs::path(file.string() + ".backup")), firstBytes);
    EXPECT_EQ(bytes(folder / "Backups" / BackupCopy::datedName(file)), firstBytes);
    EXPECT_TRUE(store.savedAt().has_value());
}

TEST_F(VuveZirStoreTest, OpeningRemovesStrayTemporariesOfItsOwnFileOnly) {
    fs::create_directories(folder / "Backups");
    // A temporary is named with a dot, the target's file name and a random-looking ending; for a
    // daily copy the date stands before the file name. The store has to match its own name inside
    // that pattern, because the spaces.json temporaries share both folders and belong to another
    // document.
    write(folder / ".vuve-zir.json.a1B2c3", "partial");
    write(folder / "Backups" / ".2026-12-15-vuve-zir.json.a1B2c3", "partial");
    write(folder / ".spaces.json.a1B2c3", "other");
    write(folder / "Backups" / ".2026-12-15-spaces.json.a1B2c3", "other");
    VuveZirStore store(file);
    EXPECT_FALSE(fs::exists(folder / ".vuve-zir.json.a1B2c3"));
    EXPECT_FALSE(fs::exists(folder / "Backups" / ".2026-12-15-vuve-zir.json.a1B2c3"));
    EXPECT_TRUE(fs::exists(folder / ".spaces.json.a1B2c3"));
    EXPECT_TRUE(fs::exists(folder / "Backups" / ".2026-12-15-spaces.json.a1B2c3"));
}

TEST_F(VuveZirStoreTest, ReopenedDocumentSavesToTheSameBytes) {
    {
        VuveZirStore store(file);
        // The slash and the accented letter pin down the text encoding: below, the slash must
        // appear escaped and the letter as plain UTF-8.
        auto id = store.addProject("Round trip / \u00E9");
        ASSERT_TRUE(id);
        VuveZirGlyph glyph =
            glyphWith("A", {penStroke({{0.1, 0.2, 0.5, 0.1, -0.1}, pt(0.3, 0.4)}),
                            polygonStroke({triangle()}), vectorStroke({cornerPath(triangle())})});
        // A value with many digits shows whether numbers survive being written, parsed and written
        // again without drifting.
        glyph.leftSideBearing = 0.1234567;
        store.setGlyph(glyph, *id, true);
        store.updateProject(*id, true, [](VuveZirProject& p) { p.addMaster("Bold", 700); });
        ASSERT_TRUE(store.error().empty()) << store.error();
    }
    const std::string saved = bytes(file);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(saved.rfind("{\"projects\":[{", 0), 0u);  // compact, keys sorted
    EXPECT_NE(saved.find("Round trip \\/ \u00E9"), std::string::npos);
    VuveZirStore reopened(file);
    ASSERT_FALSE(reopened.readBlocked()) << reopened.error();
    // Opening alone would leave the old bytes in place and prove nothing; the explicit save makes
    // the reopened state be encoded again before the comparison.
    ASSERT_TRUE(reopened.save());
    EXPECT_EQ(bytes(file), saved);
}

TEST_F(VuveZirStoreTest, StrokeIdsOtherThanUuidsOpenAgain) {
    std::string id;
    {
        VuveZirStore store(file);
        id = *store.addProject("Ids");
        VuveZirStroke pen = penStroke({pt(0.1, 0.2), pt(0.3, 0.4)});
        // Stroke ids are free text to the document. A reader that insisted on UUIDs would block
        // the whole file, so both odd forms must come back unchanged.
        pen.id = "stroke-0.1";
        VuveZirStroke polygon = polygonStroke({triangle()});
        polygon.id = "traced-1";
        store.setGlyph(glyphWith("A", {pen, polygon}), id, true);
        ASSERT_TRUE(store.error().empty()) << store.error();
    }
    VuveZirStore reopened(file);
    ASSERT_FALSE(reopened.readBlocked()) << reopened.error();
    const VuveZirGlyph glyph = reopened.selectedProject()->glyphs.at("A");
    EXPECT_EQ(glyph.strokes[0].id, "stroke-0.1");
    EXPECT_EQ(glyph.strokes[1].id, "traced-1");
}

TEST_F(VuveZirStoreTest, UnreadableFilesBlockSavingAndStayUntouched) {
    // An empty messageEnd means that the exact reason is left open: the error must then begin with
    // the prefix and be longer than it.
    struct Case {
        std::string name;
        std::string contents;
        std::string messageEnd;
    };
    VuveZirState invalid;
    // This state encodes to well-formed JSON, so unlike the other cases it gets past parsing and
    // is turned down by the check of the document itself.
    invalid.version = 2;
    const Case cases[] = {
        {"corrupt.json", "{ definitely-not-json", ""},
        {"empty.json", "", ""},
        {"other.json", "[1,2]", ""},
        {"invalid.json", invalid.encoded(),
         "The file contains invalid or unsupported Dizivadevu Vodazi data."},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        write(path, c.contents);
        VuveZirStore store(path);
        EXPECT_TRUE(store.readBlocked()) << c.name;
        EXPECT_EQ(store.error().rfind(openPrefix, 0), 0u) << store.error();
        EXPECT_GT(store.error().size(), openPrefix.size());
        if (!c.messageEnd.empty()) {
            EXPECT_EQ(store.error(), openPrefix + c.messageEnd);
        }
        // Tries the ways to disk one after another: a direct save, the save behind an edit, and a
        // delayed save that is flushed. A blocked store must refuse them all, or the user's
        // unreadable original would be overwritten.
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.addProject("No"));
        store.scheduleSave(0);
        store.flushPendingSave();
        EXPECT_EQ(bytes(path), c.contents) << c.name;
    }

    // Neither a folder nor a symbolic link is accepted as the document. The link points to the
    // corrupt file, yet the error speaks of the kind of file and not of its contents.
    fs::create_directory(folder / "folder.json");
    VuveZirStore folderStore(folder / "folder.json");
    EXPECT_EQ(folderStore.error(), openPrefix + GlyphmereInputFile::unsupportedFileSentence);
    fs::create_symlink(folder / "corrupt.json", folder / "link.json");
    VuveZirStore linkStore(folder / "link.json");
    EXPECT_TRUE(linkStore.readBlocked());
    EXPECT_EQ(linkStore.error(), openPrefix + GlyphmereInputFile::unsupportedFileSentence);

    // The file here is valid. The message passed to the constructor alone blocks the store, and it
    // is shown as given, without the usual prefix.
    write(file, VuveZirState{}.encoded());
    VuveZirStore recovering(file, std::string("The backup import could not be finished."));
    EXPECT_TRUE(recovering.readBlocked());
    EXPECT_EQ(recovering.error(), "The backup import could not be finished.");
}

TEST_F(VuveZirStoreTest, AFolderAtTheFilePathFailsTheSaveWithTheRegularFileMessage) {
    VuveZirStore store(file);
    auto id = store.addProject("Face");
    ASSERT_TRUE(id);
    const VuveZirState before = store.state();
    // Swapping the file for a folder makes the next write fail while the store still holds good
    // data in memory.
    fs::remove(file);
    fs::create_directory(file);
    // With true the edit is saved at once, and because that save fails the edit is taken back: the
    // preview text "lost" must not remain in the state.
    store.updateProject(*id, true, [](VuveZirProject& p) { p.previewText = "lost"; });
    EXPECT_EQ(store.state(), before);
    EXPECT_EQ(store.error(), std::string("Dizivadevu Vodazi could not be saved. ") +
                                 GlyphmereInputFile::unsupportedFileSentence);
    // A later successful write clears the save error.
    fs::remove(file);
    // A missing file is no obstacle to saving; the store simply creates it again.
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.error().empty());
}

TEST_F(VuveZirStoreTest, DebouncedAndBackgroundSavesReachTheDisk) {
    VuveZirStore store(file);
    auto id = store.addProject("Face");
    ASSERT_TRUE(id);
    // Each edit schedules the save anew, so the earlier texts may never reach the disk. Only the
    // last one, "Edit 4", can be waited for reliably.
    for (int n = 0; n < 5; ++n) {
        store.updateProject(*id, false,
                            [n](VuveZirProject& p) { p.previewText = "Edit " + std::to_string(n); });
        store.scheduleSave(0.01);
    }
    // Opens a new store at each poll, so the answer comes from the file and not from the memory of
    // the store under test.
    auto onDisk = [&](const std::string& text) {
        VuveZirStore reader(file);
        return reader.selectedProject() && reader.selectedProject()->previewText == text;
    };
    EXPECT_TRUE(MainContext::runUntil([&] { return onDisk("Edit 4"); }, std::chrono::seconds(60)));

    // Queues twelve snapshots without waiting in between. They must land in order, since an older
    // snapshot written after "Burst 11" would leave stale text on disk.
    for (int n = 0; n < 12; ++n) {
        store.updateProject(*id, false,
                            [n](VuveZirProject& p) { p.previewText = "Burst " + std::to_string(n); });
        store.enqueueSnapshotSave();
    }
    EXPECT_TRUE(MainContext::runUntil([&] { return onDisk("Burst 11"); }, std::chrono::seconds(60)));
    EXPECT_TRUE(store.error().empty());
}

TEST_F(VuveZirStoreTest, SaveBookkeepingTellsWhenASaveIsOutstanding) {
    VuveZirStore store(file);
    auto id = store.addProject("Face");
    ASSERT_TRUE(id);
    EXPECT_FALSE(store.saveOutstanding());
    EXPECT_EQ(store.finishedSaveRevision(), store.queuedSaveRevision());
    // Later counts are checked relative to this number, so the test does not depend on how many
    // saves addProject made.
    const auto saved = store.queuedSaveRevision();
    // A minute is long enough that the timer cannot fire during the checks. The delayed save
    // counts as outstanding but takes no revision number until it is queued.
    store.scheduleSave(60);
    EXPECT_TRUE(store.pendingSave());
    EXPECT_TRUE(store.saveOutstanding());
    store.enqueueSnapshotSave();  // the delayed save becomes a background one
    EXPECT_FALSE(store.pendingSave());
    EXPECT_EQ(store.queuedSaveRevision(), saved + 1);
    EXPECT_TRUE(MainContext::runUntil([&] { return !store.saveOutstanding(); }, std::chrono::seconds(60)));
    EXPECT_EQ(store.finishedSaveRevision(), saved + 1);
    // A direct save takes a number too, and it is finished on return: the background save was
    // saved + 1, this one is saved + 2.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.finishedSaveRevision(), saved + 2);
    EXPECT_FALSE(store.saveOutstanding());
}

TEST_F(VuveZirStoreTest, TerminationFlushesAPendingSaveOnlyWhenOneIsDue) {
    VuveZirStore store(file);
    auto id = store.addProject("Face");
    ASSERT_TRUE(id);
    const auto firstSave = store.savedAt();
    // Posting runs the store's handler before it returns, which is why the results can be checked
    // on the next line without running the main context.
    NotificationHub::shared().post(VuveZirStore::applicationWillTerminateNotification);
    EXPECT_EQ(store.savedAt(), firstSave);  // nothing due, nothing written
    // With false the edit only changes memory. The 60 second delay that follows means that just
    // the notification can have brought the text to disk.
    store.updateProject(*id, false, [](VuveZirProject& p) { p.previewText = "Quit now"; });
    store.scheduleSave(60);
    NotificationHub::shared().post(VuveZirStore::applicationWillTerminateNotification);
    VuveZirStore reader(file);
    ASSERT_TRUE(reader.selectedProject());
    EXPECT_EQ(reader.selectedProject()->previewText, "Quit now");
}

TEST_F(VuveZirStoreTest, ProjectNamesAndSelection) {
    VuveZirStore store(file);
    auto blank = store.addProject("  \n ");
    ASSERT_TRUE(blank);
    EXPECT_EQ(store.selectedProject()->name, "Font experiment 1");
    // Sets up a clash: with this project and "Other" there are two, and count plus one would give
    // "Font experiment 3" a second time. The next blank name must become number 4.
    store.renameProject(*blank, "Font experiment 3");
    store.addProject("Other");
    EXPECT_EQ(store.addProject("") ? store.selectedProject()->name : "", "Font experiment 4");
    // A blank name is treated differently here than on adding: renaming falls back to a fixed name
    // without a number.
    store.renameProject(*blank, "  \n ");
    EXPECT_EQ(store.state().projects[0].name, "Untitled font");
    // Renaming cuts 201 characters down to 200, while adding a project with 201 is refused
    // outright and leaves the count at three.
    store.renameProject(*blank, std::string(201, 'n'));
    EXPECT_EQ(store.state().projects[0].name, std::string(200, 'n'));
    EXPECT_FALSE(store.addProject(std::string(201, 'x')));
    EXPECT_EQ(store.error(), VuveZirStore::invalidDataMessage);
    EXPECT_EQ(store.state().projects.size(), 3u);

    store.selectProject(makeUuid());  // unknown ids change nothing
    EXPECT_NE(store.state().selectedProject, std::nullopt);
    VuveZirState stale = store.state();
    // A selection that matches no project must read as no selected project; it must not fall back
    // to another one.
    stale.selectedProject = makeUuid();
    store.acceptSavedBackupImport(stale);
    EXPECT_FALSE(store.selectedProject());
}

TEST_F(VuveZirStoreTest, DeletionAndRestoration) {
    VuveZirStore store(file);
    auto a = *store.addProject("A");
    auto b = *store.addProject("B");
    auto c = *store.addProject("C");
    store.selectProject(a);
    // Deleting a project that is not selected leaves the selection alone. Deleting the selected
    // one moves it to the last remaining project, and to nothing when none is left.
    EXPECT_TRUE(store.deleteProject(b));
    EXPECT_EQ(store.state().selectedProject, a);
    EXPECT_EQ(store.status(), "Deleted \u201CB\u201D. Restore it from Deleted projects.");
    store.selectProject(c);
    EXPECT_TRUE(store.deleteProject(c));
    EXPECT_EQ(store.state().selectedProject, a);  // the new last one
    EXPECT_TRUE(store.deleteProject(a));
    EXPECT_FALSE(store.state().selectedProject);
    ASSERT_EQ(store.state().deletedProjects->size(), 3u);
    // Deleted projects are kept in the order of deletion, so B, the first to go, stays in front.
    EXPECT_EQ(store.state().deletedProjects->front().name, "B");
    EXPECT_TRUE(store.restoreProject(c));
    EXPECT_EQ(store.state().selectedProject, c);
    EXPECT_EQ(store.status(), "Restored \u201CC\u201D.");
    // The first restore took C out of the deleted list, so the same id is no longer found there.
    EXPECT_FALSE(store.restoreProject(c));
    EXPECT_FALSE(store.deleteProject(makeUuid()));
    EXPECT_TRUE(store.state().isValid());

    // No save or flush is called before this, so the equality also shows that deleting and
    // restoring write to disk by themselves.
    VuveZirStore reopened(file);
    EXPECT_EQ(reopened.state(), store.state());
}

TEST_F(VuveZirStoreTest, GeneratedProjectsNeverMakeTheDocumentUnsaveable) {
    VuveZirStore store(file);
    auto kept = *store.addProject("Kept");
    auto gone = *store.addProject("Gone");
    ASSERT_TRUE(store.deleteProject(gone));

    // Both generated projects arrive with an id already in use, one by a live project and one by a
    // deleted project. The store must give each a new id, as a duplicate would make the document
    // invalid and so impossible to save.
    VuveZirProject reusedLive = VuveZirProject::make(kept, "Generated", {"A"});
    VuveZirProject reusedDeleted = VuveZirProject::make(gone, "Generated", {"A"});
    auto first = store.addGeneratedProject(reusedLive);
    auto second = store.addGeneratedProject(reusedDeleted);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, kept);
    EXPECT_NE(*second, gone);
    EXPECT_TRUE(store.state().isValid());
    EXPECT_EQ(store.state().selectedProject, second);

    VuveZirProject invalid = VuveZirProject::make(std::nullopt, " ", {"A"});
    EXPECT_FALSE(store.addGeneratedProject(invalid));
    EXPECT_EQ(store.error(), "The generated Dizivadevu Vodazi project is invalid and was not saved.");
    // Pushes out a save that may still be waiting, so the reopened store sees the final state:
    // "Kept" and the two generated projects make three, and "Gone" stays among the deleted.
    store.flushPendingSave();
    VuveZirStore reopened(file);
    EXPECT_FALSE(reopened.readBlocked());
    EXPECT_EQ(reopened.state().projects.size(), 3u);
}

TEST_F(VuveZirStoreTest, ReplacementIsRefusedForStaleOrMismatchedProjects) {
    VuveZirStore store(file);
    auto id = *store.addProject("Face");
    VuveZirProject original = *store.selectedProject();
    VuveZirProject edited = original;
    edited.glyphs["A"] = glyphWith("A", {penStroke({pt(0.5, 0.5)})});
    VuveZirProject other = VuveZirProject::make(std::nullopt, "Other", {"A"});
    VuveZirProject broken = original;
    broken.name = "";
    // A replacement goes through only if the first argument still equals the stored project and
    // the second is a valid project with the same id. These three calls break the conditions in
    // turn: another id, an empty name, and a project the store does not hold.
    EXPECT_FALSE(store.replaceArtworkProject(original, other));
    EXPECT_FALSE(store.replaceArtworkProject(original, broken));
    EXPECT_FALSE(store.replaceArtworkProject(other, other));
    EXPECT_TRUE(store.replaceArtworkProject(original, edited));
    // The stored project is now the edited one, so the old original is stale. Accepting it would
    // silently undo a change made in the meantime.
    EXPECT_FALSE(store.replaceArtworkProject(original, original));
    EXPECT_EQ(store.selectedProject(), edited);
    EXPECT_EQ(store.state().selectedProject, id);
}

TEST_F(VuveZirStoreTest, ImportingProjects) {
    VuveZirStore store(file);
    VuveZirProject untitled = VuveZirProject::make(std::nullopt, "Untitled font", {"A"});
    VuveZirProject longName = VuveZirProject::make(std::nullopt, std::string(200, 'L'), {"A"});
    // Only computes the state an import would give and leaves the store as it is, so a caller can
    // look at the result first.
    auto imported = store.stateByImportingProjects({untitled, longName});
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->projects[0].name, "Untitled font (imported)");
    // The suffix has 11 characters and a name may have 200, so the name is cut to 189 before the
    // suffix is added; cutting afterwards would lose the mark.
    EXPECT_EQ(imported->projects[1].name, std::string(189, 'L') + " (imported)");
    EXPECT_NE(imported->projects[0].id, untitled.id);
    EXPECT_EQ(imported->projects[0].glyphs, untitled.glyphs);
    EXPECT_EQ(imported->selectedProject, imported->projects[0].id);

    EXPECT_TRUE(store.importProjects({}));
    // Still no file: neither computing a state nor importing an empty list writes anything.
    EXPECT_FALSE(fs::exists(file));
    VuveZirProject invalid = untitled;
    invalid.characters.clear();
    // One invalid project refuses the whole list. The single project found on disk at the end
    // shows that the valid one was not kept from this attempt.
    EXPECT_FALSE(store.importProjects({untitled, invalid}));
    EXPECT_EQ(store.error(), "The backup contains invalid Dizivadevu Vodazi project data.");
    EXPECT_TRUE(store.importProjects({untitled}));
    EXPECT_EQ(VuveZirStore(file).state().projects.size(), 1u);
}

TEST_F(VuveZirStoreTest, ABlockedStoreNeverDropsEditsSilently) {
    VuveZirStore store(file);
    auto id = *store.addProject("Face");
    store.blockForBackupRecovery("Recovery failed.");
    EXPECT_TRUE(store.readBlocked());
    EXPECT_EQ(store.error(), "Recovery failed.");
    VuveZirState imported = store.state();
    imported.projects[0].previewText = "From the backup";
    // The imported state replaces the one in memory, but it does not lift the block, because that
    // came from a failed recovery.
    store.acceptSavedBackupImport(imported);
    EXPECT_EQ(store.state(), imported);
    EXPECT_TRUE(store.readBlocked());
    EXPECT_FALSE(store.error().empty());  // still says that saving is off
    // The edit asks for an immediate save, which is refused, so the state goes back to the
    // imported one and the error stays visible.
    store.updateProject(id, true, [](VuveZirProject& p) { p.previewText = "Refused"; });
    EXPECT_EQ(store.state(), imported);
    EXPECT_FALSE(store.error().empty());
    EXPECT_FALSE(store.prepareForBackupImport());

    // On a store that is not blocked the same call leaves no error and sets a save time.
    VuveZirStore fresh(folder / "fresh.json");
    fresh.acceptSavedBackupImport(imported);
    EXPECT_TRUE(fresh.error().empty());
    EXPECT_TRUE(fresh.savedAt());
}

// A file another program changed after the store read it is not written over, by a direct
// save or a background one; the sentence names the file.
TEST_F(VuveZirStoreTest, AFileChangedBehindTheStoreIsNotWrittenOver) {
    {
        VuveZirStore first(file);
        ASSERT_TRUE(first.addProject("First"));
    }
    VuveZirStore store(file);
    ASSERT_FALSE(store.readBlocked());
    const std::string theirs = bytes(file) + "\n";
    // Writes beside the file and then renames over it, as programs do that replace a file in one
    // step. The extra newline makes the new contents differ by a single byte.
    write(folder / "other-writer", theirs);
    fs::rename(folder / "other-writer", file);
    EXPECT_FALSE(store.save());
    EXPECT_NE(store.error().find("The file \"vuve-zir.json\" was changed by another program since Glyphmere "
                                 "read it, so it was not replaced."),
              std::string::npos)
        << store.error();
    EXPECT_EQ(bytes(file), theirs);
    store.addProject("Second");
    store.flushPendingSave();
    EXPECT_EQ(bytes(file), theirs);
}

TEST_F(VuveZirStoreTest, NamesTooLongOrWithControlCharactersLeaveTheFileAsItIs) {
    // Both endings follow "The project" or "The master", so the message tells which kind of name
    // was refused.
    const std::string control = " name holds a control character (of them only tab and newline are allowed).";
    const std::string longer = " name is longer than 1,000 characters.";
    // A project name of 1,001 characters is named as such, before the document's own limits.
    const std::string thousand = std::string(998, 'a') + "\u00E9\u00E9";  // 1,000 characters, 1,002 bytes
    using Edit = std::function<void(VuveZirState&)>;
    // The edit is applied to a fresh state with one project. The expected text decides two things:
    // the error itself and whether the store must be blocked.
    struct Case {
        const char* what;
        Edit edit;
        std::string expected;  // empty: opened
    };
    // The NUL case passes the length 5 explicitly, since a string built from the literal alone
    // would end at "Bo" and hold no control character.
    const Case cases[] = {
        {"1,001 characters in a project name", [&](VuveZirState& s) { s.projects[0].name = thousand + "b"; },
         openPrefix + "The project" + longer},
        {"an escape in a deleted project's name",
         [](VuveZirState& s) {
             s.deletedProjects =
                 std::vector<VuveZirProject>{VuveZirProject::make(std::nullopt, "Gone\x1B[2J")};
         },
         openPrefix + "The project" + control},
        {"a NUL in a master name",
         [](VuveZirState& s) { s.projects[0].addMaster(std::string("Bo\0ld", 5), 700); },
         openPrefix + "The master" + control},
        {"tab and newline",
         [&](VuveZirState& s) {
             s.projects[0].name = "Sans\tSerif\nMono";
             s.projects[0].addMaster("Bold\tone\ntwo", 700);
         },
         ""},
    };
    for (const Case& c : cases) {
        VuveZirState state;
        state.projects.push_back(VuveZirProject::make(std::nullopt, "Sans"));
        c.edit(state);
        const std::string written = state.encoded();
        write(file, written);
        VuveZirStore store(file);
        EXPECT_EQ(store.error(), c.expected) << c.what;
        EXPECT_EQ(store.readBlocked(), !c.expected.empty()) << c.what;
        store.addProject("More");
        store.flushPendingSave();
        // Checks both directions at once: a refused file must be unchanged, and an accepted one
        // must have changed, because "More" was added to it.
        EXPECT_EQ(bytes(file) == written, !c.expected.empty()) << c.what;
    }
}

TEST_F(VuveZirStoreTest, NamesTheNextOpeningWouldRefuseAreNeverSaved) {
    VuveZirStore store(file);
    const std::optional<std::string> id = store.addProject("Sans");
    ASSERT_TRUE(id);
    // Taken after the first successful save, so it shows that the refused name did not even touch
    // the file.
    const std::string before = bytes(file);
    // The failed save takes the change back.
    store.updateProject(*id, true, [](VuveZirProject& project) { project.name = "Sans\x1B"; });
    EXPECT_EQ(store.state().projects.at(0).name, "Sans");
    EXPECT_EQ(store.error(),
              "Dizivadevu Vodazi could not be saved. The project name holds a control character (of "
              "them only tab and newline are allowed).");
    EXPECT_EQ(bytes(file), before);
    VuveZirStore again(file);
    EXPECT_FALSE(again.readBlocked());
}

// Read on a worker thread: until the document is in, the store is empty and writes nothing
// (a delayed save included); then the projects arrive and edits save again.
TEST_F(VuveZirStoreTest, AFileReadOnAWorkerIsNotWrittenBeforeItIsIn) {
    VuveZirState state;
    state.projects.push_back(VuveZirProject::make(std::nullopt, "Drawn"));
    const std::string written = state.encoded();
    write(file, written);
    // Has to exist before the store is opened, as it stops the background read and keeps it
    // waiting until release.
    test::HeldRead held;
    VuveZirStore store(file, std::nullopt, StoreOpening::inBackground(0));
    // Without this wait the checks below could run before the worker had begun to read, and would
    // say nothing about a read in progress.
    ASSERT_TRUE(held.waitUntilReached());
    EXPECT_NE(held.reader(), std::this_thread::get_id());
    EXPECT_TRUE(store.loading());
    // Loading counts as blocked, so edits and saves are refused just as for an unreadable file.
    // Writing now would replace the drawn project with an empty document.
    EXPECT_TRUE(store.readBlocked());
    EXPECT_TRUE(store.state().projects.empty());
    EXPECT_FALSE(store.addProject("New"));
    EXPECT_FALSE(store.save());
    store.scheduleSave(0);
    store.flushPendingSave();
    // The read is still held, so the wait must give up after 50 milliseconds and return false.
    EXPECT_FALSE(store.waitUntilLoaded(std::chrono::milliseconds(50)));
    EXPECT_EQ(bytes(file), written);

    held.release();
    ASSERT_TRUE(store.waitUntilLoaded(std::chrono::seconds(20)));
    EXPECT_FALSE(store.readBlocked());
    EXPECT_EQ(store.error(), "");
    ASSERT_EQ(store.state().projects.size(), 1u);
    EXPECT_EQ(store.state().projects[0].name, "Drawn");
    // The arrival of the document must not cause a write of its own.
    EXPECT_EQ(bytes(file), written);
    ASSERT_TRUE(store.addProject("New"));
    store.flushPendingSave();
    MainContext::runUntil([&] { return !store.saveOutstanding(); }, std::chrono::seconds(20));
    // Two projects on disk mean that the new one was added to the loaded document and did not
    // replace it.
    EXPECT_EQ(VuveZirState::decoded(bytes(file)).projects.size(), 2u);
}

TEST_F(VuveZirStoreTest, AnUnreadableFileReadOnAWorkerStaysAsItWasAndSaysSo) {
    VuveZirState state;
    state.projects.push_back(VuveZirProject::make(std::nullopt, std::string(1001, 'n')));
    // The first text is JSON cut off in the middle, the second is well formed but holds a name of
    // 1,001 characters. So a failure in parsing and one in the later checks both have to travel
    // back from the worker.
    for (const std::string& written : {std::string("{\"version\":1,\"projects\":["), state.encoded()}) {
        write(file, written);
        VuveZirStore store(file, std::nullopt, StoreOpening::inBackground(0));
        ASSERT_TRUE(store.waitUntilLoaded(std::chrono::seconds(20)));
        EXPECT_TRUE(store.readBlocked());
        EXPECT_TRUE(store.error().starts_with(openPrefix)) << store.error();
        EXPECT_FALSE(store.addProject("New"));
        EXPECT_EQ(bytes(file), written);
    }
}

}  // namespace VuveZirStoreTests
