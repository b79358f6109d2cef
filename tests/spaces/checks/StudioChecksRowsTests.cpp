// Every row of every table fails on values altered as a fault would alter them, with its own
// check error; a row without such a counterexample fails the test. The counterexamples of the
// read-blocked store and the recovery scenarios are here; other groups register theirs in their
// own test files (support/StudioChecksRowFaults.hpp).
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksCatalogue.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksScenarios.hpp"

namespace StudioChecksRowsTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// A store that could not read its file: it holds no spaces on opening and gains none when a space
// or a typeboard is asked for.
ReadBlockedValues readBlockedHolding() {
    ReadBlockedValues v;
    v.spacesAtOpen = v.spacesAfterSpace = v.spacesAfterBoard = 0;
    v.readBlocked = true;
    // Set to false and not left absent, since row 598 requires that a save was attempted and
    // refused.
    v.saved = false;
    // The unreadable content has to survive as it was; row 600 fails when the file has been
    // emptied.
    v.fileBytes = "broken";
    return v;
}

// State after a series of refused saves. Flags and counts not set here rely on their defaults, and
// many counterexamples work by setting one of them, such as unsavedBoard or canUndoAfterEdit. A
// changed default in the struct can therefore break this passing state.
SaveRollbackValues saveRollbackHolding() {
    SaveRollbackValues v;
    v.checkpointSaved = true;
    v.checkpointCount = 1;
    v.storedIsCheckpointBoard = true;
    v.retainedCount = 50;
    // The ids must differ: with 50 checkpoints kept, a new one pushes out the oldest, so the first
    // retained id moves from "A" to "B". Equal ids would mean that the front of the list had not
    // moved.
    v.firstRetainedBefore = "A";
    v.firstRetainedAfter = "B";
    v.firstSpaceName = "Before";
    v.firstBoardAfterEditIsPersisted = v.failedCheckpointIsPersisted =
        v.firstBoardAfterCheckpointIsPersisted = true;
    v.firstBoardAfterRemovalIsPersisted = true;
    // The focus still points at the fixture's own space and typeboard, which is how a refused
    // focus change shows that it was rolled back.
    v.fixtureSpace = v.firstSpaceID = "S";
    v.fixtureBoard = "B";
    v.focusedSpace = "S";
    v.focusedBoard = "B";
    v.error = "Spaces could not be saved.";
    v.savedAt = Date{1};
    v.savedBytes = v.preservedBytes = "{}";
    return v;
}

// Covers a refused undo or redo, its retry, and a grouped removal of a typeboard with its space.
HistoryRecoveryValues historyHolding() {
    HistoryRecoveryValues v;
    // Positional, so the values follow the declaration order of the fields; reordering fields of
    // the same type would shift them without a compile error.
    v.before = {"{\"spaces\":[]}", "{}", "S", "B", Date{1}, true, false, "Rename Typeboard", ""};
    // A refused save must leave the whole snapshot as it was. The faults for 1367, 1368 and 1370
    // each change one field of this copy.
    v.after = v.before;
    v.error = "Spaces could not be saved.";
    v.heldBytes = v.before.fileBytes;
    v.firstEdit = v.secondEdit = true;
    // Made once and then copied, so the three states differ in name alone and keep the id used for
    // fixtureBoard and focusedBoard.
    v.startingBoard = TypeBoard::make();
    v.firstEditBoard = v.startingBoard;
    v.firstEditBoard.name = "First edit";
    v.secondEditBoard = v.firstEditBoard;
    v.secondEditBoard.name = "Second edit";
    // Undoing from "Second edit" lands on "First edit", redoing returns to "Second edit", and
    // undoing both edits reaches the starting board. An undo retry that lands on the starting
    // board has gone one step too far.
    v.afterUndoRetry = v.firstEditBoard;
    v.afterRedoRetry = v.afterGroupedUndo = v.reopenedAfterUndo = v.secondEditBoard;
    v.afterBothUndone = v.startingBoard;
    v.removedBoard = v.removedSpace = true;
    v.fixtureSpace = "S";
    v.fixtureBoard = v.startingBoard.id;
    v.focusedSpace = "S";
    v.focusedBoard = v.startingBoard.id;
    return v;
}

// The row number is unused; the parameter is there so that the function can be passed directly as
// the source of passing values.
BackupSafetyValues backupSafetyHolding(int) {
    BackupSafetyValues v;
    v.fileName = "spaces.json";
    v.unreadableBytes = "not valid JSON";
    v.fixtureSaved = true;
    v.project = "P";
    v.bytesBefore = v.bytesAfter = "{}";
    // Live state is held as four separate documents, so a change to any one of them counts; the
    // fault for 1485 alters the third.
    v.liveBefore = v.liveAfter = {"{}", "{}", "{}", "{}"};
    v.entries = {"Backups", "library.json", "spaces.json.backup"};
    return v;
}

