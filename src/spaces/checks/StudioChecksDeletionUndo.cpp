/*
 * Deletes a typeboard and then whole spaces on the store reopened by an earlier group, and records
 * what the state, the focus and the file hold after each deletion, undo and redo. One values
 * object is filled step by step, and each row is checked as soon as the fields it reads are set.
 * The steps share one store and one undo history, so their order matters: each undo or redo acts
 * on the deletion just before it. Saved state is read through a second store opened on the same
 * file, never from the live one.
 */
#include "spaces/checks/StudioChecksDeletionUndo.hpp"

#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksUndoHistory.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace {

// An absent result means that there is no first space, while zero means a space without
// typeboards. Rows 573 and 577 ask for zero, so losing the whole space fails them.
std::optional<std::size_t> firstSpaceBoards(const StudioStore& store) {
    const StudioState& state = store.state();
    if (state.spaces.empty()) return std::nullopt;
    return state.spaces.front().boards.size();
}

// Both sizes are tested before indexing, so a missing space or an empty one gives an absent id,
// which equals no string in the rows.
std::optional<std::string> firstBoardID(const StudioState& state, std::size_t space) {
    if (state.spaces.size() <= space || state.spaces[space].boards.empty()) return std::nullopt;
    return state.spaces[space].boards.front().id;
}

}  // namespace

const Rows<DeletionUndoValues>& deletionUndoRows() {
    using V = DeletionUndoValues;
    static const Rows<V> rows(
        "typeboard and space deletion",
        {
            {573, assertionFailed, [](const V& v) { return v.boardsAfterRemoval == std::size_t{0}; }},
            {575, "Deleted typeboard was not recovered",
             [](const V& v) {
                 // The whole board is compared, not just its id, so an undo that brought back an
                 // altered typeboard would fail.
                 return v.boardAfterUndo && *v.boardAfterUndo == v.working &&
                        v.focusedBoardAfterBoardUndo == v.working.id;
             }},
            {577, "Redo deletion did not remove the typeboard",
             [](const V& v) { return v.boardsAfterRedo == std::size_t{0}; }},
            {581, "Space deletion must be undoable",
             [](const V& v) {
                 return v.removedLater && v.spacesAfterRemoval == 1 && v.actionAfterRemoval == "Delete Space";
             }},
            {583, "Undo must restore a non-first Space, its board and its selection",
             [](const V& v) {
                 // The space must come back at index 1, behind the client space. Being restored at
                 // the front would fail even with the right contents and focus.
                 return v.spacesAfterUndo == 2 && v.secondSpace == v.laterSpace &&
                        v.secondSpaceFirstBoard == v.laterBoard &&
                        v.focusedSpaceAfterSpaceUndo == v.laterSpace &&
                        v.focusedBoardAfterSpaceUndo == v.laterBoard;
             }},
            {586, "Restored Space must be persisted",
             [](const V& v) { return v.savedSecondSpaceFirstBoard == v.laterBoard; }},
            {588, "Redo must delete the restored Space without shifting focus to another Space",
             [](const V& v) {
                 // The undo had put the focus on the later space. Once that space is gone again,
                 // the focus must be empty rather than fall back to the client space.
                 return v.spacesAfterRedo == 1 && v.firstSpaceAfterRedo == v.clientSpace &&
                        !v.focusedSpaceAfterRedo;
             }},
            {590, "Deleting a space should save a normalized selection",
             [](const V& v) { return v.deselected == true && v.removedClient == true; }},
            {592, "Deleted space focus must not persist",
             [](const V& v) { return !v.savedFocusedSpace && !v.savedFocusedBoard; }},
        });
    return rows;
}

void deletionUndoGroup(Run& run) {
    const Rows<DeletionUndoValues>& rows = deletionUndoRows();
    CarriedFixtures& carried = run.carried();
    StudioStore& store = required(carried.reopenedStore, "reopened store");
    // The board is copied from the store's first space but deleted by the client space's id, so
    // that space has to come first and hold a single typeboard for row 573 to find zero left.
    std::optional<TypeBoard> working = firstStoredBoard(store);
    if (!working) throw directFailure("The reopened fixture store has no typeboard.");
    StudioUndoManager& history = store.undoManager();

    DeletionUndoValues values;
    values.clientSpace = required(carried.clientSpace, "client space");
    values.working = *working;
    store.removeBoard(values.clientSpace, values.working.id);
    values.boardsAfterRemoval = firstSpaceBoards(store);
    rows.check(573, values);
    history.undo();
    values.boardAfterUndo = firstStoredBoard(store);
    values.focusedBoardAfterBoardUndo = store.focusedBoard();
    rows.check(575, values);
    history.redo();
    values.boardsAfterRedo = firstSpaceBoards(store);
    rows.check(577, values);

    std::optional<std::string> later = store.addSpace("Later space");
    if (!later) throw directFailure("The reopened fixture store did not add the space \"Later space\".");
    std::optional<std::string> laterBoard = store.addBoard(*later, {}, {});
    if (!laterBoard)
        throw directFailure("The reopened fixture store did not add a typeboard to \"Later space\".");
    values.laterSpace = *later;
    values.laterBoard = *laterBoard;
    // Adding the space and its typeboard also counts as history. Clearing it leaves the coming
    // deletion as the one action that undo and redo can reach.
    history.removeAllActions();

    values.removedLater = store.removeSpace(values.laterSpace);
    values.spacesAfterRemoval = store.state().spaces.size();
    values.actionAfterRemoval = history.undoActionName();
    rows.check(581, values);

    history.undo();
    const StudioState& restored = store.state();
    values.spacesAfterUndo = restored.spaces.size();
    if (restored.spaces.size() > 1) values.secondSpace = restored.spaces[1].id;
    values.secondSpaceFirstBoard = firstBoardID(restored, 1);
    values.focusedSpaceAfterSpaceUndo = store.focusedSpace();
    values.focusedBoardAfterSpaceUndo = store.focusedBoard();
    rows.check(583, values);
    {
        // A fresh store has to read the file, so this shows that the undo itself was saved and not
        // just applied in memory.
        StudioStore saved(store.url());
        values.savedSecondSpaceFirstBoard = firstBoardID(saved.state(), 1);
    }
    rows.check(586, values);

    history.redo();
    values.spacesAfterRedo = store.state().spaces.size();
    if (!store.state().spaces.empty()) values.firstSpaceAfterRedo = store.state().spaces.front().id;
    values.focusedSpaceAfterRedo = store.focusedSpace();
    rows.check(588, values);

    // The client space is selected without a typeboard before it is deleted. If the selection is
    // refused, the deletion is not tried, removedClient stays absent and row 590 fails.
    values.deselected = store.select(values.clientSpace, std::nullopt);
    if (*values.deselected) values.removedClient = store.removeSpace(values.clientSpace);
    rows.check(590, values);
    {
        StudioStore saved(store.url());
        values.savedFocusedSpace = saved.focusedSpace();
        values.savedFocusedBoard = saved.focusedBoard();
    }
    rows.check(592, values);
}

}  // namespace glyphmere::StudioChecks
