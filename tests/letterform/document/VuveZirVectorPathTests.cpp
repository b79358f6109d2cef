/*
 * Exercises cubic contours as they are validated, stored, edited and converted. A path is a list
 * of anchors with optional handles, and controls turns neighbouring nodes into the four points of
 * a segment, on which evaluation and splitting work. The editing tests change nodes in place and
 * treat an index out of range as no change. The conversion tests cover SVG text and GraphicsPath,
 * both of which use a 1000-unit square where the path uses 0 to 1. Exact comparison is used where
 * a value must be passed through and a tolerance where it is computed.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirVectorPathTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// The id and the smooth flag stay at the type's defaults. An absent handle means the segment meets
// the anchor directly.
VuveZirVectorNode nodeAt(VuveZirPoint point, std::optional<VuveZirPoint> in = {},
                         std::optional<VuveZirPoint> out = {}) {
    VuveZirVectorNode node;
    node.point = point;
    node.incoming = in;
    node.outgoing = out;
    return node;
}

// Compares position alone; pressure and tilt need an exact comparison.
void expectNear(const VuveZirPoint& a, const VuveZirPoint& b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

}  // namespace

TEST(VuveZirVectorPath, ValidityTable) {
    // An open path needs one node and a closed one three, and 30000 nodes is the upper limit.
    EXPECT_TRUE(cornerPath({pt(0.5, 0.5)}, false).isValid());
    EXPECT_FALSE(cornerPath({}, false).isValid());
    EXPECT_FALSE(cornerPath({pt(0.1, 0.1), pt(0.2, 0.2)}, true).isValid());
    EXPECT_TRUE(cornerPath(triangle(), true).isValid());
    EXPECT_TRUE(cornerPath(std::vector<VuveZirPoint>(30000, pt(0.5, 0.5)), true).isValid());
    EXPECT_FALSE(cornerPath(std::vector<VuveZirPoint>(30001, pt(0.5, 0.5)), true).isValid());

    // Handles may lie well outside the unit square, with -2 and 3 still accepted, because a curve
    // inside the square can need handles beyond it. Anchors stay within 0 to 1, as the 1.0001 case
    // below shows.
    auto withHandle = [](VuveZirPoint handle) {
        VuveZirVectorPath path = cornerPath(triangle());
        path.nodes[1].incoming = handle;
        return path.isValid();
    };
    EXPECT_TRUE(withHandle(pt(-2, 3)));
    EXPECT_FALSE(withHandle(pt(-2.0001, 0)));
    EXPECT_FALSE(withHandle(pt(std::numeric_limits<double>::infinity(), 0)));
    EXPECT_FALSE(withHandle(pt(std::nan(""), 0)));
    EXPECT_FALSE(cornerPath({pt(1.0001, 0.5)}, false).isValid());

    // Node ids identify nodes within their path, so a repeated one makes the path invalid.
    VuveZirVectorPath duplicate = cornerPath(triangle());
    duplicate.nodes[2].id = duplicate.nodes[0].id;
    EXPECT_FALSE(duplicate.isValid());
}

TEST(VuveZirVectorPath, JsonKeysAndRequiredFields) {
    VuveZirVectorNode node = nodeAt(pt(0.1, 0.2));
    Json json = node;
    EXPECT_FALSE(json.contains("incoming"));
    EXPECT_FALSE(json.contains("outgoing"));
    // The round trip must restore the id as well, since equality covers the whole node.
    EXPECT_EQ(json.get<VuveZirVectorNode>(), node);
    // Unlike the handles, smooth is required: leaving it out is an error and not read as false.
    json.erase("smooth");
    EXPECT_THROW(json.get<VuveZirVectorNode>(), Error);
    // A null handle reads the same as a missing key.
    Json withNull = node;
    withNull["incoming"] = nullptr;
    EXPECT_FALSE(withNull.get<VuveZirVectorNode>().incoming);
    Json path = cornerPath(triangle());
    // Whether a path is closed is never assumed on reading.
    path.erase("closed");
    EXPECT_THROW(path.get<VuveZirVectorPath>(), Error);
}

TEST(VuveZirVectorPath, SegmentsAndControls) {
    // A closed path has as many segments as nodes, an open one has one fewer, and an empty path
    // has 0 instead of -1.
    EXPECT_EQ(cornerPath({}, false).segmentCount(), 0);
    EXPECT_EQ(cornerPath({pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1)}, true).segmentCount(), 4);
    EXPECT_EQ(cornerPath({pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1)}, false).segmentCount(), 3);
    // The one segment of a closed single node starts and ends at the same anchor.
    VuveZirVectorPath single = cornerPath({pt(0.5, 0.5)}, true);
    EXPECT_EQ(single.segmentCount(), 1);
    auto c = single.controls(0);
    EXPECT_EQ(c[0], c[3]);

    VuveZirVectorPath curve;
    curve.nodes = {nodeAt(pt(0, 0), {}, pt(0.2, 0.5)), nodeAt(pt(1, 0))};
    // One handle is enough to make a segment a curve.
    EXPECT_TRUE(curve.isCurve(0));
    auto controls = curve.controls(0);
    EXPECT_EQ(controls[1], pt(0.2, 0.5));
    EXPECT_EQ(controls[2], pt(1, 0));  // missing incoming handle coincides with its anchor
}

TEST(VuveZirVectorMath, SplitAndEvaluate) {
    // The readings on the start point show which results are copied and which are computed.
    VuveZirPoint start{0, 0, 0.5, 0.1, 0.2};
    std::array<VuveZirPoint, 4> c{start, pt(0, 1), pt(1, 1), pt(1, 0)};
    // Repeated midpoints give the split: (0, 0.5), (0.5, 1) and (1, 0.5), then (0.25, 0.75) and
    // (0.75, 0.75), then (0.5, 0.75), where the halves meet.
    auto [left, right] = VuveZirVectorMath::split(c, 0.5);
    EXPECT_EQ(left[0], start);  // passed through with pressure and tilt
    expectNear(left[3], pt(0.5, 0.75));
    // The shared point is compared exactly, so no gap can open between the halves.
    EXPECT_EQ(left[3], right[0]);
    // Computed points carry no pressure, since the readings are not interpolated.
    EXPECT_FALSE(left[1].pressure);
    expectNear(VuveZirVectorMath::evaluate(c, 0.5), pt(0.5, 0.75));
    expectNear(VuveZirVectorMath::mix(pt(0, 0), pt(2, 4), 0.25), pt(0.5, 1));
}

TEST(VuveZirVectorPath, Flattening) {
    VuveZirVectorPath straight = cornerPath({pt(0, 0), pt(1, 0), pt(0.5, 1)}, true);
    auto points = straight.flattened();
    // The start is not repeated at the end of a closed path; the closing edge is implied.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], pt(0.5, 1));
    EXPECT_EQ(cornerPath({pt(0, 0), pt(1, 0)}, false).flattened().size(), 2u);
    EXPECT_TRUE(cornerPath({}, false).flattened().empty());

    // Handles on the chord: no subdivision, just the end anchor.
    VuveZirVectorPath collinear;
    collinear.nodes = {nodeAt(pt(0, 0), {}, pt(0.25, 0)), nodeAt(pt(1, 0), pt(0.75, 0))};
    EXPECT_EQ(collinear.flattened(), (std::vector<VuveZirPoint>{pt(0, 0), pt(1, 0)}));
    // The missing handle falls on the end anchor, so the control points still lie on the chord and
    // nothing is subdivided.
    VuveZirVectorPath oneHandle;
    oneHandle.nodes = {nodeAt(pt(0, 0), {}, pt(0.5, 0)), nodeAt(pt(1, 0))};
    EXPECT_EQ(oneHandle.flattened().size(), 2u);

    VuveZirVectorPath arc;
    VuveZirPoint end{1, 0, 0.9, std::nullopt, std::nullopt};
    arc.nodes = {nodeAt(pt(0, 0), {}, pt(0, 1)), nodeAt(end, pt(1, 1))};
    auto flat = arc.flattened();
    EXPECT_GT(flat.size(), 16u);
    // One curved segment yields its start point and at most 4096 further points, which bounds the
    // work for extreme handles.
    EXPECT_LE(flat.size(), 4097u);
    EXPECT_EQ(flat.back(), end);  // the stored anchor, pressure included
    // Points between the anchors are computed and therefore have no pressure.
    EXPECT_FALSE(flat[1].pressure);
}

TEST(VuveZirVectorPath, InsertNode) {
    VuveZirVectorPath straight = cornerPath({pt(0, 0), pt(1, 0)}, false);
    // A straight segment stays straight: the new node is a corner without handles.
    straight.insertNode(0, 0.5);
    ASSERT_EQ(straight.nodes.size(), 3u);
    EXPECT_EQ(straight.nodes[1].point, pt(0.5, 0));
    EXPECT_FALSE(straight.nodes[1].incoming || straight.nodes[1].outgoing || straight.nodes[1].smooth);
    // On a straight segment a parameter of 0 is taken as it is, so the new node lands on the start
    // anchor.
    straight.insertNode(0, 0);
    EXPECT_EQ(straight.nodes[1].point, pt(0, 0));
    VuveZirVectorPath unchanged = straight;
    // Valid segments run from 0 to segmentCount() - 1. There are four nodes and three segments
    // here, so -1 and 3 are ignored.
    straight.insertNode(-1, 0.5);
    straight.insertNode(straight.segmentCount(), 0.5);
    EXPECT_EQ(straight, unchanged);

    VuveZirVectorPath curve;
    curve.nodes = {nodeAt(pt(0, 0), {}, pt(0, 1)), nodeAt(pt(1, 0), pt(1, 1))};
    // Taken before the insertion, because afterwards controls(0) describes just the first part of
    // the curve.
    VuveZirPoint before = VuveZirVectorMath::evaluate(curve.controls(0), 0.3);
    // On a curve the parameter is clamped to at least 0.001, so 0 and 0.001 produce the same node
    // and neither part collapses to nothing.
    VuveZirVectorPath atZero = curve;
    atZero.insertNode(0, 0);
    VuveZirVectorPath atMin = curve;
    atMin.insertNode(0, 0.001);
    EXPECT_EQ(atZero.nodes[1].point, atMin.nodes[1].point);
    curve.insertNode(0, 0.3);
    ASSERT_EQ(curve.nodes.size(), 3u);
    // A node cut into a curve is smooth, because the split leaves both its handles on one tangent.
    EXPECT_TRUE(curve.nodes[1].smooth);
    expectNear(curve.nodes[1].point, before);
    // The halves reproduce the original curve.
    expectNear(VuveZirVectorMath::evaluate(curve.controls(0), 0.5),
               VuveZirVectorMath::evaluate({pt(0, 0), pt(0, 1), pt(1, 1), pt(1, 0)}, 0.15));

    VuveZirVectorPath closed = cornerPath({pt(0, 0), pt(1, 0), pt(1, 1)}, true);
    // Segment 2 is the closing one, from (1, 1) back to (0, 0), so its new node goes to the end of
    // the list.
    closed.insertNode(2, 0.5);
    ASSERT_EQ(closed.nodes.size(), 4u);
    expectNear(closed.nodes[3].point, pt(0.5, 0.5));
}

TEST(VuveZirVectorPath, ReverseAndSmooth) {
    VuveZirVectorPath path;
    path.closed = true;
    path.nodes = {nodeAt(pt(0, 0), pt(0.1, 0.1), pt(0.2, 0)), nodeAt(pt(1, 0)),
                  nodeAt(pt(0.5, 1), pt(0.6, 0.9))};
    VuveZirVectorPath reversed = path;
    // Reversing the order also swaps the two handles of a node: what led into (0.5, 1) now leads
    // out of it. Without the swap the curve would change shape.
    reversed.reverse();
    EXPECT_EQ(reversed.nodes[0].point, pt(0.5, 1));
    EXPECT_EQ(reversed.nodes[0].outgoing, pt(0.6, 0.9));
    reversed.reverse();
    EXPECT_EQ(reversed, path);

    VuveZirVectorPath open = cornerPath({pt(0, 0), pt(0.5, 0.5), pt(1, 0)}, false);
    VuveZirVectorPath first = open;
    // The end nodes of an open path get a handle just on the side that has a neighbour.
    first.setSmooth(0, true);
    EXPECT_FALSE(first.nodes[0].incoming);
    EXPECT_TRUE(first.nodes[0].outgoing);
    VuveZirVectorPath last = open;
    last.setSmooth(2, true);
    EXPECT_TRUE(last.nodes[2].incoming);
    EXPECT_FALSE(last.nodes[2].outgoing);
    VuveZirVectorPath middle = open;
    middle.setSmooth(1, true);
    EXPECT_TRUE(middle.nodes[1].smooth);
    // Direction (next − prev) is along +x; lengths are a third of the neighbour distances.
    expectNear(*middle.nodes[1].incoming, pt(0.5 - std::hypot(0.5, 0.5) / 3, 0.5));
    expectNear(*middle.nodes[1].outgoing, pt(0.5 + std::hypot(0.5, 0.5) / 3, 0.5));
    VuveZirVectorPath corner = middle;
    corner.setSmooth(1, false);
    EXPECT_EQ(corner.nodes[1].incoming, middle.nodes[1].incoming);  // a corner keeps its handles

    // Both neighbours lie at (0.2, 0.2), so there is no direction to follow. The handles collapse
    // onto the anchor, replacing the old ones, and no division by a zero length reaches the
    // coordinates.
    VuveZirVectorPath coincident = cornerPath({pt(0.2, 0.2), pt(0.5, 0.5), pt(0.2, 0.2)}, false);
    coincident.nodes[1].incoming = pt(0.4, 0.4);
    coincident.nodes[1].outgoing = pt(0.6, 0.6);
    coincident.setSmooth(1, true);
    EXPECT_EQ(*coincident.nodes[1].incoming, pt(0.5, 0.5));
    EXPECT_EQ(*coincident.nodes[1].outgoing, pt(0.5, 0.5));
    VuveZirVectorPath same = open;
    // Index 3 is one past the last node and is ignored.
    same.setSmooth(3, true);
    EXPECT_EQ(same, open);
}

TEST(VuveZirVectorPath, SvgPathData) {
    VuveZirVectorPath triangle = cornerPath({pt(0, 0), pt(1, 0), pt(0.5, 1)}, true);
    // SVG has y pointing down, so y becomes (1 - y) × 1000: the point (0, 0) is written at 1000. A
    // closed path spells out its last edge before the Z.
    EXPECT_EQ(triangle.svg(1), "M0.0000,1000.0000 L1000.0000,1000.0000 L500.0000,0.0000 L0.0000,1000.0000 Z");
    VuveZirVectorPath open = cornerPath({pt(0.2, 0.5), pt(0.8, 0.5)}, false);
    // The argument scales x alone: 0.2 × 1000 × 0.5 = 100, while y stays at 500.
    EXPECT_EQ(open.svg(0.5), "M100.0000,500.0000 L400.0000,500.0000");
    VuveZirVectorPath curve;
    curve.nodes = {nodeAt(pt(0, 0), {}, pt(0, 1)), nodeAt(pt(1, 0))};
    // The second control point equals the end anchor, because that node has no incoming handle.
    EXPECT_EQ(curve.svg(1), "M0.0000,1000.0000 C0.0000,0.0000 1000.0000,1000.0000 1000.0000,1000.0000");
    EXPECT_EQ(cornerPath({}, false).svg(1), "");
}

TEST(VuveZirVectorPath, GraphicsPathRoundTrip) {
    VuveZirVectorPath path;
    path.closed = true;
    path.nodes = {nodeAt(pt(0.25, 0.5), {}, pt(0.3, 0.9)), nodeAt(pt(0.75, 0.5), pt(0.7, 0.9)),
                  nodeAt(pt(0.5, 0.1))};
    GraphicsPath cg = path.cgPath();
    using Kind = GraphicsPath::ElementKind;
    ASSERT_EQ(cg.elements().size(), 5u);  // move, three segments, close
    EXPECT_EQ(cg.elements()[0].kind, Kind::moveTo);
    // Unlike the SVG text, this conversion scales by 1000 without flipping y.
    EXPECT_EQ(cg.elements()[0].points[0], (GraphicsPath::Point{250, 500}));
    EXPECT_EQ(cg.elements()[1].kind, Kind::curveTo);
    // The closing edge is a line of its own ahead of closeSubpath, since neither of its ends has a
    // handle.
    EXPECT_EQ(cg.elements()[3].kind, Kind::lineTo);
    EXPECT_EQ(cg.elements()[4].kind, Kind::closeSubpath);

    auto back = VuveZirVectorPath::from(cg);
    ASSERT_EQ(back.size(), 1u);
    // The closing edge ends on the start point, and that duplicate is folded back into the first
    // node; otherwise there would be four nodes.
    ASSERT_EQ(back[0].nodes.size(), 3u);
    EXPECT_TRUE(back[0].closed);
    EXPECT_NE(back[0].id, path.id);
    for (std::size_t i = 0; i < 3; ++i) {
        expectNear(back[0].nodes[i].point, path.nodes[i].point);
        EXPECT_EQ(back[0].nodes[i].incoming.has_value(), path.nodes[i].incoming.has_value());
        // Smoothness has no counterpart in a GraphicsPath, so imported nodes are corners. They
        // also receive new ids.
        EXPECT_FALSE(back[0].nodes[i].smooth);
        EXPECT_NE(back[0].nodes[i].id, path.nodes[i].id);
    }
    expectNear(*back[0].nodes[0].outgoing, pt(0.3, 0.9));
}

TEST(VuveZirVectorPath, FromGraphicsPathEdgeCases) {
    GraphicsPath twoCurves;
    twoCurves.moveTo({0, 0});
    twoCurves.curveTo({0, 500}, {500, 500}, {500, 0});
    twoCurves.curveTo({500, -500}, {0, -500}, {0, 0});
    twoCurves.closeSubpath();
    // The two curves share both ends and would make a closed path of two nodes, which is invalid.
    // The import yields at least three so that the shape survives.
    auto contours = VuveZirVectorPath::from(twoCurves);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_GE(contours[0].nodes.size(), 3u);
    EXPECT_TRUE(contours[0].closed);

    GraphicsPath twoLines;
    twoLines.moveTo({0, 0});
    twoLines.lineTo({500, 0});
    twoLines.closeSubpath();
    // Two straight edges enclose no area, so this contour is dropped instead of being given an
    // extra node.
    EXPECT_TRUE(VuveZirVectorPath::from(twoLines).empty());

    GraphicsPath quad;
    quad.moveTo({0, 0});
    quad.quadCurveTo({300, 600}, {600, 0});
    quad.lineTo({999.99999999, 1000});
    auto open = VuveZirVectorPath::from(quad);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_FALSE(open[0].closed);
    // A quadratic becomes a cubic by going two thirds of the way from each end to its control
    // point: (200, 400) from the start and (400, 400) from the end, then divided by 1000.
    expectNear(*open[0].nodes[0].outgoing, pt(0.2, 0.4));
    expectNear(*open[0].nodes[1].incoming, pt(0.4, 0.4));
    // Rounding noise next to a whole value is snapped away, so the comparison can be exact.
    EXPECT_EQ(open[0].nodes[2].point.x, 1.0);

    GraphicsPath curveFirst;
    // This curve has no starting point and contributes nothing; the line after it then begins the
    // contour with a single node.
    curveFirst.curveTo({1, 1}, {2, 2}, {3, 3});
    curveFirst.lineTo({100, 100});
    auto lineOnly = VuveZirVectorPath::from(curveFirst);
    ASSERT_EQ(lineOnly.size(), 1u);
    EXPECT_EQ(lineOnly[0].nodes.size(), 1u);
}

TEST(GraphicsPath, NonzeroContainment) {
    VuveZirVectorPath square = VuveZirVectorMath::rectangle({0.1, 0.1, 0.8, 0.8}, false);
    VuveZirVectorPath hole = VuveZirVectorMath::rectangle({0.3, 0.3, 0.4, 0.4}, false);
    GraphicsPath path = square.cgPath();
    EXPECT_TRUE(path.contains({500, 500}));
    EXPECT_FALSE(path.contains({50, 500}));
    // Both rectangles are built in the same direction, so without the reversal the winding number
    // in the middle would be 2 and the hole would fill. Reversed, it is 1 - 1 = 0.
    hole.reverse();
    path.addPath(hole.cgPath());
    EXPECT_FALSE(path.contains({500, 500}));  // a counter running the other way
    EXPECT_TRUE(path.contains({200, 200}));
    VuveZirVectorPath circle = VuveZirVectorMath::rectangle({0, 0, 1, 1}, true);
    EXPECT_TRUE(circle.cgPath().contains({500, 500}));
    // The point is about 650 units from the centre, outside the radius of 500 though inside the
    // bounding square.
    EXPECT_FALSE(circle.cgPath().contains({40, 40}));
}

}  // namespace VuveZirVectorPathTests
