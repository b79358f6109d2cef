/*
 * Runs the editor's align, distribute and boolean commands on small glyphs and checks the contours
 * they leave. A test builds a glyph from contours, selects nodes or whole objects through the
 * fixture, calls a command, then reads back the paths, the message and, in places, the commit
 * count. Contours use fractions such as 0.475, while bounding boxes and fill probes use path
 * space, where that position is 475. The curve test near the end measures in font units with its
 * own distance helpers.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace VuveZirVectorEditorArrangementTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Contours 0 and 1 are the ring's outline and counter, contour 2 a separate round dot. The
// alignment test addresses them by these indexes.
std::vector<VuveZirVectorPath> ringAndDot() {
    std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(ringGlyph());
    contours.push_back(VuveZirVectorMath::rectangle({0.01, 0.04, 0.05, 0.06}, true));
    return contours;
}

GraphicsRect boxOf(const VuveZirVectorPath& contour) {
    return contour.cgPath().boundingBox();
}

// Every point and handle of the contour moved by the same (dx, dy) from before.
void expectRigidMove(const VuveZirVectorPath& before, const VuveZirVectorPath& after, double dx, double dy) {
    // Needs at least as many nodes after as before, and both handles on each node, since they are
    // dereferenced directly. For the handles, x is compared on the outgoing one and y on the
    // incoming one.
    for (std::size_t i = 0; i < before.nodes.size(); ++i) {
        EXPECT_NEAR(after.nodes[i].point.x - before.nodes[i].point.x, dx, 1e-12);
        EXPECT_NEAR(after.nodes[i].point.y - before.nodes[i].point.y, dy, 1e-12);
        EXPECT_NEAR(after.nodes[i].outgoing->x - before.nodes[i].outgoing->x, dx, 1e-12);
        EXPECT_NEAR(after.nodes[i].incoming->y - before.nodes[i].incoming->y, dy, 1e-12);
    }
}

}  // namespace

// The ring has two contours but counts as a single object, so both commands refuse, each with its
// own message, and the glyph stays as it was.
TEST(VuveZirVectorEditorArrangement, AnObjectWithACounterIsOne) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    EXPECT_FALSE(f.editor.canAlign());
    EXPECT_FALSE(f.editor.canDistribute());
    const VuveZirGlyph before = f.editor.glyph();
    f.editor.align(true);
    EXPECT_EQ(f.editor.message(), "Select at least two objects. Counters move with their outer contour.");
    f.editor.distribute(false);
    EXPECT_EQ(f.editor.message(), "Select at least three objects. Counters move with their outer contour.");
    EXPECT_EQ(f.editor.glyph(), before);
    // The selection survives the switch to node mode, where its nodes count one by one and are
    // enough for both commands.
    f.editor.setObjectSelection(false);
    EXPECT_TRUE(f.editor.canAlign());
    EXPECT_TRUE(f.editor.canDistribute());
}

TEST(VuveZirVectorEditorArrangement, AligningObjectsMovesCountersWithTheirOutline) {
    for (bool horizontal : {true, false}) {
        EditorFixture f(contourGlyph(ringAndDot(), "O"));
        // One node of the counter and one of the dot are named, none of the outline, yet contour 0
        // has to move too.
        f.select({{1, 0}, {2, 0}});
        EXPECT_TRUE(f.editor.canAlign());
        const auto before = f.editor.paths();
        f.editor.align(horizontal);
        EXPECT_EQ(f.commits, 1) << horizontal;
        EXPECT_EQ(f.editor.message(), "Objects aligned; curves and counters preserved.");
        const GraphicsRect outer = boxOf(f.contour(0)), dot = boxOf(f.contour(2));
        // A true argument puts the objects in a row with a shared middle y; false puts them in a
        // column with a shared middle x.
        EXPECT_NEAR(horizontal ? outer.midY() : outer.midX(), horizontal ? dot.midY() : dot.midX(), 1e-6);
        const double dx = f.contour(0).nodes[0].point.x - before[0].nodes[0].point.x;
        const double dy = f.contour(0).nodes[0].point.y - before[0].nodes[0].point.y;
        // Without a real shift, the rigid-move checks below would pass even if nothing had moved.
        EXPECT_GT(std::fabs(dx) + std::fabs(dy), 1e-6);
        expectRigidMove(before[0], f.contour(0), dx, dy);
        expectRigidMove(before[1], f.contour(1), dx, dy);
    }
}

TEST(VuveZirVectorEditorArrangement, DistributingObjectsMovesOnlyTheMiddleOnes) {
    for (bool horizontal : {true, false}) {
        auto square = [&](double centre) {
            const double c = centre - 0.025;
            return VuveZirVectorMath::rectangle(
                horizontal ? GraphicsRect{c, 0.3, 0.05, 0.05} : GraphicsRect{0.3, c, 0.05, 0.05}, false);
        };
        // List order differs from order in space: contour 2, at 0.25, lies between the other two
        // and is the one to move.
        EditorFixture f(contourGlyph({square(0.1), square(0.85), square(0.25)}));
        f.editor.selectAll();
        const auto before = f.editor.paths();
        f.editor.distribute(horizontal);
        EXPECT_EQ(f.editor.message(), "Objects distributed; curves and counters preserved.");
        EXPECT_EQ(f.contour(0), before[0]);
        EXPECT_EQ(f.contour(1), before[1]);
        const GraphicsRect middle = boxOf(f.contour(2));
        // The target is halfway between the end centres, (100 + 850) / 2 = 475. Across the axis
        // the centre stays at 300 + 25 = 325.
        EXPECT_NEAR(horizontal ? middle.midX() : middle.midY(), 475, 1e-9);
        EXPECT_NEAR(horizontal ? middle.midY() : middle.midX(), 325, 1e-9);
    }
}

TEST(VuveZirVectorEditorArrangement, NodeModeAlignAndDistribute) {
    VuveZirVectorPath path = cornerPath({pt(0.1, 0.2), pt(0.4, 0.5), pt(0.8, 0.3)}, false);
    path.nodes[1].incoming = pt(0.35, 0.55);
    EditorFixture f(contourGlyph({path}));
    f.editor.setObjectSelection(false);
    f.editor.selectAll();
    f.editor.distribute(true);
    // The middle anchor goes to (0.1 + 0.8) / 2 = 0.45, and its handle follows by the same 0.05,
    // from 0.35 to 0.40.
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, 0.45, 1e-12);
    EXPECT_NEAR(f.contour(0).nodes[1].incoming->x, 0.40, 1e-12);
    EXPECT_EQ(f.contour(0).nodes[0], path.nodes[0]);
    f.editor.align(true);  // onto the middle y of the anchors' bounds, 0.35
    // The handle at y 0.55 doesn't count towards those bounds; with it the middle would be 0.375.
    for (const auto& node : f.contour(0).nodes) EXPECT_NEAR(node.point.y, 0.35, 1e-12);
    EXPECT_EQ(f.commits, 2);

    // Equal x: ordered by id text, so the node with the larger id takes the middle target.
    VuveZirVectorPath tie = cornerPath({pt(0.2, 0.2), pt(0.2, 0.6), pt(0.8, 0.2)}, false);
    // These ids run against the contour order, so breaking the tie by contour order would swap the
    // two results below.
    tie.nodes[0].id = "00000000-0000-4000-8000-00000000000B";
    tie.nodes[1].id = "00000000-0000-4000-8000-00000000000A";
    EditorFixture t(contourGlyph({tie}));
    t.editor.setObjectSelection(false);
    t.editor.selectAll();
    t.editor.distribute(true);
    EXPECT_NEAR(t.contour(0).nodes[0].point.x, 0.5, 1e-12);
    EXPECT_NEAR(t.contour(0).nodes[1].point.x, 0.2, 1e-12);

    EditorFixture two(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.4)}, false)}));
    two.editor.setObjectSelection(false);
    two.select({{0, 0}});
    two.editor.align(true);
    two.editor.selectAll();
    two.editor.distribute(true);
    EXPECT_EQ(two.commits, 0);
}

TEST(VuveZirVectorEditorArrangement, BooleansAgreeWithContainmentProbes) {
    // The first spans x 100 to 600 and y 200 to 700 in path space, the second x 400 to 800 and y
    // 300 to 800. So the probe (500, 500) lies in both, (200, 400) in the first alone, (700, 750)
    // in the second alone and (200, 750) in neither.
    const std::vector<VuveZirVectorPath> rectangles = {
        VuveZirVectorMath::rectangle({0.1, 0.2, 0.5, 0.5}, false),
        VuveZirVectorMath::rectangle({0.4, 0.3, 0.4, 0.5}, false)};
    struct Case {
        const char* operation;
        std::vector<std::pair<GraphicsPath::Point, bool>> probes;
    } cases[] = {
        {"overlap", {{{500, 500}, true}, {{200, 400}, true}, {{700, 750}, true}, {{200, 750}, false}}},
        {"subtract", {{{200, 400}, true}, {{500, 500}, false}, {{700, 750}, false}}},
        {"intersect", {{{500, 500}, true}, {{200, 400}, false}, {{700, 750}, false}}},
    };
    for (const Case& c : cases) {
        EditorFixture f(contourGlyph({}));
        // This apply and the boolean after it make one commit each, the 2 checked at the end of
        // the loop.
        ASSERT_TRUE(f.editor.apply(rectangles, true));
        f.editor.selectAll();
        f.editor.boolean(c.operation);
        EXPECT_EQ(f.editor.message(), "Contours combined. Undo restores the original shapes.") << c.operation;
        for (auto [probe, inside] : c.probes) EXPECT_EQ(f.fills(probe.x, probe.y), inside) << c.operation;
        if (std::string(c.operation) == "overlap") {
            EXPECT_EQ(f.editor.paths().size(), 1u);
        }
        std::size_t nodes = 0;
        for (const auto& contour : f.editor.paths()) {
            nodes += contour.nodes.size();
            EXPECT_NE(contour.id, rectangles[0].id);
            for (const auto& node : contour.nodes) EXPECT_FALSE(node.smooth);
        }
        EXPECT_EQ(f.editor.selection().size(), nodes);
        EXPECT_EQ(f.commits, 2);
    }
}

TEST(VuveZirVectorEditorArrangement, OverlapKeepsAnOppositeCounterOpen) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    f.editor.boolean("overlap");
    // The centre of the ring stays empty because the counter runs opposite to the outline; a union
    // that ignored direction would fill it.
    EXPECT_FALSE(f.fills(500, 480));
    EXPECT_TRUE(f.fills(120, 480));
    EXPECT_EQ(f.editor.paths().size(), 2u);
}

TEST(VuveZirVectorEditorArrangement, SubtractAndIntersectCircles) {
    const VuveZirVectorPath big = VuveZirVectorMath::rectangle({0.2, 0.2, 0.6, 0.6}, true);
    const VuveZirVectorPath small = VuveZirVectorMath::rectangle({0.4, 0.4, 0.2, 0.2}, true);
    const VuveZirVectorPath kept = cornerPath(triangle(0.02, 0.02, 0.1));
    {
        EditorFixture f(contourGlyph({kept, big, small}));
        f.select({{1, 0}, {2, 0}});
        // The first selected contour is the one cut into: big minus small leaves a ring of two
        // contours, placed after the unselected triangle.
        f.editor.boolean("subtract");
        ASSERT_EQ(f.editor.paths().size(), 3u);
        EXPECT_EQ(f.contour(0), kept);
        EXPECT_TRUE(f.fills(300, 500));
        EXPECT_FALSE(f.fills(500, 500));
        EXPECT_EQ(f.editor.selection().size(), f.contour(1).nodes.size() + f.contour(2).nodes.size());
    }
    {
        EditorFixture f(contourGlyph({kept, small, big}));
        f.select({{1, 0}, {2, 0}});
        f.editor.boolean("subtract");
        // Here small is cut by big, which covers it completely, so just the triangle is left and
        // there are no new nodes to select.
        ASSERT_EQ(f.editor.paths().size(), 1u);
        EXPECT_TRUE(f.editor.selection().empty());
    }
    {
        EditorFixture f(contourGlyph({VuveZirVectorMath::rectangle({0.1, 0.1, 0.2, 0.2}, true),
                                      VuveZirVectorMath::rectangle({0.6, 0.6, 0.2, 0.2}, true)}));
        // With nothing selected, the command works on both contours. They don't touch, so the
        // result is empty, and that counts as success, not as a refusal.
        f.editor.boolean("intersect");
        EXPECT_TRUE(f.editor.paths().empty());
        EXPECT_TRUE(f.editor.selection().empty());
        EXPECT_EQ(f.editor.message(), "Contours combined. Undo restores the original shapes.");
    }
}

TEST(VuveZirVectorEditorArrangement, BooleanRefusals) {
    const char* closeFirst = "Close the selected contours before combining shapes.";
    // Open contours are refused before the operands are counted, and a glyph with no contours gets
    // that same message. A single closed contour reaches the count check, which subtract and
    // intersect fail.
    struct Case {
        std::vector<VuveZirVectorPath> contours;
        const char* operation;
        const char* message;
    } cases[] = {
        {{}, "overlap", closeFirst},
        {{cornerPath(triangle()), cornerPath({pt(0.1, 0.1), pt(0.2, 0.1)}, false)}, "overlap", closeFirst},
        {{cornerPath(triangle()), cornerPath({pt(0.1, 0.1), pt(0.2, 0.1)}, false)}, "subtract", closeFirst},
        {{cornerPath(triangle())}, "intersect", "Select at least two closed contours."},
        {{cornerPath(triangle())}, "subtract", "Select at least two closed contours."},
    };
    for (const Case& c : cases) {
        EditorFixture f(contourGlyph(c.contours));
        const VuveZirGlyph before = f.editor.glyph();
        f.editor.boolean(c.operation);
        EXPECT_EQ(f.editor.message(), c.message);
        EXPECT_EQ(f.editor.glyph(), before);
    }
}

namespace {

// A contour's outline in font units (1,000 to the em, x scaled by the box width).
std::vector<GraphicsPath::Point> outlineUnits(const VuveZirVectorPath& contour, double width) {
    // Scaling x by the box width as well makes distances equal in both directions: at width 0.62,
    // a step of 0.1 is 62 units across but 100 units up.
    std::vector<GraphicsPath::Point> points;
    for (const VuveZirPoint& p : contour.flattened(1e-6)) points.push_back({p.x * width * 1000, p.y * 1000});
    return points;
}

double segmentDistance(GraphicsPath::Point p, GraphicsPath::Point a, GraphicsPath::Point b) {
    // Here length is the squared length, and t is the projection of p clamped to the segment. For
    // a = (0, 0), b = (10, 0) and p = (13, 4), t is cut from 1.3 to 1 and the distance is 5. A
    // segment of zero length measures to a.
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The farthest any of the points lies from the closed rings' edges.
double farthest(const std::vector<GraphicsPath::Point>& points,
                const std::vector<std::vector<GraphicsPath::Point>>& rings) {
    // The measure goes one way, from the points to the rings. No points give 0, and points without
    // any ring edge give infinity.
    double worst = 0;
    for (const auto& p : points) {
        double best = INFINITY;
        for (const auto& ring : rings)
            for (std::size_t i = 0; i < ring.size(); ++i)
                best = std::min(best, segmentDistance(p, ring[i], ring[(i + 1) % ring.size()]));
        worst = std::max(worst, best);
    }
    return worst;
}

}  // namespace

// Two overlapping ellipses combined keep curves: a few nodes with handles, within half a font
// unit of the exact region, whose edge is each ellipse's edge kept outside or inside the other.
TEST(VuveZirVectorEditorArrangement, BooleansOfCurvesKeepCurves) {
    const double width = 0.62;
    const VuveZirVectorPath a = VuveZirVectorMath::rectangle({0.1, 0.2, 0.5, 0.5}, true);
    const VuveZirVectorPath b = VuveZirVectorMath::rectangle({0.4, 0.3, 0.45, 0.45}, true);
    // Overlap keeps the parts of both edges that lie outside the other ellipse, intersect the
    // parts inside. Subtract keeps a's edge outside b and b's edge inside a, where the cut runs.
    struct Case {
        const char* operation;
        bool aOutsideB;  // which part of a's edge bounds the result
        bool bInsideA;
    } cases[] = {{"overlap", true, false}, {"subtract", true, true}, {"intersect", false, true}};
    for (const Case& c : cases) {
        EditorFixture f(contourGlyph({}));
        ASSERT_TRUE(f.editor.apply({a, b}, true));
        f.editor.selectAll();
        f.editor.boolean(c.operation);
        ASSERT_EQ(f.editor.paths().size(), 1u) << c.operation;
        const VuveZirVectorPath& made = f.editor.paths().front();
        EXPECT_LE(made.nodes.size(), 12u) << c.operation;
        EXPECT_TRUE(std::any_of(made.nodes.begin(), made.nodes.end(), [](const auto& node) {
            return node.incoming || node.outgoing;
        })) << c.operation;

        // The exact edge, as points of both ellipses on the side the operation keeps.
        std::vector<GraphicsPath::Point> exact;
        const GraphicsPath aPath = a.cgPath(), bPath = b.cgPath();
        // Dividing x by the width returns to path space for the containment test. With aOutsideB
        // true, a point is kept when b doesn't contain it.
        for (const auto& p : outlineUnits(a, width))
            if (bPath.contains({p.x / width, p.y}) != c.aOutsideB) exact.push_back(p);
        for (const auto& p : outlineUnits(b, width))
            if (aPath.contains({p.x / width, p.y}) == c.bInsideA) exact.push_back(p);
        const auto shown = outlineUnits(made, width);
        // Both directions are needed. This one rejects a result that strays from the ellipses, but
        // would accept one that lost part of its edge; the next one catches that.
        EXPECT_LE(farthest(shown, {outlineUnits(a, width), outlineUnits(b, width)}), 0.5) << c.operation;
        EXPECT_LE(farthest(exact, {shown}), 0.5) << c.operation;
    }
}

}  // namespace VuveZirVectorEditorArrangementTests