// Each interruption asks something else of the reopened Library: the values of a passing run
// at the point of that check.
CrashRecoveryValues crashRecoveryHolding(int number) {
    // The default is the state before an import: one favorite with its tag, one space and one
    // project. The cases below change only what differs at their check.
    CrashRecoveryValues v;
    v.favorites = {"Before"};
    v.tags = {{"Before", {"keep"}}};
    v.spaces = v.projects = 1;
    v.fileName = "spaces.json";
    v.fileBytes = v.expectedBytes = "{}";
    v.entries = {"library.json", "spaces.json"};
    switch (number) {
        case 1550:
        case 1552:
        case 1603:
            // The import went through: "After" joins "Before" without replacing it, its tags stay
            // apart from those of "Before", and both counts rise to 2.
            v.favorites.insert("After");
            v.tags["After"] = {"new"};
            v.spaces = v.projects = 2;
            break;
        case 1561:
            // No favorites are expected at this point, so the fault that puts "After" there has to
            // fail.
            v.favorites.clear();
            break;
        case 1571:
        case 1575:
        case 1586:
        case 1598:
            // Recovery itself failed: saving and reading are blocked, the journal and the sentinel
            // are still on disk, and the library file equals the imported one.
            v.recoveryError = v.librarySaveBlocked = v.proSaveBlocked = true;
            v.spacesReadBlocked = v.letterformReadBlocked = true;
            v.journalExists = v.sentinelExists = true;
            v.libraryBytes = v.importedLibraryBytes = "{\"favorites\":[\"After\",\"Before\"]}";
            break;
        default:
            // A row without a case gets the state from before the import, so a new row that
            // expects anything else needs its own case.
            break;
    }
    return v;
}

}  // namespace

