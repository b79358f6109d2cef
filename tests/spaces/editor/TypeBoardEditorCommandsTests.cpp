// The board editor's Spaces menu commands and its reactions to the board, the current canvas
// and the selection changing: the command table, "find" with its deferred font picker, the
// active-workspace rule, adjacent canvases, the canvas-focus request, disappearance, and
// stored typeboards adopted after undo and redo.
#include <gtest/gtest.h>

#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/editor/TypeBoardEditorCommands.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeBoardEditorCommandsTests {

using namespace glyphmere;

namespace {

using Mode = StudioInspectorMode;

struct EditorCommands : test::BoardEditorTest {
    bool active = true;
    std::vector<std::function<void()>> nextTurn;

    // A board of n canvases "Canvas 1" … with the first selected.
    TypeBoard boardOf(std::size_t n) {
        TypeBoard board = TypeBoard::make();
        board.directions.clear();
        for (std::size_t i = 0; i < n; ++i)
            board.directions.push_back(TypeDirection::make("Canvas " + std::to_string(i + 1)));
        board.selectedDirection = board.directions.front().id;
        return board;
    }
    TypeBoardEditorCommands commandsFor(TypeBoardEditorModel& editor) {
        return TypeBoardEditorCommands(
            editor, [this] { return active; },
            [this](std::function<void()> step) { nextTurn.push_back(step); });
    }
    void runNextTurn() {
        auto steps = std::move(nextTurn);
        nextTurn.clear();
        for (auto& step : steps) step();
    }
};

}  // namespace

TEST_F(EditorCommands, EachCommandStringAndItsEffect) {
    struct Case {
        std::string command;
        Mode from;
        bool focusBefore;
        Mode mode;  // the inspector mode after
        bool focusAfter;
        std::string tabBefore, tab;  // the session's tab before and after
    };
    const std::string T = "Typography", A = "Arrangement";
    const std::vector<Case> table = {
        {"studio.inspector.full", Mode::hidden, false, Mode::expanded, false, A, A},
        {"studio.inspector.slim", Mode::expanded, false, Mode::slim, false, A, A},
        {"studio.inspector.hidden", Mode::slim, false, Mode::hidden, false, A, A},
        {"studio.inspector.floating", Mode::expanded, false, Mode::floating, false, A, A},
        // Toggle: every shown inspector hides; a hidden one expands, never back to slim or floating.
        {"studio.inspector.toggle", Mode::floating, false, Mode::hidden, false, A, A},
        {"studio.inspector.toggle", Mode::slim, false, Mode::hidden, false, A, A},
        {"studio.inspector.toggle", Mode::hidden, false, Mode::expanded, false, A, A},
        {"studio.inspector.arrangement", Mode::hidden, false, Mode::expanded, false, T, A},
        {"studio.inspector.typography", Mode::expanded, false, Mode::expanded, false, A, T},
        {"studio.inspector.typography", Mode::slim, true, Mode::slim, false, A, T},  // focus ends first
        {"studio.canvasFocus", Mode::slim, false, Mode::hidden, true, A, A},
        {"studio.canvasFocus", Mode::slim, true, Mode::slim, false, A, A},
        // A mode command leaves canvas focus first.
        {"studio.inspector.floating", Mode::slim, true, Mode::floating, false, A, A},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.command);
        open(boardOf(2));
        auto editor = this->editor(store->state().spaces[0].boards[0].id);
        auto commands = commandsFor(*editor);
        focus = false;
        editor->setInspectorMode(c.from);
        editor->editorSession().setInspectorTab(c.tabBefore);
        if (c.focusBefore) editor->enterCanvasFocus();
        EXPECT_TRUE(commands.run(c.command));
        EXPECT_EQ(editor->inspectorMode(), c.mode);
        EXPECT_EQ(focus, c.focusAfter);
        EXPECT_EQ(editor->editorSession().inspectorTab(), c.tab);
    }

    open(boardOf(2));
    auto editor = this->editor(store->state().spaces[0].boards[0].id);
    auto commands = commandsFor(*editor);
    editor->setZoom(1.5);
    EXPECT_TRUE(commands.run("studio.canvas.fit"));
    EXPECT_EQ(editor->zoom, 0);
    const std::string second = editor->board().directions[1].id;
    EXPECT_TRUE(commands.run("studio.nextCanvas"));
    EXPECT_EQ(editor->direction().id, second);
    EXPECT_TRUE(commands.run("studio.previousCanvas"));
    EXPECT_EQ(editor->direction().id, editor->board().directions[0].id);
    for (const char* unknown : {"studio.unknown", "Find", "studio.inspector", "toggleSidebar", ""})
        EXPECT_FALSE(commands.run(unknown)) << unknown;
}

