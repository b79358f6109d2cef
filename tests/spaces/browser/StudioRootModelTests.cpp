// The Spaces workspace root without a window: which space and typeboard show, the board
// editor's save and delete callbacks, the focus synchronisation, the prompts' outcomes, the
// status line with its "Undo" and the navigation column's rules, over a real store.
#include <chrono>

#include <gtest/gtest.h>

#include "platform/MainContext.hpp"
#include "spaces/browser/StudioRootModel.hpp"
#include "support/StudioStoreTestSupport.hpp"
#include "ui/NestNaming.hpp"

namespace StudioRootModelTests {

using namespace glyphmere;
using test::boardNamed;
using test::spaceWith;

namespace {

struct StudioRootModelTest : test::StudioStoreTest {
    std::unique_ptr<StudioStore> store;
    std::string a, b, c;                 // spaces: A (two boards), B (one), C (none)
    std::string a1, a2, b1;              // typeboards
    std::vector<std::string> shortlist;  // the Library's shortlist faces
    struct Paired {
        std::vector<std::string> fonts;
        std::string source;
        std::optional<std::string> space;
    };
    std::vector<Paired> paired;

    void open(std::vector<DesignSpace> spaces) {
        writeDocument(StudioState{.spaces = std::move(spaces), .selectedSpace = {}, .selectedBoard = {}});
        store = makeStore();
    }
    void openThree() {
        DesignSpace spaceA = spaceWith("A", {boardNamed("a1"), boardNamed("a2")});
        DesignSpace spaceB = spaceWith("B", {boardNamed("b1")});
        DesignSpace spaceC = spaceWith("C", {});
        a = spaceA.id, b = spaceB.id, c = spaceC.id;
        a1 = spaceA.boards[0].id, a2 = spaceA.boards[1].id, b1 = spaceB.boards[0].id;
        open({spaceA, spaceB, spaceC});
    }
    StudioShortlist library() {
        return {[this] { return shortlist; },
                [this](const std::vector<std::string>& fonts, const std::string& source,
                       const std::optional<std::string>& space) {
                    paired.push_back({fonts, source, space});
                }};
    }
    const DesignSpace* stored(const std::string& id) const {
        for (const DesignSpace& space : store->state().spaces)
            if (space.id == id) return &space;
        return nullptr;
    }
};

std::string idOf(const DesignSpace* space) {
    return space ? space->id : "none";
}
std::string idOf(const TypeBoard* board) {
    return board ? board->id : "none";
}

}  // namespace

TEST_F(StudioRootModelTest, ResolvesTheShownSpaceAndTypeboard) {
    openThree();
    StudioRootModel root(*store);
    struct Case {
        std::optional<std::string> space, board;
        std::string shownSpace, shownBoard;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, a, a1},
        {b, std::nullopt, b, b1},
        {a, a2, a, a2},
        {"DELETED-SPACE", a2, a, a2},  // a deleted space: the first space
        {a, b1, a, a1},                // another space's typeboard: the space's first
        {c, a1, c, "none"},            // no typeboards
    };
    for (const Case& test : cases) {
        root.spaceID = test.space;
        root.boardID = test.board;
        EXPECT_EQ(idOf(root.space()), test.shownSpace);
        EXPECT_EQ(idOf(root.board()), test.shownBoard);
        EXPECT_EQ(root.spaceID, test.space) << "resolving changes no state";
    }
    open({});
    StudioRootModel empty(*store);
    EXPECT_EQ(empty.space(), nullptr);
    EXPECT_EQ(empty.board(), nullptr);
}

TEST_F(StudioRootModelTest, SaveCallbackAnswersTheStoredTypeboard) {
    openThree();
    StudioRootModel root(*store);
    const TypeBoard createdWith = stored(a)->boards[0];

    // Accepted: the edited typeboard.
    const TypeBoard accepted = test::edited(createdWith, "accepted");
    EXPECT_EQ(root.save(a, createdWith, accepted, "Change Notes"), accepted);
    EXPECT_EQ(stored(a)->boards[0], accepted);

    // Refused (the save fails and rolls back): the typeboard as it was stored.
    failAllWrites();
    EXPECT_EQ(root.save(a, createdWith, test::edited(accepted, "refused"), "Change Notes"), accepted);
    allowWrites();

    // Deleted elsewhere: the typeboard the editor was made with.
    ASSERT_TRUE(store->removeBoard(a, a1));
    EXPECT_EQ(root.save(a, createdWith, test::edited(accepted, "late"), "Change Notes"), createdWith);
    ASSERT_TRUE(store->removeSpace(b));
    const TypeBoard inB = boardNamed("b1");
    EXPECT_EQ(root.save(b, inB, test::edited(inB, "gone"), "Change Notes"), inB);
}

