/*
 * Takes one reopened store through edits, undo, redo and navigation, and compares its first board,
 * in some steps also the board read back from storage, with copies kept along the way.
 * undoHistoryGroup changes a single local board step by step and hands it to the store, so each
 * step builds on the one before. The history is cleared twice, so the checks after each clearing
 * concern only the edits that follow it.
 */
#include "spaces/checks/StudioChecksUndoHistory.hpp"

#include <set>

#include "platform/TypeRole.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace {

// A board that could not be found never matches, so a missing board fails the check instead of
// passing unnoticed.
bool holds(const std::optional<TypeBoard>& board, const TypeBoard& expected) {
    return board && *board == expected;
}

// Changes a copy of the style and writes it back under the role's name, which also creates the
// entry if the canvas had none. The board needs at least one canvas.
void setDisplaySize(TypeBoard& board, double size) {
    TypeDirection& first = board.directions.front();
    TypeStyle display = first.style(TypeRole::display);
    display.size = size;
    first.styles[rawName(TypeRole::display)] = display;
}

}  // namespace

// Returns a copy, so values recorded earlier do not change as the store moves on. Only the first
// space is looked at: if it has no boards, the result is empty even when a later space has some.
std::optional<TypeBoard> firstStoredBoard(const StudioStore& store) {
    const StudioState& state = store.state();
    if (state.spaces.empty() || state.spaces.front().boards.empty()) return std::nullopt;
    return state.spaces.front().boards.front();
}

std::optional<TypeBoard> firstSavedBoard(const std::filesystem::path& url) {
    // Opens a second store on the same location, so the board comes from what was saved and not
    // from the memory of the store under test.
    StudioStore saved(url);
    return firstStoredBoard(saved);
}

const Rows<UndoHistoryValues>& undoHistoryRows() {
    using V = UndoHistoryValues;
    static const Rows<V> rows(
        "undo, redo and coalescing",
        {
            {539, assertionFailed,
             [](const V& v) { return v.canUndoAfterEdit && v.actionAfterEdit == "Remove Section"; }},
            {541, "Undo did not restore the board",
             [](const V& v) { return holds(v.storedAfterUndo, v.reloaded); }},
            {542, "Undo was not persisted", [](const V& v) { return holds(v.savedAfterUndo, v.reloaded); }},
            {544, "Redo did not restore the edit",
             [](const V& v) { return holds(v.storedAfterRedo, v.sectionRemoved); }},
            {548, "Direction navigation polluted edit history",
             [](const V& v) { return !v.canUndoAfterSelection; }},
            {555, "Numeric typing was not coalesced",
             [](const V& v) { return holds(v.storedAfterJoinedUndo, v.beforeSizes); }},
            {557, "Coalesced redo lost the final value",
             [](const V& v) { return holds(v.storedAfterJoinedRedo, v.size80); }},
            {560, "Could not save the edit before navigation", [](const V& v) { return v.storedSize81; }},
            {562, "Board navigation must persist focus",
             [](const V& v) { return v.leftBoard == true && v.returnedBoard == true; }},
            {564, "Selecting the already-focused board must not rewrite workspace data",
             [](const V& v) { return v.reselected && v.savedAtAfter == v.savedAtBefore; }},
            {566, "Could not save the edit after navigation", [](const V& v) { return v.storedSize82; }},
            {568, "Rapid navigation away and back must separate numeric edits in undo history",
             [](const V& v) { return holds(v.storedAfterSeparateUndo, v.size81); }},
            {570, "Redo after navigation must persist the latest numeric edit",
             [](const V& v) {
                 return holds(v.storedAfterLastRedo, v.size82) && holds(v.savedAfterLastRedo, v.size82);
             }},
        });
    return rows;
}