TEST_F(EditorCommands, FindShowsThePickerOnTheNextTurn) {
    struct Case {
        Mode from;
        bool focus;
        Mode after;
    };
    // A slim inspector stays slim; a hidden one, as in canvas focus, expands first.
    for (const Case& c : std::vector<Case>{{Mode::slim, false, Mode::slim},
                                           {Mode::hidden, false, Mode::expanded},
                                           {Mode::expanded, true, Mode::expanded}}) {
        open(boardOf(1));
        auto editor = this->editor(store->state().spaces[0].boards[0].id);
        auto commands = commandsFor(*editor);
        focus = false;
        editor->setInspectorMode(c.from);
        if (c.focus) editor->enterCanvasFocus();
        editor->editorSession().setInspectorTab("Arrangement");
        editor->showRailInspector = c.from == Mode::slim;
        commands.menuNotification(std::string("find"));
        EXPECT_EQ(editor->editorSession().inspectorTab(), "Typography");
        EXPECT_EQ(editor->inspectorMode(), c.after);
        EXPECT_FALSE(focus);
        EXPECT_EQ(editor->showRailInspector, c.from == Mode::slim);  // the tab is set directly
        EXPECT_FALSE(editor->editorSession().showFontPicker());
        ASSERT_EQ(nextTurn.size(), 1u);
        runNextTurn();
        EXPECT_TRUE(editor->editorSession().showFontPicker());
    }
}

TEST_F(EditorCommands, CommandsActOnlyWhileSpacesIsActiveAndOnText) {
    open(boardOf(3));
    auto editor = this->editor(store->state().spaces[0].boards[0].id);
    auto commands = commandsFor(*editor);
    const TypeBoard before = editor->board();
    const Mode modeBefore = editor->inspectorMode();
    active = false;  // the Library or the letterform tool in the key window
    for (const char* command : {"studio.nextCanvas", "studio.inspector.hidden", "find", "studio.canvasFocus"})
        commands.menuNotification(std::string(command));
    EXPECT_EQ(editor->board(), before);
    EXPECT_EQ(editor->inspectorMode(), modeBefore);
    EXPECT_FALSE(focus);
    EXPECT_TRUE(nextTurn.empty());

    active = true;
    commands.menuNotification(42);
    commands.menuNotification(std::any{});
    commands.menuNotification("studio.nextCanvas");  // a C string is not a command string
    EXPECT_EQ(editor->board(), before);
    commands.menuNotification(std::string("studio.nextCanvas"));
    EXPECT_EQ(editor->direction().id, before.directions[1].id);

    TypeBoardEditorCommands unwired(*editor, nullptr, nullptr);
    unwired.menuNotification(std::string("studio.nextCanvas"));
    EXPECT_EQ(editor->direction().id, before.directions[1].id);
}

