/*
 * Checks the undo and redo history that StudioStore builds from board updates and deletions. Each
 * test starts from a file with one space holding boards A and B, opens a store on it, makes edits
 * while moving a clock by hand, then walks the history and compares the boards, focus, action
 * names and saved bytes. The clock matters because the time between two updates decides whether
 * they share a step. Failures are brought about by refusing writes, or by changing the document so
 * that the top step no longer fits it.
 */
#include "support/StateDifference.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace StudioStoreHistoryTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::edited;
using glyphmere::test::spaceWith;
using glyphmere::test::StudioStoreTest;

namespace {

// Shown when a step itself cannot be applied and no other error is up. A step that fits but cannot
// be written gives the "Spaces could not be saved: " sentence instead.
const std::string historyMessage =
    "Spaces history could not be applied. The document and history were preserved.";

// Everything an undo or redo attempt must leave as it was when it fails.
struct Observed {
    StudioState state;
    std::optional<std::string> focusedSpace;
    std::optional<std::string> focusedBoard;
    std::optional<Date> savedAt;
    bool canUndo;
    bool canRedo;
    std::string undoName;
    std::string redoName;
    // Compares every field. The error text is no field, because a failed attempt is expected to
    // change it.
    bool operator==(const Observed&) const = default;
};

Observed observe(StudioStore& store) {
    // The values must follow the order of the fields in Observed: swapping the two bools or the
    // two names would still compile.
    return {store.state(),
            store.focusedSpace(),
            store.focusedBoard(),
            store.savedAt(),
            store.undoManager().canUndo(),
            store.undoManager().canRedo(),
            store.undoManager().undoActionName(),
            store.undoManager().redoActionName()};
}

struct HistoryTest : StudioStoreTest {
    std::unique_ptr<StudioStore> store;
    std::string space;
    // Members of the fixture, so their ids stay the same when a test calls SetUp again for its
    // next case.
    TypeBoard a = boardNamed("A");
    TypeBoard b = boardNamed("B");

    // The file has to be written before the store is made, since the store takes its document from
    // it. Tests with several cases call this again to get a new store with an empty history.
    void SetUp() override {
        StudioState document;
        document.spaces.push_back(spaceWith("S", {a, b}));
        space = document.spaces[0].id;
        writeDocument(document);
        store = makeStore();
    }

    // Refers into the store's live state, so tests copy the board before they change it.
    const TypeBoard& stored(std::size_t index) { return store->state().spaces.at(0).boards.at(index); }

    // Returns how many undo steps the history held. The limit of 50 ends the loop, and so fails
    // the count, if an undo ever leaves its step on the stack.
    int undoAll() {
        int steps = 0;
        while (store->undoManager().canUndo() && steps < 50) {
            store->undoManager().undo();
            EXPECT_EQ(store->error(), "");
            ++steps;
        }
        return steps;
    }
};

}  // namespace

