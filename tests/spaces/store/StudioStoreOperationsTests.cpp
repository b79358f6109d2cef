/*
 * Runs the editing operations of StudioStore one by one and checks their return value, the
 * document, the focus, the undo history and the save time. Most tests write a small document, open
 * a store on it and call operations in a fixed order, where each call builds on the document and
 * focus left by the one before. The operations share one pattern: a refused or failed call returns
 * false or no id and leaves the document as it was. In these tests updates of a board's content
 * and deletions leave an undo step, while adding, renaming a space, selecting and importing do
 * not. A second store opened on the same file shows what was really saved.
 */
#include <sys/stat.h>

#include "support/StateDifference.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace StudioStoreOperationsTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::edited;
using glyphmere::test::spaceWith;
using glyphmere::test::StudioStoreTest;

namespace {
// Names in stored order, so comparing the list also checks the index at which a restored board was
// put back.
std::vector<std::string> boardNames(const DesignSpace& space) {
    std::vector<std::string> names;
    for (const TypeBoard& board : space.boards) names.push_back(board.name);
    return names;
}
}  // namespace

TEST_F(StudioStoreTest, AddSpaceNamesAndFocusesTheNewSpace) {
    auto store = makeStore();
    struct Case {
        std::string name;
        std::string stored;
    };
    // Only the empty name is replaced. A single blank counts as a name and is stored unchanged.
    const Case cases[] = {{"", "Untitled space"}, {" ", " "}, {"Brand", "Brand"}};
    for (const Case& c : cases) {
        auto id = store->addSpace(c.name);
        ASSERT_TRUE(id);
        EXPECT_EQ(store->state().spaces.back().name, c.stored);
        EXPECT_EQ(store->state().spaces.back().id, *id);
        EXPECT_EQ(store->focusedSpace(), id);
        // The new space has no boards, so the focus has a space and no board.
        EXPECT_FALSE(store->focusedBoard());
    }
    EXPECT_EQ(store->state().spaces.size(), 3u);
    EXPECT_FALSE(store->undoManager().canUndo());  // not undoable
}

TEST_F(StudioStoreTest, CreateBoardMakesTheSpaceWhenNoneIsGiven) {
    auto store = makeStore();
    std::map<std::string, std::string> roles{{"Display", "Inter-Bold"}};
    // The second argument names the space to be made. The fonts become the board's candidates in
    // the given order, and each role sets the font of the style with the same name on the first
    // canvas.
    auto created = store->createBoard(std::nullopt, "My projects", {"Inter-Regular", "Inter-Bold"}, roles);
    ASSERT_TRUE(created);
    ASSERT_EQ(store->state().spaces.size(), 1u);
    const DesignSpace& space = store->state().spaces[0];
    EXPECT_EQ(space.id, created->first);
    EXPECT_EQ(space.name, "My projects");
    ASSERT_EQ(space.boards.size(), 1u);
    const TypeBoard& board = space.boards[0];
    EXPECT_EQ(board.id, created->second);
    EXPECT_EQ(board.name, "Typeboard 1");
    ASSERT_EQ(board.directions.size(), 1u);
    EXPECT_EQ(board.directions[0].name, "Canvas 1");
    EXPECT_EQ(board.directions[0].styles.at("Display").fontName, "Inter-Bold");
    EXPECT_EQ(board.candidates, (std::vector<std::string>{"Inter-Regular", "Inter-Bold"}));
    // The board has a canvas, but none is marked as selected until something selects it.
    EXPECT_FALSE(board.selectedDirection);
    EXPECT_FALSE(board.checkpoints);
    EXPECT_EQ(store->focusedSpace(), created->first);
    EXPECT_EQ(store->focusedBoard(), created->second);
    EXPECT_FALSE(store->undoManager().canUndo());

    // A space id that names nothing gives none and makes nothing.
    EXPECT_FALSE(store->createBoard(makeUuid(), "My projects", {}, {}));
    EXPECT_FALSE(store->addBoard(makeUuid(), {}, {}));
    EXPECT_EQ(store->state().spaces.size(), 1u);
}