TEST_F(EditorCommands, AdjacentCanvasesWrapAroundThroughHiddenOnes) {
    open(boardOf(3));
    const TypeBoard board = store->state().spaces[0].boards[0];
    const std::string a = board.directions[0].id, b = board.directions[1].id, c = board.directions[2].id;
    auto editor = this->editor(board.id);
    ASSERT_EQ(editor->shownCanvasIDs, std::set<std::string>{a});

    editor->selectAdjacentCanvas(-1);  // the first's previous is the last, shown now
    EXPECT_EQ(stored(board.id)->selectedDirection, c);
    EXPECT_EQ(editor->shownCanvasIDs, (std::set<std::string>{a, c}));
    editor->selectAdjacentCanvas(+1);  // the last's next is the first
    EXPECT_EQ(editor->direction().id, a);
    editor->selectAdjacentCanvas(+1);  // the hidden middle one is stepped to and shown
    EXPECT_EQ(editor->direction().id, b);
    EXPECT_EQ(editor->shownCanvasIDs, (std::set<std::string>{a, b, c}));
    editor->selectAdjacentCanvas(+5);  // offsets beyond the count wrap as well
    EXPECT_EQ(editor->direction().id, a);
    editor->selectAdjacentCanvas(-7);
    EXPECT_EQ(editor->direction().id, c);

    open(boardOf(1));
    auto single = this->editor(store->state().spaces[0].boards[0].id);
    single->selectAdjacentCanvas(1);
    single->selectAdjacentCanvas(-1);
    EXPECT_FALSE(store->undoManager().canUndo());  // nothing saved
}

TEST_F(EditorCommands, CanvasFocusRequestAndDisappearance) {
    open(boardOf(1));
    auto editor = this->editor(store->state().spaces[0].boards[0].id);
    // Outside focus the request changes nothing, the sidebar included.
    collapsed = true;
    editor->canvasFocusRequest();
    EXPECT_TRUE(collapsed);
    EXPECT_FALSE(focus);

    // In focus it ends with the sidebar shown even when it was collapsed before focus.
    editor->setInspectorMode(Mode::slim);
    editor->enterCanvasFocus();
    ASSERT_TRUE(focus);
    editor->canvasFocusRequest();
    EXPECT_FALSE(focus);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(editor->inspectorMode(), Mode::slim);

    // Disappearing restores the sidebar from before focus; the inspector mode stays hidden.
    collapsed = false;
    editor->enterCanvasFocus();
    ASSERT_TRUE(collapsed);
    editor->disappear();
    EXPECT_FALSE(focus);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(editor->inspectorMode(), Mode::hidden);
    collapsed = true;
    editor->disappear();  // outside focus: nothing
    EXPECT_TRUE(collapsed);
}

TEST_F(EditorCommands, StoredBoardsFromUndoAndRedoAreAdopted) {
    open(boardOf(3));
    const TypeBoard board = store->state().spaces[0].boards[0];
    const std::string a = board.directions[0].id, b = board.directions[1].id, c = board.directions[2].id;
    auto editor = this->editor(board.id);
    auto handBack = [&] { editor->setSavedBoard(*stored(board.id)); };

    // An edit of this editor coming back equal triggers nothing.
    editor->selectCanvas(c);
    editor->showEveryCanvas();
    editor->soloViewport = CanvasSoloViewport{c, 1, 1};
    handBack();
    EXPECT_EQ(editor->soloViewport, (CanvasSoloViewport{c, 1, 1}));

    // Deleting b elsewhere, then undo and redo.
    TypeBoard without = *stored(board.id);
    without.directions.erase(without.directions.begin() + 1);
    ASSERT_TRUE(store->update(spaceID, without, "Delete Canvas"));
    handBack();
    EXPECT_EQ(editor->board(), without);
    EXPECT_EQ(editor->shownCanvasIDs, (std::set<std::string>{a, c}));  // b's id dropped
    EXPECT_FALSE(editor->soloViewport);                                // the shown set changed
    store->undoManager().undo();
    handBack();
    EXPECT_EQ(editor->board().directions.size(), 3u);
    EXPECT_EQ(editor->shownCanvasIDs, (std::set<std::string>{a, c}));  // b came back hidden
    store->undoManager().redo();
    handBack();
    EXPECT_EQ(editor->board(), without);

    // An undo that selects another canvas resets the selection state for it.
    editor->selectCanvas(a);
    editor->editorSession().setSelectedSection(std::string("hero"));
    editor->editorSession().setSelectedTextID(std::string("hero.title"));
    editor->frameCanvasID = a;
    store->undoManager().undo();
    handBack();
    EXPECT_EQ(editor->direction().id, c);
    EXPECT_FALSE(editor->editorSession().selectedSection());
    EXPECT_FALSE(editor->editorSession().selectedTextID());
    EXPECT_FALSE(editor->frameCanvasID);
    EXPECT_TRUE(editor->shownCanvasIDs.contains(c));
}