TEST_F(HistoryTest, QuickEditsOfOneBoardUnderOneChangeNameJoin) {
    struct Edit {
        char board;          // 'A' or 'B'; 'S' changes only A's selected canvas; 'E' ends coalescing
        const char* action;  // unused for 'S' and 'E'
        double after;        // seconds since the previous edit
    };
    struct Case {
        const char* label;
        std::vector<Edit> edits;
        int steps;
    };
    // Two edits 0.5 s apart give one step, 0.9 s apart two. In the steady stream the last edit
    // comes 1.5 s after the first, yet all four join: the gap counts from the previous edit, not
    // from the start of the step.
    const Case cases[] = {
        {"0.5 s apart", {{'A', "Change Size", 0}, {'A', "Change Size", 0.5}}, 1},
        {"0.9 s apart", {{'A', "Change Size", 0}, {'A', "Change Size", 0.9}}, 2},
        {"Change Font never joins", {{'A', "Change Font", 0}, {'A', "Change Font", 0.1}}, 2},
        {"Rename is no Change", {{'A', "Rename Typeboard", 0}, {'A', "Rename Typeboard", 0.1}}, 2},
        {"other board", {{'A', "Change Size", 0}, {'B', "Change Size", 0.1}}, 2},
        {"other name", {{'A', "Change Size", 0}, {'A', "Change Leading", 0.1}}, 2},
        {"a steady stream",
         {{'A', "Change Size", 0},
          {'A', "Change Size", 0.5},
          {'A', "Change Size", 0.5},
          {'A', "Change Size", 0.5}},
         1},
        {"selection between", {{'A', "Change Size", 0}, {'S', "", 0.1}, {'A', "Change Size", 0.1}}, 2},
        {"end of coalescing", {{'A', "Change Size", 0}, {'E', "", 0}, {'A', "Change Size", 0.1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        TypeBoard original = stored(0);
        int counter = 0;
        for (const Edit& edit : c.edits) {
            clock += edit.after;
            if (edit.board == 'E') {
                store->endUndoCoalescing();
                continue;
            }
            std::size_t index = edit.board == 'B' ? 1 : 0;
            TypeBoard board = stored(index);
            if (edit.board == 'S') {
                // Selecting a canvas adds no step of its own but still ends the joining: in
                // "selection between" the two size edits are 0.2 s apart and stay two steps.
                board.selectedDirection = makeUuid();
            } else {
                // The counter makes each text new. Repeating a text would leave the board
                // unchanged, and an unchanged board gives no step to count.
                board = edited(board, "edit " + std::to_string(++counter));
            }
            ASSERT_TRUE(store->update(space, board, edit.action));
        }
        EXPECT_EQ(undoAll(), c.steps);
        // Compares the canvases alone, as the selection made by 'S' has no step that would bring
        // it back.
        EXPECT_EQ(stored(0).directions, original.directions);
    }
}

TEST_F(HistoryTest, AnEditAfterAnUndoStartsANewStepAndEmptiesRedo) {
    ASSERT_TRUE(store->update(space, edited(stored(0), "1"), "Change Size"));
    clock += 1;
    ASSERT_TRUE(store->update(space, edited(stored(0), "2"), "Change Size"));
    store->undoManager().undo();
    EXPECT_EQ(stored(0).directions[0].notes, "1");
    EXPECT_TRUE(store->undoManager().canRedo());
    // The new edit has the same name as the undone one and follows it by 0.1 s, close enough to
    // join. Had it joined the step for "1", the undo below would go back to "" and not to "1".
    clock += 0.1;
    ASSERT_TRUE(store->update(space, edited(stored(0), "3"), "Change Size"));
    EXPECT_FALSE(store->undoManager().canRedo());
    store->undoManager().undo();
    EXPECT_EQ(stored(0).directions[0].notes, "1");
    // Undo moves the focus to the board it changes.
    EXPECT_EQ(store->focusedSpace(), space);
    EXPECT_EQ(store->focusedBoard(), a.id);
}

// The texts run "", "first", "second", one step each. The undo pass goes from "second" to "first"
// and then on to "", so the redo pass can start there and arrive at "first" as well.
TEST_F(HistoryTest, AFailedReplayKeepsDocumentAndHistoryAndTheRetryAppliesTheSameStep) {
    ASSERT_TRUE(store->update(space, edited(stored(0), "first"), "Change Size"));
    clock += 2;
    ASSERT_TRUE(store->update(space, edited(stored(0), "second"), "Change Leading"));
    clock += 2;

    for (bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        // Taken once for both attempts: the second failure must find the same document and stacks
        // as the first, so a failed replay neither drops its step nor moves it to the other stack.
        Observed before = observe(*store);
        for (int attempt = 0; attempt < 2; ++attempt) {
            failWritesTo(url);
            redo ? store->undoManager().redo() : store->undoManager().undo();
            allowWrites();
            EXPECT_EQ(observe(*store), before);
            EXPECT_TRUE(store->error().starts_with("Spaces could not be saved: ")) << store->error();
        }
        redo ? store->undoManager().redo() : store->undoManager().undo();
        EXPECT_EQ(store->error(), "");
        EXPECT_EQ(stored(0).directions[0].notes, "first");  // exactly one step back (or forward again)
        if (!redo) {
            EXPECT_EQ(store->undoManager().undoActionName(), "Change Size");
            EXPECT_EQ(store->undoManager().redoActionName(), "Change Leading");
            store->undoManager().undo();  // to "" so that redo brings back "first"
            EXPECT_EQ(stored(0).directions[0].notes, "");
        } else {
            // The same names as after the undo pass, because both passes end between the two
            // steps.
            EXPECT_EQ(store->undoManager().undoActionName(), "Change Size");
            EXPECT_EQ(store->undoManager().redoActionName(), "Change Leading");
        }
    }
    EXPECT_TRUE(sameState(makeStore()->state(), store->state()));
}

TEST_F(HistoryTest, AGroupOfDeletionsIsUndoneAndRedoneInOneSave) {
    store->undoManager().beginUndoGrouping();
    ASSERT_TRUE(store->removeBoard(space, b.id));
    ASSERT_TRUE(store->removeSpace(space));
    store->undoManager().endUndoGrouping();
    EXPECT_TRUE(store->state().spaces.empty());
    EXPECT_EQ(store->undoManager().undoActionName(), "Delete Space");
    EXPECT_EQ(store->undoManager().levelsOfUndo(), 100u);  // the dropping itself is the manager's test

    int mainWrites = 0;
    // Adds one for each write to spaces.json and leaves out writes to other paths, such as the
    // backup copy.
    AtomicFile::setFaultHook([&](const fs::path& path) { mainWrites += path == url; });
    store->undoManager().undo();
    // Two deletions come back with a single write, so no write can fail between them and leave the
    // group half undone.
    EXPECT_EQ(mainWrites, 1);
    ASSERT_EQ(store->state().spaces.size(), 1u);
    EXPECT_EQ(store->state().spaces[0].boards.size(), 2u);
    EXPECT_EQ(store->focusedSpace(), space);
    // The group is undone backwards, the space first and then B, so B is the last to take the
    // focus.
    EXPECT_EQ(store->focusedBoard(), b.id);
    EXPECT_FALSE(store->undoManager().canUndo());
    // The entry's name is the last one set while it was built: the board's restoration ran last.
    EXPECT_EQ(store->undoManager().redoActionName(), "Delete Typeboard");

    store->undoManager().redo();
    EXPECT_EQ(mainWrites, 2);
    EXPECT_TRUE(store->state().spaces.empty());
    EXPECT_EQ(makeStore()->state(), store->state());
    store->undoManager().undo();
    EXPECT_EQ(makeStore()->state().spaces.at(0).boards.size(), 2u);
}

TEST_F(HistoryTest, AStepThatCannotApplyReportsTheHistoryMessageAndChangesNothing) {
    struct Case {
        const char* label;
        std::function<void(HistoryTest&)> prepare;  // makes the top undo step impossible
    };
    // In turn, the step's board is gone, its board is already there again under the same id, and
    // the store refuses changes. The third case blocks with an empty message because a message
    // already shown would be kept in place of the history one.
    const Case cases[] = {
        {"typeboard replaced from outside",
         [](HistoryTest& t) {
             ASSERT_TRUE(t.store->update(t.space, edited(t.stored(0), "x"), "Change Size"));
             StudioState replaced = t.store->state();
             replaced.spaces[0].boards.erase(replaced.spaces[0].boards.begin());
             t.store->setState(replaced);
         }},
        {"deleted typeboard imported again",
         [](HistoryTest& t) {
             ASSERT_TRUE(t.store->removeBoard(t.space, t.a.id));
             ASSERT_TRUE(t.store->importBoard(t.a, t.space, "Figma imports"));
         }},
        {"store blocked",
         [](HistoryTest& t) {
             ASSERT_TRUE(t.store->removeBoard(t.space, t.a.id));
             t.store->setError("");
             t.store->blockForBackupRecovery("");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        c.prepare(*this);
        // Read after the preparation, which itself saves. The undo must leave these bytes and,
        // through Observed, the impossible step on its stack.
        std::optional<std::string> bytes = disk();
        Observed before = observe(*store);
        store->undoManager().undo();
        EXPECT_EQ(store->error(), historyMessage);
        EXPECT_EQ(observe(*store), before);
        EXPECT_EQ(disk(), bytes);
    }

    // An error already shown is kept.
    SetUp();
    ASSERT_TRUE(store->removeBoard(space, a.id));
    store->blockForBackupRecovery("Blocked.");
    store->undoManager().undo();
    EXPECT_EQ(store->error(), "Blocked.");
}

}  // namespace StudioStoreHistoryTests