TEST_F(StudioRootModelTest, FollowsTheStoreFocus) {
    openThree();
    ASSERT_TRUE(store->select(b, b1));
    StudioRootModel root(*store);
    root.spaceID = a;
    root.boardID = a2;
    root.appear();
    EXPECT_EQ(root.spaceID, b);
    EXPECT_EQ(root.boardID, b1);

    // An unset focus leaves the fields as they are when the view appears.
    store->setFocusedSpace(std::nullopt);
    store->setFocusedBoard(std::nullopt);
    root.spaceID = a;
    root.boardID = a2;
    root.appear();
    EXPECT_EQ(root.spaceID, a);
    EXPECT_EQ(root.boardID, a2);

    // A changed focus is taken over, none included.
    ASSERT_TRUE(store->select(a, a2));
    EXPECT_EQ(root.spaceID, a);
    EXPECT_EQ(root.boardID, a2);
    store->setFocusedBoard(a1);
    EXPECT_EQ(root.boardID, a1);
    store->setFocusedSpace(std::nullopt);
    EXPECT_EQ(root.spaceID, std::nullopt);
    EXPECT_EQ(root.boardID, a1);
}

TEST_F(StudioRootModelTest, DeletedSpaceStatusUndoButtonAndEditMenu) {
    struct Case {
        int boards;
        std::string deleted, restored, message;
    };
    const Case cases[] = {
        {1, "Deleted \u201cSite\u201d and 1 typeboard.", "Restored \u201cSite\u201d and 1 typeboard",
         "This removes all 1 typeboards in the space. You can restore the space with Undo (Ctrl+Z)."},
        {3, "Deleted \u201cSite\u201d and 3 typeboards.", "Restored \u201cSite\u201d and 3 typeboards",
         "This removes all 3 typeboards in the space. You can restore the space with Undo (Ctrl+Z)."},
    };
    for (const Case& test : cases) {
        std::vector<TypeBoard> boards;
        for (int i = 0; i < test.boards; ++i) boards.push_back(boardNamed("Board " + std::to_string(i)));
        DesignSpace site = spaceWith("Site", boards);
        open({site, spaceWith("Other", {})});
        StudioRootModel root(*store);
        ASSERT_TRUE(store->select(site.id, std::nullopt));
        EXPECT_EQ(root.deleteSpaceTitle(), "Delete \u201cSite\u201d?");
        EXPECT_EQ(root.deleteSpaceMessage(), test.message);
        EXPECT_FALSE(root.offersUndo());

        root.confirmDelete = true;
        root.confirmDeleteSpace();
        EXPECT_FALSE(root.confirmDelete);
        EXPECT_EQ(stored(site.id), nullptr);
        EXPECT_EQ(root.spaceID, std::nullopt);
        EXPECT_EQ(root.operationStatus, test.deleted);
        EXPECT_TRUE(root.showsStatus());
        EXPECT_TRUE(root.offersUndo());

        // The button: the focus rule runs after its action, so the restored text stays.
        root.undoDeletedSpace();
        EXPECT_NE(stored(site.id), nullptr);
        EXPECT_EQ(root.spaceID, site.id);
        EXPECT_EQ(root.operationStatus, test.restored);
        EXPECT_FALSE(root.offersUndo()) << "the top step is no longer Delete Space";

        // Redo from the Edit menu deletes again; undo from the Edit menu restores again.
        store->undoManager().redo();
        EXPECT_EQ(root.operationStatus, test.deleted);
        EXPECT_TRUE(root.offersUndo());
        store->undoManager().undo();
        EXPECT_EQ(root.operationStatus, test.restored);
    }
}

