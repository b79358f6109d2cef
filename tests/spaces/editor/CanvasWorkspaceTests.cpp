// The board of the typeboard editor: content width, fit zoom and extent, the drag preview, the
// solo viewport, the held plans, zoom gestures and the banner and footer texts.
#include <gtest/gtest.h>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/CanvasWorkspace.hpp"
#include "spaces/editor/EditorTestSupport.hpp"

namespace CanvasWorkspaceTests {

using namespace glyphmere;

namespace {

// A board state at the zoom (0: fit width) and an interaction zoom, nothing under way.
CanvasWorkspaceState zoomed(double zoom, std::optional<double> interaction = std::nullopt) {
    CanvasWorkspaceState state;
    state.zoom = zoom;
    // Left empty, the layout uses `zoom`; with a value, that value takes its place.
    state.interactionZoom = interaction;
    return state;
}

// Sets no position and no height, so the layout chooses the slot and the content the height. A
// test with several canvases gives them different names.
TypeDirection canvasOf(double width, std::string name = "Canvas 1") {
    TypeDirection canvas = TypeDirection::make(std::move(name));
    canvas.width = width;
    return canvas;
}

// Adds nothing to the base; it gives the tests that need a real editor and store their own suite
// name.
struct Workspace : test::BoardEditorTest {};

}  // namespace

TEST(CanvasWorkspaceMetrics, OneCanvasFitsTheWidthWithoutEnlarging) {
    const TypeDirection canvas = canvasOf(960);
    // The sums below need a plan exactly as wide as the canvas, so the test stops here if the
    // content widened it.
    ASSERT_EQ(CanvasPlanCache::plan(canvas).size.width, 960);
    CanvasWorkspace workspace;
    // The set of shown canvases is empty, yet the canvas is laid out, because the selected one
    // counts as shown.
    CanvasWorkspaceMetrics m = workspace.layout({canvas}, {}, canvas.id, {}, 800, 600);
    // The canvas with a margin of 24 on both sides: 24 + 960 + 24.
    EXPECT_EQ(m.contentWidth, 1008);
    // The workspace's width less 32.
    EXPECT_EQ(m.availableWidth, 768);
    EXPECT_NEAR(m.zoom, 768.0 / 1008.0, 1e-12);
    m = workspace.layout({canvas}, {}, canvas.id, {}, 2000, 600);
    // The room would allow (2000 - 32) / 1008, about 1.95, but fit width stops at 1.
    EXPECT_EQ(m.zoom, 1);
    m = workspace.layout({canvas}, {}, canvas.id, {}, 10, 600);
    // 10 - 32 is negative, so the width is held at 1, and the ratio 1 / 1008 is then raised to the
    // smallest zoom.
    EXPECT_EQ(m.availableWidth, 1);
    EXPECT_EQ(m.zoom, 0.1);  // never below 10 %
    m = workspace.layout({canvas}, {}, canvas.id, zoomed(0, 0.4), 800, 600);
    EXPECT_EQ(m.zoom, 0.4);  // a frame drag freezes the zoom
    m = workspace.layout({canvas}, {}, canvas.id, zoomed(2), 800, 600);
    // The limit of 1 belongs to fit width; a chosen zoom may enlarge.
    EXPECT_EQ(m.zoom, 2);
}

TEST(CanvasWorkspaceMetrics, TwoCanvasesSideBySideAndTheExtent) {
    const TypeDirection a = canvasOf(960), b = canvasOf(390, "Canvas 2");
    CanvasWorkspace workspace;
    const CanvasWorkspaceMetrics m = workspace.layout({a, b}, {a.id, b.id}, a.id, {}, 800, 600);
    EXPECT_EQ(m.positions.at(a.id), (CanvasBoardPosition{24, 52}));
    // 24 + 960 + 32 = 1016: the first canvas's right edge plus the gap.
    EXPECT_EQ(m.positions.at(b.id), (CanvasBoardPosition{1016, 52}));
    EXPECT_EQ(m.offset, (CanvasBoardLayout::Offset{0, 0}));
    // The second canvas's right edge plus the margin: 1016 + 390 + 24.
    EXPECT_EQ(m.contentWidth, 1430);
    ASSERT_EQ(m.canvases.size(), 2u);
    // Canvas entries are in screen points, while `positions` are on the board: here the zoom is
    // 768 / 1430, so 1016 becomes about 546.
    EXPECT_NEAR(m.canvases[1].x, m.zoom * 1016, 1e-9);

    // One canvas at (24, 52): extent = (24 + 960 + 24, 52 + height + 58); at zoom 0.5 in
    // 800 x 600 the scrolled content is max(768, 504) wide and at least the workspace high.
    const double height = CanvasPlanCache::plan(a).size.height;
    const CanvasWorkspaceMetrics half = workspace.layout({a}, {}, a.id, zoomed(0.5), 800, 600);
    EXPECT_EQ(half.extent, (CanvasSize{1008, std::max(120.0, 52 + height + 58)}));
    EXPECT_EQ(half.contentSize.width, 768);
    EXPECT_EQ(half.contentSize.height, std::max(600.0, 0.5 * half.extent.height));
    // With no canvas, the two margins of 24 remain as the width, and the height falls back to its
    // minimum of 120.
    EXPECT_EQ(workspace.layout({}, {}, "", {}, 800, 600).extent, (CanvasSize{48, 120}));
    EXPECT_EQ(workspace.layout({}, {}, "", {}, 800, 600).contentWidth, 48);
}

TEST(CanvasWorkspaceMetrics, HiddenCanvasesLeaveNoSlotToFit) {
    // Three canvases 960 wide, the middle one hidden: the third stands where the second would,
    // so fit width fits two canvases side by side, not three slots.
    const TypeDirection a = canvasOf(960), b = canvasOf(960, "Canvas 2"), c = canvasOf(960, "Canvas 3");
    CanvasWorkspace workspace;
    // The first canvas is visible because it is selected and the third because it is in the set;
    // the second is neither.
    CanvasWorkspaceMetrics m = workspace.layout({a, b, c}, {c.id}, a.id, {}, 1600, 600);
    EXPECT_EQ(m.positions.at(c.id), (CanvasBoardPosition{1016, 52}));
    EXPECT_EQ(m.contentWidth, 1016 + 960 + 24);
    // (1600 - 32) / 2000 = 0.784. Counting the hidden slot as well would give a smaller zoom.
    EXPECT_NEAR(m.zoom, 1568.0 / 2000.0, 1e-12);
    ASSERT_EQ(m.canvases.size(), 2u);
    EXPECT_NEAR(m.canvases[1].x, m.zoom * 1016, 1e-9);
    // All three shown: each in its own slot.
    m = workspace.layout({a, b, c}, {b.id, c.id}, a.id, {}, 1600, 600);
    // One slot further on: 1016 + 960 + 32 = 2008.
    EXPECT_EQ(m.positions.at(c.id), (CanvasBoardPosition{2008, 52}));
    // The first one hidden: the shown ones start at the margin.
    m = workspace.layout({a, b, c}, {c.id}, b.id, {}, 1600, 600);
    EXPECT_EQ(m.positions.at(b.id), (CanvasBoardPosition{24, 52}));
    EXPECT_EQ(m.positions.at(c.id), (CanvasBoardPosition{1016, 52}));
    // A stored position is kept, hidden or not; a hidden one pushes no canvas to its right.
    TypeDirection placed = b;
    placed.boardPosition = CanvasBoardPosition{3000, 52};
    m = workspace.layout({a, placed, c}, {c.id}, a.id, {}, 1600, 600);
    EXPECT_EQ(m.positions.at(placed.id), (CanvasBoardPosition{3000, 52}));
    EXPECT_EQ(m.positions.at(c.id), (CanvasBoardPosition{1016, 52}));
}

TEST(CanvasWorkspaceMetrics, SoloViewportKeepsADroppedCanvasWhereItWasDropped) {
    TypeDirection canvas = canvasOf(960);
    canvas.boardPosition = CanvasBoardPosition{500, 300};
    CanvasWorkspace workspace;
    CanvasWorkspaceMetrics m = workspace.layout({canvas}, {}, canvas.id, zoomed(1), 800, 600);
    // A lone canvas is brought to the margin: 24 - 500 = -476 and 52 - 300 = -248. The stored
    // position itself does not change.
    EXPECT_EQ(m.offset, (CanvasBoardLayout::Offset{-476, -248}));
    EXPECT_EQ(m.canvases.front().x, 24);
    EXPECT_EQ(m.canvases.front().y, 52);
    canvas.boardPosition = CanvasBoardPosition{600, 300};
    CanvasWorkspaceState state = zoomed(1);
    // The offset from before the drop. With it the canvas appears at 600 - 476 = 124; a new offset
    // would pull it back to 24 and the move would not be seen.
    state.soloViewport = CanvasSoloViewport{canvas.id, -476, -248};
    m = workspace.layout({canvas}, {}, canvas.id, state, 800, 600);
    EXPECT_EQ(m.canvases.front().x, 124);  // 100 points further right
    // A viewport kept for a different canvas does not apply, so the offset is worked out again as
    // 24 - 600 = -576.
    state.soloViewport->id = "another";
    m = workspace.layout({canvas}, {}, canvas.id, state, 800, 600);
    EXPECT_EQ(m.canvases.front().x, 24);
}

TEST(CanvasWorkspaceMetrics, DragPreviewsMoveAndResizeWithoutStoring) {
    const TypeDirection canvas = canvasOf(960);
    CanvasWorkspace workspace;
    CanvasWorkspaceState state = zoomed(1);
    state.frameInteraction = CanvasFrameInteraction{canvas.id, CanvasFrameInteraction::Move{}, -500, 10};
    CanvasWorkspaceMetrics m = workspace.layout({canvas}, {}, canvas.id, state, 800, 600);
    // The automatic position is (24, 52): 24 - 500 stops at 0, and 52 + 10 = 62.
    EXPECT_EQ(m.canvases.front().position, (CanvasBoardPosition{0, 62}));  // stops at the left edge
    // A move changes just the position; a changed copy of the canvas is made for a resize.
    EXPECT_FALSE(m.canvases.front().preview);

    state.frameInteraction = CanvasFrameInteraction{canvas.id, CanvasFrameEdge::right, 40, 0};
    m = workspace.layout({canvas}, {}, canvas.id, state, 800, 600);
    ASSERT_TRUE(m.canvases.front().preview);
    EXPECT_EQ(m.canvases.front().preview->width, 1000);
    // The entry carries the plan of the resized copy, 960 + 40 = 1000 wide, so the content is
    // drawn for the new width during the drag.
    EXPECT_EQ(m.canvases.front().plan->size.width, 1000);
    EXPECT_EQ(workspace.plan(canvas)->size.width, 960);  // the held plan is the stored canvas's

    // A drag that belongs to another canvas must leave this one as stored.
    state.frameInteraction->id = "another";
    m = workspace.layout({canvas}, {}, canvas.id, state, 800, 600);
    EXPECT_FALSE(m.canvases.front().preview);
}

TEST(CanvasWorkspaceMetrics, PlansAreHeldWhileTheCanvasIsUnchanged) {
    std::vector<TypeDirection> canvases;
    std::set<std::string> shown;
    for (int i = 0; i < 24; ++i) {
        // Every canvas gets its own width, from 400 to 423, so no two of them are alike.
        canvases.push_back(canvasOf(400 + i, "Canvas " + std::to_string(i + 1)));
        shown.insert(canvases.back().id);
    }
    CanvasWorkspace workspace;
    const CanvasWorkspaceMetrics first = workspace.layout(canvases, shown, canvases[0].id, {}, 1600, 900);
    EXPECT_EQ(workspace.heldCount(), 24u);
    const CanvasWorkspaceMetrics again = workspace.layout(canvases, shown, canvases[0].id, {}, 1600, 900);
    for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(first.canvases[i].plan, again.canvases[i].plan) << i;
    canvases[3].width = 700;
    canvases.pop_back();
    // The set still names the canvas that was removed; an id without a canvas adds no entry and
    // keeps no plan.
    const CanvasWorkspaceMetrics changed = workspace.layout(canvases, shown, canvases[0].id, {}, 1600, 900);
    EXPECT_NE(changed.canvases[3].plan, first.canvases[3].plan);
    EXPECT_EQ(changed.canvases[3].plan->size.width, 700);
    // Changing one canvas must not cost its neighbours their plans.
    EXPECT_EQ(changed.canvases[4].plan, first.canvases[4].plan);
    EXPECT_EQ(workspace.heldCount(), 23u);  // the removed canvas's plan is let go
}

TEST(CanvasWorkspaceTexts, BannerAndFooter) {
    using Kind = CanvasWorkspaceTexts::Banner::Kind;
    EXPECT_EQ(CanvasWorkspaceTexts::banner(true, false, {"A"}),
              (CanvasWorkspaceTexts::Banner{Kind::progress, "Loading font library\u2026"}));
    // While the first argument is true, a progress text is shown and the missing fonts are not
    // mentioned; the second argument chooses between the two texts.
    EXPECT_EQ(CanvasWorkspaceTexts::banner(true, true, {"A"}),
              (CanvasWorkspaceTexts::Banner{Kind::progress, "Checking watched font folders\u2026"}));
    EXPECT_EQ(CanvasWorkspaceTexts::banner(false, true, {"A-Regular", "B-Bold"}),
              (CanvasWorkspaceTexts::Banner{Kind::warning,
                                            "Unavailable fonts: A-Regular, B-Bold. Preview uses fallback."}));
    EXPECT_EQ(CanvasWorkspaceTexts::banner(false, true, {}).kind, Kind::none);

    // A save error wins over the latest action, and its own wording is left out. Without an error
    // the action is shown, and with neither the text is "Saved".
    EXPECT_EQ(CanvasWorkspaceTexts::status("The disk is full.", "Imported logo"),
              "Changes could not be saved");
    EXPECT_EQ(CanvasWorkspaceTexts::status("", "Imported logo"), "Imported logo");
    EXPECT_EQ(CanvasWorkspaceTexts::status("", ""), "Saved");

    // Percentages are cut, not rounded: 0.29 * 100 is just below 29 in floating point and so gives
    // 28%.
    const std::vector<std::pair<double, std::string>> zooms = {
        {0, "Fit width"}, {0.29, "28%"}, {0.333, "33%"}, {1.5, "150%"}, {2, "200%"}, {0.1, "10%"}};
    for (const auto& [zoom, text] : zooms) EXPECT_EQ(CanvasWorkspaceTexts::zoomText(zoom), text) << zoom;
    // Sizes are cut as well: 960.9 gives 960, where rounding would give 961.
    EXPECT_EQ(CanvasWorkspaceTexts::sizeText({960.9, 700.2}, "px", 0), "960 \u00D7 700 px, Fit width");
    EXPECT_EQ(CanvasWorkspaceTexts::sizeText({612, 792}, "pt", 0.5), "612 \u00D7 792 pt, 50%");

    TypeDirection partner = canvasOf(960, "Direction B");
    EXPECT_EQ(CanvasWorkspaceTexts::abText({partner}, partner.id), "A/B: Direction B");
    // An id that matches no canvas gives no text, just as no partner does.
    EXPECT_EQ(CanvasWorkspaceTexts::abText({partner}, std::string("deleted")), std::nullopt);
    EXPECT_EQ(CanvasWorkspaceTexts::abText({partner}, std::nullopt), std::nullopt);
}

TEST_F(Workspace, PinchesLeaveFitWidthAtTheZoomOnScreen) {
    TypeBoard board = TypeBoard::make();
    open(board);
    // `this->` is needed because the new variable's name already hides the fixture's method in its
    // own initializer.
    auto editor = this->editor(board.id);
    EXPECT_EQ(editor->zoom, 0);
    // The zoom is still 0, which means fit width and cannot be multiplied, so the pinch starts
    // from the 0.5 on screen: 0.5 * 2 = 1.
    editor->zoomBy(2, 0.5);
    EXPECT_EQ(editor->zoom, 1);
    editor->zoomBy(2, 0.3);  // the chosen zoom, not the one last on screen
    // 1 * 2 = 2; starting from the 0.3 passed in would have given 0.6.
    EXPECT_EQ(editor->zoom, 2);
    EXPECT_EQ(CanvasWorkspaceTexts::zoomText(editor->zoom), "200%");
    editor->zoomBy(10, 1);
    // 2 * 10 = 20 is held at the largest zoom, 4.
    EXPECT_EQ(editor->zoom, 4);
    // An infinite factor is not treated as a very large one: the zoom goes to 1, not to the limit
    // of 4.
    editor->zoomBy(std::numeric_limits<double>::infinity(), 1);
    EXPECT_EQ(editor->zoom, 1);
    editor->setZoom(0.05);
    editor->zoomBy(1, 1);
    // A factor of 1 changes nothing by itself, so the result shows the lower limit: 0.05 ends up
    // as 0.1.
    EXPECT_EQ(editor->zoom, 0.1);
}

}  // namespace CanvasWorkspaceTests
