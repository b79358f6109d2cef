/*
 * Tests the undo-history and deletion groups in two ways. First, rows of their check tables are
 * given observations on which they hold and then one altered value, which must make the row throw.
 * Second, the real groups run on a store that is seeded, saved and reopened from its file, and a
 * further store opened on the same file shows what reached the disk. The undo group has to run
 * before the deletion group, which leaves the file without spaces. A last test runs each group
 * without the seeding and expects a plain error.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksDeletionUndo.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksUndoHistory.hpp"
#include "spaces/store/StudioStore.hpp"

namespace StudioChecksStoreHistoryTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

const std::vector<Family> noFamilies;

// The copy keeps the board's id and all its content but the name, which is enough to make it
// unequal to its source.
TypeBoard named(const TypeBoard& board, const std::string& name) {
    TypeBoard changed = board;
    changed.name = name;
    return changed;
}

// Returns observations that satisfy the undo rows together, so a fault that changes one field is
// the sole reason for a failure. The row number is ignored because one state suits them all;
// canUndoAfterSelection keeps its default, and the fault for row 548 sets it to true.
UndoHistoryValues undoHolding(int) {
    UndoHistoryValues v;
    v.reloaded = TypeBoard::make();
    v.sectionRemoved = named(v.reloaded, "Section removed");
    v.canUndoAfterEdit = true;
    v.actionAfterEdit = "Remove Section";
    v.storedAfterUndo = v.savedAfterUndo = v.reloaded;
    v.storedAfterRedo = v.sectionRemoved;
    v.beforeSizes = named(v.reloaded, "Before sizes");
    v.size80 = named(v.reloaded, "80");
    v.storedAfterJoinedUndo = v.beforeSizes;
    v.storedAfterJoinedRedo = v.size80;
    v.storedSize81 = v.storedSize82 = v.reselected = true;
    v.size81 = named(v.reloaded, "81");
    v.size82 = named(v.reloaded, "82");
    v.leftBoard = v.returnedBoard = true;
    // Equal dates stand for a selection that wrote nothing; the fault for row 564 moves the second
    // date to 6.
    v.savedAtBefore = v.savedAtAfter = Date{5};
    // An undo after the navigation goes back from 82 to 81 only, not to the state before the
    // sizes.
    v.storedAfterSeparateUndo = v.size81;
    v.storedAfterLastRedo = v.savedAfterLastRedo = v.size82;
    return v;
}

// Plays the same part for deletion: C is the space that stays first and L the later one, which
// undo has to bring back in second place with its board LB focused.
DeletionUndoValues deletionHolding(int) {
    DeletionUndoValues v;
    v.clientSpace = "C";
    v.working = TypeBoard::make();
    // Zero means the space is there without boards, while an empty optional means the space is
    // missing; row 573 accepts just the former.
    v.boardsAfterRemoval = v.boardsAfterRedo = 0;
    v.boardAfterUndo = v.working;
    v.focusedBoardAfterBoardUndo = v.working.id;
    v.laterSpace = "L";
    v.laterBoard = "LB";
    v.removedLater = true;
    v.spacesAfterRemoval = 1;
    v.actionAfterRemoval = "Delete Space";
    v.spacesAfterUndo = 2;
    v.secondSpace = v.focusedSpaceAfterSpaceUndo = "L";
    v.secondSpaceFirstBoard = v.focusedBoardAfterSpaceUndo = v.savedSecondSpaceFirstBoard = "LB";
    v.spacesAfterRedo = 1;
    v.firstSpaceAfterRedo = "C";
    v.deselected = v.removedClient = true;
    return v;
}

// What the Figma round trip leaves for these groups, made the same way: the client board with
// a second, custom-layout canvas selected, saved, and a store reopened on the file.
void seedReopenedStore(Run& run) {
    // This comes first because the carried board, space and store used below are filled in by it.
    openMainFixtureStore(run);
    CarriedFixtures& carried = run.carried();
    TypeBoard board = *carried.clientBoard;
    TypeDirection second = board.directions.front().copy("Direction B");
    second.canvas = CanvasKind::custom;
    second.blocks = std::vector<TypeRole>{TypeRole::heading, TypeRole::body, TypeRole::caption};
    board.directions.push_back(second);
    // Saving with the second canvas selected makes a later selection of the first one a real
    // change.
    board.selectedDirection = second.id;
    ASSERT_TRUE(carried.mainStore->update(*carried.clientSpace, board, "Edit Typeboard"));
    carried.reopenedStore = std::make_unique<StudioStore>(carried.mainStore->url());
}

}  // namespace

GLYPHMERE_ROW_FAULTS(StoreHistoryAndDeletion) {
    using U = UndoHistoryValues;
    expectEveryRowCanFail<U>(
        undoHistoryRows(), undoHolding,
        {
            {539, [](U& v) { v.actionAfterEdit = "Edit Typeboard"; }},
            {541, [](U& v) { v.storedAfterUndo = v.sectionRemoved; }},
            {542, [](U& v) { v.savedAfterUndo = v.sectionRemoved; }},  // the undo stayed in memory
            {544, [](U& v) { v.storedAfterRedo = v.reloaded; }},
            {548, [](U& v) { v.canUndoAfterSelection = true; }},
            {555, [](U& v) { v.storedAfterJoinedUndo = named(v.reloaded, "8"); }},  // two steps
            {557, [](U& v) { v.storedAfterJoinedRedo = named(v.reloaded, "8"); }},
            {560, [](U& v) { v.storedSize81 = false; }},
            {562, [](U& v) { v.returnedBoard.reset(); }},   // leaving failed, so coming back was never asked
            {564, [](U& v) { v.savedAtAfter = Date{6}; }},  // the selection was written again
            {566, [](U& v) { v.storedSize82 = false; }},
            {568, [](U& v) { v.storedAfterSeparateUndo = v.beforeSizes; }},  // joined across the navigation
            {570, [](U& v) { v.savedAfterLastRedo = v.size81; }},
        },
        covered);
    using D = DeletionUndoValues;
    expectEveryRowCanFail<D>(
        deletionUndoRows(), deletionHolding,
        {
            {573, [](D& v) { v.boardsAfterRemoval = 1; }},
            {575, [](D& v) { v.focusedBoardAfterBoardUndo.reset(); }},
            {577, [](D& v) { v.boardsAfterRedo = 1; }},
            {581, [](D& v) { v.actionAfterRemoval = "Delete Typeboard"; }},
            {583, [](D& v) { v.secondSpace = "C"; }},  // restored at the front
            {586, [](D& v) { v.savedSecondSpaceFirstBoard.reset(); }},
            {588, [](D& v) { v.focusedSpaceAfterRedo = "C"; }},  // the focus moved to the other space
            {590, [](D& v) { v.removedClient = false; }},
            {592, [](D& v) { v.savedFocusedSpace = "C"; }},
        },
        covered);
    // Rows that join several terms fail on each of the others too.
    const std::vector<std::pair<int, std::function<void(U&)>>> undoOthers = {
        {539, [](U& v) { v.canUndoAfterEdit = false; }},    {562, [](U& v) { v.leftBoard = false; }},
        {564, [](U& v) { v.reselected = false; }},          {564, [](U& v) { v.savedAtBefore.reset(); }},
        {570, [](U& v) { v.storedAfterLastRedo.reset(); }},
    };
    for (const auto& [number, fault] : undoOthers) {
        SCOPED_TRACE(number);
        U broken = undoHolding(number);
        fault(broken);
        EXPECT_THROW(undoHistoryRows().check(number, broken), Error);
    }
    {
        U unsaved = undoHolding(564);  // never saved before or after: unchanged
        // Two empty dates compare equal and pass, whereas one empty date beside a set one, as in
        // the fault above, fails.
        unsaved.savedAtBefore = unsaved.savedAtAfter = std::nullopt;
        EXPECT_NO_THROW(undoHistoryRows().check(564, unsaved));
    }
    const std::vector<std::pair<int, std::function<void(D&)>>> deletionOthers = {
        {573, [](D& v) { v.boardsAfterRemoval.reset(); }},  // the space itself went
        {575, [](D& v) { v.boardAfterUndo->name = "Changed"; }},
        {581, [](D& v) { v.removedLater = false; }},
        {581, [](D& v) { v.spacesAfterRemoval = 2; }},
        {583, [](D& v) { v.spacesAfterUndo = 3; }},
        {583, [](D& v) { v.secondSpaceFirstBoard.reset(); }},
        {583, [](D& v) { v.focusedSpaceAfterSpaceUndo.reset(); }},
        {583, [](D& v) { v.focusedBoardAfterSpaceUndo.reset(); }},
        {588, [](D& v) { v.spacesAfterRedo = 2; }},
        {588, [](D& v) { v.firstSpaceAfterRedo = "L"; }},
        {590, [](D& v) { v.deselected = false; }},
        {592, [](D& v) { v.savedFocusedBoard = "B"; }},
    };
    for (const auto& [number, fault] : deletionOthers) {
        SCOPED_TRACE(number);
        D broken = deletionHolding(number);
        fault(broken);
        EXPECT_THROW(deletionUndoRows().check(number, broken), Error);
    }
}

TEST(StudioChecksStoreHistory, TheUndoAndDeletionGroupsPassOnAReopenedFixtureStore) {
    std::ostringstream out;
    StudioChecks::Run run(noFamilies, out);
    seedReopenedStore(run);
    const StudioStore& reopened = *run.carried().reopenedStore;
    undoHistoryGroup(run);
    // The file holds the last size edit and the first canvas selected.
    {
        // A separate store on the same file reads what was written, so equality with the reopened
        // one shows that memory and disk agree.
        StudioStore saved(reopened.url());
        ASSERT_EQ(firstStoredBoard(saved), firstStoredBoard(reopened));
        // Two empty results would also be equal, so this must hold before the board is
        // dereferenced.
        ASSERT_TRUE(firstStoredBoard(saved));
        const TypeBoard board = *firstStoredBoard(saved);
        EXPECT_EQ(board.directions[0].style(TypeRole::display).size, 82);
        EXPECT_EQ(board.selectedDirection, board.directions[0].id);
        EXPECT_EQ(board.directions[1].hiddenSections, std::set<std::string>{"Custom layout:block-0"});
    }
    deletionUndoGroup(run);
    StudioStore saved(reopened.url());
    EXPECT_TRUE(saved.state().spaces.empty());
    EXPECT_EQ(out.str(), "");
}

TEST(StudioChecksStoreHistory, WithoutTheReopenedStoreTheGroupsStopWithADirectFailure) {
    // Neither run is seeded, so each group must stop with code 1, which is none of the row numbers
    // used above, instead of reaching its checks.
    for (void (*group)(StudioChecks::Run&) : {&undoHistoryGroup, &deletionUndoGroup}) {
        std::ostringstream out;
        StudioChecks::Run run(noFamilies, out);
        try {
            group(run);
            ADD_FAILURE() << "the group ran without its store";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), 1);
            EXPECT_EQ(error.description(), "The catalogue has no reopened store.");
        }
    }
}

}  // namespace StudioChecksStoreHistoryTests