// Each table below gives one counterexample for a row number; blocks after a table add faults for
// rows whose condition has more than one term.
GLYPHMERE_ROW_FAULTS(StoreAndRecoveryScenarios) {
    using RB = ReadBlockedValues;
    expectEveryRowCanFail<RB>(
        readBlockedRows(), [](int) { return readBlockedHolding(); },
        {
            {597, [](RB& v) { v.createdSpace = "NEW"; }},
            {598, [](RB& v) { v.saved = std::nullopt; }},  // not blocked, so save never asked
            {599, [](RB& v) { v.spacesAfterBoard = 1; }},  // "My projects" was made
            {600, [](RB& v) { v.fileBytes = ""; }},        // truncated
        },
        covered);
    // 598 also fails on each of its other terms.
    for (auto fault : std::vector<std::function<void(RB&)>>{[](RB& v) { v.readBlocked = false; },
                                                            [](RB& v) { v.spacesAfterSpace = 1; },
                                                            [](RB& v) { v.saved = true; }}) {
        // A fresh state per fault, so each term of row 598 has to fail by itself.
        RB broken = readBlockedHolding();
        fault(broken);
        EXPECT_THROW(readBlockedRows().check(598, broken), Error);
    }

    using SR = SaveRollbackValues;
    // Most rows here fail when one trace of the refused change remains: an extra space, an id for
    // an unsaved typeboard, or an undo entry.
    expectEveryRowCanFail<SR>(
        saveRollbackRows(), [](int) { return saveRollbackHolding(); },
        {
            {1304, [](SR& v) { v.storedIsCheckpointBoard = false; }},
            {1311,
             [](SR& v) { v.firstRetainedAfter = v.firstRetainedBefore; }},  // dropped the newest instead
            {1323, [](SR& v) { v.spacesAfterSpace = 2; }},
            {1324, [](SR& v) { v.unsavedBoard = "NEW"; }},
            {1325, [](SR& v) { v.spacesAfterFirstBoard = 2; }},
            {1326, [](SR& v) { v.firstSpaceName = "Unsaved"; }},
            {1328, [](SR& v) { v.canUndoAfterEdit = true; }},  // undo registered before the save held
            {1333, [](SR& v) { v.failedCheckpointSaved = true; }},
            {1334, [](SR& v) { v.canUndoAfterRemoval = true; }},
            {1335, [](SR& v) { v.removedSpace = true; }},
            {1337, [](SR& v) { v.spacesAfterImport = 2; }},
            {1338, [](SR& v) { v.importedBoard = true; }},
            {1339, [](SR& v) { v.boardsAfterExistingImport = 2; }},
            {1340, [](SR& v) { v.focusedBoard = std::nullopt; }},  // the failed focus stayed in memory
            {1341, [](SR& v) { v.savedAt = std::nullopt; }},
            {1343, [](SR& v) { v.preservedBytes = "{\"spaces\":[]}"; }},
        },
        covered);
    {
        // The fault in the table makes two present ids equal; this one removes both, so row 1311
        // cannot pass merely because there was nothing to compare.
        SR broken = saveRollbackHolding();
        broken.firstRetainedBefore = broken.firstRetainedAfter = std::nullopt;  // two absent ids are equal
        EXPECT_THROW(saveRollbackRows().check(1311, broken), Error);
    }

    using HR = HistoryRecoveryValues;
    expectEveryRowCanFail<HR>(
        historyRecoveryRows(), [](int) { return historyHolding(); },
        {
            {1367, [](HR& v) { v.after.document = "{\"spaces\":[{}]}"; }},
            {1368, [](HR& v) { v.after.savedAt = Date{2}; }},
            {1370,
             [](HR& v) { v.after.redoActionName = "Rename Typeboard"; }},  // only the document came back
            {1374, [](HR& v) { v.error.clear(); }},
            {1380, [](HR& v) { v.firstEdit = false; }},
            {1383, [](HR& v) { v.secondEdit = false; }},
            {1386,
             [](HR& v) { v.afterUndoRetry = v.startingBoard; }},  // the failed attempt consumed an entry
            {1389, [](HR& v) { v.afterRedoRetry = v.firstEditBoard; }},
            {1391, [](HR& v) { v.afterBothUndone = v.firstEditBoard; }},
            {1397, [](HR& v) { v.removedSpace = false; }},
            {1401, [](HR& v) { v.afterGroupedUndo = std::nullopt; }},  // typeboard put back before its space
            {1405, [](HR& v) { v.reopenedSpacesAfterRedo = 1; }},
            {1408, [](HR& v) { v.reopenedAfterUndo = std::nullopt; }},
        },
        covered);
    {
        // The fault in the table moves the save time; this one drops the focused space from the
        // later snapshot alone, so row 1368 must compare the focus as well.
        HR broken = historyHolding();
        broken.after.focusedSpace = std::nullopt;  // absence equals only absence
        EXPECT_THROW(historyRecoveryRows().check(1368, broken), Error);
    }

    using BS = BackupSafetyValues;
    // The passing function is handed over as it is, and the project, bytes and live documents it
    // sets must come through a refused merge unchanged.
    expectEveryRowCanFail<BS>(
        backupSafetyRows(), backupSafetyHolding,
        {
            {1425, [](BS& v) { v.snapshotSucceeded = true; }},
            {1427, [](BS& v) { v.unreadableBytes = "{}"; }},  // the export repaired the file
            {1435, [](BS& v) { v.invalidSnapshotSucceeded = true; }},
            {1446, [](BS& v) { v.fixtureSaved = false; }},
            {1448, [](BS& v) { v.project = std::nullopt; }},
            {1476, [](BS& v) { v.mergeSucceeded = true; }},
            {1479, [](BS& v) { v.bytesAfter = "{\"favorites\":[\"Imported\"]}"; }},
            {1485, [](BS& v) { v.liveAfter[2] = "{\"spaces\":[]}"; }},
            {1487, [](BS& v) { v.entries.push_back(".glyphmere-backup-import-journal.json"); }},
        },
        covered);

    using CR = CrashRecoveryValues;
    // The passing state depends on the row number here. Tags for "After" are a fault at 1539,
    // where the import must be gone, yet they belong to the passing state at 1550, where it was
    // completed.
    expectEveryRowCanFail<CR>(crashRecoveryRows(), crashRecoveryHolding,
                              {
                                  {1522, [](CR& v) { v.libraryFileExists = true; }},
                                  {1525, [](CR& v) { v.fileBytes = "{\"spaces\":[]}"; }},
                                  {1528, [](CR& v) { v.journalExists = true; }},
                                  {1530, [](CR& v) { v.entries.push_back(".glyphmere-backup-import-6C1B"); }},
                                  {1539, [](CR& v) { v.tags["After"] = {"new"}; }},  // the import was kept
                                  {1541, [](CR& v) { v.spaces = 2; }},
                                  {1550,
                                   [](CR& v) {
                                       // The passing value is {"new"} alone; "keep" belongs to
                                       // "Before", so this stands for tags that leaked from one
                                       // family to the other.
                                       v.tags["After"] = {"new", "keep"};
                                   }},
                                  {1552, [](CR& v) { v.projects = 1; }},
                                  {1561, [](CR& v) { v.favorites = {"After"}; }},
                                  {1571, [](CR& v) { v.letterformReadBlocked = false; }},
                                  {1575, [](CR& v) { v.journalExists = false; }},
                                  {1586, [](CR& v) { v.sentinelExists = false; }},  // the folder was deleted
                                  {1598, [](CR& v) { v.journalExists = false; }},
                                  {1603, [](CR& v) { v.recoveryError = true; }},
                              },
                              covered);
}

// Runs the registered suites first and then asks whether every table was reached. A table added
// without a suite therefore fails here by its group name, even though no counterexample of its own
// exists to fail.
TEST(StudioChecksRows, EveryRowCanFail) {
    // Holds group names, filled in by the suites; it is shared, so the order in which they run
    // does not matter.
    std::set<std::string> covered;
    for (const auto& [name, suite] : glyphmere::testsupport::rowFaultSuites()) {
        SCOPED_TRACE(name);
        suite(covered);
    }
    std::vector<RowTable> tables = rowTables();
    // The tables come from two lists, and those of the app layer have to be joined in or their
    // groups would go unchecked.
    for (const RowTable& table : appRowTables()) tables.push_back(table);
    for (const RowTable& table : tables) EXPECT_TRUE(covered.count(table.group)) << table.group;
}

}  // namespace StudioChecksRowsTests