TEST_F(StudioStoreTest, NewTypeboardsTakeTheFirstFreeNumberFromTheCountUp) {
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    // The search starts at the number of boards plus one and goes up while the name is taken. With
    // "Typeboard 1" and "Typeboard 3" it starts at 3, finds it taken and gives 4; the free 2 is
    // not used. With "Typeboard 3", "Typeboard 4" and "x" it starts at 4 and gives 5. Other names
    // count too: "A" and "B" lead to 3.
    const Case cases[] = {
        {{}, "Typeboard 1"},
        {{"Typeboard 1", "Typeboard 3"}, "Typeboard 4"},
        {{"A", "B"}, "Typeboard 3"},
        {{"Typeboard 2"}, "Typeboard 3"},
        {{"Typeboard 3", "Typeboard 4", "x"}, "Typeboard 5"},
        {{"Typeboard 1"}, "Typeboard 2"},
    };
    for (const Case& c : cases) {
        std::vector<TypeBoard> boards;
        for (const std::string& name : c.existing) boards.push_back(boardNamed(name));
        StudioState document;
        document.spaces.push_back(spaceWith("S", boards));
        // Each case replaces the file and opens a new store on it, so boards from earlier cases do
        // not count.
        writeDocument(document);
        auto store = makeStore();
        auto id = store->addBoard(document.spaces[0].id, {}, {});
        ASSERT_TRUE(id);
        EXPECT_EQ(store->state().spaces[0].boards.back().name, c.expected);
        EXPECT_EQ(store->focusedBoard(), id);
    }
}

TEST_F(StudioStoreTest, UpdateStoresChangedBoardsOfTheGivenSpaceOnly) {
    StudioState document;
    document.spaces.push_back(spaceWith("S1", {boardNamed("A")}));
    document.spaces.push_back(spaceWith("S2", {boardNamed("B")}));
    writeDocument(document);
    auto store = makeStore();
    std::string s1 = document.spaces[0].id, s2 = document.spaces[1].id;
    TypeBoard a = document.spaces[0].boards[0];

    // Unchanged: true, nothing written (the file keeps its modification time).
    struct stat before {};
    ::stat(url.c_str(), &before);
    // Saving the same document again would leave the same bytes, so the modification time is
    // compared to show that no write took place.
    EXPECT_TRUE(store->update(s1, a, "Change Size"));
    struct stat after {};
    ::stat(url.c_str(), &after);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    // Opening a store does not count as a save, so there is no save time until the first change is
    // written.
    EXPECT_FALSE(store->savedAt());

    // A board the given space does not hold, even though another space does.
    EXPECT_FALSE(store->update(s2, edited(a, "x"), "Change Size"));
    EXPECT_FALSE(store->update(makeUuid(), edited(a, "x"), "Change Size"));
    EXPECT_FALSE(store->savedAt());

    // A content change: every field replaced, a named step, the focus unchanged.
    TypeBoard changed = edited(a, "notes");
    changed.candidates = {"Inter-Regular"};
    changed.name = "Renamed";
    ASSERT_TRUE(store->update(s1, changed, "Rename Typeboard"));
    EXPECT_EQ(store->state().spaces[0].boards[0], changed);
    EXPECT_EQ(store->undoManager().undoActionName(), "Rename Typeboard");
    EXPECT_FALSE(store->focusedSpace());

    // Selecting another canvas is saved without a step.
    clock += 5;
    TypeBoard selected = changed;
    selected.directions.push_back(TypeDirection::make("Canvas 2"));
    ASSERT_TRUE(store->update(s1, selected, "Add Canvas"));
    // Empties the history, which holds the steps for the rename and the added canvas, so that
    // canUndo below tells about the selection alone.
    store->undoManager().removeAllActions();
    selected.selectedDirection = selected.directions[1].id;
    ASSERT_TRUE(store->update(s1, selected, "Edit Typeboard"));
    EXPECT_EQ(store->state().spaces[0].boards[0].selectedDirection, selected.selectedDirection);
    EXPECT_EQ(store->savedAt(), Date{clock});
    EXPECT_FALSE(store->undoManager().canUndo());
}

