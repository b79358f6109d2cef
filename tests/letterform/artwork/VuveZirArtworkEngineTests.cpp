/*
 * Tests the artwork engine from its single steps up to whole scans. Masks drawn as text check
 * tracing and easing, bare rectangles check the grouping of marks and the reading order, and
 * painted pictures check how a scan combines these into regions, notices and refusals. The last
 * tests match recognised characters to regions, first with hand-made words and then with real
 * recognition on the alphabet fixture. Sources made by sourceWith carry one notice of their own,
 * so the expected notice lists start with it. Random pages use fixed seeds.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/ArtworkEngineTestSupport.hpp"
#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/design/VuveZirRemixEngine.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "support/TemporaryHome.hpp"

namespace VuveZirArtworkEngineTests {

using namespace glyphmere;
using namespace glyphmere::test::artwork;
namespace Engine = glyphmere::VuveZirArtworkEngine;

namespace {

using TraceRing = std::vector<VuveZirPoint>;

// Rings are compared with ==, so the expected points must also have the engine's starting corner
// and direction.
TraceRing traceRing(std::initializer_list<std::pair<double, double>> points) {
    TraceRing out;
    for (const auto& [x, y] : points) out.push_back(test::pt(x, y));
    return out;
}

// Returns an empty string when nothing is thrown, so a missing refusal shows up as a mismatch with
// the expected message. Other exceptions pass through and fail the test.
std::string scanMessage(const std::function<void()>& work) {
    try {
        work();
    } catch (const VuveZirArtworkError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

// Tracing

TEST(ArtworkTracing, SinglePixelTracesToItsFourCornersFromTheTopLeft) {
    const VuveZirInkMask mask = maskOf({"#"});
    const auto contours = Engine::trace(mask, {0, 0, 1, 1});
    ASSERT_EQ(contours.size(), 1u);
    // Contours are scaled to the box, 0 to 1, with y pointing up: (0, 1) is the top left corner,
    // and the ring runs clockwise on screen from there.
    EXPECT_EQ(contours[0], traceRing({{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
}

TEST(ArtworkTracing, HoleIsASecondRingOfTheOtherOrientation) {
    const VuveZirInkMask mask = maskOf({"###", "#.#", "###"});
    const auto contours = Engine::trace(mask, {0, 0, 3, 3});
    ASSERT_EQ(contours.size(), 2u);
    // Outer clockwise on screen (negative area with y up), hole the other way.
    EXPECT_NEAR(VuveZirRemixEngine::area(contours[0]), -1.0, 1e-9);
    // The hole is one cell of nine, 1/3 wide and 1/3 high, and its area has the opposite sign to
    // the outer ring's.
    EXPECT_NEAR(VuveZirRemixEngine::area(contours[1]), 1.0 / 9, 1e-9);
    EXPECT_EQ(contours[0], traceRing({{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    const double third = 1.0 / 3, twoThirds = 1 - 1.0 / 3;
    EXPECT_EQ(contours[1].size(), 4u);
    // Each corner must lie on the hole's edges within rounding; where the ring starts is left
    // open.
    for (const VuveZirPoint& p : contours[1]) {
        EXPECT_TRUE(std::abs(p.x - third) < 1e-9 || std::abs(p.x - twoThirds) < 1e-9);
        EXPECT_TRUE(std::abs(p.y - third) < 1e-9 || std::abs(p.y - twoThirds) < 1e-9);
    }
}

// Two pixels that touch at a corner give two rings that meet at (0.5, 0.5), not one ring that
// crosses itself there.
TEST(ArtworkTracing, DiagonalNeighboursCloseOnThemselves) {
    const VuveZirInkMask mask = maskOf({"#.", ".#"});
    const auto contours = Engine::trace(mask, {0, 0, 2, 2});
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0], traceRing({{0, 1}, {0.5, 1}, {0.5, 0.5}, {0, 0.5}}));
    EXPECT_EQ(contours[1], traceRing({{0.5, 0.5}, {1, 0.5}, {1, 0}, {0.5, 0}}));
    // The same the other way round.
    const auto mirrored = Engine::trace(maskOf({".#", "#."}), {0, 0, 2, 2});
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_EQ(mirrored[0].size(), 4u);
    EXPECT_EQ(mirrored[1].size(), 4u);
}

TEST(ArtworkTracing, InkOutsideTheBoxIsPaperAndTheOutlineIsCutAlongTheSide) {
    // A bar across the whole row; the box takes its middle two columns.
    const VuveZirInkMask mask = maskOf({"......", "######", "......"});
    // The ink goes on to the left and right of this box, yet the ring closes along the box's
    // sides. The points at x = 0.5 lie on straight edges, at the border between the two pixels.
    const auto contours = Engine::trace(mask, {2, 1, 2, 1});
    ASSERT_EQ(contours.size(), 1u);
    // Rings of fewer than 7 points keep every corner.
    EXPECT_EQ(contours[0], traceRing({{0, 1}, {0.5, 1}, {1, 1}, {1, 0}, {0.5, 0}, {0, 0}}));
    // A box beside the bar's end holds nothing; one over paper traces to nothing.
    EXPECT_TRUE(Engine::trace(mask, {0, 0, 6, 1}).empty());
    // This box lies wholly outside the 6 × 3 mask; the next one is the null rectangle. Both must
    // give an empty result and not an error.
    EXPECT_TRUE(Engine::trace(mask, {10, 10, 3, 3}).empty());
    EXPECT_TRUE(Engine::trace(mask, GraphicsRect::null()).empty());
}

TEST(ArtworkTracing, LongSidesAreSimplifiedToTheirCorners) {
    // The outline is 140 pixel sides long and must come down to four points.
    std::vector<std::string> rows(40, std::string(30, '#'));
    const auto contours = Engine::trace(maskOf(rows), {0, 0, 30, 40});
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].size(), 4u);
}

TEST(ArtworkTracing, EasingSmoothsPixelStepsAndKeepsCornersOfLongSides) {
    // A 40 × 40 triangle whose slanted side is a staircase of 1-pixel steps.
    std::vector<std::string> rows;
    // Row y has y + 1 ink pixels and 39 - y of paper, so every row is 40 wide and the right angle
    // sits at the bottom left.
    for (int y = 0; y < 40; ++y) rows.push_back(std::string(y + 1, '#') + std::string(39 - y, '.'));
    const auto traced = Engine::trace(maskOf(rows), {0, 0, 40, 40});
    ASSERT_EQ(traced.size(), 1u);
    // The contour is in box units, so easing is given the box's size in pixels to judge distances.
    const auto eased = Engine::eased(traced[0], 40, 40);
    // Thinned: fewer points than the pixels along the outline, which were sampled at each.
    double outline = 0;
    for (std::size_t i = 0; i < traced[0].size(); ++i) {
        const VuveZirPoint& a = traced[0][i];
        const VuveZirPoint& b = traced[0][(i + 1) % traced[0].size()];
        // Scaled by 40 to give the outline's length in pixels.
        outline += std::hypot((b.x - a.x) * 40, (b.y - a.y) * 40);
    }
    EXPECT_LT(double(eased.size()), outline);
    // Every eased point lies within a pixel of the traced outline.
    for (const VuveZirPoint& p : eased) {
        double nearest = 1e9;
        for (std::size_t i = 0; i < traced[0].size(); ++i) {
            const VuveZirPoint& a = traced[0][i];
            const VuveZirPoint& b = traced[0][(i + 1) % traced[0].size()];
            const double dx = (b.x - a.x) * 40, dy = (b.y - a.y) * 40;
            // Position of the closest point along the side from a to b, as a fraction. Clamping it
            // to 0 to 1 keeps that point on the side and off its extension beyond the corners.
            const double t =
                std::clamp(((p.x - a.x) * 40 * dx + (p.y - a.y) * 40 * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot((p.x - a.x) * 40 - t * dx, (p.y - a.y) * 40 - t * dy));
        }
        EXPECT_LT(nearest, 1.0);
    }
    // The right angle between the two long sides stays where it is.
    EXPECT_NE(std::find(eased.begin(), eased.end(), test::pt(0, 0)), eased.end());

    // A rectangle keeps exactly its four corners.
    const auto block =
        Engine::trace(maskOf(std::vector<std::string>(40, std::string(30, '#'))), {0, 0, 30, 40});
    ASSERT_EQ(block.size(), 1u);
    // Compared exactly, so easing may neither move a corner nor change the starting point.
    EXPECT_EQ(Engine::eased(block[0], 30, 40), block[0]);
}

// A cancelled trace returns an empty result without throwing; the scan itself reports a stop by
// throwing Cancelled.
TEST(ArtworkTracing, CancelledTracingGivesNoContours) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(Engine::trace(maskOf({"##", "##"}), {0, 0, 2, 2}, stop.get_token()).empty());
}

// Grouping of detached marks

TEST(ArtworkGrouping, DotsJoinTheirStemsByTheRules) {
    // Covers x 100 to 108 and y 50 to 90, with y growing downwards as in the picture.
    const GraphicsRect stem{100, 50, 8, 40};
    struct Case {
        const char* name;
        std::vector<GraphicsRect> marks;
        std::vector<GraphicsRect> expected;
    };
    // A joined mark widens the letter to the union of both boxes. The dot below ends at 95 + 6 =
    // 101, so the letter runs from 50 to 101 and is 51 high; the upper of two dots starts at 36,
    // which gives 90 - 36 = 54. Marks without height are dropped, even when there is nothing else.
    const std::vector<Case> cases = {
        {"i dot over the stem", {stem, {101, 40, 6, 6}}, {{100, 40, 8, 50}}},
        {"dot far to the right", {stem, {168, 40, 6, 6}}, {stem, {168, 40, 6, 6}}},
        {"exclamation dot below", {stem, {101, 95, 6, 6}}, {{100, 50, 8, 51}}},
        {"two dots, tallest first", {stem, {101, 44, 6, 5}, {101, 36, 6, 6}}, {{100, 36, 8, 54}}},
        {"nothing", {}, {}},
        {"flat marks only", {{0, 0, 5, 0}, {9, 0, 5, 0}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::groupDetachedMarks(c.marks), c.expected) << c.name;
}

TEST(ArtworkGrouping, DotBetweenTwoStemsJoinsTheNearerMiddleOrTheEarlierOnATie) {
    const GraphicsRect left{100, 50, 8, 40}, right{110, 56, 8, 40};
    // The dot overlaps both stems by 3 pixels; its gap to each is below 0.55 × 40.
    const GraphicsRect dot{105, 100, 8, 6};
    // The dot's middle, x = 109, is 5 pixels from both stems' middles, so the vertical distance
    // decides: 103 - 76 = 27 to the right stem against 103 - 70 = 33 to the left.
    const auto joined = Engine::groupDetachedMarks({left, right, dot});
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0], left);
    EXPECT_EQ(joined[1], right.united(dot));

    // At the same height as the left stem the distances are equal, and the stem listed first gets
    // the dot.
    const GraphicsRect twin{110, 50, 8, 40};
    const auto tie = Engine::groupDetachedMarks({left, twin, dot});
    ASSERT_EQ(tie.size(), 2u);
    EXPECT_EQ(tie[0], left.united(dot));
    EXPECT_EQ(tie[1], twin);
}

TEST(ArtworkGrouping, UnattachedMarksComeLastAndCanReceiveLaterMarks) {
    const GraphicsRect stem{0, 0, 10, 100}, lone{500, 500, 20, 20}, speck{504, 524, 8, 8};
    // The speck comes first in the input but still joins the lone mark, 4 pixels above it, so the
    // result does not depend on the order in which marks are found. The tall stem is too far away
    // to take either.
    const auto letters = Engine::groupDetachedMarks({speck, stem, lone});
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0], stem);
    EXPECT_EQ(letters[1], lone.united(speck));
}

// Reading order

TEST(ArtworkReadingOrder, RowsReadLeftToRightInTheOrderTheyStart) {
    // The x and the o are shorter than the h but end on the same line, y = 40, so all three belong
    // to one row although their tops differ.
    const GraphicsRect h{0, 0, 20, 40}, x{30, 16, 20, 24}, o{60, 16, 20, 24};
    const GraphicsRect a{0, 100, 20, 40}, b{30, 100, 20, 40};
    EXPECT_EQ(Engine::readingOrder({b, o, a, x, h}), (std::vector<GraphicsRect>{h, x, o, a, b}));
    // A box far from every row's first box starts a row after the others.
    const GraphicsRect far{10, 400, 20, 20};
    // Passed first, returned last: a row's place comes from its height on the page and not from
    // the input order.
    EXPECT_EQ(Engine::readingOrder({far, b, a}), (std::vector<GraphicsRect>{a, b, far}));
    EXPECT_TRUE(Engine::readingOrder({}).empty());
}

// The scan

TEST(ArtworkScan, InvalidSettingsAreRefusedBeforeAnyWork) {
    const VuveZirArtworkSource source = sourceWith(40, 40, {{10, 10, 10, 10}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each entry breaks one limit. NaN needs its own case because every ordered comparison with it
    // is false, and the last entry shows that rows is checked even in the single layout.
    const std::vector<VuveZirArtworkOptions> refused = {
        {.threshold = 0.04}, {.threshold = 0.96},
        {.threshold = nan},  {.rows = 0},
        {.columns = 33},     {.minimumArea = 201},
        {.minimumArea = 0},  {.layout = VuveZirArtworkLayout::single, .rows = 33}};
    for (const VuveZirArtworkOptions& options : refused)
        EXPECT_EQ(scanMessage([&] { Engine::scan(source, options, true); }), Engine::invalidSettingsMessage);
    // Both ends of the threshold range are themselves allowed.
    for (const double threshold : {0.05, 0.95})
        EXPECT_EQ(Engine::scan(source, {.threshold = threshold}, false).regions.size(), 1u) << threshold;
}

TEST(ArtworkScan, AutomaticLayoutFindsLettersInReadingOrder) {
    // Two rows: an i (stem with dot) and a bar; below them a block.
    const VuveZirArtworkSource source =
        sourceWith(200, 200, {{60, 30, 20, 40}, {20, 30, 12, 40}, {22, 20, 8, 6}, {20, 120, 30, 30}});
    const VuveZirArtworkScan scan = Engine::scan(source, {}, false);
    ASSERT_EQ(scan.regions.size(), 3u);
    // The dot, y 20 to 26, joins the stem, y 30 to 70, so the box starts at the dot and is 50
    // high. It comes before the bar because it lies further left in the same row.
    EXPECT_EQ(scan.regions[0].rect, (GraphicsRect{20, 20, 12, 50}));
    EXPECT_EQ(scan.regions[1].rect, (GraphicsRect{60, 30, 20, 40}));
    EXPECT_EQ(scan.regions[2].rect, (GraphicsRect{20, 120, 30, 30}));
    EXPECT_EQ(scan.regions[0].contours.size(), 2u);  // the dot is traced with the stem
    // Without recognition a region has no character and no confidence, but it is still included.
    for (const VuveZirArtworkRegion& region : scan.regions) {
        EXPECT_TRUE(region.character.empty());
        EXPECT_EQ(region.confidence, 0);
        EXPECT_TRUE(region.included);
    }
    EXPECT_NE(scan.regions[0].id, scan.regions[1].id);
    EXPECT_EQ(scan.notices, std::vector<std::string>{"A source notice."});
    EXPECT_EQ(scan.source.filename, "sheet.png");
}

TEST(ArtworkScan, GridCellsGiveTheirInkAndEmptyCellsNothing) {
    // Four 25-pixel cells; the third is empty.
    const VuveZirArtworkSource source =
        sourceWith(100, 40, {{5, 5, 10, 20}, {30, 5, 10, 20}, {80, 10, 10, 10}});
    const VuveZirArtworkScan scan =
        Engine::scan(source, {.layout = VuveZirArtworkLayout::grid, .columns = 4, .rows = 1}, false);
    // The square at x = 80 lies in the fourth cell, 75 to 100. The empty cell leaves no
    // placeholder, so an index into regions is not a cell number. Each box shrinks to the ink
    // inside its cell.
    ASSERT_EQ(scan.regions.size(), 3u);
    EXPECT_EQ(scan.regions[0].rect, (GraphicsRect{5, 5, 10, 20}));
    EXPECT_EQ(scan.regions[1].rect, (GraphicsRect{30, 5, 10, 20}));
    EXPECT_EQ(scan.regions[2].rect, (GraphicsRect{80, 10, 10, 10}));
    // Rows come before columns.
    const VuveZirArtworkSource square = sourceWith(40, 40, {{25, 5, 10, 10}, {5, 25, 10, 10}});
    const VuveZirArtworkScan cells =
        Engine::scan(square, {.layout = VuveZirArtworkLayout::grid, .columns = 2, .rows = 2}, false);
    ASSERT_EQ(cells.regions.size(), 2u);
    // The cells are 20 pixels square. The square at x = 25 is in the first row, second column, so
    // it precedes the one at x = 5 in the second row.
    EXPECT_EQ(cells.regions[0].rect.x, 25);
    EXPECT_EQ(cells.regions[1].rect.x, 5);
}

TEST(ArtworkScan, SingleLayoutIsOneLetterOverAllInk) {
    const VuveZirArtworkSource source =
        sourceWith(120, 60, {{10, 10, 20, 30}, {50, 20, 20, 30}, {90, 5, 15, 15}});
    const VuveZirArtworkScan scan = Engine::scan(source, {.layout = VuveZirArtworkLayout::single}, false);
    ASSERT_EQ(scan.regions.size(), 1u);
    // The union of the three boxes: x from 10 to 105 and y from 5 to 50.
    EXPECT_EQ(scan.regions[0].rect, (GraphicsRect{10, 5, 95, 45}));
    EXPECT_EQ(scan.regions[0].contours.size(), 3u);
}

TEST(ArtworkScan, RefusalsAndNotices) {
    EXPECT_EQ(scanMessage([] { Engine::scan(sourceWith(50, 50, {}), {}, false); }), Engine::noInkMessage);
    // Specks below the minimum area are no ink either, and leave the mask.
    EXPECT_EQ(scanMessage([] {
                  Engine::scan(sourceWith(50, 50, {{10, 10, 2, 2}}), {}, false);
              }),
              Engine::noInkMessage);

    // 257 separate squares, then 256.
    std::vector<GraphicsRect> dots;
    // 17 squares to a row, 10 pixels apart and 4 wide, so 6 pixels of paper lie between
    // neighbours. The last one, i = 256, lands in column 1 of row 15, at (12, 152), well inside
    // the page.
    for (int i = 0; i < 257; ++i) dots.push_back({double(i % 17 * 10 + 2), double(i / 17 * 10 + 2), 4, 4});
    const VuveZirArtworkSource crowded = sourceWith(180, 180, dots);
    EXPECT_EQ(scanMessage([&] { Engine::scan(crowded, {}, false); }), Engine::tooManyLettersMessage);
    dots.pop_back();
    // 256 letters are still accepted, so the refusal starts at 257.
    EXPECT_EQ(Engine::scan(sourceWith(180, 180, dots), {}, false).regions.size(), 256u);

    // A frame along the very edges: one region over the whole page, and the edge notice.
    const VuveZirArtworkSource framed =
        sourceWith(100, 100, {{0, 0, 100, 3}, {0, 97, 100, 3}, {0, 0, 3, 100}, {97, 0, 3, 100}});
    const VuveZirArtworkScan frame = Engine::scan(framed, {}, false);
    // The four bars overlap at the corners and form one connected mark, whose box is the whole
    // page.
    ASSERT_EQ(frame.regions.size(), 1u);
    EXPECT_EQ(frame.notices, (std::vector<std::string>{"A source notice.", Engine::edgeNotice}));

    // A small letter gets the low-detail notice once.
    const VuveZirArtworkScan small =
        Engine::scan(sourceWith(100, 100, {{10, 10, 5, 30}, {40, 10, 6, 30}}), {}, false);
    // There are two narrow letters, and the exact comparison fails if the notice is added a second
    // time.
    EXPECT_EQ(small.notices, (std::vector<std::string>{"A source notice.", Engine::lowDetailNotice}));
}

TEST(ArtworkScan, LightInkAndSpeckRemovalShapeTheMask) {
    // White letters on black: found only with light ink.
    RasterImage dark = RasterImage::blank(60, 60);
    cairo_t* cr = cairo_create(dark.surface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 10, 10, 20, 30);
    cairo_rectangle(cr, 50, 50, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    const VuveZirArtworkSource source{dark, "dark.png", VuveZirImportFormat::png, {}};
    // The 20 × 30 block stays, while the 2 × 2 square of 4 pixels falls below the default minimum
    // area.
    const VuveZirArtworkScan scan = Engine::scan(source, {.lightInk = true}, false);
    ASSERT_EQ(scan.regions.size(), 1u);
    EXPECT_EQ(scan.regions[0].rect, (GraphicsRect{10, 10, 20, 30}));
    // The mask is stored row by row, so row 51, column 51 of a page 60 wide is inside the speck.
    EXPECT_EQ(scan.mask.ink()[51 * 60 + 51], 0);                    // the speck left the mask
    EXPECT_EQ(Engine::scan(source, {}, false).regions.size(), 1u);  // dark ink: the page is one mark
}

TEST(ArtworkScan, DefaultSpeckRemovalKeepsOnlyTheLettersOfANoisyScan) {
    // Three letters 240 pixels tall among 250 specks of 9 to 16 pixels, placed from a fixed seed
    // clear of the letters.
    const std::vector<GraphicsRect> letters = {
        {60, 60, 40, 240}, {200, 60, 40, 240}, {240, 260, 120, 40}, {460, 60, 160, 40}, {520, 100, 40, 200}};
    // The five rectangles make three letters: a plain bar, an L from the second and third, and a T
    // from the last two. That is why three regions are expected and the L's box is 160 wide, from
    // 200 to 360.
    std::vector<GraphicsRect> inked = letters;
    std::uint32_t seed = 2026;
    const auto next = [&](int limit) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
        // The low 8 bits are dropped because they repeat quickly in this kind of generator.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(limit));
    };
    // Counts accepted specks, not attempts, so the page ends up with 3 letters and 250 specks, 253
    // separate marks in all.
    while (inked.size() < letters.size() + 250) {
        // Positions stay below 880 and 340 and sizes are 3 or 4, so no speck is cut off by the 900
        // × 360 page. Braces fix the order of the four draws, which keeps the page repeatable.
        const GraphicsRect speck{double(next(880)), double(next(340)), double(3 + next(2)),
                                 double(3 + next(2))};
        // Requires at least 3 pixels of paper to every rectangle placed so far, specks included,
        // so no two marks touch and merge.
        const bool clear = std::none_of(inked.begin(), inked.end(), [&](const GraphicsRect& other) {
            return speck.x < other.maxX() + 3 && other.x < speck.maxX() + 3 && speck.y < other.maxY() + 3 &&
                   other.y < speck.maxY() + 3;
        });
        if (clear) inked.push_back(speck);
    }
    const VuveZirArtworkSource source = sourceWith(900, 360, inked);

    const VuveZirArtworkScan scan = Engine::scan(source, {}, false);
    ASSERT_EQ(scan.regions.size(), 3u);
    EXPECT_EQ(scan.regions[0].rect, (GraphicsRect{60, 60, 40, 240}));
    EXPECT_EQ(scan.regions[1].rect, (GraphicsRect{200, 60, 160, 240}));
    EXPECT_EQ(scan.regions[2].rect, (GraphicsRect{460, 60, 160, 240}));
    // The last rectangle added is a speck, and its top left pixel must have been cleared from the
    // mask, not just left out of the regions.
    const GraphicsRect& speck = inked.back();
    EXPECT_EQ(scan.mask.ink()[static_cast<std::size_t>(speck.y) * 900 + static_cast<std::size_t>(speck.x)],
              0);
    for (const std::uint8_t value : scan.mask.ink()) ASSERT_LE(value, 1);

    // "Keep detail" keeps every speck; "Heavy cleanup" the letters alone.
    EXPECT_EQ(VuveZirInkMask(source.image, {}).components(1).size(), 253u);
    // Only a lower bound, as specks that lie close together may be joined into one region.
    EXPECT_GT(Engine::scan(source, {.minimumArea = 1}, false).regions.size(), 50u);
    EXPECT_EQ(Engine::scan(source, {.minimumArea = 80}, false).regions.size(), 3u);
    // Beside small letters the least area is the setting itself.
    const VuveZirArtworkSource small = sourceWith(60, 40, {{5, 5, 10, 20}, {30, 5, 3, 3}});
    // The 3 × 3 mark has 9 pixels, as many as the smallest specks removed above, but beside a
    // letter 20 pixels high it stays.
    EXPECT_EQ(Engine::scan(small, {}, false).regions.size(), 2u);
}

TEST(ArtworkScan, StopBeforeOrDuringTheScanThrowsTheCancellationError) {
    const VuveZirArtworkSource source = sourceWith(80, 80, {{10, 10, 20, 30}});
    std::stop_source before;
    before.request_stop();
    // With the stop already requested, the scan must throw and not return an empty or partial
    // result.
    EXPECT_THROW(Engine::scan(source, {}, true, before.get_token()), Cancelled);

    // A large sheet with recognition: the stop arrives while the scan runs.
    const VuveZirArtworkSource sheet =
        VuveZirArtworkReader::load(test::fixturesFolder() / "artwork" / "alphabet-A-Z.svg");
    std::stop_source during;
    // Plain flags are enough because they are read after join, which makes the worker's writes
    // visible here.
    bool cancelled = false, finished = false;
    std::thread worker([&] {
        try {
            Engine::scan(sheet, {}, true, during.get_token());
            finished = true;
        } catch (const Cancelled&) {
            cancelled = true;
        }
    });
    // The stop may arrive before the worker has entered the scan or while it is running; both must
    // end in Cancelled.
    during.request_stop();
    worker.join();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(finished);
}

TEST(ArtworkScan, DrawnBoxesMakeRegionsOnlyOverInk) {
    const VuveZirInkMask mask = maskOf({"......", ".##...", ".##...", "......"});
    // Covers columns 3 to 5, while the ink is in columns 1 and 2. The next box lies outside the
    // mask altogether.
    EXPECT_FALSE(Engine::region({3, 0, 3, 4}, mask));
    EXPECT_FALSE(Engine::region({40, 40, 3, 3}, mask));
    // A box drawn by hand may have fractional sides; the region snaps to the whole pixels of the
    // ink inside it.
    const auto region = Engine::region({0.5, 0.5, 4.2, 3}, mask);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->rect, (GraphicsRect{1, 1, 2, 2}));
    EXPECT_EQ(region->contours.size(), 1u);
    EXPECT_TRUE(region->character.empty());
    EXPECT_TRUE(region->included);
}

// Character suggestions

TEST(ArtworkSuggestions, CharactersGoToTheRegionsTheyCoverMostAboveTheLimit) {
    using Word = Engine::RecognisedWord;
    const GraphicsRect first{0, 0, 10, 10}, second{12, 0, 10, 10};
    auto regions = std::vector{labelledRegion(first, ""), labelledRegion(second, "")};
    // Boxes covering 60 % of each region.
    const Word word{0.8f,
                    {{"h", GraphicsRect{0, 0, 6, 10}},
                     {" ", GraphicsRect{0, 0, 10, 10}},
                     {"i", GraphicsRect{16, 0, 6, 10}},
                     {"j", std::nullopt}}};
    // The h covers 6 × 10 of the first region's 100 pixels and the i, from 16 to 22, as much of
    // the second. The space covers the first region completely and must still not be assigned, and
    // the j has no box to compare.
    Engine::assignCharacters(regions, {word});
    EXPECT_EQ(regions[0].character, "h");
    EXPECT_EQ(regions[1].character, "i");
    EXPECT_FLOAT_EQ(regions[0].confidence, 0.8f);

    // Exactly 55 % assigns nothing.
    auto exact = std::vector{labelledRegion(first, "")};
    // 5.5 × 10 is 55 of 100 pixels; the share has to be above the limit, not equal to it.
    Engine::assignCharacters(exact, {Word{0.9f, {{"k", GraphicsRect{0, 0, 5.5, 10}}}}});
    EXPECT_EQ(exact[0].character, "");
    EXPECT_EQ(exact[0].confidence, 0);

    // An equal confidence keeps the first assignment; a higher one replaces it.
    auto held = std::vector{labelledRegion(first, "")};
    Engine::assignCharacters(held, {Word{0.9f, {{"a", first}}}, Word{0.9f, {{"b", first}}}});
    EXPECT_EQ(held[0].character, "a");
    // A separate call: the new word competes with the confidence of 0.9 that the region kept from
    // the call before.
    Engine::assignCharacters(held, {Word{0.95f, {{"c", first}}}});
    EXPECT_EQ(held[0].character, "c");

    // No regions: nothing happens.
    std::vector<VuveZirArtworkRegion> none;
    Engine::assignCharacters(none, {word});
    EXPECT_TRUE(none.empty());
}

TEST(ArtworkSuggestions, AlphabetSheetIsRecognised) {
    const VuveZirArtworkSource source =
        VuveZirArtworkReader::load(test::fixturesFolder() / "artwork" / "alphabet-A-Z.svg");
    const VuveZirArtworkScan scan = Engine::scan(source, {}, true);
    ASSERT_EQ(scan.regions.size(), 26u);
    // Recognition may misread two of the 26 letters.
    int right = 0;
    std::string read;
    for (std::size_t i = 0; i < scan.regions.size(); ++i) {
        read += scan.regions[i].character.empty() ? "?" : scan.regions[i].character;
        // The sheet runs from A to Z in reading order, so region 2 should read C. A region that is
        // out of order counts as wrong here too.
        if (scan.regions[i].character == std::string(1, char('A' + i))) ++right;
    }
    EXPECT_GE(right, 24) << read;
    // Without this check, missing recognition data would show up merely as a low count.
    EXPECT_EQ(std::find(scan.notices.begin(), scan.notices.end(), Engine::recognitionUnavailableNotice),
              scan.notices.end());
}

TEST(ArtworkSuggestions, DefaultCleanupLeavesTheLettersOfAScannedSheetLabelled) {
    // The alphabet sheet on a 1200 × 400 pixel page (read at 2,400 pixels, drawn at half that
    // on white) as a scan: grain and 300 specks of 0.7 to 2.6 pixels radius, from a fixed seed.
    std::ifstream in(test::fixturesFolder() / "artwork" / "alphabet-A-Z.svg");
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string head = "width=\"1050\" height=\"640\"";
    // Ends the test with a clear failure if the fixture's header has changed; the replace below
    // would throw on a position that was not found.
    ASSERT_NE(svg.find(head), std::string::npos);
    svg.replace(svg.find(head), head.size(),
                "width=\"1200\" height=\"400\" preserveAspectRatio=\"xMidYMid meet\"");
    const std::filesystem::path folder = Locations::makeTemporaryFolder("scan-sheet-");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(folder / "sheet.svg") << svg;
    const RasterImage large = VuveZirArtworkReader::load(folder / "sheet.svg").image;
    std::filesystem::remove_all(folder);
    // The 0.5 scale below fits the 1200 pixel page only if the sheet was read at this width.
    ASSERT_EQ(large.width(), 2400);
    // A blank white page; the drawing below changes the source's own picture through its surface.
    const VuveZirArtworkSource source = sourceWith(1200, 400, {});
    cairo_t* page = cairo_create(source.image.surface());
    // Must come before the source is set, because Cairo fixes a source to the scale in force at
    // that moment.
    cairo_scale(page, 0.5, 0.5);
    cairo_set_source_surface(page, large.surface(), 0, 0);
    cairo_paint(page);
    cairo_destroy(page);
    // A new context without the 0.5 scale, so grain and specks are measured in page pixels.
    cairo_t* cr = cairo_create(source.image.surface());
    std::mt19937 random(121);
    std::uniform_real_distribution<double> x(0, source.image.width()), y(0, source.image.height()),
        radius(0.7, 2.6), grey(0.75, 1.0);
    for (int grain = 0; grain < 4000; ++grain) {
        const double shade = grey(random), left = std::floor(x(random)), top = std::floor(y(random));
        // Half opaque, so grain tints what lies below: a shade of 0.75 turns white paper into
        // 0.875 and black ink into 0.375.
        cairo_set_source_rgba(cr, shade, shade, shade, 0.5);
        cairo_rectangle(cr, left, top, 1, 1);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int speck = 0; speck < 300; ++speck) {
        const double cx = x(random), cy = y(random);
        cairo_arc(cr, cx, cy, radius(random), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before the scan reads them directly.
    cairo_surface_flush(source.image.surface());

    const VuveZirArtworkScan scan = Engine::scan(source, {}, true);
    std::string read;
    for (const VuveZirArtworkRegion& region : scan.regions)
        read += region.character.empty() ? "?" : region.character;
    EXPECT_EQ(scan.regions.size(), 26u) << read;
    // Every region must have a character, as an unlabelled one would have added a question mark.
    EXPECT_EQ(read.find('?'), std::string::npos) << read;
    std::string sorted = read;
    // Sorted because this test asks that each letter be read exactly once, wherever it stands on
    // the page.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") << read;
    // "Keep detail" keeps the specks.
    EXPECT_GT(Engine::scan(source, {.minimumArea = 1}, false).regions.size(), 60u);
}

TEST(ArtworkSuggestions, MissingRecognitionDataGivesTheNotice) {
    const std::filesystem::path empty = Locations::makeTemporaryFolder("tessdata-");
    const char* previous = std::getenv("TESSDATA_PREFIX");
    // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TESSDATA_PREFIX", empty.c_str(), 1);
    const VuveZirArtworkSource source = sourceWith(80, 80, {{10, 10, 20, 30}});
    // The scan goes on without recognition and reports it as a notice, while the direct call below
    // throws.
    const VuveZirArtworkScan scan = Engine::scan(source, {}, true);
    EXPECT_THROW(Engine::recognise(scan.mask), VuveZirArtworkError);
    // The environment belongs to the whole process, so later tests need it back. A variable that
    // was unset is removed again and not left empty.
    if (saved)
        setenv("TESSDATA_PREFIX", saved->c_str(), 1);
    else
        unsetenv("TESSDATA_PREFIX");
    std::filesystem::remove_all(empty);
    // The letter is still found and traced although no character could be suggested.
    EXPECT_EQ(scan.regions.size(), 1u);
    EXPECT_EQ(scan.notices,
              (std::vector<std::string>{"A source notice.", Engine::recognitionUnavailableNotice}));
}

}  // namespace VuveZirArtworkEngineTests
