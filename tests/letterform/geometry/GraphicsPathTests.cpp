/*
 * Checks GraphicsPath and GraphicsRect against geometry that can be worked out by hand: bounds,
 * containment, path joining, boolean operations and the coordinates these accept. Paths come from
 * the small builders lens and rect or from the library's own shapes, and results are mostly judged
 * by probing single points. GraphicsPathContainment is held to the answers of
 * GraphicsPath::contains, so the two must change together. The winding direction of a contour
 * matters in several tests, because the nonzero rule decides what is filled.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "letterform/geometry/GraphicsPath.hpp"
#include "platform/Error.hpp"

namespace GraphicsPathTests {

using namespace glyphmere;
using Point = GraphicsPath::Point;

namespace {

// The lens of two cubics from (200, 500) to (800, 500): its controls reach y 100 and 900,
// its curves only 200 and 800.
GraphicsPath lens() {
    GraphicsPath path;
    path.moveTo({200, 500});
    // At its midpoint the curve reaches y (500 + 3 * 900 + 3 * 900 + 500) / 8 = 800; the second
    // curve mirrors this down to 200.
    path.curveTo({300, 900}, {700, 900}, {800, 500});
    path.curveTo({700, 100}, {300, 100}, {200, 500});
    path.closeSubpath();
    return path;
}

void expectRect(const GraphicsRect& actual, const GraphicsRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

GraphicsPath rect(double x, double y, double w, double h) {
    return GraphicsPath::rectangle({x, y, w, h});
}

}  // namespace

TEST(GraphicsPath, BoundingBoxFollowsTheCurvesNotTheirControls) {
    EXPECT_TRUE(GraphicsPath().boundingBox().isNull());
    expectRect(lens().boundingBox(), {200, 200, 600, 600});
    GraphicsPath quad;
    quad.moveTo({0, 0});
    // The peak is at the middle of the curve: (0 + 2 * 100 + 0) / 4 = 50, half the height of the
    // control point.
    quad.quadCurveTo({50, 100}, {100, 0});
    expectRect(quad.boundingBox(), {0, 0, 100, 50});
    expectRect(rect(10, 20, 30, 40).boundingBox(), {10, 20, 30, 40});
    expectRect(GraphicsPath::ellipse({100, 200, 600, 400}).boundingBox(), {100, 200, 600, 400});
}

TEST(GraphicsPath, RectangleContainmentAndUnion) {
    const GraphicsRect outer{0, 0, 10, 10};
    // Shared edges count as contained: 2 + 8 ends exactly at 10 and passes, 2 + 8.001 does not. A
    // null rectangle is neither contained nor a container.
    struct Case {
        GraphicsRect inner;
        bool contained;
    } cases[] = {
        {{0, 0, 10, 10}, true},     {{2, 2, 8, 8}, true},          {{2, 2, 8.001, 8}, false},
        {{-0.001, 0, 1, 1}, false}, {GraphicsRect::null(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outer.contains(c.inner), c.contained) << c.inner.x << " " << c.inner.width;
    EXPECT_FALSE(GraphicsRect::null().contains(outer));

    // Null is the neutral element of a union, so bounds can be accumulated starting from it.
    EXPECT_EQ(GraphicsRect::null().united(outer), outer);
    EXPECT_EQ(outer.united(GraphicsRect::null()), outer);
    // The union spans x 0 to 21 and y -5 to 10, hence a height of 15.
    expectRect(outer.united({20, -5, 1, 1}), {0, -5, 21, 15});
    EXPECT_FALSE(GraphicsRect::null().isInfinite());
    EXPECT_TRUE((GraphicsRect{0, 0, std::numeric_limits<double>::infinity(), 1}).isInfinite());
}

TEST(GraphicsPath, AddPathAndShapes) {
    GraphicsPath both = rect(0, 0, 100, 100);
    both.addPath(GraphicsPath::ellipse({200, 0, 100, 100}));
    // The rectangle brings 5 elements and the ellipse 6; the sum shows that addPath neither drops
    // nor inserts one at the seam.
    EXPECT_EQ(both.elements().size(), 5u + 6u);
    EXPECT_TRUE(both.contains({50, 50}));
    EXPECT_TRUE(both.contains({250, 50}));
    EXPECT_FALSE(both.contains({205, 5}));  // outside the ellipse, inside its box
    EXPECT_FALSE(both.contains({150, 50}));
}

TEST(GraphicsPath, PreparedContainmentAgreesWithThePath) {
    GraphicsPath ring;
    // Many short edges exercise the prepared lookup far more than a simple shape would.
    const int count = 2000;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        const Point p{500 + 400 * std::cos(angle), 500 + 400 * std::sin(angle)};
        if (i == 0)
            ring.moveTo(p);
        else
            ring.lineTo(p);
    }
    ring.closeSubpath();
    // The lens lies within the ring and turns the other way, so their windings cancel there and
    // the grid also crosses an inner hole.
    ring.addPath(lens());
    for (const GraphicsPath& path : {ring, lens(), rect(100, 100, 300, 300), GraphicsPath()}) {
        const GraphicsPathContainment prepared(path);
        int inside = 0;
        for (double x = 50; x <= 950; x += 23) {
            for (double y = 50; y <= 950; y += 19) {
                ASSERT_EQ(prepared.contains({x, y}), path.contains({x, y})) << x << "," << y;
                inside += path.contains({x, y}) ? 1 : 0;
            }
        }
        // Two tests that both answered false everywhere would agree as well, so a non-empty path
        // must have at least one hit.
        if (!path.isEmpty()) {
            EXPECT_GT(inside, 0);
        }
    }
}

TEST(GraphicsPath, BooleansUnderTheNonzeroRule) {
    const GraphicsPath a = rect(100, 200, 500, 500), b = rect(400, 300, 400, 500);
    GraphicsPath both = a;
    both.addPath(b);
    struct Case {
        const char* name;
        GraphicsPath result;
        Point probe;
        bool inside;
    } cases[] = {
        {"union", both.normalized(), {500, 500}, true},
        {"union", both.normalized(), {200, 400}, true},
        {"union", both.normalized(), {700, 750}, true},
        {"union", both.normalized(), {200, 750}, false},
        {"difference", a.subtracting(b), {200, 400}, true},
        {"difference", a.subtracting(b), {500, 500}, false},
        {"difference", a.subtracting(b), {700, 750}, false},
        {"intersection", a.intersection(b), {500, 500}, true},
        {"intersection", a.intersection(b), {200, 400}, false},
        {"intersection", a.intersection(b), {700, 750}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.contains(c.probe), c.inside) << c.name << " at " << c.probe.x << "," << c.probe.y;
    }
    // The two overlapping outlines must become a single one; point probes alone would not notice a
    // leftover inner edge.
    EXPECT_EQ(both.normalized().polygons(0.15).size(), 1u);
    EXPECT_TRUE(a.intersection(rect(700, 0, 50, 50)).isEmpty());
}

TEST(GraphicsPath, NormalizingKeepsAnOppositeCounterOpenAndFillsASameWayOne) {
    const GraphicsPath outer = GraphicsPath::ellipse({100, 180, 800, 600});
    GraphicsPath counter = GraphicsPath::ellipse({280, 300, 440, 360});
    GraphicsPath sameWay = outer;
    sameWay.addPath(counter);
    // The same ellipse, drawn clockwise.
    GraphicsPath reversed;
    // Taken by value, because the vector returned by polygons is gone after this statement.
    // Walking its points backwards below reverses the winding while keeping the shape.
    const auto polygon = counter.polygons(0.15).front();
    for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) {
        if (it == polygon.rbegin())
            reversed.moveTo(*it);
        else
            reversed.lineTo(*it);
    }
    reversed.closeSubpath();
    GraphicsPath ring = outer;
    ring.addPath(reversed);
    // Both ellipses are centred on (500, 480). There the opposite windings add up to 0 and leave a
    // hole, while two equal ones add up to 2 and stay filled. The probe at x 120 lies between the
    // outer edge at 100 and the counter's edge at 280.
    EXPECT_FALSE(ring.normalized().contains({500, 480}));
    EXPECT_TRUE(ring.normalized().contains({120, 480}));
    EXPECT_TRUE(sameWay.normalized().contains({500, 480}));
}

TEST(GraphicsPath, BooleansRefuseCoordinatesOutsideTheirRange) {
    for (double far : {1e9, std::numeric_limits<double>::infinity(), std::nan("")}) {
        GraphicsPath path = rect(0, 0, 10, 10);
        // The bad point goes into a second subpath after a valid rectangle, so a single coordinate
        // out of range must be enough to refuse the whole path. NaN needs its own case because
        // ordinary comparisons with it are false.
        path.moveTo({0, 0});
        path.lineTo({far, 0});
        path.lineTo({0, 5});
        path.closeSubpath();
        EXPECT_THROW(path.normalized(), Error) << far;
    }
    // Coordinates from -3000 to 4000 must still be accepted, so the limit may not be tightened
    // below that.
    EXPECT_NO_THROW(rect(-3000, -3000, 7000, 7000).normalized());
}

}  // namespace GraphicsPathTests