// The deletions go B, C, A, so the undos bring back A, C, B. Each step keeps the index its board
// had at the moment of its own deletion, which is right again once the later deletions are undone.
TEST_F(StudioStoreTest, RemovingTypeboardsMovesTheFocusOnAndUndoPutsThemBack) {
    StudioState document;
    document.spaces.push_back(spaceWith("S", {boardNamed("A"), boardNamed("B"), boardNamed("C")}));
    writeDocument(document);
    auto store = makeStore();
    std::string s = document.spaces[0].id;
    std::string a = document.spaces[0].boards[0].id, b = document.spaces[0].boards[1].id,
                c = document.spaces[0].boards[2].id;

    ASSERT_TRUE(store->select(s, c));
    ASSERT_TRUE(store->removeBoard(s, b));  // not focused: focus stays
    EXPECT_EQ(store->focusedBoard(), c);
    ASSERT_TRUE(store->removeBoard(s, c));  // focused: the first remaining one
    EXPECT_EQ(store->focusedBoard(), a);
    // With the last board gone the focus keeps the space and has no board.
    ASSERT_TRUE(store->removeBoard(s, a));
    EXPECT_FALSE(store->focusedBoard());
    EXPECT_EQ(store->focusedSpace(), s);
    // Deleting what is no longer there is refused and adds no step, so three undos are enough
    // below.
    EXPECT_FALSE(store->removeBoard(s, a));
    EXPECT_FALSE(store->removeBoard(makeUuid(), a));
    EXPECT_EQ(store->undoManager().undoActionName(), "Delete Typeboard");

    store->undoManager().undo();  // A back at index 0
    store->undoManager().undo();  // C back at index 1
    store->undoManager().undo();  // B back at index 1, before C
    EXPECT_EQ(boardNames(store->state().spaces[0]), (std::vector<std::string>{"A", "B", "C"}));
    // B was not focused when it was deleted, yet undoing the deletion focuses it.
    EXPECT_EQ(store->focusedBoard(), b);
    EXPECT_EQ(store->error(), "");
    EXPECT_TRUE(sameState(makeStore()->state(), store->state()));

    // Redo repeats the oldest deletion, that of B, first. The deletions of C and A are still
    // waiting, hence the redo name.
    store->undoManager().redo();
    EXPECT_EQ(boardNames(store->state().spaces[0]), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(store->undoManager().redoActionName(), "Delete Typeboard");
}

TEST_F(StudioStoreTest, RemovingASpaceClearsItsFocusAndUndoRestoresIt) {
    StudioState document;
    document.spaces.push_back(spaceWith("S1", {boardNamed("A"), boardNamed("B")}));
    document.spaces.push_back(spaceWith("S2", {boardNamed("C")}));
    document.spaces.push_back(spaceWith("S3", {}));
    writeDocument(document);
    auto store = makeStore();
    std::string s1 = document.spaces[0].id, s2 = document.spaces[1].id, s3 = document.spaces[2].id;
    std::string b = document.spaces[0].boards[1].id;

    // Selecting a space without a board leaves the board focus empty, even though S2 has one.
    ASSERT_TRUE(store->select(s2, std::nullopt));
    ASSERT_TRUE(store->removeSpace(s3));  // another space: focus stays
    EXPECT_EQ(store->focusedSpace(), s2);
    ASSERT_TRUE(store->select(s1, b));
    ASSERT_TRUE(store->removeSpace(s1));
    // Deleting the focused space clears the focus and does not move on to another space, unlike
    // deleting the focused board, where the first remaining one takes over.
    EXPECT_FALSE(store->focusedSpace());
    EXPECT_FALSE(store->focusedBoard());
    EXPECT_FALSE(store->removeSpace(s1));
    EXPECT_EQ(store->undoManager().undoActionName(), "Delete Space");

    // Only S2 is left at this point. S1 returns before it, which makes index 2 the end of the list
    // for S3.
    store->undoManager().undo();  // S1 back at index 0 with B focused
    EXPECT_EQ(store->state().spaces.front().id, s1);
    EXPECT_EQ(store->focusedSpace(), s1);
    EXPECT_EQ(store->focusedBoard(), b);
    store->undoManager().undo();  // S3 back at index 2, unfocused when removed: its first board (none)
    EXPECT_EQ(store->state().spaces.size(), 3u);
    EXPECT_EQ(store->state().spaces[2].id, s3);
    EXPECT_EQ(store->focusedSpace(), s3);
    EXPECT_FALSE(store->focusedBoard());

    // Redo both; S1 was not focused when the redo removed it, so undo focuses its first board.
    store->undoManager().redo();
    store->undoManager().redo();
    EXPECT_EQ(store->state().spaces.size(), 1u);
    store->undoManager().undo();
    EXPECT_EQ(store->focusedSpace(), s1);
    // The step takes the focus as it was when the redo ran. The first deletion had found B focused
    // and brought B back, but this one found nothing focused and brings back A, the first board.
    EXPECT_EQ(store->focusedBoard(), document.spaces[0].boards[0].id);
}

TEST_F(StudioStoreTest, RenameSelectAndTheirRefusals) {
    StudioState document;
    document.spaces.push_back(spaceWith("S1", {boardNamed("A")}));
    document.spaces.push_back(spaceWith("S2", {boardNamed("B")}));
    writeDocument(document);
    auto store = makeStore();
    std::string s1 = document.spaces[0].id, s2 = document.spaces[1].id;
    std::string a = document.spaces[0].boards[0].id, b = document.spaces[1].boards[0].id;

    // Renaming stores an empty name as it is, whereas addSpace puts "Untitled space" in its place.
    ASSERT_TRUE(store->renameSpace(s1, ""));
    EXPECT_EQ(store->state().spaces[0].name, "");
    EXPECT_FALSE(store->renameSpace(makeUuid(), "x"));
    EXPECT_FALSE(store->undoManager().canUndo());

    struct Case {
        const char* label;
        std::string space;
        std::optional<std::string> board;
        bool result;
    };
    // The order matters: the second case repeats the focus set by the first, the refused ones must
    // leave that focus alone, and the last leaves S2 focused for the check after the loop.
    const Case cases[] = {
        {"space and board", s1, a, true},         {"the current focus again", s1, a, true},
        {"board of another space", s1, b, false}, {"unknown space", makeUuid(), std::nullopt, false},
        {"space alone", s2, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto focusBefore = std::make_pair(store->focusedSpace(), store->focusedBoard());
        // Moves on before each call, so that a save made by it gets a save time of its own.
        clock += 1;
        EXPECT_EQ(store->select(c.space, c.board), c.result);
        if (c.result) {
            EXPECT_EQ(store->focusedSpace(), c.space);
            EXPECT_EQ(store->focusedBoard(), c.board);
            // A new store reads its focus from the file, so this shows that the selection was
            // saved.
            EXPECT_EQ(makeStore()->focusedSpace(), c.space);
        } else {
            EXPECT_EQ(std::make_pair(store->focusedSpace(), store->focusedBoard()), focusBefore);
        }
    }
    // The repeated selection saved nothing.
    double lastSave = store->savedAt()->secondsSinceReferenceDate;
    // A save now would give a time one second later than the last, so an equal time means none was
    // made.
    clock += 1;
    EXPECT_TRUE(store->select(s2, std::nullopt));
    EXPECT_EQ(store->savedAt()->secondsSinceReferenceDate, lastSave);
}

TEST_F(StudioStoreTest, ImportsCheckTheirTypeboardsFirst) {
    auto store = makeStore();
    TypeBoard broken = boardNamed("Broken");
    // A board needs at least one canvas to be valid.
    broken.directions.clear();

    // One invalid board refuses the whole space; the valid one next to it is not imported either.
    EXPECT_FALSE(store->importSpace(spaceWith("Bad", {boardNamed("Fine"), broken})));
    EXPECT_EQ(store->error(), "Space could not be imported: a typeboard contains invalid data.");
    EXPECT_TRUE(store->state().spaces.empty());
    EXPECT_FALSE(store->importBoard(broken, std::nullopt, "Adobe imports"));
    EXPECT_EQ(store->error(), "Typeboard could not be imported: invalid layout data.");
    EXPECT_TRUE(store->state().spaces.empty());
    // The store started without a file, so the refused imports would have created one if they had
    // saved.
    EXPECT_FALSE(fs::exists(url));

    DesignSpace imported = spaceWith("Imported", {boardNamed("One")});
    ASSERT_TRUE(store->importSpace(imported));
    EXPECT_EQ(store->state().spaces.back(), imported);
    EXPECT_EQ(store->focusedSpace(), imported.id);
    // Importing a space focuses the space and none of its boards, while importing a single board
    // focuses that board too.
    EXPECT_FALSE(store->focusedBoard());
    // A successful import also clears the error left by the refused ones.
    EXPECT_EQ(store->error(), "");

    TypeBoard layout = boardNamed("Figma frame");
    // With no space id given, a space with this name is made for the board. The board keeps its
    // own id.
    ASSERT_TRUE(store->importBoard(layout, std::nullopt, "Adobe imports"));
    ASSERT_EQ(store->state().spaces.size(), 2u);
    EXPECT_EQ(store->state().spaces[1].name, "Adobe imports");
    EXPECT_EQ(store->state().spaces[1].boards, std::vector<TypeBoard>{layout});
    EXPECT_EQ(store->focusedSpace(), store->state().spaces[1].id);
    EXPECT_EQ(store->focusedBoard(), layout.id);

    TypeBoard second = boardNamed("Second");
    // An unknown id is refused and does not fall back to making a space by that name. With a known
    // id, as in the next call, the name is not used.
    EXPECT_FALSE(store->importBoard(second, makeUuid(), "Adobe imports"));
    ASSERT_TRUE(store->importBoard(second, imported.id, "Adobe imports"));
    EXPECT_EQ(store->state().spaces[0].boards.back(), second);
    EXPECT_FALSE(store->undoManager().canUndo());

    // The validation message replaces a blocking message; the store stays blocked.
    store->blockForBackupRecovery("blocked");
    // The boards are checked before the block, which is why the message changes.
    EXPECT_FALSE(store->importSpace(spaceWith("Bad", {broken})));
    EXPECT_EQ(store->error(), "Space could not be imported: a typeboard contains invalid data.");
    // Valid boards pass that check and are still refused, which shows that the new message did not
    // lift the block.
    EXPECT_FALSE(store->importSpace(spaceWith("Good", {boardNamed("x")})));
    EXPECT_FALSE(store->importBoard(boardNamed("y"), std::nullopt, "Figma imports"));
    EXPECT_EQ(store->state().spaces.size(), 2u);
}

TEST_F(StudioStoreTest, AFailedSaveUndoesEveryOperationsChange) {
    auto store = makeStore();
    auto space = store->addSpace("Kept");
    ASSERT_TRUE(space);
    auto board = store->addBoard(*space, {}, {});
    ASSERT_TRUE(board);
    // Copied while writing still works. Each call below changes memory and then fails to save, so
    // it must put back this state before the next one runs.
    StudioState state = store->state();
    std::optional<std::string> bytes = disk();

    failAllWrites();
    EXPECT_FALSE(store->addSpace("Lost"));
    EXPECT_FALSE(store->createBoard(std::nullopt, "My projects", {}, {}));
    EXPECT_FALSE(store->addBoard(*space, {}, {}));
    EXPECT_FALSE(store->removeBoard(*space, *board));
    EXPECT_FALSE(store->removeSpace(*space));
    EXPECT_FALSE(store->renameSpace(*space, "Other"));
    // Differs from the current focus, which includes the board. Selecting the current focus would
    // save nothing and return true even now.
    EXPECT_FALSE(store->select(*space, std::nullopt));
    EXPECT_FALSE(store->importSpace(spaceWith("Imported", {})));
    EXPECT_FALSE(store->importBoard(boardNamed("Layout"), std::nullopt, "Figma imports"));
    allowWrites();

    EXPECT_EQ(store->state(), state);
    EXPECT_EQ(store->focusedSpace(), space);
    EXPECT_EQ(store->focusedBoard(), board);
    EXPECT_EQ(disk(), bytes);
    // The two deletions would each leave a step if they were saved; after a failed save there must
    // be none, or an undo would restore something that was never gone.
    EXPECT_FALSE(store->undoManager().canUndo());
    EXPECT_TRUE(store->error().starts_with("Spaces could not be saved: ")) << store->error();
}

}  // namespace StudioStoreOperationsTests
