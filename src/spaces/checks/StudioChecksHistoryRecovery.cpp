/*
 * Takes a store through two renames and a grouped deletion, and makes saving fail at four points
 * where an undo or redo is replayed. The helper inside the main function snapshots the store,
 * obstructs saving, replays and checks that nothing changed; its caller then repeats the same
 * replay with saving possible and checks where it lands. One store and its undo manager run
 * through the whole sequence, so each step starts from the history the previous one left and the
 * steps cannot be reordered.
 */
#include <array>
#include <ostream>

#include "platform/JsonEncoder.hpp"
#include "spaces/checks/StudioChecksScenarios.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

// Answers a copy, so a board taken here stays as it was while the store moves on. The result is
// empty when there is no space or the first space has no board.
std::optional<TypeBoard> firstBoardOf(const StudioState& state) {
    if (state.spaces.empty() || state.spaces.front().boards.empty()) return std::nullopt;
    return state.spaces.front().boards.front();
}

HistorySnapshot snapshot(StudioStore& store) {
    HistorySnapshot taken;
    // Encoding with sorted keys makes two states comparable as plain text, whatever order their
    // members were stored in.
    taken.document = JsonEncoder::encodePrettySorted(Json(store.state()));
    // Reads the saved file at its normal place, so a snapshot has to be taken before saving is
    // obstructed.
    taken.fileBytes = readFile(store.url());
    taken.focusedSpace = store.focusedSpace();
    taken.focusedBoard = store.focusedBoard();
    taken.savedAt = store.savedAt();
    const StudioUndoManager& history = store.undoManager();
    taken.canUndo = history.canUndo();
    taken.canRedo = history.canRedo();
    taken.undoActionName = history.undoActionName();
    taken.redoActionName = history.redoActionName();
    return taken;
}

enum class Replay { undo, redo };

}  // namespace

const Rows<HistoryRecoveryValues>& historyRecoveryRows() {
    using V = HistoryRecoveryValues;
    // Rows 1367 to 1374 are checked again on every failed attempt, while the later rows belong to
    // single steps of the scenario.
    static const Rows<V> rows(
        "history recovery",
        {
            {1367, "Failed history replay must restore the entire document",
             [](const V& v) { return v.after.document == v.before.document; }},
            {1368, "Failed history replay must restore focus and the last successful save time",
             [](const V& v) {
                 return v.after.focusedSpace == v.before.focusedSpace &&
                        v.after.focusedBoard == v.before.focusedBoard && v.after.savedAt == v.before.savedAt;
             }},
            {1370, "Failed history replay must preserve both stacks and action labels",
             [](const V& v) {
                 return v.after.canUndo == v.before.canUndo && v.after.canRedo == v.before.canRedo &&
                        v.after.undoActionName == v.before.undoActionName &&
                        v.after.redoActionName == v.before.redoActionName;
             }},
            {1374, "Failed history replay must report failure without changing saved data",
             [](const V& v) { return !v.error.empty() && v.heldBytes == v.before.fileBytes; }},
            {1380, "First history edit failed", [](const V& v) { return v.firstEdit; }},
            {1383, "Second history edit failed", [](const V& v) { return v.secondEdit; }},
            {1386, "Undo retry skipped the failed history entry",
             [](const V& v) { return v.afterUndoRetry == v.firstEditBoard; }},
            {1389, "Redo retry lost the failed history entry",
             [](const V& v) { return v.afterRedoRetry == v.secondEditBoard; }},
            {1391, "Failure recovery must retain older undo entries",
             [](const V& v) { return v.afterBothUndone == v.startingBoard; }},
            {1397, "Grouped deletion fixture failed",
             [](const V& v) { return v.removedBoard && v.removedSpace; }},
            {1401, "Grouped undo retry must restore Space, typeboard and focus in dependency order",
             [](const V& v) {
                 // An empty optional is not equal to a board, so a space that came back without
                 // its typeboard fails here too.
                 return v.afterGroupedUndo == v.secondEditBoard && v.focusedSpace == v.fixtureSpace &&
                        v.focusedBoard == v.fixtureBoard;
             }},
            {1405, "Grouped redo retry must persist both deletions together",
             [](const V& v) { return v.spacesAfterGroupedRedo == 0 && v.reopenedSpacesAfterRedo == 0; }},
            {1408, "Grouped undo retry must survive relaunch",
             [](const V& v) { return v.reopenedAfterUndo == v.secondEditBoard; }},
        });
    return rows;
}