TEST_F(StudioRootModelTest, FailedDeletionsAndUndoKeepTheLine) {
    openThree();
    StudioRootModel root(*store);
    root.operationStatus = "Earlier";
    failAllWrites();
    root.confirmDelete = true;
    root.confirmDeleteSpace();
    EXPECT_NE(stored(a), nullptr);
    EXPECT_EQ(root.operationStatus, "Earlier");
    EXPECT_TRUE(root.showsError());
    EXPECT_FALSE(root.showsStatus()) << "an error hides the status line";
    root.deletingBoard = StudioPendingBoardDeletion{a, stored(a)->boards[0]};
    root.confirmDeleteBoard();
    EXPECT_EQ(stored(a)->boards.size(), 2u);
    EXPECT_FALSE(root.deletingBoard) << "the confirmation is cleared anyway";
    allowWrites();

    // An undo that cannot be saved restores nothing.
    store->setError("");
    root.confirmDeleteSpace();
    ASSERT_EQ(stored(a), nullptr);
    failAllWrites();
    root.undoDeletedSpace();
    EXPECT_EQ(stored(a), nullptr);
    EXPECT_EQ(root.operationStatus, "Space could not be restored");
}

TEST_F(StudioRootModelTest, NewSpacePrompt) {
    open({});
    StudioRootModel root(*store, library());
    // A name of white space and line breaks: the store's default name; an empty shortlist
    // gives a new typeboard shown at once.
    root.showNewSpace = true;
    root.newName = "  \n\t ";
    root.createSpace();
    ASSERT_EQ(store->state().spaces.size(), 1u);
    EXPECT_EQ(store->state().spaces[0].name, "Untitled space");
    EXPECT_FALSE(root.showNewSpace);
    EXPECT_EQ(root.newName, "");
    ASSERT_EQ(store->state().spaces[0].boards.size(), 1u);
    EXPECT_EQ(root.spaceID, store->state().spaces[0].id);
    EXPECT_EQ(root.boardID, store->state().spaces[0].boards[0].id);
    EXPECT_EQ(idOf(root.board()), store->state().spaces[0].boards[0].id);

    // Two compared families: no typeboard here; the role set-up is asked for after the action.
    shortlist = {"Alpha-Regular", "Beta-Italic"};
    root.newName = " Client \n";
    root.createSpace();
    ASSERT_EQ(store->state().spaces.size(), 2u);
    const DesignSpace& client = store->state().spaces[1];
    EXPECT_EQ(client.name, "Client");
    EXPECT_TRUE(client.boards.empty());
    EXPECT_TRUE(paired.empty()) << "posted, not called inside the action";
    ASSERT_TRUE(MainContext::runUntil([&] { return !paired.empty(); }, std::chrono::seconds(30)));
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(paired[0].fonts, shortlist);
    EXPECT_EQ(paired[0].source, "Shortlist");
    EXPECT_EQ(paired[0].space, client.id);

    // Cancel clears the name; a refused space clears only the name.
    root.newName = "Draft";
    root.cancelNewSpace();
    EXPECT_EQ(root.newName, "");
    failAllWrites();
    root.newName = "Refused";
    const auto before = root.spaceID;
    root.createSpace();
    EXPECT_EQ(store->state().spaces.size(), 2u);
    EXPECT_EQ(root.spaceID, before);
    EXPECT_EQ(root.newName, "");
}

TEST_F(StudioRootModelTest, DeletingTypeboards) {
    openThree();
    StudioRootModel root(*store);
    ASSERT_TRUE(root.selectBoard(a, a2));
    // Another row's typeboard: the shown one stays.
    root.askDeleteBoard(a, stored(a)->boards[0]);
    EXPECT_EQ(root.deleteBoardTitle(), "Delete \u201ca1\u201d?");
    root.confirmDeleteBoard();
    EXPECT_EQ(root.boardID, a2);
    EXPECT_EQ(store->undoManager().undoActionName(), "Delete Typeboard");
    // The shown one: the store's focused typeboard.
    root.askDeleteBoard(a, stored(a)->boards[0]);
    root.confirmDeleteBoard();
    EXPECT_EQ(root.boardID, store->focusedBoard());
    EXPECT_EQ(root.board(), nullptr);
    // Cancel, and the editor's own delete.
    root.askDeleteBoard(b, stored(b)->boards[0]);
    root.cancelDeleteBoard();
    EXPECT_FALSE(root.deletingBoard);
    EXPECT_EQ(stored(b)->boards.size(), 1u);
    ASSERT_TRUE(root.selectBoard(b, b1));
    root.deleteShownBoard(b, b1);
    EXPECT_TRUE(stored(b)->boards.empty());
    EXPECT_EQ(root.boardID, store->focusedBoard());
    // "Create typeboard" of the empty space shows the new typeboard.
    root.createBoard();
    ASSERT_EQ(stored(b)->boards.size(), 1u);
    EXPECT_EQ(root.boardID, stored(b)->boards[0].id);
}

