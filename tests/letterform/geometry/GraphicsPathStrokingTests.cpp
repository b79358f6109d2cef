/*
 * Strokes small paths with strokedUnion and checks the filled outline that comes back by its
 * bounding box, point probes, subpath count and signed areas. The helpers feed those checks:
 * polyline builds the open input paths, while subpathCount and signedAreas read the element list
 * of the result. Expected numbers follow from half the stroke width, so a width of 100 puts an
 * edge 50 units from the drawn line. The last argument of strokedUnion takes solids, which are
 * merged into the result as filled shapes without being stroked.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/geometry/GraphicsPathStroking.hpp"

namespace GraphicsPathStrokingTests {

using namespace glyphmere;
using Point = GraphicsPath::Point;

namespace {

// The path is left open, so strokes of it get caps; a caller that needs a closed one calls
// closeSubpath itself. An empty list gives an empty path.
GraphicsPath polyline(std::initializer_list<Point> points) {
    GraphicsPath path;
    bool first = true;
    for (const Point& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    return path;
}

// Holes count too, as each boundary starts with its own moveTo: a ring gives 2, a solid cross 1.
int subpathCount(const GraphicsPath& path) {
    int count = 0;
    for (const auto& element : path.elements()) count += element.kind == GraphicsPath::ElementKind::moveTo;
    return count;
}

// Twice the signed area of each subpath (line segments only), in order.
std::vector<double> signedAreas(const GraphicsPath& path) {
    std::vector<double> areas;
    std::vector<Point> current;
    auto finish = [&] {
        if (current.size() < 3) return;
        double area = 0;
        // Shoelace sum, with the modulo closing the loop from the last point back to the first.
        // The square (0,0), (1,0), (1,1), (0,1) gives 2, and the same points in reverse order give
        // -2.
        for (std::size_t i = 0; i < current.size(); ++i) {
            const Point a = current[i], b = current[(i + 1) % current.size()];
            area += a.x * b.y - b.x * a.y;
        }
        areas.push_back(area);
        current.clear();
    };
    for (const auto& element : path.elements()) {
        // A moveTo ends the previous subpath, so its area has to be taken before the new start
        // point is stored below.
        if (element.kind == GraphicsPath::ElementKind::moveTo) finish();
        if (element.kind == GraphicsPath::ElementKind::moveTo ||
            element.kind == GraphicsPath::ElementKind::lineTo) {
            current.push_back(element.points[0]);
        }
    }
    // The last subpath has no moveTo after it to trigger its area.
    finish();
    return areas;
}

}  // namespace

TEST(GraphicsPathStroking, CapsEndOpenLinesAsAsked) {
    struct Case {
        GraphicsLineCap cap;
        double minX, maxX;
        bool cornerInside;  // (53, 453): beyond the end, inside a square cap's corner only
    };
    // The line runs from x 100 to 500 with a half width of 50. Butt caps stop at the ends, square
    // and round ones add 50 on both sides. The probe (53, 453) lies 47 units from the end along
    // each axis, about 66 in a straight line: within a square cap, outside a round one of radius
    // 50.
    const Case cases[] = {
        {GraphicsLineCap::butt, 100, 500, false},
        {GraphicsLineCap::square, 50, 550, true},
        {GraphicsLineCap::round, 50, 550, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cap));
        const GraphicsPath outline =
            strokedUnion(polyline({{100, 500}, {500, 500}}), {100, c.cap, GraphicsLineJoin::round, 4}, {});
        const GraphicsRect box = outline.boundingBox();
        EXPECT_NEAR(box.minX(), c.minX, 0.3);
        EXPECT_NEAR(box.maxX(), c.maxX, 0.3);
        EXPECT_NEAR(box.minY(), 450, 0.3);
        EXPECT_NEAR(box.maxY(), 550, 0.3);
        EXPECT_EQ(outline.contains({53, 453}), c.cornerInside);
        // Body and caps must fuse into one boundary; caps left as separate pieces would raise the
        // count.
        EXPECT_EQ(subpathCount(outline), 1);
    }
}

TEST(GraphicsPathStroking, JoinsMiterWithinTheLimitOrRound) {
    const GraphicsPath corner = polyline({{100, 100}, {100, 500}, {500, 500}});
    const GraphicsPath mitered =
        strokedUnion(corner, {100, GraphicsLineCap::butt, GraphicsLineJoin::miter, 4}, {});
    const GraphicsPath rounded =
        strokedUnion(corner, {100, GraphicsLineCap::butt, GraphicsLineJoin::round, 4}, {});
    // The outer corner of the miter is at (50, 550). The probe is 47 units from the bend on each
    // axis, about 66 away, so a round join of radius 50 misses it. A right angle needs a miter of
    // only about 1.41 half widths, well under the limit of 4.
    EXPECT_TRUE(mitered.contains({53, 547}));
    EXPECT_FALSE(rounded.contains({53, 547}));

    // A spike whose miter would reach 20 half widths is cut at 4.
    const GraphicsPath spike = polyline({{0, 0}, {1000, 50}, {0, 100}});
    const GraphicsPath cut =
        strokedUnion(spike, {100, GraphicsLineCap::butt, GraphicsLineJoin::miter, 4}, {});
    // A plain bevel would end near x 1002.5, so this probe shows that the join still extends past
    // the tip after the cut.
    EXPECT_TRUE(cut.contains({1040, 50}));
    EXPECT_FALSE(cut.contains({1300, 50}));
    EXPECT_LT(cut.boundingBox().maxX(), 1000 + 4 * 50 + 1);
}

TEST(GraphicsPathStroking, ClosedCurvesBecomeRingsWithOppositeHoles) {
    const GraphicsPath ellipse = GraphicsPath::ellipse({200, 200, 600, 600});
    const GraphicsPath ring =
        strokedUnion(ellipse, {100, GraphicsLineCap::square, GraphicsLineJoin::miter, 4}, {});
    // The centre line has radius 300 around (500, 500), so the ring spans radii 250 to 350. The
    // probes sit at distance 0, 300 and 360: in the hole, on the line and just outside. The square
    // cap must add nothing, because a closed curve has no ends.
    EXPECT_FALSE(ring.contains({500, 500}));
    EXPECT_TRUE(ring.contains({200, 500}));
    EXPECT_FALSE(ring.contains({140, 500}));
    const std::vector<double> areas = signedAreas(ring);
    // Must be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_GT(areas[0] * areas[1] * -1, 0) << "the hole turns against its outer boundary";
    // Relies on the outer boundary being listed before the hole.
    EXPECT_GT(std::abs(areas[0]), std::abs(areas[1]));
    const GraphicsRect box = ring.boundingBox();
    EXPECT_NEAR(box.minX(), 150, 0.5);
    EXPECT_NEAR(box.maxX(), 850, 0.5);
}

TEST(GraphicsPathStroking, OverlapsMergeAndSolidsJoinUnderNonzero) {
    GraphicsPath cross = polyline({{100, 500}, {900, 500}});
    cross.addPath(polyline({{500, 100}, {500, 900}}));
    const GraphicsStrokeStyle style{80, GraphicsLineCap::butt, GraphicsLineJoin::round, 4};
    EXPECT_EQ(subpathCount(strokedUnion(cross, style, {})), 1);

    // One dot apart from the cross, one overlapping it, both drawn in the same direction twice.
    GraphicsPath solids = GraphicsPath::ellipse({1000, 1000, 100, 100});
    // The far dot is added a second time, which gives it winding 2. The nonzero rule keeps it
    // filled, where an even-odd rule would empty it.
    solids.addPath(GraphicsPath::ellipse({1000, 1000, 100, 100}));
    solids.addPath(GraphicsPath::ellipse({450, 850, 100, 100}));
    const GraphicsPath merged = strokedUnion(cross, style, solids);
    // One subpath is the cross with the near dot merged in, the other is the far dot.
    EXPECT_EQ(subpathCount(merged), 2);
    EXPECT_TRUE(merged.contains({1050, 1050}));
    // The vertical arm ends at y 900, so only the near dot, centred on (500, 900) with radius 50,
    // covers this point.
    EXPECT_TRUE(merged.contains({530, 930}));
    EXPECT_FALSE(merged.contains({300, 300}));
}

TEST(GraphicsPathStroking, LonePointsAndEmptyPathsDrawNothing) {
    GraphicsPath lone;
    // A moveTo without a segment has no direction or length, and even round caps must not turn it
    // into a dot.
    lone.moveTo({10, 10});
    EXPECT_TRUE(strokedUnion(lone, {50, GraphicsLineCap::round, GraphicsLineJoin::round, 4}, {}).isEmpty());
    EXPECT_TRUE(strokedUnion({}, {50, GraphicsLineCap::round, GraphicsLineJoin::round, 4}, {}).isEmpty());
    // Passed as a solid, this closed path runs along one line and encloses no area, so nothing may
    // remain of it.
    GraphicsPath flat = polyline({{0, 0}, {100, 0}, {200, 0}});
    flat.closeSubpath();
    EXPECT_TRUE(strokedUnion({}, {50, GraphicsLineCap::round, GraphicsLineJoin::round, 4}, flat).isEmpty());
}

TEST(GraphicsPathStroking, FlattensCurvesCloseToTheirShape) {
    // A ring 1.5 units thick along a circle of radius 1,000 still covers the true circle.
    const GraphicsPath circle = GraphicsPath::ellipse({-1000, -1000, 2000, 2000});
    const GraphicsPathContainment ring(
        strokedUnion(circle, {1.5, GraphicsLineCap::butt, GraphicsLineJoin::round, 4}, {}));
    // Half-degree steps around the circle. The band reaches only 0.75 to each side, so flattening
    // that cut a corner by more than that would leave a true circle point uncovered.
    for (int i = 0; i < 720; ++i) {
        const double angle = i * M_PI / 360;
        ASSERT_TRUE(ring.contains({1000 * std::cos(angle), 1000 * std::sin(angle)})) << i;
    }
}

}  // namespace GraphicsPathStrokingTests
