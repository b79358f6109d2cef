/*
 * Runs a Spaces store through successful saves, then obstructs its folder and shows that each
 * failed operation leaves memory, undo and the saved file as they were. A space with one typeboard
 * is the fixture, and a checkpoint is stored on it before the obstruction goes up. Everything
 * after that works on the same fixture in sequence, so each step relies on the earlier ones having
 * rolled back. One record collects the results, and each row is checked once its fields are
 * filled.
 */
#include <ostream>

#include "spaces/checks/StudioChecksScenarios.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/document/DesignSpace.hpp"
#include "spaces/store/StudioCheckpointSave.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

// Where a row counts spaces or boards, the expected 1 is the fixture itself, so a leftover from a
// failed call would make it 2.
const Rows<SaveRollbackValues>& saveRollbackRows() {
    using V = SaveRollbackValues;
    static const Rows<V> rows(
        "save rollback",
        {
            {1304, "A checkpoint is successful only after it appears in persisted typeboard state",
             [](const V& v) {
                 return v.checkpointSaved && v.checkpointCount == 1 && v.storedIsCheckpointBoard;
             }},
            {1311, "Checkpoint retention must keep only the latest 50 copies",
             [](const V& v) {
                 // The count alone would also hold if new copies were refused once the limit was
                 // reached; the changed front id shows that the first copy really gave way.
                 return v.retainedCount == StudioCheckpointSave::maximumCount &&
                        v.firstRetainedAfter != v.firstRetainedBefore;
             }},
            {1323, "Failed space creation must roll back",
             [](const V& v) { return !v.unsavedSpace && v.spacesAfterSpace == 1; }},
            {1324, "Failed typeboard creation must roll back",
             [](const V& v) { return !v.unsavedBoard && v.boardsAfterBoard == 1; }},
            {1325, "Failed first typeboard creation must roll back its new space",
             [](const V& v) { return !v.createdFirstBoard && v.spacesAfterFirstBoard == 1; }},
            {1326, "Failed space rename must roll back",
             [](const V& v) { return !v.renamed && v.firstSpaceName == "Before"; }},
            {1328, "Failed typeboard edit must roll back without adding undo",
             [](const V& v) { return !v.edited && v.firstBoardAfterEditIsPersisted && !v.canUndoAfterEdit; }},
            {1333, "A failed checkpoint save must return the persisted board and report failure",
             [](const V& v) {
                 return !v.failedCheckpointSaved && v.failedCheckpointIsPersisted &&
                        v.firstBoardAfterCheckpointIsPersisted;
             }},
            {1334, "Failed typeboard deletion must roll back without adding undo",
             [](const V& v) {
                 return !v.removedBoard && v.firstBoardAfterRemovalIsPersisted && !v.canUndoAfterRemoval;
             }},
            {1335, "Failed space deletion must roll back",
             [](const V& v) { return !v.removedSpace && v.firstSpaceID == v.fixtureSpace; }},
            {1337, "Failed space import must roll back",
             [](const V& v) { return !v.importedSpace && v.spacesAfterImport == 1; }},
            {1338, "Failed typeboard import must roll back its new space and board",
             [](const V& v) { return !v.importedBoard && v.spacesAfterBoardImport == 1; }},
            {1339, "Failed typeboard import must roll back in an existing space",
             [](const V& v) { return !v.importedIntoExisting && v.boardsAfterExistingImport == 1; }},
            {1340, "Failed focus save must restore the prior focus",
             [](const V& v) {
                 // The selection attempt passes no board, so a focus that was not restored would
                 // differ from the fixture board.
                 return !v.selected && v.focusedSpace == v.fixtureSpace && v.focusedBoard == v.fixtureBoard;
             }},
            {1341, "Failed Spaces save must report its error and retain the last successful save time",
             [](const V& v) { return !v.error.empty() && v.savedAt.has_value(); }},
            {1343, "Failed Spaces operations must preserve the saved file",
             [](const V& v) { return v.preservedBytes == v.savedBytes; }},
        });
    return rows;
}

