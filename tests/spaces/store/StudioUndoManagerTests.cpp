/*
 * Drives a StudioUndoManager through registration, undo, redo, grouping, replay and the joining of
 * edits, and checks the action names and the order in which steps run. A Recorder registers
 * closures that log themselves and then register again, so one step can move between the undo and
 * redo stacks repeatedly. Five of the tests turn grouping by event off, so that entries come only
 * from explicit begin and end pairs. The other leaves it on and runs the main context to let the
 * automatic group close.
 */
#include <gtest/gtest.h>

#include "platform/MainContext.hpp"
#include "spaces/store/StudioUndoManager.hpp"

namespace StudioUndoManagerTests {

using namespace glyphmere;

namespace {

// A named step whose undo registers its own opposite, as the store's operations do.
struct Recorder {
    StudioUndoManager& manager;
    std::vector<std::string> log;

    void step(const std::string& name) {
        // The closure holds this recorder's address, so the recorder must stay in place for as
        // long as the manager may run it.
        manager.registerUndo([this, name] {
            log.push_back((manager.isUndoing() ? "undo " : "redo ") + name);
            // Registering again from inside an undo or redo is what fills the opposite stack;
            // without it, redo would have nothing to run.
            step(name);
        });
        manager.setActionName(name);
    }
    void groupedStep(const std::string& name) {
        // With grouping by event off, this pair makes the step an entry of its own, or a part of
        // whatever group is already open.
        manager.beginUndoGrouping();
        step(name);
        manager.endUndoGrouping();
    }
};

struct CountingReplayer : StudioUndoManager::Replayer {
    int replays = 0;
    // Performs at once and ignores the second callback, so the log is complete when undo() or
    // redo() returns.
    void replayHistory(const std::function<void()>& perform, const std::function<void()>&) override {
        ++replays;
        perform();
    }
};

// Returns the manager it was given, so a test can configure it inside the Recorder's initializer.
StudioUndoManager& explicitManager(StudioUndoManager& manager) {
    manager.setGroupsByEvent(false);
    return manager;
}

}  // namespace

TEST(StudioUndoManager, StacksFollowTheRegistrationRules) {
    StudioUndoManager manager;
    Recorder recorder{explicitManager(manager), {}};
    recorder.groupedStep("A");
    recorder.groupedStep("B");
    EXPECT_TRUE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoActionName(), "B");

    manager.undo();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"undo B"}));
    EXPECT_EQ(manager.undoActionName(), "A");
    EXPECT_EQ(manager.redoActionName(), "B");

    // Redo registers onto the undo stack and keeps the rest of the redo stack.
    manager.undo();
    // The two undos left B and then A on the redo stack, so this takes A and leaves B.
    manager.redo();
    EXPECT_EQ(manager.undoActionName(), "A");
    EXPECT_EQ(manager.redoActionName(), "B");

    // A new step outside undo and redo empties the redo stack.
    recorder.groupedStep("C");
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoActionName(), "C");
    manager.undo();
    manager.undo();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"undo B", "undo A", "redo A", "undo C", "undo A"}));

    // Nothing to undo: nothing runs.
    manager.undo();
    EXPECT_EQ(recorder.log.size(), 5u);
}

TEST(StudioUndoManager, NestedGroupsFormOneEntryUndoneNewestFirst) {
    StudioUndoManager manager;
    Recorder recorder{explicitManager(manager), {}};
    manager.beginUndoGrouping();
    recorder.groupedStep("Delete Typeboard");
    recorder.groupedStep("Delete Space");
    // Both inner pairs are closed by now; the one level left is the outer group.
    EXPECT_EQ(manager.groupingLevel(), 1);
    manager.endUndoGrouping();
    EXPECT_EQ(manager.undoActionName(), "Delete Space");

    manager.undo();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"undo Delete Space", "undo Delete Typeboard"}));
    manager.redo();
    // The undo registered Delete Space first and Delete Typeboard second, so a redo that runs
    // newest first ends with Delete Space.
    EXPECT_EQ(recorder.log.back(), "redo Delete Space");
    EXPECT_FALSE(manager.canRedo());
    EXPECT_TRUE(manager.canUndo());
}

