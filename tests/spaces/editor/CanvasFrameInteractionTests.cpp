// Canvas frame drags on the board: the click threshold, moves at a zoom, automatic positions
// fixed in the same save, corner and edge resizes, refused resizes, accessibility steps and
// the texts, handle places and cursors of the frame.
#include <cmath>

#include <gtest/gtest.h>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/CanvasFrameControls.hpp"
#include "spaces/editor/EditorTestSupport.hpp"

namespace CanvasFrameInteractionTests {

using namespace glyphmere;

namespace {

using FrameMove = CanvasFrameInteraction::Move;

// Drives the board editor against a real store, so a test can compare three things: `board`, the
// copy made before opening, which drags leave alone; `e->board()`, the editor's copy; and
// `stored()`, what a save left behind. `openBoard` can run repeatedly in one test and starts over
// each time with a new store, a new editor and an empty `saves`.
struct FrameDrag : test::BoardEditorTest {
    std::unique_ptr<TypeBoardEditorModel> e;
    TypeBoard board;
    std::vector<std::string> saves;  // the action names the editor saved under

    // Opens a board of the canvases, one of them selected.
    void openBoard(std::vector<TypeDirection> canvases, std::size_t selected = 0) {
        // The old editor goes first, because `open` replaces the store that it reaches through
        // `library`.
        e.reset();
        board = TypeBoard::make();
        board.directions = std::move(canvases);
        // The canvases need distinct ids, and `selected` must be a valid index: `at` throws on an
        // empty list or an index past the end.
        board.selectedDirection = board.directions.at(selected).id;
        open(board);
        saves.clear();
        // A copy, not the pointer: `stored` points into the store's state, while the callbacks
        // below capture this board by value and may run after updates.
        const TypeBoard saved = *stored(board.id);
        e = std::make_unique<TypeBoardEditorModel>(
            library, saved, "Work", [saved] { return std::vector<TypeBoard>{saved}; },
            StudioBinding<bool>{[this] { return focus; }, [this](bool v) { focus = v; }},
            StudioBinding<bool>{[this] { return collapsed; }, [this](bool v) { collapsed = v; }},
            [this, saved](const TypeBoard& b, const std::string& action) {
                // Recorded before the store is asked, so a save counts here even if the store were
                // to change nothing.
                saves.push_back(action);
                store->update(spaceID, b, action);
                // The editor is handed the board as the store now holds it, or the board it was
                // opened with once that id is gone.
                const TypeBoard* now = stored(b.id);
                return now ? *now : saved;
            },
            [] {});
    }
    // Comparing `saves` with this one-element list checks the name and also that there was exactly
    // one save.
    std::vector<std::string> saved(const char* action) const { return {action}; }
    // Looks the board up afresh on every call, so it shows the state after the latest save. The
    // board must still be in the store, and the reference should not be kept across another save.
    const TypeDirection& storedCanvas(std::size_t i) const { return stored(board.id)->directions.at(i); }
    // Read this before `undoSteps`, which empties the undo stack by undoing everything.
    std::string undoName() const { return store->undoManager().undoActionName(); }
};

// Sets no board position, so the canvas takes an automatic slot unless the test gives it one. The
// content decides the height in the same way.
TypeDirection frameCanvas(const std::string& name, CanvasKind kind = CanvasKind::website,
                          double width = 960) {
    TypeDirection canvas = TypeDirection::make(name);
    canvas.canvas = kind;
    canvas.width = width;
    return canvas;
}

}  // namespace

TEST_F(FrameDrag, ShortDragsSelectAndLongerOnesMove) {
    struct Case {
        std::size_t canvas;  // 0 is the selected canvas
        double dx, dy;
        // Empty means that no save at all is expected.
        std::optional<std::string> saved;
    };
    // The combined length decides, not the larger axis: 1.5 by 1.5 stays below 2 on both axes, yet
    // its length of 2.12 makes it a move.
    const std::vector<Case> table = {
        {1, 1.4, 1.4, "Select Canvas"},                                // length 1.98: a click
        {1, 0, 0, "Select Canvas"},     {1, 1.5, 1.5, "Move Canvas"},  // length 2.12: a move
        {0, 0, 0, std::nullopt},  // a click on the selected canvas saves nothing
        {0, 1.4, 1.4, std::nullopt},    {0, 1.5, 1.5, "Move Canvas"},
    };
    for (const Case& c : table) {
        openBoard({frameCanvas("A"), frameCanvas("B")});
        const std::string id = board.directions[c.canvas].id;
        // The A/B partner is the canvas that is not dragged: index 1 when 0 is dragged, and 0 when
        // 1 is. It has to be cleared even in the rows that save nothing.
        e->abID = board.directions[1 - c.canvas].id;
        // Puts a drag under way first, so that the checks for an empty `frameInteraction` and
        // `interactionZoom` below show that finishing cleared them.
        e->frameDragChanged(id, FrameMove{}, c.dx, c.dy, 1);
        e->finishFrameInteraction(id, FrameMove{}, c.dx, c.dy, 1);
        const std::string label = std::to_string(c.canvas) + " by " + std::to_string(c.dx);
        EXPECT_EQ(stored(board.id)->selectedDirection, id) << label;
        EXPECT_EQ(e->board().selectedDirection, id) << label;
        EXPECT_FALSE(e->abID) << label;
        EXPECT_EQ(e->frameCanvasID, id) << label;
        EXPECT_FALSE(e->frameInteraction) << label;
        EXPECT_FALSE(e->interactionZoom) << label;
        EXPECT_TRUE(e->shownCanvasIDs.contains(id)) << label;
        // An empty optional also differs from the text, so this covers the rows without a save as
        // well as the plain selections. A click must not turn an automatic position into a stored
        // one.
        if (c.saved != "Move Canvas") {
            EXPECT_FALSE(storedCanvas(c.canvas).boardPosition) << label;
        }
        EXPECT_EQ(saves, c.saved ? std::vector<std::string>{*c.saved} : std::vector<std::string>{}) << label;
        // A selection alone is saved without an undo step.
        EXPECT_EQ(undoSteps(), c.saved == "Move Canvas" ? 1u : 0u) << label;
    }
}

TEST_F(FrameDrag, MovesDivideByTheZoomAndFixTheAutomaticLayout) {
    openBoard({frameCanvas("A"), frameCanvas("B"), frameCanvas("C")});
    for (const TypeDirection& canvas : board.directions) e->shownCanvasIDs.insert(canvas.id);
    // Worked out from the board before the drag; these are the places that the save is expected to
    // write down.
    const auto positions = CanvasBoardLayout::positions(board.directions);
    // Far below the row, so that it lands on no other canvas.
    e->finishFrameInteraction(board.directions[1].id, FrameMove{}, 100, 20000, 0.5);
    EXPECT_EQ(saves, saved("Move Canvas"));
    // A and C were not dragged, yet the save stores the slots they stood in, so they stay put once
    // B has left the row.
    EXPECT_EQ(storedCanvas(0).boardPosition, positions.at(board.directions[0].id));
    EXPECT_EQ(storedCanvas(2).boardPosition, positions.at(board.directions[2].id));
    const CanvasBoardPosition from = positions.at(board.directions[1].id);
    // Screen distances become board distances by dividing by the zoom: 100 / 0.5 = 200 and 20000 /
    // 0.5 = 40000.
    EXPECT_EQ(storedCanvas(1).boardPosition, (CanvasBoardPosition{from.x + 200, from.y + 40000}));
    EXPECT_EQ(undoSteps(), 1u);  // one save holds the move and the fixed positions

    // With B hidden, C stands where B's slot was and is fixed there; B stays automatic.
    openBoard({frameCanvas("A"), frameCanvas("B"), frameCanvas("C")});
    e->shownCanvasIDs = {board.directions[0].id, board.directions[2].id};
    // Computed over the three canvases with none left out, so the entry for B is the second slot,
    // which C takes while B is hidden.
    const auto all = CanvasBoardLayout::positions(board.directions);
    e->finishFrameInteraction(board.directions[2].id, FrameMove{}, 10, 0, 1);
    const CanvasBoardPosition slot = all.at(board.directions[1].id);
    EXPECT_EQ(storedCanvas(0).boardPosition, all.at(board.directions[0].id));
    // C's drag starts from the slot where it was shown, not from the third slot it would have with
    // B visible.
    EXPECT_EQ(storedCanvas(2).boardPosition, (CanvasBoardPosition{slot.x + 10, slot.y}));
    EXPECT_FALSE(storedCanvas(1).boardPosition);

    // Stored positions move as they are; the board's edge stops a fast drag.
    TypeDirection placed = frameCanvas("Placed");
    // The two canvases lie far apart vertically, so neither drag ends on the other one and the
    // plain arithmetic can be checked.
    placed.boardPosition = CanvasBoardPosition{500, 500};
    TypeDirection near = frameCanvas("Near");
    near.boardPosition = CanvasBoardPosition{50, 30000};
    openBoard({placed, near});
    e->finishFrameInteraction(placed.id, FrameMove{}, 100, -40, 0.5);
    // 500 + 100 / 0.5 = 700 and 500 - 40 / 0.5 = 420.
    EXPECT_EQ(storedCanvas(0).boardPosition, (CanvasBoardPosition{700, 420}));
    e->finishFrameInteraction(near.id, FrameMove{}, -300, 0, 1);
    // 50 - 300 would be -250; x stops at 0 and y is untouched.
    EXPECT_EQ(storedCanvas(1).boardPosition, (CanvasBoardPosition{0, 30000}));
}

// A canvas dropped onto another is placed beside it, a gap away, never over it (where both
// titles would be drawn over each other).
TEST_F(FrameDrag, ACanvasDroppedOntoAnotherGoesBesideIt) {
    // Taken from the plan, as the space a canvas fills on the board is its planned size. B is
    // built the same way, so this is the width of both.
    const double width = CanvasPlanCache::plan(frameCanvas("A")).size.width;
    const double gap = CanvasBoardLayout::gap;
    struct Case {
        const char* what;
        double targetX;  // where A stands; B starts at (8000, 100)
        // Written as the x to land on minus B's start at 8000, so `2100 - 8000` drops B with its
        // left edge at 2100.
        double dx, dy;
        CanvasBoardPosition expected;
    };
    // With equal widths, comparing centres is comparing left edges: 2100 is right of 2000, so B
    // goes to the right side, and 1700 sends it left. In the third row the left side would need a
    // negative x (500 less a gap and a width), so B goes right instead. The last row lands 100
    // past A's right edge and stays there. The vertical part of the drag is kept: 100 + 50 = 150.
    const std::vector<Case> table = {
        {"right of A's centre", 2000, 2100 - 8000, 50, {2000 + width + gap, 150}},
        {"left of A's centre", 2000, 1700 - 8000, 50, {2000 - gap - width, 150}},
        {"left without room", 500, 400 - 8000, 0, {500 + width + gap, 100}},
        {"clear of A", 2000, 2000 + width + 100 - 8000, 0, {2000 + width + 100, 100}},
    };
    for (const Case& c : table) {
        TypeDirection a = frameCanvas("A");
        a.boardPosition = CanvasBoardPosition{c.targetX, 100};
        TypeDirection b = frameCanvas("B");
        b.boardPosition = CanvasBoardPosition{8000, 100};
        openBoard({a, b});
        e->shownCanvasIDs = {a.id, b.id};
        e->finishFrameInteraction(b.id, FrameMove{}, c.dx, c.dy, 1);
        EXPECT_EQ(storedCanvas(1).boardPosition, c.expected) << c.what;
        // The dropped canvas gives way; the one it landed on keeps its place.
        EXPECT_EQ(storedCanvas(0).boardPosition, a.boardPosition) << c.what;
    }

    // Beside A stands C: the dropped canvas goes on past it.
    TypeDirection a = frameCanvas("A"), b = frameCanvas("B"), c = frameCanvas("C");
    a.boardPosition = CanvasBoardPosition{2000, 100};
    // C fills exactly the spot that B would get beside A, so B has to pass a second width and gap.
    c.boardPosition = CanvasBoardPosition{2000 + width + gap, 100};
    b.boardPosition = CanvasBoardPosition{8000, 100};
    openBoard({a, b, c});
    e->shownCanvasIDs = {a.id, b.id, c.id};
    e->finishFrameInteraction(b.id, FrameMove{}, 2100 - 8000, 0, 1);
    EXPECT_EQ(storedCanvas(1).boardPosition, (CanvasBoardPosition{2000 + 2 * (width + gap), 100}));
}

// Both rows drag sideways by a tenth of the width with no vertical part, and both sides must still
// grow by the same factor.
TEST_F(FrameDrag, CornerResizesScaleAboutTheOppositeCorner) {
    // An artboard of 960 x 600 at (500, 500), scale 1.
    TypeDirection canvas = frameCanvas("A", CanvasKind::custom);
    canvas.blocks = std::vector<TypeRole>{TypeRole::display};
    canvas.canvasHeight = 600;
    canvas.boardPosition = CanvasBoardPosition{500, 500};
    // The expected numbers below rest on this size, so the test stops here if the text made the
    // artboard larger.
    ASSERT_EQ(CanvasPlanCache::plan(canvas).artboardSize, (CanvasSize{960, 600}));
    // A drag of 96 on 960 gives 1056 / 960 = 1.1, and the height goes from 600 to 660. From the
    // top left, the origin moves by the growth: 500 - 96 = 404 and 500 - 60 = 440. The opposite
    // corner stays at (1460, 1100), as 404 + 1056 = 1460 and 440 + 660 = 1100.
    const std::vector<std::tuple<CanvasFrameCorner, double, CanvasBoardPosition>> table = {
        {CanvasFrameCorner::bottomRight, 96, {500, 500}},
        {CanvasFrameCorner::topLeft, -96, {404, 440}},  // the bottom-right corner stays
    };
    for (const auto& [corner, dx, position] : table) {
        openBoard({canvas, frameCanvas("B")});
        e->finishFrameInteraction(canvas.id, corner, dx, 0, 1);
        EXPECT_EQ(saves, saved("Resize Canvas"));
        // Must hold before the value is read on the next line, as a canvas that was never scaled
        // may have no scale.
        ASSERT_TRUE(storedCanvas(0).canvasScale);
        EXPECT_NEAR(*storedCanvas(0).canvasScale, 1.1, 1e-9);
        EXPECT_NEAR(storedCanvas(0).boardPosition->x, position.x, 1e-6);
        EXPECT_NEAR(storedCanvas(0).boardPosition->y, position.y, 1e-6);
    }
}

TEST_F(FrameDrag, RefusedResizeKeepsEveryPositionAndShowsItsWarning) {
    // Text wider than any canvas may be: a width change is refused.
    TypeDirection wide = frameCanvas("Wide", CanvasKind::custom);
    wide.blocks = std::vector<TypeRole>{TypeRole::display};
    wide.styles["Display"].text = "Supercalifragilisticexpialidocious";
    wide.styles["Display"].size = 160;
    // Runs with the wide canvas unselected and then selected, because the outcome differs in what
    // is saved.
    for (const bool selected : {false, true}) {
        openBoard({frameCanvas("A"), wide}, selected ? 1 : 0);
        e->finishFrameInteraction(wide.id, CanvasFrameEdge::right, -100, 0, 1);
        // The canvas has no stored position, so the automatic one is passed in. Asking the layout
        // for the same resize gives the warning to expect without repeating its text here.
        const auto position = CanvasBoardLayout::positions(board.directions).at(wide.id);
        const auto refused = CanvasBoardLayout::resized(wide, CanvasPlanCache::plan(wide).artboardSize,
                                                        position, CanvasFrameEdge::right, -100, 0, 1);
        ASSERT_TRUE(refused.warning);
        EXPECT_EQ(e->status, *refused.warning);
        for (std::size_t i = 0; i < 2; ++i) {
            // Store and editor must agree after the refusal, and neither canvas may have been
            // given a position, unlike after an accepted drag.
            EXPECT_EQ(storedCanvas(i), e->board().directions[i]);
            EXPECT_FALSE(storedCanvas(i).boardPosition) << i;
        }
        EXPECT_EQ(storedCanvas(1).width, 960);
        EXPECT_EQ(stored(board.id)->selectedDirection, wide.id);
        // The refused drag still selects its canvas. When that changes the selection, it is saved
        // under the resize's name; when the canvas was selected already, nothing has changed and
        // nothing is saved.
        EXPECT_EQ(saves, selected ? std::vector<std::string>{} : saved("Resize Canvas"));
    }
}

TEST_F(FrameDrag, AccessibilityStepsResizeByTenScreenPoints) {
    TypeDirection canvas = frameCanvas("A");
    canvas.boardPosition = CanvasBoardPosition{500, 500};
    // No height was set on this canvas, so the starting height has to come from the plan.
    const CanvasSize artboard = CanvasPlanCache::plan(canvas).artboardSize;

    openBoard({canvas});
    // An adjustment is a drag distance in screen points, (0, 10) here, so a step goes through the
    // same path as a pointer drag and needs no drag change before it.
    CanvasPoint up = CanvasFrameControls::adjustment(CanvasFrameEdge::bottom, true);
    e->finishFrameInteraction(canvas.id, CanvasFrameEdge::bottom, up.x, up.y, 1);
    EXPECT_EQ(saves, saved("Resize Canvas"));
    EXPECT_EQ(undoName(), "Resize Canvas");
    EXPECT_EQ(storedCanvas(0).canvasHeight, artboard.height + 10);
    EXPECT_EQ(storedCanvas(0).width, 960);
    EXPECT_EQ(storedCanvas(0).boardPosition, (CanvasBoardPosition{500, 500}));

    openBoard({canvas});
    const CanvasPoint left = CanvasFrameControls::adjustment(CanvasFrameEdge::left, true);
    e->finishFrameInteraction(canvas.id, CanvasFrameEdge::left, left.x, left.y, 1);
    EXPECT_EQ(storedCanvas(0).width, 970);
    // Growing leftwards moves the origin by the same 10, which keeps the right edge at 500 + 960 =
    // 490 + 970 = 1460.
    EXPECT_EQ(storedCanvas(0).boardPosition, (CanvasBoardPosition{490, 500}));

    // Decrement steps inward: at zoom 2 the right edge gives 5 canvas points back.
    openBoard({canvas});
    const CanvasPoint in = CanvasFrameControls::adjustment(CanvasFrameEdge::right, false);
    e->finishFrameInteraction(canvas.id, CanvasFrameEdge::right, in.x, in.y, 2);
    // The step of -10 screen points is -10 / 2 = -5 on the board, and 960 - 5 = 955. The left edge
    // is the fixed side, so the position stays.
    EXPECT_EQ(storedCanvas(0).width, 955);
    EXPECT_EQ(storedCanvas(0).boardPosition, (CanvasBoardPosition{500, 500}));
}

TEST_F(FrameDrag, DragChangesTouchOnlyTheDragState) {
    openBoard({frameCanvas("A"), frameCanvas("B")});
    const std::string id = board.directions[1].id;
    e->frameDragChanged(id, CanvasFrameCorner::topRight, 4, 5, 0.5);
    // Offsets count from the start of the drag, so the second pair replaces the first: the state
    // holds 8 and 9, not the sums 12 and 14.
    e->frameDragChanged(id, CanvasFrameCorner::topRight, 8, 9, 0.75);
    EXPECT_EQ(e->interactionZoom, 0.5);  // frozen at the first change
    EXPECT_EQ(e->frameCanvasID, id);
    EXPECT_EQ(e->frameInteraction, (CanvasFrameInteraction{id, CanvasFrameCorner::topRight, 8, 9}));
    // Canvas B is being dragged while A is selected, and even the selection waits for the end of
    // the drag.
    EXPECT_EQ(e->board(), *stored(board.id));
    EXPECT_TRUE(saves.empty());

    // The canvas went during the drag: its end only clears the drag state.
    e->finishFrameInteraction("gone", CanvasFrameCorner::topRight, 8, 9, 0.5);
    EXPECT_FALSE(e->frameInteraction);
    EXPECT_FALSE(e->interactionZoom);
    EXPECT_EQ(e->board(), *stored(board.id));
    EXPECT_TRUE(saves.empty());
}

TEST(CanvasFrameControls, TextsHandlesCursorsAndSteps) {
    using F = CanvasFrameCorner;
    using E = CanvasFrameEdge;
    // In order: the corner, its label, the handle's centre on a 200 by 100 frame, the increment
    // step and the cursor. An increment points outward, so it enlarges the canvas, and opposite
    // corners share a cursor.
    const std::vector<std::tuple<F, std::string, CanvasPoint, CanvasPoint, std::string>> corners = {
        {F::topLeft, "Resize canvas from left top corner", {0, 0}, {-10, -10}, "nwse-resize"},
        {F::topRight, "Resize canvas from right top corner", {200, 0}, {10, -10}, "nesw-resize"},
        {F::bottomLeft, "Resize canvas from left bottom corner", {0, 100}, {-10, 10}, "nesw-resize"},
        {F::bottomRight, "Resize canvas from right bottom corner", {200, 100}, {10, 10}, "nwse-resize"},
    };
    for (const auto& [corner, label, center, step, cursor] : corners) {
        EXPECT_EQ(CanvasFrameControls::label(corner), label);
        EXPECT_EQ(CanvasFrameControls::center(corner, {200, 100}), center) << label;
        EXPECT_EQ(CanvasFrameControls::adjustment(corner, true), step) << label;
        EXPECT_EQ(CanvasFrameControls::adjustment(corner, false), (CanvasPoint{-step.x, -step.y})) << label;
        EXPECT_EQ(CanvasFrameControls::cursorName(corner), cursor) << label;
    }
    // Handles sit at the middle of their edge, and a step has no part along the edge. The last
    // field is the one word that differs between the help texts.
    const std::vector<std::tuple<E, std::string, CanvasPoint, CanvasPoint, std::string, std::string>> edges =
        {
            {E::left, "Resize canvas from left edge", {0, 50}, {-10, 0}, "ew-resize", "width"},
            {E::right, "Resize canvas from right edge", {200, 50}, {10, 0}, "ew-resize", "width"},
            {E::top, "Resize canvas from top edge", {100, 0}, {0, -10}, "ns-resize", "height"},
            {E::bottom, "Resize canvas from bottom edge", {100, 100}, {0, 10}, "ns-resize", "height"},
        };
    for (const auto& [edge, label, center, step, cursor, dimension] : edges) {
        EXPECT_EQ(CanvasFrameControls::label(edge), label);
        EXPECT_EQ(CanvasFrameControls::center(edge, {200, 100}), center) << label;
        EXPECT_EQ(CanvasFrameControls::adjustment(edge, true), step) << label;
        EXPECT_EQ(CanvasFrameControls::adjustment(edge, false), (CanvasPoint{-step.x, -step.y})) << label;
        EXPECT_EQ(CanvasFrameControls::cursorName(edge), cursor) << label;
        EXPECT_EQ(std::string(CanvasFrameControls::edgeHelp(edge)),
                  "Drag to resize canvas " + dimension + ". Text stays inside the artboard.");
    }
    EXPECT_EQ(CanvasFrameControls::frameLabel("Website"), "Canvas frame for Website");
}

}  // namespace CanvasFrameInteractionTests