void checkSpacesHistoryRecovery(const fs::path& root, std::ostream& out) {
    const Rows<HistoryRecoveryValues>& rows = historyRecoveryRows();
    HistoryRecoveryValues v;
    fs::path folder = root / "history-recovery";
    fs::path held = root / "history-recovery-held";
    StudioStore store(folder / "spaces.json");

    std::optional<std::string> space = store.addSpace("History fixture");
    // A board is only asked for once its space exists; either failure ends in the same error
    // below.
    std::optional<std::string> boardID = space ? store.addBoard(*space, {}, {}) : std::nullopt;
    if (!space || !boardID) throw directFailure("Could not create history fixture", scenarioFixtureDomain);
    v.fixtureSpace = *space;
    v.fixtureBoard = *boardID;
    StudioUndoManager& history = store.undoManager();
    // Both renames run back to back, and row 1386 needs one undo to take back only the second. The
    // one group this scenario wants is opened by hand further down.
    history.setGroupsByEvent(false);

    // The starting board is read back from the store, so the expected boards built from it keep
    // its identifier and stored values and differ in name only.
    std::optional<TypeBoard> starting = firstBoardOf(store.state());
    if (!starting) throw directFailure("Could not create history fixture", scenarioFixtureDomain);
    v.startingBoard = *starting;
    v.firstEditBoard = v.startingBoard;
    v.firstEditBoard.name = "First edit";
    v.secondEditBoard = v.firstEditBoard;
    v.secondEditBoard.name = "Second edit";

    auto replay = [&](Replay operation) {
        if (operation == Replay::undo)
            history.undo();
        else
            history.redo();
    };
    // Attempts the replay twice while saving is obstructed; each attempt must change nothing.
    auto failTwiceThenAllowRetry = [&](Replay operation) {
        // The second attempt starts from what the first failure left behind, so it would show an
        // entry lost or moved by that failure.
        for (int attempt = 0; attempt < 2; ++attempt) {
            v.before = snapshot(store);
            // Declared inside the loop so that it ends with each pass, which lets the next
            // snapshot read the file and the caller's retry save.
            SaveObstruction obstruction(folder, held);
            replay(operation);
            // Starts as a copy and is then overwritten field by field ahead of the row that reads
            // it. The file bytes keep their earlier value here, since the file is compared through
            // heldBytes.
            v.after = v.before;
            v.after.document = JsonEncoder::encodePrettySorted(Json(store.state()));
            rows.check(1367, v);
            v.after.focusedSpace = store.focusedSpace();
            v.after.focusedBoard = store.focusedBoard();
            v.after.savedAt = store.savedAt();
            rows.check(1368, v);
            v.after.canUndo = history.canUndo();
            v.after.canRedo = history.canRedo();
            v.after.undoActionName = history.undoActionName();
            v.after.redoActionName = history.redoActionName();
            rows.check(1370, v);
            v.error = store.error();
            // While the obstruction stands, the saved file is read from the held folder and not
            // from the store's own path.
            v.heldBytes = readFile(held / "spaces.json");
            rows.check(1374, v);
        }
    };

    v.firstEdit = store.update(*space, v.firstEditBoard, "Rename Typeboard");
    rows.check(1380, v);
    v.secondEdit = store.update(*space, v.secondEditBoard, "Rename Typeboard");
    rows.check(1383, v);

    failTwiceThenAllowRetry(Replay::undo);
    // Must land on "First edit". Had a failed attempt used up its entry, this undo would go past
    // it to the starting board.
    history.undo();
    v.afterUndoRetry = firstBoardOf(store.state());
    rows.check(1386, v);

    failTwiceThenAllowRetry(Replay::redo);
    history.redo();
    v.afterRedoRetry = firstBoardOf(store.state());
    rows.check(1389, v);

    // Two undos step back from "Second edit" through "First edit" to the start, which shows that
    // the older entry outlived the failures in both directions.
    history.undo();
    history.undo();
    v.afterBothUndone = firstBoardOf(store.state());
    rows.check(1391, v);

    // Brings the board back to "Second edit", the state row 1401 expects after the grouped undo.
    // Clearing the history then leaves the coming deletions as its only content.
    history.redo();
    history.redo();
    history.removeAllActions();
    history.beginUndoGrouping();
    v.removedBoard = store.removeBoard(*space, *boardID);
    // The space is removed only after its board; if the board removal fails, row 1397 fails on
    // that flag alone.
    if (v.removedBoard) v.removedSpace = store.removeSpace(*space);
    // The group has to be closed on both ways out, so a failed check closes it before the error
    // travels on.
    try {
        rows.check(1397, v);
    } catch (...) {
        history.endUndoGrouping();
        throw;
    }
    history.endUndoGrouping();

    failTwiceThenAllowRetry(Replay::undo);
    history.undo();
    v.afterGroupedUndo = firstBoardOf(store.state());
    v.focusedSpace = store.focusedSpace();
    v.focusedBoard = store.focusedBoard();
    rows.check(1401, v);

    failTwiceThenAllowRetry(Replay::redo);
    history.redo();
    v.spacesAfterGroupedRedo = store.state().spaces.size();
    // A fresh store on the same file shows what was really saved. It is opened only if memory is
    // already empty, because otherwise the row fails on its first condition.
    if (v.spacesAfterGroupedRedo == 0)
        v.reopenedSpacesAfterRedo = StudioStore(store.url()).state().spaces.size();
    rows.check(1405, v);

    // Takes the deletions back once more without obstruction, then reads the board through a new
    // store, so the result comes from the file and not from memory.
    history.undo();
    v.reopenedAfterUndo = firstBoardOf(StudioStore(store.url()).state());
    rows.check(1408, v);

    out << "PASS: failed Spaces undo/redo preserves data, focus, action names, both history stacks and "
           "grouped "
           "retry ordering.\n"
        << std::flush;
}

}  // namespace glyphmere::StudioChecks