TEST_F(EditorCommands, TheABPartnerSurvivesOnlyACompatibleCurrentCanvas) {
    TypeBoard board = boardOf(3);
    board.directions[2].width = 390;  // another width than the partner's
    open(board);
    const std::string a = board.directions[0].id, b = board.directions[1].id, c = board.directions[2].id;
    auto editor = this->editor(board.id);
    // A partner id that names no canvas is left alone.
    editor->abID = std::string("gone");
    TypeBoard toB = *stored(board.id);
    toB.selectedDirection = b;
    ASSERT_TRUE(store->update(spaceID, toB, "Edit Typeboard"));
    editor->setSavedBoard(*stored(board.id));
    EXPECT_EQ(editor->abID, std::string("gone"));
    struct Case {
        std::string current;  // made current by an outside change (an undo, a redo)
        bool survives;
    };
    // The partner itself, another canvas of its format and sizes, then one of another width.
    for (const Case& step : std::vector<Case>{{a, true}, {b, true}, {c, false}}) {
        editor->abID = a;
        TypeBoard moved = *stored(board.id);
        moved.selectedDirection = step.current;
        ASSERT_TRUE(store->update(spaceID, moved, "Edit Typeboard"));
        editor->setSavedBoard(*stored(board.id));
        EXPECT_EQ(editor->abID.has_value(), step.survives) << step.current;
    }
    TypeBoard back = *stored(board.id);
    back.selectedDirection = b;
    ASSERT_TRUE(store->update(spaceID, back, "Edit Typeboard"));
    editor->setSavedBoard(*stored(board.id));
    // Changing the current canvas's width or format always ends it and a format change
    // clears the selection.
    editor->abID = b;
    editor->editorSession().setSelectedSection(std::string("hero"));
    editor->directionBinding(&TypeDirection::width).set(768);
    EXPECT_FALSE(editor->abID);
    EXPECT_EQ(editor->editorSession().selectedSection(), std::string("hero"));
    editor->abID = b;
    editor->directionBinding(&TypeDirection::canvas).set(CanvasKind::editorial);
    EXPECT_FALSE(editor->abID);
    EXPECT_FALSE(editor->editorSession().selectedSection());
}

TEST_F(EditorCommands, SelectionChangesEndUndoCoalescing) {
    open(boardOf(1));
    auto editor = this->editor(store->state().spaces[0].boards[0].id);
    editor->styleBinding(&TypeStyle::size).set(40);
    editor->styleBinding(&TypeStyle::size).set(41);  // joined
    editor->editorSession().setSelectedTextID(std::string("t"));
    editor->styleBinding(&TypeStyle::size).set(42);  // a step of its own
    editor->editorSession().setSelectedSection(std::string("s"));
    editor->styleBinding(&TypeStyle::size).set(43);
    editor->editorSession().setRole(TypeRole::heading);
    editor->styleBinding(&TypeStyle::size).set(44);
    EXPECT_EQ(undoSteps(), 4u);
}

}  // namespace TypeBoardEditorCommandsTests