TEST_F(StudioRootModelTest, NewTypeboardAddsOneOrHandsTheShortlistToTheRoleSetUp) {
    openThree();
    StudioRootModel root(*store, library());
    // An empty shortlist: a typeboard is added to that space and shown.
    root.newBoard(c);
    ASSERT_EQ(stored(c)->boards.size(), 1u);
    EXPECT_EQ(root.spaceID, c);
    EXPECT_EQ(root.boardID, stored(c)->boards[0].id);
    // A shortlist: nothing added; the role set-up for the space is asked for after the action.
    shortlist = {"Alpha-Regular"};
    root.newBoard(b);
    EXPECT_EQ(stored(b)->boards.size(), 1u);
    EXPECT_TRUE(paired.empty());
    ASSERT_TRUE(MainContext::runUntil([&] { return !paired.empty(); }, std::chrono::seconds(30)));
    EXPECT_EQ(paired[0].fonts, shortlist);
    EXPECT_EQ(paired[0].source, "Shortlist");
    EXPECT_EQ(paired[0].space, b);
    // A refused save shows no typeboard.
    shortlist.clear();
    failAllWrites();
    root.newBoard(a);
    EXPECT_EQ(stored(a)->boards.size(), 2u);
    EXPECT_FALSE(root.boardID);
}

TEST_F(StudioRootModelTest, NavigationRules) {
    DesignSpace mine = spaceWith("Zirazav Ozozav", {boardNamed("m1")});
    openThree();
    open({*stored(a), *stored(b), mine});
    StudioRootModel root(*store);

    // Highlight: the first space and typeboard when the ids name none of them.
    root.spaceID = "GONE";
    root.boardID = b1;
    auto rows = root.navigation();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].current);
    EXPECT_TRUE(rows[0].boards[0].selected);
    EXPECT_FALSE(rows[1].boards[0].selected) << "rows of other spaces are never highlighted";
    EXPECT_FALSE(rows[2].boards[0].selected);
    EXPECT_EQ(rows[2].displayName, "My projects") << "the rename prompt starts from this name";

    // Selecting a space shows its first typeboard; a refused selection changes nothing.
    root.boardID = a2;
    ASSERT_TRUE(root.selectSpace(b));
    EXPECT_EQ(root.spaceID, b);
    EXPECT_EQ(root.boardID, std::nullopt);
    EXPECT_TRUE(root.navigation()[1].boards[0].selected);
    EXPECT_FALSE(root.selectBoard(b, a1));
    EXPECT_EQ(root.spaceID, b);
    ASSERT_TRUE(root.selectBoard(a, a2));
    EXPECT_EQ(root.spaceID, a);
    EXPECT_EQ(root.boardID, a2);

    // The inline name hands over a trimmed name, committed as "Rename Typeboard".
    NestEditableNameModel name([] {},
                               [&](const std::string& text) -> std::optional<std::string> {
                                   if (root.renameBoard(a, *root.board(), text)) return std::nullopt;
                                   return std::string();
                               });
    name.startRename("a2");
    name.setDraft("  Launch \n");
    name.commit();
    EXPECT_FALSE(name.editing());
    EXPECT_EQ(stored(a)->boards[1].name, "Launch");
    EXPECT_EQ(store->undoManager().undoActionName(), "Rename Typeboard");
    // Space names: no undo step; duplicates allowed.
    EXPECT_TRUE(root.setSpaceName(a, "B"));
    EXPECT_EQ(stored(a)->name, "B");
    EXPECT_EQ(store->undoManager().undoActionName(), "Rename Typeboard");
}

}  // namespace StudioRootModelTests
