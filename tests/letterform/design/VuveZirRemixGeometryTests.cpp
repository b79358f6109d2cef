/*
 * Pins the polygon steps of a remix: flattening a GraphicsPath into closed polygons, measuring and
 * hit-testing them, thinning their points, and judging whether a set of them forms a valid
 * outline. The tests share one winding rule: outer contours run clockwise and have negative area,
 * holes run counter-clockwise and have positive area. So remixSquare yields a hole, and
 * remixReversed turns it into an outer contour. Many results are compared point by point, so the
 * start and order of a polygon matter as well as its shape.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/design/VuveZirRemixEngine.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirRemixGeometryTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace Remix = glyphmere::VuveZirRemixEngine;

namespace {

GraphicsPath remixPolygonPath(const std::vector<std::vector<double>>& xy, bool close = true) {
    GraphicsPath path;
    for (std::size_t i = 0; i < xy.size(); ++i) {
        if (i == 0) {
            path.moveTo({xy[i][0], xy[i][1]});
        } else {
            path.lineTo({xy[i][0], xy[i][1]});
        }
    }
    if (close) path.closeSubpath();
    return path;
}

// A counter-clockwise square from its minimum corner.
Remix::Polygon remixSquare(double x, double y, double size) {
    return {pt(x, y), pt(x + size, y), pt(x + size, y + size), pt(x, y + size)};
}

// Reversal also moves the start: a square that began at its minimum corner now begins at its upper
// left one. The exact comparison in the nesting test depends on this.
Remix::Polygon remixReversed(Remix::Polygon polygon) {
    std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

}  // namespace

TEST(VuveZirRemixGeometry, FlattenedKeepsOnlyClosedPolygonsWithArea) {
    struct Case {
        const char* name;
        GraphicsPath path;
        std::vector<Remix::Polygon> expected;
    };
    GraphicsPath single;
    single.moveTo({0.1, 0.1});
    GraphicsPath closedByLine = remixPolygonPath({{0.1, 0.1}, {0.1, 0.5}, {0.5, 0.5}, {0.1, 0.1}});
    GraphicsPath neverClosed = remixPolygonPath({{0.1, 0.1}, {0.1, 0.5}, {0.5, 0.5}}, false);
    GraphicsPath curveFirst;
    curveFirst.quadCurveTo({0.3, 0.9}, {0.5, 0.5});
    curveFirst.curveTo({0.3, 0.9}, {0.4, 0.9}, {0.5, 0.5});
    curveFirst.lineTo({0.1, 0.1});
    curveFirst.lineTo({0.1, 0.5});
    curveFirst.lineTo({0.5, 0.5});
    // The expected triangle has area -0.08, so it already winds as an outer contour and keeps its
    // drawn order. An open path counts as closed, and a final line back to the start doesn't leave
    // that point in twice.
    const Case cases[] = {
        {"empty", GraphicsPath(), {}},
        {"one move", single, {}},
        {"closing line", closedByLine, {{pt(0.1, 0.1), pt(0.1, 0.5), pt(0.5, 0.5)}}},
        {"never closed", neverClosed, {{pt(0.1, 0.1), pt(0.1, 0.5), pt(0.5, 0.5)}}},
        {"two points", remixPolygonPath({{0.1, 0.1}, {0.5, 0.5}}), {}},
        {"collinear", remixPolygonPath({{0.1, 0.1}, {0.3, 0.3}, {0.5, 0.5}}), {}},
        // The curves before any point are ignored; the lines start the polygon.
        {"curve before move", curveFirst, {{pt(0.1, 0.1), pt(0.1, 0.5), pt(0.5, 0.5)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Remix::flattened(c.path), c.expected) << c.name;
    }
}

TEST(VuveZirRemixGeometry, FlattenedOrientsByNestingDepth) {
    // Three squares drawn counter-clockwise, nested: outer, hole, island.
    GraphicsPath path;
    for (const auto& square :
         {remixSquare(0, 0, 0.9), remixSquare(0.1, 0.1, 0.7), remixSquare(0.2, 0.2, 0.5)}) {
        path.moveTo({square[0].x, square[0].y});
        for (std::size_t i = 1; i < square.size(); ++i) path.lineTo({square[i].x, square[i].y});
        path.closeSubpath();
    }
    const auto polygons = Remix::flattened(path);
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_LT(Remix::area(polygons[0]), 0);
    EXPECT_GT(Remix::area(polygons[1]), 0);
    EXPECT_LT(Remix::area(polygons[2]), 0);
    // At depth 0 the drawn direction is wrong for an outer contour, so the points are reversed. At
    // depth 1 it already suits a hole, and they stay as drawn.
    EXPECT_EQ(polygons[0], remixReversed(remixSquare(0, 0, 0.9)));
    EXPECT_EQ(polygons[1], remixSquare(0.1, 0.1, 0.7));

    // Equal areas never count each other: both copies stay outer contours.
    GraphicsPath twice;
    // The second square is the first shifted by 0.1, so its corner (0.2, 0.2) lies inside the
    // first. Counting that as nesting would turn it into a hole.
    twice.addPath(remixPolygonPath({{0.1, 0.1}, {0.5, 0.1}, {0.5, 0.5}, {0.1, 0.5}}));
    twice.addPath(remixPolygonPath({{0.2, 0.2}, {0.6, 0.2}, {0.6, 0.6}, {0.2, 0.6}}));
    for (const auto& polygon : Remix::flattened(twice)) EXPECT_LT(Remix::area(polygon), 0);
}

TEST(VuveZirRemixGeometry, FlattenedRaisesQuadraticsAndStopsAtFlatPieces) {
    GraphicsPath quadratic;
    quadratic.moveTo({0.1, 0.1});
    quadratic.quadCurveTo({0.5, 0.9}, {0.9, 0.1});
    quadratic.closeSubpath();
    GraphicsPath cubic;
    cubic.moveTo({0.1, 0.1});
    // Raising a quadratic puts each cubic control point two thirds of the way from an end to the
    // quadratic's control point: from (0.1, 0.1) towards (0.5, 0.9) that is about (0.367, 0.633).
    // Both paths must then split alike, up to rounding.
    cubic.curveTo({0.1 + 0.4 * 2 / 3, 0.1 + 0.8 * 2 / 3}, {0.9 - 0.4 * 2 / 3, 0.1 + 0.8 * 2 / 3}, {0.9, 0.1});
    cubic.closeSubpath();
    const auto fromQuadratic = Remix::flattened(quadratic);
    ASSERT_EQ(fromQuadratic.size(), 1u);
    const auto fromCubic = Remix::flattened(cubic);
    ASSERT_EQ(fromCubic.size(), 1u);
    ASSERT_EQ(fromQuadratic[0].size(), fromCubic[0].size());
    for (std::size_t i = 0; i < fromCubic[0].size(); ++i) {
        EXPECT_NEAR(fromQuadratic[0][i].x, fromCubic[0][i].x, 1e-12);
        EXPECT_NEAR(fromQuadratic[0][i].y, fromCubic[0][i].y, 1e-12);
    }
    // Every piece is shorter than 0.035 around its control polygon, so a long arch splits
    // into many points, none of them repeating the start.
    EXPECT_GT(fromCubic[0].size(), 40u);
    EXPECT_LE(fromCubic[0].size(), 4097u);
    // The curve ends at (0.9, 0.1) and the closing line is implied, so the start may appear only
    // at index 0.
    for (std::size_t i = 1; i < fromCubic[0].size(); ++i) EXPECT_FALSE(fromCubic[0][i] == pt(0.1, 0.1));
}

TEST(VuveZirRemixGeometry, AreaContainsAndInkBounds) {
    EXPECT_DOUBLE_EQ(Remix::area(remixSquare(0, 0, 0.5)), 0.25);
    EXPECT_DOUBLE_EQ(Remix::area(remixReversed(remixSquare(0, 0, 0.5))), -0.25);
    EXPECT_EQ(Remix::area({}), 0);

    const Remix::Polygon square = remixSquare(0.2, 0.2, 0.4);
    EXPECT_TRUE(Remix::contains(square, pt(0.4, 0.4)));
    EXPECT_FALSE(Remix::contains(square, pt(0.7, 0.4)));
    EXPECT_FALSE(Remix::contains({}, pt(0, 0)));
    // Wound twice around the square: inside under the nonzero rule (even-odd says outside).
    Remix::Polygon twice = square;
    twice.insert(twice.end(), square.begin(), square.end());
    EXPECT_TRUE(Remix::contains(twice, pt(0.4, 0.4)));

    // A polygon of a single point still counts: it moves the right edge to 0.9 and the bottom to
    // 0.1, giving a width of 0.9 - 0.2 and a height of 0.6 - 0.1.
    const Remix::InkBounds box({square, {pt(0.9, 0.1)}});
    EXPECT_EQ(box.minX, 0.2);
    EXPECT_EQ(box.minY, 0.1);
    EXPECT_NEAR(box.width, 0.7, 1e-12);
    EXPECT_NEAR(box.height, 0.5, 1e-12);
    // A side of zero length is reported as 0.001. With no points at all, the box sits at the
    // origin with that size both ways.
    const Remix::InkBounds line({{pt(0.3, 0.1), pt(0.3, 0.5), pt(0.3, 0.9)}});
    EXPECT_EQ(line.minX, 0.3);
    EXPECT_EQ(line.width, 0.001);
    EXPECT_NEAR(line.height, 0.8, 1e-12);
    const Remix::InkBounds none({});
    EXPECT_EQ(none.minX, 0);
    EXPECT_EQ(none.minY, 0);
    EXPECT_EQ(none.width, 0.001);
    EXPECT_EQ(none.height, 0.001);
}

TEST(VuveZirRemixGeometry, SimplifiedTable) {
    // Six points come back untouched even at tolerance 10, though (0.1, 0) lies on a straight
    // side. The ring of seven below is thinned.
    const Remix::Polygon six = {pt(0, 0), pt(0.1, 0), pt(0.2, 0), pt(0.2, 0.1), pt(0.2, 0.2), pt(0, 0.2)};
    EXPECT_EQ(Remix::simplified(six, 0.0), six);
    EXPECT_EQ(Remix::simplified(six, 10.0), six);

    // 12 points along the sides of a square of side 0.3, starting at a corner.
    Remix::Polygon sides;
    const Remix::Polygon corners = remixSquare(0.3, 0.3, 0.3);
    for (std::size_t c = 0; c < 4; ++c) {
        // j stops at 2, so a side leaves out its end corner, which the next side adds as its
        // start.
        for (int j = 0; j < 3; ++j)
            sides.push_back(VuveZirVectorMath::mix(corners[c], corners[(c + 1) % 4], j / 3.0));
    }
    const Remix::Polygon seven = {corners[0], pt(0.45, 0.3), corners[1],   pt(0.6, 0.45),
                                  corners[2], corners[3],    pt(0.3, 0.45)};
    // A corner lies 0.3 / √2 ≈ 0.212 from the diagonal through its neighbours, so 0.21 is still
    // just small enough to keep all four.
    for (double tolerance : {1e-9, 0.01, 0.1, 0.21}) {
        EXPECT_EQ(Remix::simplified(sides, tolerance), corners) << tolerance;
        EXPECT_EQ(Remix::simplified(seven, tolerance), corners) << tolerance;
    }

    // A negative tolerance counts as 0 (it would split at points of distance 0 forever).
    const Remix::Polygon same(8, pt(0.4, 0.4));
    EXPECT_EQ(Remix::simplified(same, -1.0), same);
    EXPECT_EQ(Remix::simplified(sides, -1.0), Remix::simplified(sides, 0.0));

    // Everything on one line: two points would remain, so the ring comes back unchanged.
    const Remix::Polygon flat = {pt(0, 0),   pt(0.1, 0), pt(0.2, 0), pt(0.3, 0),
                                 pt(0.4, 0), pt(0.3, 0), pt(0.2, 0), pt(0.1, 0)};
    EXPECT_EQ(Remix::simplified(flat, 0.01), flat);

    // The bump lies exactly 0.25 from the chord (0, 0)–(2, 0): dropped at 0.25, kept below.
    const Remix::Polygon bumped = {pt(0, 0), pt(1, -0.25), pt(2, 0), pt(2, 1),
                                   pt(2, 2), pt(1, 2),     pt(0, 2), pt(0, 1)};
    EXPECT_EQ(Remix::simplified(bumped, 0.25), (Remix::Polygon{pt(0, 0), pt(2, 0), pt(2, 2), pt(0, 2)}));
    EXPECT_EQ(Remix::simplified(bumped, 0.2499),
              (Remix::Polygon{pt(0, 0), pt(1, -0.25), pt(2, 0), pt(2, 2), pt(0, 2)}));
}

TEST(VuveZirRemixGeometry, SimplifiedLatticeRuns) {
    // A staircase traced on a pixel lattice: its eight corners, and the same outline with a point
    // at every lattice step along its sides. The points along the sides change nothing.
    const auto at = [](int x, int y) { return pt(0.1 * x, 0.1 * y); };
    const Remix::Polygon corners = {at(0, 0), at(3, 0), at(3, 1), at(2, 1),
                                    at(2, 2), at(1, 2), at(1, 3), at(0, 3)};
    const Remix::Polygon steps = {at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(3, 1), at(2, 1),
                                  at(2, 2), at(1, 2), at(1, 3), at(0, 3), at(0, 2), at(0, 1)};
    EXPECT_EQ(Remix::simplified(steps, 1e-6), corners);
    // The expected ring is computed from the corners, so the check holds whatever these tolerances
    // do to the stairs themselves.
    for (double tolerance : {0.03, 0.06}) {
        EXPECT_EQ(Remix::simplified(steps, tolerance), Remix::simplified(corners, tolerance)) << tolerance;
    }
    // Starting inside a side: the first point stays, the others along the sides go.
    Remix::Polygon fromSide(steps.begin() + 1, steps.end());
    fromSide.push_back(steps.front());
    Remix::Polygon expected(corners.begin() + 1, corners.end());
    expected.insert(expected.begin(), at(1, 0));
    expected.push_back(corners.front());
    EXPECT_EQ(Remix::simplified(fromSide, 1e-6), expected);
}

TEST(VuveZirRemixGeometry, SimplifiedKeepsEveryDroppedPointWithinTolerance) {
    // A noisy circle of 50,000 points: a sub-sequence from the first point, every dropped
    // point within the tolerance of the kept edge that spans it.
    Remix::Polygon ring;
    const int count = 50000;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count, radius = 0.3 + 0.002 * std::sin(i * 0.37);
        ring.push_back(pt(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)));
    }
    const double tolerance = 0.001;
    const Remix::Polygon thin = Remix::simplified(ring, tolerance);
    ASSERT_GE(thin.size(), 3u);
    ASSERT_LT(thin.size(), ring.size());
    ASSERT_EQ(thin.front(), ring.front());
    std::size_t k = 0;
    // k counts the kept points matched so far. A ring point that isn't the next kept one was
    // dropped, and is measured against the edge from thin[k - 1] to thin[k]; after the last kept
    // point the modulo wraps round to the first. Ending with k at thin.size() proves that the kept
    // points follow the ring's order.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (k < thin.size() && ring[i] == thin[k]) {
            ++k;
            continue;
        }
        ASSERT_GT(k, 0u);
        const VuveZirPoint a = thin[k - 1], b = thin[k % thin.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Clamping to 0..1 measures the distance to the edge itself, not to the endless line
        // through it.
        const double t =
            std::clamp(((ring[i].x - a.x) * dx + (ring[i].y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        ASSERT_LE(std::hypot(ring[i].x - a.x - t * dx, ring[i].y - a.y - t * dy), tolerance + 1e-12) << i;
    }
    EXPECT_EQ(k, thin.size());
}

TEST(VuveZirRemixGeometry, ValidTopologyTable) {
    const Remix::Polygon outer = remixReversed(remixSquare(0.1, 0.1, 0.8));
    struct Case {
        const char* name;
        std::vector<Remix::Polygon> polygons;
        bool valid;
    };
    const Remix::Polygon square = remixSquare(0.2, 0.2, 0.4);
    // The area bound is strict and ignores the sign: a clockwise strip of 1 × 1e-6 is refused, one
    // of 1.0001e-6 passes. A hole needs an outer contour around it. In the crossing row one square
    // reaches from 0.5 to 0.95 and so cuts the other's edge at 0.9.
    const Case cases[] = {
        {"empty list", {}, true},
        {"outer with hole", {outer, remixSquare(0.3, 0.3, 0.2)}, true},
        {"bow tie", {{square[0], square[2], square[1], square[3]}}, false},
        {"self-crossing with area",
         {{pt(0.1, 0.1), pt(0.9, 0.1), pt(0.9, 0.9), pt(0.5, 0.05), pt(0.1, 0.9)}},
         false},
        {"hole outside every outer contour",
         {remixReversed(remixSquare(0.1, 0.1, 0.2)), remixSquare(0.5, 0.5, 0.2)},
         false},
        {"hole alone", {remixSquare(0.5, 0.5, 0.2)}, false},
        {"area 1e-6", {{pt(0, 0), pt(0, 1e-6), pt(1, 1e-6), pt(1, 0)}}, false},
        {"area above 1e-6", {{pt(0, 0), pt(0, 1.0001e-6), pt(1, 1.0001e-6), pt(1, 0)}}, true},
        {"empty polygon", {{}}, false},
        {"outer contours crossing", {outer, remixReversed(remixSquare(0.5, 0.5, 0.45))}, false},
        {"outer contours apart",
         {remixReversed(remixSquare(0.1, 0.1, 0.2)), remixReversed(remixSquare(0.5, 0.5, 0.2))},
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(Remix::validTopology(c.polygons), c.valid) << c.name;
}

}  // namespace VuveZirRemixGeometryTests