void undoHistoryGroup(Run& run) {
    const Rows<UndoHistoryValues>& rows = undoHistoryRows();
    CarriedFixtures& carried = run.carried();
    // The store and the space id are carried fixtures, so they have to be filled before this group
    // runs.
    StudioStore& store = required(carried.reopenedStore, "reopened store");
    const std::string space = required(carried.clientSpace, "client space");
    std::optional<TypeBoard> reloaded = firstStoredBoard(store);
    // The first edit below reaches directions[1], so two canvases are a precondition.
    if (!reloaded || reloaded->directions.size() < 2)
        throw directFailure("The reopened fixture store has no typeboard with two canvases.");
    StudioUndoManager& history = store.undoManager();
    history.setGroupsByEvent(false);

    UndoHistoryValues values;
    values.reloaded = *reloaded;
    TypeBoard board = *reloaded;
    board.directions[1].hiddenSections = std::set<std::string>{"Custom layout:block-0"};
    store.update(space, board, "Remove Section");
    values.sectionRemoved = board;
    values.canUndoAfterEdit = history.canUndo();
    values.actionAfterEdit = history.undoActionName();
    rows.check(539, values);

    history.undo();
    values.storedAfterUndo = firstStoredBoard(store);
    rows.check(541, values);
    values.savedAfterUndo = firstSavedBoard(store.url());
    rows.check(542, values);
    history.redo();
    values.storedAfterRedo = firstStoredBoard(store);
    rows.check(544, values);

    // Empties the history so that canUndo afterwards tells only about the selection change.
    history.removeAllActions();
    // The undo above did not touch the local board, but the redo brought the store level with it
    // again. The update therefore differs from the stored board only in the selected canvas.
    board.selectedDirection = board.directions.front().id;
    store.update(space, board, "Edit Typeboard");
    values.canUndoAfterSelection = history.canUndo();
    rows.check(548, values);

    // The two size edits follow each other at once, well inside the joining interval.
    values.beforeSizes = board;
    // Sizes 8 and then 80, as when 80 is typed digit by digit. One undo has to pass over 8 and
    // return to beforeSizes, and one redo has to land on 80.
    setDisplaySize(board, 8);
    store.update(space, board, "Change Size");
    setDisplaySize(board, 80);
    store.update(space, board, "Change Size");
    values.size80 = board;
    history.undo();
    values.storedAfterJoinedUndo = firstStoredBoard(store);
    rows.check(555, values);
    history.redo();
    values.storedAfterJoinedRedo = firstStoredBoard(store);
    rows.check(557, values);

    // Starts a new history, so the edit to 81 cannot join the two size edits before it.
    history.removeAllActions();
    setDisplaySize(board, 81);
    values.storedSize81 = store.update(space, board, "Change Size");
    rows.check(560, values);
    values.size81 = board;
    values.leftBoard = store.select(space, std::nullopt);
    // Returns only if leaving worked. Otherwise returnedBoard stays empty, which does not equal
    // true, and check 562 fails.
    if (*values.leftBoard) values.returnedBoard = store.select(space, board.id);
    rows.check(562, values);
    // The saved time is read right before and right after selecting the board that is already
    // open, so any write in between would show as a difference.
    values.savedAtBefore = store.savedAt();
    values.reselected = store.select(space, board.id);
    values.savedAtAfter = store.savedAt();
    rows.check(564, values);
    // Uses the same action name and the same style as the edit to 81, so only the navigation in
    // between can keep the two apart. The undo has to stop at 81; joined edits would go back to
    // 80.
    setDisplaySize(board, 82);
    values.storedSize82 = store.update(space, board, "Change Size");
    values.size82 = board;
    rows.check(566, values);
    history.undo();
    values.storedAfterSeparateUndo = firstStoredBoard(store);
    rows.check(568, values);
    history.redo();
    values.storedAfterLastRedo = firstStoredBoard(store);
    // Read back from storage as well, because check 570 wants size 82 both in memory and saved.
    values.savedAfterLastRedo = firstSavedBoard(store.url());
    rows.check(570, values);
}

}  // namespace glyphmere::StudioChecks
