/*
 * Checks the commands that change how contours are built: converting segments, joining, splitting,
 * inserting nodes, opening and reversing, deleting, duplicating and adding extrema. Each test
 * loads contours into the fixture, selects nodes by contour and node index, runs the command and
 * inspects the resulting node order, handles, ids and selection. Where a command must not alter
 * the shape, the helpers compare the old and new outlines by fill probes or by points along the
 * curve. Refused commands must leave the commit count or selection alone, or explain themselves in
 * the message.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace VuveZirVectorEditorStructureTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Whether two contour lists fill the same points of a probe grid (path space).
void expectSameFill(const std::vector<VuveZirVectorPath>& a, const std::vector<VuveZirVectorPath>& b) {
    // All the contours of a list go into one path, so a counter is judged together with its
    // outline. The grid has 35 by 35 probes, from 100 in steps of 23.
    GraphicsPath pa, pb;
    for (const auto& c : a) pa.addPath(c.cgPath());
    for (const auto& c : b) pb.addPath(c.cgPath());
    for (double x = 100; x <= 900; x += 23)
        for (double y = 100; y <= 900; y += 23)
            ASSERT_EQ(pa.contains({x, y}), pb.contains({x, y})) << x << "," << y;
}

// The cubic traced by segment `segment` at t within 1e-10 of the other contour's segments.
void expectSameCurve(const std::array<VuveZirPoint, 4>& original, const VuveZirVectorPath& split, int first,
                     double at) {
    for (int i = 0; i <= 100; ++i) {
        // The parameter is rescaled for each half. With a split at 0.5, t = 0.25 is read at 0.5 on
        // the first new segment and t = 0.75 at 0.5 on the second. The split must be above 0,
        // because t is divided by it.
        const double t = i / 100.0;
        const VuveZirPoint expected = VuveZirVectorMath::evaluate(original, t);
        const VuveZirPoint actual =
            t <= at ? VuveZirVectorMath::evaluate(split.controls(first), t / at)
                    : VuveZirVectorMath::evaluate(split.controls(first + 1), (t - at) / (1 - at));
        EXPECT_NEAR(actual.x, expected.x, 1e-10);
        EXPECT_NEAR(actual.y, expected.y, 1e-10);
    }
}

// An open contour of two curved segments. The end nodes have a handle on their inner side alone,
// and the middle node's handles lie level with it, at y 0.6.
VuveZirVectorPath openThree() {
    VuveZirVectorPath path = cornerPath({pt(0.2, 0.2), pt(0.5, 0.6), pt(0.8, 0.2)}, false);
    path.nodes[0].outgoing = pt(0.25, 0.4);
    path.nodes[1].incoming = pt(0.4, 0.6);
    path.nodes[1].outgoing = pt(0.6, 0.6);
    path.nodes[2].incoming = pt(0.75, 0.4);
    return path;
}

}  // namespace

TEST(VuveZirVectorEditorStructure, LinesThenCurvesKeepTheOutline) {
    EditorFixture f(ringGlyph());
    f.selectContour(0);
    f.editor.lines();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.contour(0).isCurve(i));
    const auto straight = f.editor.paths();
    f.editor.curves();
    for (int i = 0; i < 4; ++i) {
        const auto c = f.contour(0).controls(i);
        // New handles sit at one and two thirds of the straight segment, which keeps its shape:
        // from x 0.2 to 0.8 they would be at 0.4 and 0.6.
        EXPECT_NEAR(c[1].x, c[0].x + (c[3].x - c[0].x) / 3, 1e-12);
        EXPECT_NEAR(c[2].y, c[0].y + 2 * (c[3].y - c[0].y) / 3, 1e-12);
    }
    EXPECT_EQ(f.commits, 2);
    expectSameFill(straight, f.editor.paths());
    // Already curved segments keep their handles.
    EditorFixture curved(ringGlyph());
    curved.selectContour(1);
    curved.editor.curves();
    // The inner ring is already made of curves, so there is nothing to convert and nothing to
    // commit.
    EXPECT_EQ(curved.commits, 0);
}

TEST(VuveZirVectorEditorStructure, CanJoinEndpoints) {
    const std::vector<VuveZirVectorPath> contours = {
        openThree(), cornerPath({pt(0.1, 0.9), pt(0.3, 0.9)}, false),
        VuveZirVectorMath::rectangle({0.4, 0.7, 0.1, 0.1}, false)};
    // Exactly two end nodes qualify, whether they belong to one open contour or to two. The other
    // cases fail on the count, on node 1 being interior to contour 0, or on contour 2 being
    // closed.
    struct Case {
        std::initializer_list<std::pair<int, int>> nodes;
        bool can;
    } cases[] = {
        {{{0, 0}, {0, 2}}, true},          {{{0, 2}, {1, 0}}, true},  {{{0, 0}}, false},
        {{{0, 0}, {0, 2}, {1, 1}}, false}, {{{0, 1}, {1, 0}}, false}, {{{0, 0}, {2, 0}}, false},
    };
    for (const Case& c : cases) {
        EditorFixture f(contourGlyph(contours));
        f.select(c.nodes);
        EXPECT_EQ(f.editor.canJoinEndpoints(), c.can);
    }
    EditorFixture f(contourGlyph(contours));
    f.select({{0, 0}});
    f.editor.joinEndpoints();
    EXPECT_EQ(f.editor.message(), "Select exactly two endpoints of open contours.");
}

TEST(VuveZirVectorEditorStructure, JoiningTheEndsOfOneContour) {
    // Ends at the same position merge into one node if at least three remain: the five-node square
    // closes with four. Three nodes would drop to two, so there both coincident ends stay. Two
    // nodes can't close at all.
    struct Case {
        std::vector<VuveZirPoint> points;
        std::size_t nodesAfter;  // 0: refused
    } cases[] = {
        {{pt(0.1, 0.1), pt(0.5, 0.5)}, 0},
        {{pt(0.1, 0.1), pt(0.5, 0.5), pt(0.1, 0.1)}, 3},
        {{pt(0.1, 0.1), pt(0.5, 0.1), pt(0.5, 0.5), pt(0.1, 0.5), pt(0.1, 0.1)}, 4},
    };
    for (const Case& c : cases) {
        VuveZirVectorPath path = cornerPath(c.points, false);
        path.nodes.back().incoming = pt(0.05, 0.3);
        EditorFixture f(contourGlyph({path}));
        f.editor.activePath = path.id;
        f.select({{0, 0}, {0, static_cast<int>(c.points.size()) - 1}});
        f.editor.joinEndpoints();
        if (c.nodesAfter == 0) {
            EXPECT_EQ(f.editor.message(), "A closed contour needs at least three nodes.");
            EXPECT_EQ(f.commits, 0);
            continue;
        }
        EXPECT_TRUE(f.contour(0).closed);
        EXPECT_EQ(f.contour(0).nodes.size(), c.nodesAfter);
        if (c.nodesAfter == 4) {
            // The last node is gone, but its incoming handle has passed to the first node, so the
            // closing segment still bends.
            EXPECT_EQ(f.contour(0).nodes[0].incoming, pt(0.05, 0.3));
        }
        // A contour that has been closed no longer stays the active path.
        EXPECT_FALSE(f.editor.activePath);
        EXPECT_EQ(f.editor.message(),
                  "Endpoints joined. Existing curves are preserved; Undo restores the separate contours.");
    }
}

TEST(VuveZirVectorEditorStructure, JoiningTwoContours) {
    VuveZirVectorPath a = cornerPath({pt(0.1, 0.1), pt(0.4, 0.4)}, false);
    a.nodes[1].incoming = pt(0.3, 0.45);
    VuveZirVectorPath coincident = cornerPath({pt(0.4, 0.4), pt(0.7, 0.1)}, false);
    coincident.nodes[0].outgoing = pt(0.5, 0.45);
    {
        EditorFixture f(contourGlyph({a, coincident}));
        f.select({{0, 1}, {1, 0}});
        const std::string jointId = a.nodes[1].id;
        f.editor.joinEndpoints();
        ASSERT_EQ(f.editor.paths().size(), 1u);
        const auto& joined = f.contour(0);
        EXPECT_EQ(joined.id, a.id);
        EXPECT_FALSE(joined.closed);
        // Both contours meet at (0.4, 0.4), so 2 + 2 nodes become 3. The joint keeps the first
        // contour's id and incoming handle and takes its outgoing handle from the second.
        ASSERT_EQ(joined.nodes.size(), 3u);
        EXPECT_EQ(joined.nodes[1].id, jointId);
        EXPECT_EQ(joined.nodes[1].incoming, pt(0.3, 0.45));
        EXPECT_EQ(joined.nodes[1].outgoing, pt(0.5, 0.45));
        EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{jointId});
    }
    VuveZirVectorPath apart = cornerPath({pt(0.8, 0.1), pt(0.5, 0.5)}, false);
    // Once the contour is reversed, this handle leads away from the joint, so the connecting
    // segment gets no handle from it and stays straight.
    apart.nodes[1].incoming = pt(0.6, 0.5);
    {
        // B's last node is selected, so B is reversed; the joint is straight between corners.
        EditorFixture f(contourGlyph({a, apart}));
        f.select({{0, 1}, {1, 1}});
        f.editor.joinEndpoints();
        const auto& joined = f.contour(0);
        ASSERT_EQ(joined.nodes.size(), 4u);
        EXPECT_EQ(joined.nodes[2].point, pt(0.5, 0.5));
        EXPECT_FALSE(joined.nodes[1].outgoing);
        EXPECT_FALSE(joined.nodes[2].incoming);
        EXPECT_FALSE(joined.isCurve(1));
        EXPECT_EQ(joined.nodes[3].point, pt(0.8, 0.1));
    }
}

TEST(VuveZirVectorEditorStructure, SplittingAndJoiningAgain) {
    EditorFixture f(ringGlyph());
    const VuveZirVectorPath original = f.contour(0);
    f.select({{0, 1}});
    EXPECT_TRUE(f.editor.canSplitNode());
    f.editor.splitAtNode();
    const auto& open = f.contour(0);
    EXPECT_FALSE(open.closed);
    // The cut node appears twice, first and last, which makes five nodes out of four.
    ASSERT_EQ(open.nodes.size(), 5u);
    EXPECT_EQ(open.nodes[0].point, original.nodes[1].point);
    for (int i = 0; i < 4; ++i) {
        // The open contour starts at old node 1, so its segment i is the old segment (i + 1) % 4,
        // and the last one wraps round to segment 0. The controls must match exactly, not just
        // closely.
        const auto expected = original.controls((i + 1) % 4);
        const auto actual = open.controls(i);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(actual[k], expected[k]) << i;
    }
    EXPECT_EQ(f.editor.selection().size(), 2u);
    EXPECT_EQ(f.editor.message(),
              "Split at the selected node without changing the curves. Move an endpoint to open the cut.");
    // The split leaves both copies of the node selected, so they can be joined at once and merge
    // back into one.
    f.editor.joinEndpoints();
    EXPECT_TRUE(f.contour(0).closed);
    EXPECT_EQ(f.contour(0).nodes.size(), 4u);
    EXPECT_EQ(f.commits, 2);

    EditorFixture three(contourGlyph({openThree()}));
    three.select({{0, 1}});
    three.editor.splitAtNode();
    // Cutting an open contour at an interior node gives two contours, each with its own copy of
    // that node.
    ASSERT_EQ(three.editor.paths().size(), 2u);
    EXPECT_EQ(three.contour(0).nodes.size(), 2u);
    EXPECT_EQ(three.contour(1).nodes.size(), 2u);
    EXPECT_EQ(three.contour(0).nodes[1].point, three.contour(1).nodes[0].point);
    three.editor.joinEndpoints();
    ASSERT_EQ(three.editor.paths().size(), 1u);
    EXPECT_EQ(three.contour(0).segmentCount(), 2);

    EditorFixture end(contourGlyph({openThree()}));
    end.select({{0, 0}});
    // An end node of an open contour has a segment on one side only, so there is nothing to cut.
    EXPECT_FALSE(end.editor.canSplitNode());
    end.editor.splitAtNode();
    EXPECT_EQ(end.editor.message(), "Select one closed-contour node or an interior node of an open contour.");
}

TEST(VuveZirVectorEditorStructure, Midpoints) {
    EditorFixture f(contourGlyph({openThree()}));
    const auto original = f.contour(0);
    f.editor.selectAll();
    f.editor.insertMidpoints();
    ASSERT_EQ(f.contour(0).nodes.size(), 5u);
    // The new nodes land at 1 and 3, between the old ones, and they alone are selected afterwards.
    EXPECT_EQ(f.editor.selection(),
              (VuveZirVectorEditor::NodeIds{f.contour(0).nodes[1].id, f.contour(0).nodes[3].id}));
    EXPECT_EQ(f.editor.message(), "Inserted 2 midpoint(s); the original curve shape is unchanged.");
    // Each old segment now covers two, so old segment 0 is compared with 0 and 1, and old segment
    // 1 with 2 and 3.
    expectSameCurve(original.controls(0), f.contour(0), 0, 0.5);
    expectSameCurve(original.controls(1), f.contour(0), 2, 0.5);

    EditorFixture one(contourGlyph({openThree()}));
    one.select({{0, 0}});
    one.editor.insertMidpoints();
    EXPECT_EQ(one.editor.message(), "Select both ends of a segment to insert a midpoint.");
    EXPECT_EQ(one.commits, 0);
}

TEST(VuveZirVectorEditorStructure, PathCommands) {
    // Outer ring (counter-clockwise), inner ring (clockwise), and a probe contour inside both.
    auto nested = [](bool probeClockwise) {
        VuveZirVectorPath outer = VuveZirVectorMath::rectangle({0.1, 0.1, 0.8, 0.8}, false);
        VuveZirVectorPath inner = VuveZirVectorMath::rectangle({0.2, 0.2, 0.6, 0.6}, false);
        inner.reverse();
        VuveZirVectorPath probe = VuveZirVectorMath::rectangle({0.4, 0.4, 0.1, 0.1}, false);
        if (probeClockwise) probe.reverse();
        return contourGlyph({outer, inner, probe});
    };
    {
        EditorFixture f(nested(true));  // same way as the inner ring: reversed
        f.selectContour(2);
        f.editor.pathCommand("counter");
        EXPECT_EQ(f.commits, 1);
        // Reversed a second time, the probe is back in the node order that rectangle gave it, from
        // (0.4, 0.4) to (0.5, 0.4).
        EXPECT_EQ(f.contour(2).nodes[0].point, pt(0.4, 0.4));
        EXPECT_EQ(f.contour(2).nodes[1].point, pt(0.5, 0.4));
    }
    {
        EditorFixture f(nested(false));  // opposite the inner ring already
        f.selectContour(2);
        f.editor.pathCommand("counter");
        EXPECT_EQ(f.commits, 0);
    }
    {
        // A lone contour has nothing around it to run against, so the command refuses with a
        // message.
        EditorFixture f(contourGlyph({VuveZirVectorMath::rectangle({0.4, 0.4, 0.1, 0.1}, false)}));
        f.editor.selectAll();
        f.editor.pathCommand("counter");
        EXPECT_EQ(f.editor.message(), "A counter needs a closed contour inside another contour.");
        EXPECT_EQ(f.commits, 0);
    }
    {
        // The ring glyph with its counter turned the same way; "counter" opens the hole again.
        VuveZirGlyph same = ringGlyph();
        (*same.strokes[0].vectorPaths)[1].reverse();
        EditorFixture f(same);
        EXPECT_TRUE(f.fills(500, 480));
        f.selectContour(1);
        f.editor.pathCommand("counter");
        EXPECT_FALSE(f.fills(500, 480));
    }
    EditorFixture two(contourGlyph({cornerPath({pt(0.1, 0.1), pt(0.2, 0.2)}, false)}));
    two.editor.selectAll();
    two.editor.pathCommand("close");
    // Two nodes are too few for a closed contour.
    EXPECT_EQ(two.commits, 0);
    EditorFixture ring(ringGlyph());
    ring.editor.activePath = ring.contour(0).id;
    ring.selectContour(0);
    ring.editor.pathCommand("open");
    EXPECT_FALSE(ring.contour(0).closed);
    // Opening drops the closing segment and adds no node, unlike splitting at a node, which would
    // leave five.
    EXPECT_EQ(ring.contour(0).nodes.size(), 4u);
    EXPECT_FALSE(ring.editor.activePath);
    ring.editor.pathCommand("reverse");
    // Reversing an open contour starts it at its old last node, the ring's lowest point.
    EXPECT_EQ(ring.contour(0).nodes[0].point, pt(0.5, 0.18));
    ring.editor.pathCommand("unknown");
    // Opening and reversing are the two commits; the unknown command adds none.
    EXPECT_EQ(ring.commits, 2);
}

TEST(VuveZirVectorEditorStructure, Deleting) {
    {
        EditorFixture f(contourGlyph({openThree()}));
        f.select({{0, 1}});
        f.editor.deleteSelection();
        const auto& left = f.contour(0);
        ASSERT_EQ(left.nodes.size(), 2u);
        // The neighbours keep the handles they had towards the deleted node: the joining
        // segment still bends.
        EXPECT_EQ(left.nodes[0].outgoing, pt(0.25, 0.4));
        EXPECT_EQ(left.nodes[1].incoming, pt(0.75, 0.4));
        EXPECT_TRUE(f.contour(0).isCurve(0));
        EXPECT_TRUE(f.editor.selection().empty());
    }
    {
        // A smooth node beside a deleted one stays smooth, with both its handles.
        VuveZirVectorPath path = openThree();
        path.nodes[0].incoming = pt(0.1, 0.3);
        path.nodes[0].smooth = true;
        EditorFixture f(contourGlyph({path}));
        f.editor.activePath = path.id;
        f.select({{0, 2}});
        f.editor.deleteSelection();
        EXPECT_EQ(f.contour(0).nodes[0].incoming, pt(0.1, 0.3));
        EXPECT_EQ(f.contour(0).nodes[0].outgoing, pt(0.25, 0.4));
        EXPECT_TRUE(f.contour(0).nodes[0].smooth);
        EXPECT_FALSE(f.editor.activePath);
    }
    {
        EditorFixture f(contourGlyph(
            {VuveZirVectorMath::rectangle({0.1, 0.1, 0.5, 0.5}, false), cornerPath(triangle())}));
        f.select({{0, 0}, {0, 1}});
        f.editor.deleteSelection();
        // Two of the rectangle's four nodes remain, too few to stay closed, so the contour becomes
        // open instead of disappearing.
        EXPECT_EQ(f.contour(0).nodes.size(), 2u);
        EXPECT_FALSE(f.contour(0).closed);
        f.selectContour(0);
        f.editor.deleteSelection();
        // Deleting its last two nodes removes the contour itself and leaves the triangle.
        EXPECT_EQ(f.editor.paths().size(), 1u);
        EXPECT_EQ(f.commits, 2);
    }
}

TEST(VuveZirVectorEditorStructure, Duplicating) {
    EditorFixture f(ringGlyph());
    // One selected node is enough to copy its whole contour. The copy goes to the end of the list,
    // and the outline around the counter isn't copied with it.
    f.select({{1, 0}});
    f.editor.duplicate();
    ASSERT_EQ(f.editor.paths().size(), 3u);
    const auto& copy = f.contour(2);
    EXPECT_NE(copy.id, f.contour(1).id);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(copy.nodes[i].id, f.contour(1).nodes[i].id);
        EXPECT_DOUBLE_EQ(copy.nodes[i].point.x, f.contour(1).nodes[i].point.x + 0.025);
        EXPECT_DOUBLE_EQ(copy.nodes[i].outgoing->x, f.contour(1).nodes[i].outgoing->x + 0.025);
        EXPECT_TRUE(f.editor.selection().contains(copy.nodes[i].id));
    }
    EXPECT_EQ(f.editor.selection().size(), 4u);

    // The selected node at 0.5 has room, but the whole contour is copied, and its node at 0.98
    // would land at 1.005. The copy is refused and the selection stays.
    EditorFixture edge(contourGlyph({cornerPath({pt(0.5, 0.2), pt(0.98, 0.2), pt(0.7, 0.6)})}));
    edge.select({{0, 0}});
    const auto selection = edge.editor.selection();
    edge.editor.duplicate();
    EXPECT_EQ(edge.editor.message(), VuveZirVectorEditor::gateLimitMessage);
    EXPECT_EQ(edge.editor.selection(), selection);
    EXPECT_EQ(edge.commits, 0);
}

TEST(VuveZirVectorEditorStructure, Extrema) {
    EditorFixture circle(ringGlyph());
    circle.editor.addExtrema();
    // The ring's nodes already sit at its extremes, so nothing is added.
    EXPECT_EQ(circle.commits, 0);

    VuveZirVectorPath arch = cornerPath({pt(0.2, 0.2), pt(0.8, 0.2)}, false);
    arch.nodes[0].outgoing = pt(0.2, 0.8);
    arch.nodes[1].incoming = pt(0.8, 0.8);
    EditorFixture f(contourGlyph({arch}));
    f.editor.addExtrema();
    ASSERT_EQ(f.contour(0).nodes.size(), 3u);
    EXPECT_TRUE(f.contour(0).nodes[1].smooth);
    // The curve peaks at t = 0.5, where y is (0.2 + 3 * 0.8 + 3 * 0.8 + 0.2) / 8 = 0.65 and x is
    // 0.5. In x the curve has its extremes at the end nodes, so one new node is enough.
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, 0.5, 1e-12);
    EXPECT_NEAR(f.contour(0).nodes[1].point.y, 0.65, 1e-12);
    expectSameCurve(arch.controls(0), f.contour(0), 0, 0.5);

    // A rotated ring gains nodes at its new extremes and keeps its filled area.
    EditorFixture rotated(ringGlyph());
    rotated.selectContour(0);
    rotated.editor.transform(1, 1, 0.3);
    const auto before = rotated.editor.paths();
    rotated.editor.addExtrema();
    EXPECT_GE(rotated.contour(0).nodes.size(), 5u);
    expectSameFill(before, rotated.editor.paths());
}

}  // namespace VuveZirVectorEditorStructureTests