TEST(StudioUndoManager, KeepsAtMostTheLevelLimit) {
    StudioUndoManager manager;
    Recorder recorder{explicitManager(manager), {}};
    manager.setLevelsOfUndo(100);
    // The names run from 0 to 100, one more than the limit, so step 0 is dropped and step 1 is the
    // last that can be undone.
    for (int i = 0; i < 101; ++i) recorder.groupedStep("Delete Space " + std::to_string(i));
    int undone = 0;
    while (manager.canUndo()) {
        manager.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(recorder.log.back(), "undo Delete Space 1");
}

TEST(StudioUndoManager, GroupsByTurnOfTheMainLoop) {
    StudioUndoManager manager;
    Recorder recorder{manager, {}};
    recorder.groupedStep("A");
    recorder.step("B");
    // A's explicit group was nested in the automatic one, which is still open and took B directly.
    // An open group already counts as something to undo.
    EXPECT_EQ(manager.groupingLevel(), 1);
    EXPECT_TRUE(manager.canUndo());
    EXPECT_EQ(manager.undoActionName(), "B");

    // The next turn closes the automatic group; a later step starts a new entry.
    MainContext::runUntil([&] { return manager.groupingLevel() == 0; }, std::chrono::seconds(60));
    EXPECT_EQ(manager.groupingLevel(), 0);
    recorder.step("C");
    manager.undo();  // closes the open group first
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"undo C"}));
    // One call logs both B and A, since they shared a turn and so an entry.
    manager.undo();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"undo C", "undo B", "undo A"}));
    EXPECT_FALSE(manager.canUndo());
}

TEST(StudioUndoManager, HandsUndoAndRedoToTheReplayer) {
    StudioUndoManager manager;
    Recorder recorder{explicitManager(manager), {}};
    CountingReplayer replayer;
    manager.setReplayer(&replayer);
    // With an empty stack the replayer is not even asked.
    manager.undo();
    EXPECT_EQ(replayer.replays, 0);
    recorder.groupedStep("A");
    manager.undo();
    manager.redo();
    EXPECT_EQ(replayer.replays, 2);
    manager.setReplayer(nullptr);
    // Without a replayer the undo still runs: the log gains a third line while the count stays at
    // 2.
    manager.undo();
    EXPECT_EQ(replayer.replays, 2);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"undo A", "redo A", "undo A"}));
}

TEST(StudioUndoManager, JoinsOnlyQuickEditsOfTheSameBoardAndChangeAction) {
    StudioUndoManager manager;
    Recorder recorder{explicitManager(manager), {}};
    Date start{0};
    std::optional<StudioLastEdit> last = StudioLastEdit{"B1", "Change Size", start};

    // Nothing to undo yet.
    EXPECT_FALSE(manager.joinsLastEdit(last, "B1", "Change Size", start.adding(0.1)));
    recorder.groupedStep("Change Size");

    struct Case {
        const char* lastAction;
        const char* board;
        const char* action;
        double after;
        bool joins;
    };
    // The time limit excludes its end: 0.79 joins and 0.8 does not, while a time before the last
    // edit, such as -3, still joins. Change Font is refused even when repeated, and Changed Size
    // and a bare Change show that a similar beginning is not enough.
    const Case cases[] = {
        {"Change Size", "B1", "Change Size", 0.5, true},
        {"Change Size", "B1", "Change Size", 0.79, true},
        {"Change Size", "B1", "Change Size", 0.8, false},
        {"Change Size", "B1", "Change Size", 0.9, false},
        {"Change Size", "B1", "Change Size", -3, true},
        {"Change Size", "B2", "Change Size", 0.1, false},
        {"Change Size", "B1", "Change Leading", 0.1, false},
        {"Change Font", "B1", "Change Font", 0.1, false},
        {"Rename Typeboard", "B1", "Rename Typeboard", 0.1, false},
        {"Changed Size", "B1", "Changed Size", 0.1, false},
        {"Change", "B1", "Change", 0.1, false},
    };
    for (const Case& c : cases) {
        // The previous edit is on B1 in each case, so the B2 row differs from a joining one by its
        // board.
        std::optional<StudioLastEdit> previous = StudioLastEdit{"B1", c.lastAction, start};
        EXPECT_EQ(manager.joinsLastEdit(previous, c.board, c.action, start.adding(c.after)), c.joins)
            << c.board << " " << c.action << " " << c.after;
    }
    EXPECT_FALSE(manager.joinsLastEdit(std::nullopt, "B1", "Change Size", start));

    // Something to redo: no joining.
    recorder.groupedStep("Other");
    // Leaves Change Size to undo and Other to redo, so the refusal below comes from the redo stack
    // and not from an empty undo stack.
    manager.undo();
    EXPECT_TRUE(manager.canRedo());
    EXPECT_FALSE(manager.joinsLastEdit(last, "B1", "Change Size", start.adding(0.1)));
}

}  // namespace StudioUndoManagerTests
