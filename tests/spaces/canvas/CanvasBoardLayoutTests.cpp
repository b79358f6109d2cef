/*
 * Checks the geometry and legibility rules of the canvas board on small hand-built canvases. A
 * TypeDirection from canvasOf becomes a CanvasPlan, whose artboardSize feeds the resize calls and
 * whose elements feed the contrast and text checks. Position, size and warning are compared
 * together, because a refused resize has to leave the old geometry. The contrast checks depend on
 * element order, as later elements are painted over earlier ones.
 */
#include <gtest/gtest.h>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/canvas/CanvasProofing.hpp"
#include "spaces/canvas/CanvasVisibility.hpp"
#include "spaces/canvas/SpacesProofing.hpp"
#include "support/CanvasTestSupport.hpp"

namespace CanvasBoardLayoutTests {

using namespace glyphmere;
using test::canvasOf;

TEST(CanvasBoardLayout, PositionsOffsetsAndMoves) {
    std::vector<TypeDirection> canvases = {canvasOf(CanvasKind::custom, 1000),
                                           canvasOf(CanvasKind::custom, 500),
                                           canvasOf(CanvasKind::custom, 800)};
    for (auto& c : canvases) c.blocks = std::vector<TypeRole>{};
    auto positions = CanvasBoardLayout::positions(canvases);
    // Canvases without a stored position form a row from 24, 52, with a gap of 32: 24 + 1000 + 32
    // = 1056, then 1056 + 500 + 32 = 1588.
    EXPECT_EQ(positions[canvases[0].id], (CanvasBoardPosition{24, 52}));
    EXPECT_EQ(positions[canvases[1].id], (CanvasBoardPosition{1056, 52}));
    EXPECT_EQ(positions[canvases[2].id], (CanvasBoardPosition{1588, 52}));
    auto offset = CanvasBoardLayout::visibleOffset({canvases[1], canvases[2]}, positions);
    // Brings the leftmost visible canvas to the start of the row: 24 - 1056 = -1032. With nothing
    // visible there is no shift.
    EXPECT_EQ(offset, (CanvasBoardLayout::Offset{-1032, 0}));
    EXPECT_EQ(CanvasBoardLayout::visibleOffset({}, positions), (CanvasBoardLayout::Offset{0, 0}));

    canvases[0].boardPosition = CanvasBoardPosition{3000, 52};
    EXPECT_EQ(CanvasBoardLayout::positions(canvases)[canvases[1].id].x, 4032);

    // The drag is divided by the zoom and the result is kept from going negative: 100 + 50 / 0.5 =
    // 200, while 10 - 20 / 0.5 = -30 becomes 0. A zoom of 0 counts as 0.01, so 1 becomes 100, and
    // x stops at 100,000.
    EXPECT_EQ(CanvasBoardLayout::moved({100, 10}, 50, -20, 0.5), (CanvasBoardPosition{200, 0}));
    EXPECT_EQ(CanvasBoardLayout::moved({0, 0}, 1, 1, 0), (CanvasBoardPosition{100, 100}));
    EXPECT_EQ(CanvasBoardLayout::moved({0, 0}, 1e9, 1, 1).x, 100'000);

    EXPECT_TRUE(CanvasBoardLayout::frameControlsAreActive("A", std::string("A"), std::nullopt));
    EXPECT_TRUE(CanvasBoardLayout::frameControlsAreActive("A", std::string("B"), std::string("A")));
    EXPECT_FALSE(CanvasBoardLayout::frameControlsAreActive("A", std::string("B"), std::nullopt));
    CanvasPlanCache::removeAll();
}

TEST(CanvasBoardLayout, CornerResizeIsRefusedBeyondTheExportSafeArtboard) {
    TypeDirection canvas = canvasOf(CanvasKind::website, 960);
    CanvasPlan plan(canvas);
    auto grown = CanvasBoardLayout::resized(canvas, plan.artboardSize, {100, 100},
                                            CanvasFrameCorner::bottomRight, 96, 0, 1);
    EXPECT_NEAR(grown.scale, 1.1, 1e-9);
    EXPECT_FALSE(grown.warning);
    // Pulling the left corner outwards also grows the canvas, so x drops by 96 to hold the right
    // edge: 500 + 960 = 404 + 1056.
    auto left = CanvasBoardLayout::resized(canvas, plan.artboardSize, {500, 500}, CanvasFrameCorner::topLeft,
                                           -96, 0, 1);
    EXPECT_NEAR(left.position.x, 500 - 96, 1e-6);
    auto huge = CanvasBoardLayout::resized(canvas, plan.artboardSize, {100, 100},
                                           CanvasFrameCorner::bottomRight, 1e6, 0, 1);
    // Two outcomes are accepted: a refusal that returns the old scale and position with the
    // warning, or a scale that keeps the height within 10,000.
    if (huge.warning) {
        EXPECT_EQ(*huge.warning, CanvasBoardLayout::exportSafeWarning);
        EXPECT_EQ(huge.scale, 1);
        EXPECT_EQ(huge.position, (CanvasBoardPosition{100, 100}));
    } else {
        EXPECT_LE(plan.artboardSize.height * huge.scale, 10'000);
    }
}

TEST(CanvasBoardLayout, EdgeResizeKeepsTextAndShiftsByTheSizeChange) {
    TypeDirection canvas = canvasOf(CanvasKind::website, 960);
    CanvasPlan plan(canvas);
    // The pointer goes far past the opposite edge, so the width has to stop at 320 or more.
    // Whatever it becomes, the right edge stays at 2000 + 960 = 2960.
    auto result =
        CanvasBoardLayout::resized(canvas, plan.artboardSize, {2000, 100}, CanvasFrameEdge::left, 2000, 0, 1);
    EXPECT_GE(result.width, 320);
    EXPECT_LT(result.width, 960);
    EXPECT_NEAR(result.position.x, 2000 + (960 - result.width), 1e-9);
    ASSERT_TRUE(result.height);
    EXPECT_GE(*result.height, 480);

    // Text that needs more than 1,600 points keeps the old width.
    TypeDirection wide = canvasOf(CanvasKind::custom, 960);
    wide.blocks = std::vector<TypeRole>{TypeRole::display};
    wide.styles["Display"].text = "Supercalifragilisticexpialidocious";
    wide.styles["Display"].size = 200;
    CanvasPlan widePlan(wide);
    // The drag asks for 960 - 100 = 860. A refusal still returns a full result, with the unchanged
    // width and a warning.
    auto refused =
        CanvasBoardLayout::resized(wide, widePlan.artboardSize, {0, 0}, CanvasFrameEdge::right, -100, 0, 1);
    EXPECT_EQ(refused.width, 960);
    ASSERT_TRUE(refused.warning);

    // Dragging the bottom edge up past the text stops at the text.
    TypeDirection custom = canvasOf(CanvasKind::custom, 960);
    custom.blocks = std::vector<TypeRole>{TypeRole::body, TypeRole::body, TypeRole::body};
    CanvasPlan customPlan(custom);
    auto up = CanvasBoardLayout::resized(custom, customPlan.artboardSize, {0, 0}, CanvasFrameEdge::bottom, 0,
                                         -5000, 1);
    auto bounds = CanvasBoardLayout::textContentBounds(customPlan, 12);
    EXPECT_GE(*up.height + 0.5, bounds.height);
    EXPECT_FALSE(up.warning);

    // On a scaled canvas the position moves by the size change m in canvas units while the
    // drawn width changes by scale times m, so the opposite (right) edge drifts by (1 - scale) m.
    TypeDirection scaled = canvasOf(CanvasKind::custom, 960);
    scaled.blocks = std::vector<TypeRole>{TypeRole::body};
    scaled.canvasScale = 0.5;
    scaled.canvasHeight = 2000;
    CanvasPlan scaledPlan(scaled);
    // The pointer's 100 is divided by the canvas scale, 100 / 0.5 = 200, so the height goes from
    // 2000 to 1800 and m is -200.
    auto shrunk = CanvasBoardLayout::resized(scaled, scaledPlan.artboardSize, {0, 5000}, CanvasFrameEdge::top,
                                             0, 100, 1);
    ASSERT_FALSE(shrunk.warning) << *shrunk.warning;
    EXPECT_EQ(shrunk.height, 1800);
    double m = *shrunk.height - 2000;
    EXPECT_EQ(shrunk.position.y, 5000 - m);
    // With these numbers the bottom edge is at 5000 + 1000 = 6000 before and 5200 + 900 = 6100
    // after.
    double bottomBefore = 5000 + 0.5 * 2000, bottomAfter = shrunk.position.y + 0.5 * *shrunk.height;
    EXPECT_NEAR(bottomAfter - bottomBefore, -m * (1 - 0.5), 1e-9);
}

TEST(CanvasBoardLayout, TextBoundsAndVisibility) {
    CanvasPlan empty;
    // With no text to measure, the bounds fall back to a square at the origin with the passed 12
    // as its side.
    EXPECT_EQ(CanvasBoardLayout::textContentBounds(empty, 12),
              (CanvasBoardLayout::TextContentBounds{0, 0, 12, 12}));
    // Ids absent from the second set are dropped unless the optional third argument names them, so
    // C survives here but not in the next call.
    EXPECT_EQ(CanvasVisibility::prune({"A", "B", "C"}, {"A", "B"}, std::string("C")),
              (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(CanvasVisibility::prune({"A", "B", "C"}, {"A", "B"}, std::nullopt),
              (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(CanvasVisibility::selecting("C", std::string("B"), {"A"}),
              (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(CanvasVisibility::solo("A"), (std::set<std::string>{"A"}));
    EXPECT_EQ(fromRawName<CanvasFrameEdge>("top"), CanvasFrameEdge::top);
    EXPECT_FALSE(fromRawName<CanvasFrameEdge>("Top"));
}

TEST(SpacesProofing, ContrastAndLongestLine) {
    EXPECT_NEAR(*SpacesProofing::contrastRatio("000000", "FFFFFF"), 21, 1e-9);
    EXPECT_NEAR(*SpacesProofing::contrastRatio("777777", "777777"), 1, 1e-9);
    // A colour must be six hex digits; a leading #, the three-digit form or a stray letter gives
    // no ratio.
    EXPECT_FALSE(SpacesProofing::contrastRatio("#000000", "FFFFFF"));
    EXPECT_FALSE(SpacesProofing::contrastRatio("000", "FFFFFF"));
    EXPECT_FALSE(SpacesProofing::contrastRatio("00000G", "FFFFFF"));
    EXPECT_EQ(SpacesProofing::longestLine("abc\nabcde"), 5u);
    EXPECT_EQ(SpacesProofing::longestLine(""), 0u);
}

TEST(CanvasProofing, ContrastSamplesTheBackgroundAndOverlays) {
    TypeDirection canvas = canvasOf(CanvasKind::custom, 960);
    canvas.blocks = std::vector<TypeRole>{TypeRole::body};
    canvas.ink = "000000";
    CanvasPlan plan(canvas);
    // A copy, so contrast has to find the element in each plan by its value and not by its
    // address.
    const CanvasElement text = plan.elements[0];
    auto clean = CanvasProofing::contrast(text, plan);
    ASSERT_TRUE(clean);
    EXPECT_NEAR(clean->minimum, 21, 0.01);
    EXPECT_FALSE(clean->overlaid);

    CanvasRect bounds = plan.textBounds(text);
    CanvasPlan shaded = plan;
    CanvasElement shade;
    shade.rect = {bounds.x, bounds.y, bounds.width / 2, bounds.height};
    shade.color = Color{0, 0, 0, 0.5};
    shaded.elements.insert(shaded.elements.begin(), shade);
    // The shade covers only the left half, but the minimum decides. Half-transparent black over
    // white is mid grey, about 5.3 to 1 against black text.
    auto lowered = CanvasProofing::contrast(text, shaded);
    EXPECT_LT(lowered->minimum, 10);

    CanvasPlan covered = plan;
    CanvasElement picture;
    picture.rect = bounds;
    picture.image = CanvasImage::decode(test::solidPng(2, 2).bytes);
    // Appended, the picture is painted over the text and counts as an overlay; inserted at the
    // front, it lies beneath and does not.
    covered.elements.push_back(picture);
    EXPECT_TRUE(CanvasProofing::contrast(text, covered)->overlaid);
    CanvasPlan under = plan;
    under.elements.insert(under.elements.begin(), picture);
    EXPECT_FALSE(CanvasProofing::contrast(text, under)->overlaid);

    CanvasElement stranger = text;
    stranger.rect.x += 1;
    EXPECT_FALSE(CanvasProofing::contrast(stranger, plan));
}

TEST(CanvasProofing, TextBoundsAndRenderedLines) {
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 14;
    style.text = "";
    style.alignment = TextAlignmentOption::center;
    CanvasElement empty;
    empty.text = style.attributed(std::nullopt, Color{});
    empty.style = style;
    empty.rect = {100, 50, 100, 30};
    CanvasPlan plan;
    // An empty text still gets a small box at its alignment point. The centre is 100 + 50 = 150,
    // so a width of 22 starts at 150 - 11 = 139.
    EXPECT_EQ(plan.textBounds(empty), (CanvasRect{139, 50, 22, 5}));
    EXPECT_EQ(CanvasProofing::renderedLines(empty), (CanvasProofing::RenderedLines{1, 0}));

    CanvasElement word = empty;
    // The passed string takes the place of style.text, which is still empty, so the four
    // characters are counted from the attributed text.
    word.text = style.attributed(std::string("Word"), Color{});
    EXPECT_EQ(CanvasProofing::renderedLines(word), (CanvasProofing::RenderedLines{1, 4}));
    CanvasElement shape;
    EXPECT_FALSE(CanvasProofing::renderedLines(shape));
}

}  // namespace CanvasBoardLayoutTests