void checkSpacesSaveRollback(const fs::path& root, std::ostream& out) {
    const Rows<SaveRollbackValues>& rows = saveRollbackRows();
    SaveRollbackValues v;
    fs::path folder = root / "spaces-save-failure";
    fs::path preserved = root / "spaces-save-failure-preserved";
    StudioStore store(folder / "spaces.json");

    std::optional<std::string> space = store.addSpace("Before");
    if (!space) throw directFailure("Could not create Spaces rollback fixture", scenarioFixtureDomain);
    std::optional<std::string> boardID = store.addBoard(*space, {}, {});
    if (!boardID) throw directFailure("Could not create typeboard rollback fixture", scenarioFixtureDomain);
    v.fixtureSpace = *space;
    v.fixtureBoard = *boardID;
    store.undoManager().setGroupsByEvent(false);

    // Returns a reference into the store's state, so callers copy what they need to keep across a
    // store call. An empty list throws instead of reaching front().
    auto firstSpace = [&]() -> const DesignSpace& {
        if (store.state().spaces.empty()) throw directFailure("The rollback fixture lost its space");
        return store.state().spaces.front();
    };
    auto firstBoard = [&]() -> const TypeBoard& {
        const DesignSpace& holder = firstSpace();
        if (holder.boards.empty()) throw directFailure("The rollback fixture lost its typeboard");
        return holder.boards.front();
    };
    auto firstCanvas = [](const TypeBoard& board) -> const TypeDirection& {
        if (board.directions.empty()) throw directFailure("The rollback fixture typeboard has no canvas");
        return board.directions.front();
    };
    // Returns a copy of what the store holds after the update, not the candidate. When the update
    // is rolled back, the caller therefore gets the old board and can tell that the checkpoint did
    // not stick.
    auto persistThroughStore = [&](const TypeBoard& candidate) {
        store.update(*space, candidate, "Save Checkpoint");
        return firstBoard();
    };

    // Copies, because the save below changes the store's state that firstBoard() refers to.
    TypeBoard first = firstBoard();
    TypeDirection canvas = firstCanvas(first);

    StudioCheckpointSave::Outcome stored = StudioCheckpointSave::save(canvas, first, persistThroughStore);
    v.checkpointSaved = stored.saved;
    v.checkpointCount = stored.board.checkpoints ? stored.board.checkpoints->size() : 0;
    // Compares the store's own board with the reported one, so a success reported without a stored
    // checkpoint fails the row.
    v.storedIsCheckpointBoard = firstBoard() == stored.board;
    rows.check(1304, v);

    // Accepts every candidate unchanged, so retention is exercised without writing to the store.
    auto identity = [](const TypeBoard& candidate) { return candidate; };
    auto firstCheckpointID = [](const TypeBoard& board) -> std::optional<std::string> {
        if (!board.checkpoints || board.checkpoints->empty()) return std::nullopt;
        return board.checkpoints->front().id;
    };
    // Starts from the board copied before the stored checkpoint, so this first copy is the one
    // whose id must later disappear from the front.
    TypeBoard retention = StudioCheckpointSave::save(canvas, first, identity).board;
    v.firstRetainedBefore = firstCheckpointID(retention);
    // Together with the save above this makes one more than the limit: at a limit of 50, 51 saves
    // must leave 50 copies.
    for (std::size_t i = 0; i < StudioCheckpointSave::maximumCount; ++i)
        retention = StudioCheckpointSave::save(canvas, retention, identity).board;
    v.retainedCount = retention.checkpoints ? retention.checkpoints->size() : 0;
    v.firstRetainedAfter = firstCheckpointID(retention);
    rows.check(1311, v);

    // Must come after the last successful edit and before the first failed one. With the history
    // empty, canUndo() turns true below only if a failed operation added an action.
    store.undoManager().removeAllActions();
    // Read before the obstruction, while the file is still at the store's own path. These bytes
    // are what the last row compares with.
    v.savedBytes = readFile(store.url());
    // Taken after the checkpoint was stored, so it includes that checkpoint. It is the reference
    // for the failed edit, checkpoint and deletion.
    TypeBoard persisted = firstBoard();

    // Stays in force until the function returns, so every store call below runs under it.
    SaveObstruction obstruction(folder, preserved);

    v.unsavedSpace = store.addSpace("Unsaved");
    v.spacesAfterSpace = store.state().spaces.size();
    rows.check(1323, v);

    v.unsavedBoard = store.addBoard(*space, {}, {});
    v.boardsAfterBoard = firstSpace().boards.size();
    rows.check(1324, v);

    // With no space given, the call has to create both a space and a board; a half rollback that
    // drops only the board would leave two spaces.
    v.createdFirstBoard = store.createBoard(std::nullopt, "Unsaved project", {}, {}).has_value();
    v.spacesAfterFirstBoard = store.state().spaces.size();
    rows.check(1325, v);

    v.renamed = store.renameSpace(*space, "Unsaved");
    v.firstSpaceName = firstSpace().name;
    rows.check(1326, v);

    // Changes a copy, since persisted must stay intact for the comparisons that follow.
    TypeBoard renamed = persisted;
    renamed.name = "Unsaved typeboard";
    v.edited = store.update(*space, renamed, "Rename Typeboard");
    v.firstBoardAfterEditIsPersisted = firstBoard() == persisted;
    v.canUndoAfterEdit = store.undoManager().canUndo();
    rows.check(1328, v);

    // Same callback as the successful checkpoint, but now the update fails and the callback
    // returns the old board. The outcome must report failure and carry that board, not the
    // candidate.
    StudioCheckpointSave::Outcome failed =
        StudioCheckpointSave::save(firstCanvas(persisted), persisted, persistThroughStore);
    v.failedCheckpointSaved = failed.saved;
    v.failedCheckpointIsPersisted = failed.board == persisted;
    v.firstBoardAfterCheckpointIsPersisted = firstBoard() == persisted;
    rows.check(1333, v);

    // If the deletion stuck, firstBoard() would throw its own failure on the empty list before row
    // 1334 is judged.
    v.removedBoard = store.removeBoard(*space, *boardID);
    v.firstBoardAfterRemovalIsPersisted = firstBoard() == persisted;
    v.canUndoAfterRemoval = store.undoManager().canUndo();
    rows.check(1334, v);

    // Likewise, losing the only space would make firstSpace() throw before the row is reached.
    v.removedSpace = store.removeSpace(*space);
    v.firstSpaceID = firstSpace().id;
    rows.check(1335, v);

    DesignSpace imported;
    imported.name = "Unsaved import";
    imported.boards = {TypeBoard::make()};
    v.importedSpace = store.importSpace(imported);
    v.spacesAfterImport = store.state().spaces.size();
    rows.check(1337, v);

    // No target space is given, so a new one would hold the board; the space count exposes a
    // leftover.
    v.importedBoard = store.importBoard(TypeBoard::make(), std::nullopt, "Unsaved import");
    v.spacesAfterBoardImport = store.state().spaces.size();
    rows.check(1338, v);

    // Here the target exists, so the boards inside it are counted instead of the spaces.
    v.importedIntoExisting = store.importBoard(TypeBoard::make(), *space, "Unused");
    v.boardsAfterExistingImport = firstSpace().boards.size();
    rows.check(1339, v);

    v.selected = store.select(*space, std::nullopt);
    v.focusedSpace = store.focusedSpace();
    v.focusedBoard = store.focusedBoard();
    rows.check(1340, v);

    // Read after all the failed operations: the error must be set, while the save time can only
    // stem from the saves made before the obstruction.
    v.error = store.error();
    v.savedAt = store.savedAt();
    rows.check(1341, v);

    // Read from the preserved folder while the obstruction is still in place. Equal bytes show
    // that none of the failed operations reached the saved file.
    v.preservedBytes = readFile(preserved / "spaces.json");
    rows.check(1343, v);

    out << "PASS: failed Spaces creates, edits, deletions, imports and selection roll back memory and undo "
           "while "
           "preserving saved data.\n"
        << std::flush;
}

}  // namespace glyphmere::StudioChecks
