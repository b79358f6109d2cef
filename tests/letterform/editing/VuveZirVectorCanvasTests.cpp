/*
 * Drives a vector canvas with synthetic pointer, scroll and key events and checks what reaches the
 * editor behind it. A fixture joins an editor and a canvas, turns design coordinates into view
 * points and counts commits, undos and redos. Most tests follow one path: press, drag and release
 * in view points, then read the nodes, the selection and the commit count. A gesture commits at
 * most once, and cancelling it restores the state from before the press. Mapping, snapping and hit
 * testing are checked directly, and the last test draws into a Cairo image and reads pixels.
 */
#include <cmath>
#include <cstdint>
#include <functional>

#include <cairo.h>
#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace VuveZirVectorCanvasTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

using Point = GraphicsPath::Point;
using Kind = VuveZirVectorCanvas::DragKind;
namespace K = VuveZirCanvasKeys;

// An editor with a canvas on it in a 600 × 520 view, counting commits, undos and redos.
struct CanvasFixture : EditorFixture {
    // The base class builds the editor before the canvas member takes it, and the view needs a
    // size before any point can be mapped.
    explicit CanvasFixture(VuveZirGlyph glyph, double width = 600, double height = 520)
        : EditorFixture(std::move(glyph)), canvas(editor) {
        canvas.setViewSize(width, height);
        // The hooks only count. Undo and redo therefore leave the glyph as it is in these tests.
        editor.onUndo = [this] { ++undos; };
        editor.onRedo = [this] { ++redos; };
    }
    // Computed from the node's current position, so the result follows a move, a zoom or a pan.
    // Store it before the press when a drag needs a fixed origin.
    Point at(int contour, int node) const { return canvas.view(this->contour(contour).nodes[node].point); }
    Point atDesign(double x, double y) const { return canvas.view(pt(x, y)); }
    void press(Point p, int clicks = 1, VuveZirCanvasModifiers m = {}) { canvas.mouseDown({p, clicks, m}); }
    void dragTo(Point p, VuveZirCanvasModifiers m = {}) { canvas.mouseDragged({p, 1, m}); }
    // Sends one drag event even if both points are equal, so a click made this way also covers a
    // drag of zero length. The points are evaluated before the press changes anything.
    void gesture(Point from, Point to, VuveZirCanvasModifiers m = {}) {
        press(from, 1, m);
        dragTo(to, m);
        canvas.mouseUp();
    }
    // The result tells whether the canvas used the key. False means that it is passed on to
    // whoever comes next.
    bool key(unsigned keyval, std::string characters = {}, VuveZirCanvasModifiers m = {}) {
        return canvas.keyDown({keyval, std::move(characters), m});
    }

    VuveZirVectorCanvas canvas;
    int undos = 0;
    int redos = 0;
};

// The order of the flags is Shift, Control, Alt. Literals further down rely on it, such as {true,
// false, true} for Shift with Alt.
constexpr VuveZirCanvasModifiers shift{true, false, false};
constexpr VuveZirCanvasModifiers control{false, true, false};
constexpr VuveZirCanvasModifiers alt{false, false, true};

// The reference segment search: every chord of every segment, no rejection.
std::optional<VuveZirVectorCanvas::SegmentHit> exhaustiveHit(const VuveZirVectorCanvas& canvas, Point q) {
    const GraphicsRect r = canvas.designRect();
    // The starting value doubles as the hit radius: a chord has to be nearer than 7 points to
    // count at all.
    double best = 7;
    std::optional<VuveZirVectorCanvas::SegmentHit> result;
    const auto& paths = canvas.editor().paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        for (int j = 0; j < paths[i].segmentCount(); ++j) {
            const auto c = paths[i].controls(j);
            // A curve is cut into 50 chords and a straight segment is a single one. The fast
            // search has to agree with this division for t to match within 1e-10.
            const int n = paths[i].isCurve(j) ? 50 : 1;
            for (int k = 0; k < n; ++k) {
                const double t0 = double(k) / n, t1 = double(k + 1) / n;
                const VuveZirPoint p0 = n == 1 ? c[0] : VuveZirVectorMath::evaluate(c, t0);
                const VuveZirPoint p1 = n == 1 ? c[3] : VuveZirVectorMath::evaluate(c, t1);
                // Chords are measured in view points, not design fractions, because the two axes
                // have different scales and the radius is in points.
                const Point a{r.minX() + p0.x * r.width, r.minY() + p0.y * r.height};
                const Point b{r.minX() + p1.x * r.width, r.minY() + p1.y * r.height};
                const double dx = b.x - a.x, dy = b.y - a.y;
                // Projects the point onto the chord. The lower bound on the squared length
                // prevents a division by zero when both ends coincide; u is then 0 and the
                // distance is taken to that end.
                double u = ((q.x - a.x) * dx + (q.y - a.y) * dy) / std::max(dx * dx + dy * dy, 1e-12);
                // Beyond either end of the chord the nearest point is the end itself.
                u = std::clamp(u, 0.0, 1.0);
                const double d = std::hypot(a.x + u * dx - q.x, a.y + u * dy - q.y);
                // The strict comparison keeps the earliest contour, segment and chord when
                // distances are equal, so the fast search must settle ties the same way.
                if (d < best) {
                    best = d;
                    // Maps the place on the chord back to the segment: chord 10 of 50 runs from
                    // 0.2 to 0.22, so u = 0.5 gives t = 0.21.
                    result = VuveZirVectorCanvas::SegmentHit{int(i), j, t0 + (t1 - t0) * u};
                }
            }
        }
    }
    return result;
}

}  // namespace

TEST(VuveZirVectorCanvas, DesignRectAndMappings) {
    CanvasFixture f(contourGlyph({}));
    // The box is centred and its width is 0.62 of its height: 445 × 0.62 = 275.9, which leaves
    // (600 − 275.9) / 2 = 162.05 on the left and (520 − 445) / 2 = 37.5 below.
    const GraphicsRect r = f.canvas.designRect();
    EXPECT_NEAR(r.x, 162.05, 1e-9);
    EXPECT_NEAR(r.y, 37.5, 1e-9);
    EXPECT_NEAR(r.width, 275.9, 1e-9);
    EXPECT_NEAR(r.height, 445, 1e-9);
    // View y grows upwards like design y: 37.5 + 0.18 × 445 = 117.6.
    EXPECT_NEAR(f.canvas.view(pt(0, 0.18)).y, 117.6, 1e-9);
    const VuveZirPoint back = f.canvas.design(f.canvas.view(pt(0.3, 0.7)));
    EXPECT_NEAR(back.x, 0.3, 1e-12);
    EXPECT_NEAR(back.y, 0.7, 1e-12);

    f.canvas.setViewSize(100, 100);
    const GraphicsRect small = f.canvas.designRect();
    EXPECT_NEAR(small.x, 25.2, 1e-9);
    EXPECT_NEAR(small.y, 10, 1e-9);
    EXPECT_NEAR(small.width, 49.6, 1e-9);
    EXPECT_NEAR(small.height, 80, 1e-9);

    f.canvas.setViewSize(600, 520);
    f.editor.setZoom(2);
    f.editor.setPan({10, -20});
    // Zoom scales the box about the centre of the view and the pan is added afterwards in points:
    // x is 10 + 24.1 = 34.1 and y is −20 − 185 = −205.
    const GraphicsRect zoomed = f.canvas.designRect();
    EXPECT_NEAR(zoomed.height, 890, 1e-9);
    EXPECT_NEAR(zoomed.x, 10 + (600 - 0.62 * 890) * 0.5, 1e-9);
    EXPECT_NEAR(zoomed.y, -20 + (520 - 890) * 0.5, 1e-9);
}

TEST(VuveZirVectorCanvas, Snapping) {
    CanvasFixture f(contourGlyph({}));
    // Dividing by these turns view points into design fractions. At this size 4.9 points are about
    // 0.011 of the height.
    const double H = f.canvas.designRect().height, W = f.canvas.designRect().width;
    // 4.9 points from the baseline snaps onto it; 5 points only rounds to a font unit.
    VuveZirPoint s = f.canvas.snapped(pt(0.3, 0.18 + 4.9 / H), {});
    EXPECT_EQ(s.y, 0.18);
    // The tiny extra keeps rounding from pulling the distance under the limit. The height 0.19124
    // then goes to the nearest unit, 0.191.
    s = f.canvas.snapped(pt(0.3, 0.18 + 5.0 / H + 1e-9), {});
    EXPECT_NEAR(s.y, 0.001 * std::round((0.18 + 5.0 / H) / 0.001), 1e-12);
    EXPECT_NE(s.y, 0.18);
    // Horizontal rounding happens in font units, not fractions of the box: 0.3 × 0.62 × 1000 = 186
    // is whole already.
    EXPECT_NEAR(s.x * 0.62 * 1000, std::round(0.3 * 0.62 * 1000), 1e-9);
    // The box edges snap x as well.
    EXPECT_EQ(f.canvas.snapped(pt(1 - 4 / W, 0.4), {}).x, 1.0);
    // Control or snapping off: unchanged, even outside the box; otherwise always inside it.
    const VuveZirPoint outside = pt(1.4, -0.3);
    EXPECT_EQ(f.canvas.snapped(outside, control), outside);
    EXPECT_EQ(f.canvas.snapped(pt(0.30004, 0.5), control).x, 0.30004);
    // Without Control the point is brought into the box on both axes, so 1.4 becomes 1 and −0.3
    // becomes 0.
    const VuveZirPoint clamped = f.canvas.snapped(outside, {});
    EXPECT_EQ(clamped.x, 1.0);
    EXPECT_EQ(clamped.y, 0.0);
    f.editor.setSnap(false);
    EXPECT_EQ(f.canvas.snapped(outside, {}), outside);

    // Ties go to the earlier target: cap height 0.78 lies before a node at the same distance.
    f.editor.setSnap(true);
    VuveZirMetrics metrics;
    metrics.capHeight = 0.7;
    f.editor.setMetrics(metrics);
    // The node is placed 4 points above the cap height set here to 0.7, and the probe halfway, so
    // both targets are 2 points away and only their order decides.
    const double half = 2 / H;
    f.editor.receive(contourGlyph({cornerPath({pt(0.2, 0.7 + 2 * half), pt(0.9, 0.9), pt(0.9, 0.95)})}));
    f.press(f.atDesign(0.05, 0.05));  // a marquee press: the contours become snapping targets
    EXPECT_EQ(f.canvas.snapped(pt(0.5, 0.7 + half), {}).y, 0.7);
    // The press above left a marquee open; this ends it.
    f.canvas.cancelOperation();
}

TEST(VuveZirVectorCanvas, NodeDragSnapsToUnselectedNodesOnly) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.3), pt(0.6, 0.3), pt(0.6, 0.62)})}));
    // In Nodes mode the press takes the single node, which leaves the other two as snapping
    // targets.
    f.editor.setObjectSelection(false);
    const double H = f.canvas.designRect().height;
    // Node 0 dragged 3 points short of node 2's height snaps exactly onto it.
    f.gesture(f.at(0, 0), {f.at(0, 0).x, f.at(0, 2).y - 3});
    EXPECT_EQ(f.contour(0).nodes[0].point.y, 0.62);
    EXPECT_EQ(f.commits, 1);
    // Control: no snapping. Then its own start height is no target: a move of 2 points ends
    // 2 points away, rounded to a font unit.
    f.gesture(f.at(0, 0), {f.at(0, 0).x, f.at(0, 0).y - 60}, control);
    // Control leaves the free position, 0.62 − 60 / 445 ≈ 0.4852, which lies between whole units.
    const double y0 = f.contour(0).nodes[0].point.y;
    EXPECT_NEAR(y0, 0.62 - 60 / H, 1e-12);
    f.gesture(f.at(0, 0), {f.at(0, 0).x, f.at(0, 0).y + 2});
    // Two points are about 0.0045, so 0.4852 becomes 0.4897 and rounds to 0.490. Had the dragged
    // node's old height been a target, it would have returned to 0.4852.
    EXPECT_NEAR(f.contour(0).nodes[0].point.y, 0.001 * std::round((y0 + 2 / H) / 0.001), 1e-12);
    EXPECT_EQ(f.commits, 3);
}

TEST(VuveZirVectorCanvas, HitNode) {
    // Contour 0: a smooth node with handles at (0.5, 0.5); contour 1 has two nodes on one spot.
    VuveZirVectorPath first = cornerPath({pt(0.5, 0.5), pt(0.8, 0.5), pt(0.8, 0.8)});
    // The handles lie about 36 points above and below their node, too far for the node to be hit
    // in their place.
    first.nodes[0].outgoing = pt(0.5, 0.58);
    first.nodes[0].incoming = pt(0.5, 0.42);
    VuveZirVectorPath second = cornerPath({pt(0.3, 0.3), pt(0.3, 0.3), pt(0.5, 0.6)});
    CanvasFixture f(contourGlyph({first, second}));
    const Point handle = f.canvas.view(pt(0.5, 0.58));
    // Unselected: the handle is not hit; the node within 8 points is.
    const Point near = {handle.x, handle.y + 6};
    EXPECT_EQ(f.canvas.hitNode(near), (VuveZirVectorCanvas::NodeHit{1, 2, std::nullopt}));
    // Selecting the node makes its handles reachable, and they come before nodes: this handle is 6
    // points away and wins over the node of contour 1 at about 3 points.
    f.select({{0, 0}});
    EXPECT_EQ(f.canvas.hitNode(near), (VuveZirVectorCanvas::NodeHit{0, 0, true}));
    // The last field tells which part was hit: true for the outgoing handle, false for the
    // incoming one, empty for the node itself.
    EXPECT_EQ(f.canvas.hitNode(f.canvas.view(pt(0.5, 0.42))), (VuveZirVectorCanvas::NodeHit{0, 0, false}));
    // Two nodes on one spot: the later one.
    EXPECT_EQ(f.canvas.hitNode(f.at(1, 0)), (VuveZirVectorCanvas::NodeHit{1, 1, std::nullopt}));
    // Radii are strict.
    const Point lone = f.at(0, 1);
    EXPECT_TRUE(f.canvas.hitNode({lone.x + 7.99, lone.y}));
    EXPECT_FALSE(f.canvas.hitNode({lone.x + 8, lone.y}));
}

TEST(VuveZirVectorCanvas, HitSegmentMatchesExhaustiveSearch) {
    CanvasFixture f(ringGlyph(), 600, 600);
    // Counts real hits. Without it the comparison would also pass if both searches found nothing
    // anywhere.
    int hits = 0;
    for (double zoom : {0.5, 1.0, 3.0}) {
        f.editor.setZoom(zoom);
        // The uneven steps give 32 columns and 27 rows, 864 probes at each zoom, spread over
        // different places on the outlines.
        for (int x = 0; x <= 600; x += 19) {
            for (int y = 0; y <= 600; y += 23) {
                const auto fast = f.canvas.hitSegment({double(x), double(y)});
                const auto slow = exhaustiveHit(f.canvas, {double(x), double(y)});
                // Has to stop the test on a mismatch, because both results are dereferenced below
                // once the fast one is known to exist.
                ASSERT_EQ(fast.has_value(), slow.has_value()) << zoom << " " << x << " " << y;
                if (!fast) continue;
                ++hits;
                EXPECT_EQ(fast->contour, slow->contour);
                EXPECT_EQ(fast->segment, slow->segment);
                EXPECT_NEAR(fast->t, slow->t, 1e-10);
            }
        }
    }
    EXPECT_GT(hits, 20);

    // A straight segment: t is the exact projection; 7 points away is no hit.
    CanvasFixture line(contourGlyph({cornerPath({pt(0.2, 0.4), pt(0.8, 0.4)}, false)}));
    const Point a = line.at(0, 0), b = line.at(0, 1);
    // The line is horizontal, so the vertical offset is the exact distance and does not change the
    // projection.
    const auto hit = line.canvas.hitSegment({a.x + 0.37 * (b.x - a.x), a.y + 6.9});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->segment, 0);
    EXPECT_NEAR(hit->t, 0.37, 1e-12);
    EXPECT_FALSE(line.canvas.hitSegment({a.x + 0.37 * (b.x - a.x), a.y + 7}));
}

TEST(VuveZirVectorCanvas, SelectionBox) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.7)}),
                                  cornerPath({pt(0.8, 0.1), pt(0.8, 0.9)}, false)}));
    // With no contour selected there is nothing to frame, and the result is empty rather than a
    // box of zero size.
    EXPECT_FALSE(f.canvas.selectionBox());
    // Two of the triangle's three nodes are selected, which is not enough: the box belongs to
    // whole contours.
    f.select({{0, 0}, {0, 1}});
    EXPECT_FALSE(f.canvas.selectionBox()) << "a partly selected contour has no box";
    f.selectContour(0);
    const auto box = f.canvas.selectionBox();
    ASSERT_TRUE(box);
    // The box is in view points and follows the outline, from the triangle's leftmost node to its
    // topmost one.
    EXPECT_NEAR(box->minX(), f.at(0, 0).x, 1e-9);
    EXPECT_NEAR(box->maxY(), f.at(0, 2).y, 1e-9);
    f.selectContour(1);
    EXPECT_FALSE(f.canvas.selectionBox()) << "a vertical line is too thin";
}

TEST(VuveZirVectorCanvas, ZoomAndScroll) {
    CanvasFixture f(ringGlyph());
    f.editor.setZoom(8);
    // The zoom is limited to the range 0.1 to 8: 8 × 1.25 would be 10 and stays at 8, and 0.1 ×
    // 0.8 stays at 0.1.
    f.canvas.zoom(1.25, {300, 260});
    EXPECT_EQ(f.editor.zoom(), 8);
    f.editor.setZoom(0.1);
    f.canvas.zoom(0.8, {300, 260});
    EXPECT_EQ(f.editor.zoom(), 0.1);
    f.editor.setZoom(1);
    const Point cursor{200, 150};
    // The design point under the cursor is noted before the zoom. Mapping it back afterwards shows
    // that it has not moved on the screen.
    const VuveZirPoint under = f.canvas.design(cursor);
    f.canvas.zoom(1.7, cursor);
    const Point now = f.canvas.view(under);
    EXPECT_NEAR(now.x, cursor.x, 1e-9);
    EXPECT_NEAR(now.y, cursor.y, 1e-9);
    EXPECT_NEAR(f.editor.zoom(), 1.7, 1e-12);
    // Alt+scroll zooms by exp(−0.015 Δ) about the pointer; a pinch by its magnification.
    f.canvas.scroll({cursor, 0, 20, alt});
    // A scroll of 20 gives exp(−0.3) ≈ 0.741, so 1.7 becomes about 1.26.
    EXPECT_NEAR(f.editor.zoom(), 1.7 * std::exp(-0.3), 1e-12);
    EXPECT_NEAR(f.canvas.view(under).x, cursor.x, 1e-9);
    // Ctrl+scroll does the same.
    f.canvas.scroll({cursor, 0, -20, control});
    // The opposite scroll multiplies by exp(0.3), the exact inverse, so the zoom returns to 1.7.
    EXPECT_NEAR(f.editor.zoom(), 1.7, 1e-12);
    EXPECT_NEAR(f.canvas.view(under).y, cursor.y, 1e-9);
    f.canvas.scroll({cursor, 0, 20, control});
    // The magnification is an increase, not a factor: 0.5 multiplies the zoom by 1.5.
    f.canvas.magnify(0.5, cursor);
    EXPECT_NEAR(f.editor.zoom(), 1.7 * std::exp(-0.3) * 1.5, 1e-12);
    // Plain scrolling pans.
    const Point pan = f.editor.pan();
    f.canvas.scroll({cursor, 3, 4, {}});
    // The horizontal delta is subtracted and the vertical one added, since view y points upwards
    // here.
    EXPECT_EQ(f.editor.pan(), (Point{pan.x - 3, pan.y + 4}));
}

TEST(VuveZirVectorCanvas, FocusSelectionFramesTheSelection) {
    CanvasFixture f(ringGlyph());
    // Runs before the test selects anything, and the zoom stays at 1.
    f.canvas.focusSelection();
    EXPECT_EQ(f.editor.zoom(), 1);
    f.select({{1, 0}});
    f.canvas.focusSelection();
    // The expected result comes from the editor's own calculation with this view size and width.
    // The canvas has to apply it unchanged, hence the exact comparisons.
    const auto expected =
        VuveZirVectorEditor::focusTransform(f.editor.selectedFocusBounds(), {600, 520}, 0.62);
    ASSERT_TRUE(expected);
    EXPECT_EQ(f.editor.zoom(), expected->zoom);
    EXPECT_EQ(f.editor.pan(), expected->pan);
}

TEST(VuveZirVectorCanvas, PenGestures) {
    CanvasFixture f(contourGlyph({}));
    f.editor.setTool(VuveZirVectorTool::pen);
    // Press, drag, release on an empty glyph: one smooth node with mirrored handles, one commit.
    const Point p = f.atDesign(0.3, 0.4);
    // The press creates the node and the drag pulls out its handles. The commit is counted only
    // after the release, so both form one step.
    f.press(p);
    EXPECT_EQ(f.canvas.drag().kind, Kind::pen);
    f.dragTo({p.x + 30, p.y + 10});
    f.canvas.mouseUp();
    ASSERT_EQ(f.editor.paths().size(), 1u);
    const VuveZirVectorNode& node = f.contour(0).nodes.at(0);
    EXPECT_TRUE(node.smooth);
    ASSERT_TRUE(node.incoming && node.outgoing);
    // Mirrored handles have the node as their midpoint, so on each axis their sum is twice the
    // node's coordinate.
    EXPECT_NEAR(node.incoming->x + node.outgoing->x, 2 * node.point.x, 1e-12);
    EXPECT_NEAR(node.incoming->y + node.outgoing->y, 2 * node.point.y, 1e-12);
    EXPECT_EQ(f.commits, 1);
    // The new contour stays active, and that is what makes the next presses append to it.
    EXPECT_EQ(f.editor.activePath, f.contour(0).id);

    // Two more nodes, then a press 9 points from the first appends; 8.9 points closes.
    f.gesture(f.atDesign(0.6, 0.4), f.atDesign(0.6, 0.4));
    f.gesture(f.atDesign(0.6, 0.7), f.atDesign(0.6, 0.7));
    EXPECT_EQ(f.commits, 3);
    const Point first = f.at(0, 0);
    // A second editor with the same glyph tries the 9-point press, leaving the first one unchanged
    // for the 8.9-point press.
    CanvasFixture copy(f.editor.glyph());
    copy.editor.setTool(VuveZirVectorTool::pen);
    // The active contour is editor state and does not travel with the glyph, so it is set again by
    // hand.
    copy.editor.activePath = copy.contour(0).id;
    // Snapping could shift the pressed point, and the distance to the first node has to be exactly
    // 9.
    copy.editor.setSnap(false);
    copy.press({first.x + 9, first.y});
    EXPECT_EQ(copy.contour(0).nodes.size(), 4u);
    EXPECT_EQ(copy.canvas.drag().kind, Kind::pen);
    copy.canvas.mouseUp();
    f.press({first.x + 8.9, first.y});
    // Closing is complete at the press: no node is added, no drag begins and the contour is no
    // longer active. The release that follows must not commit again.
    EXPECT_TRUE(f.contour(0).closed);
    EXPECT_EQ(f.contour(0).nodes.size(), 3u);
    EXPECT_EQ(f.canvas.drag().kind, Kind::none);
    EXPECT_EQ(f.commits, 4);
    EXPECT_FALSE(f.editor.activePath);
    f.canvas.mouseUp();
    EXPECT_EQ(f.commits, 4);

    // With two nodes a press on the first appends a third there.
    CanvasFixture two(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.5, 0.5)}, false)}));
    two.editor.setTool(VuveZirVectorTool::pen);
    two.editor.activePath = two.contour(0).id;
    // Closing needs at least three nodes, so the same press that would close a longer contour adds
    // a node here.
    two.press(two.at(0, 0));
    EXPECT_EQ(two.contour(0).nodes.size(), 3u);
    EXPECT_FALSE(two.contour(0).closed);
}

TEST(VuveZirVectorCanvas, PenResumesOnlyAtTheLastNode) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.5, 0.5), pt(0.7, 0.3)}, false)}));
    f.editor.setTool(VuveZirVectorTool::pen);
    const std::string id = f.contour(0).id;
    // No contour is active here. A press on the end of an open contour makes it active and selects
    // that node, which changes no outline and so commits nothing.
    f.press(f.at(0, 2));
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.activePath, id);
    EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{f.contour(0).nodes[2].id});
    EXPECT_EQ(f.commits, 0);
    // Cleared so that the next press is not taken as one more node of the contour just resumed.
    f.editor.activePath.reset();
    f.press(f.at(0, 0));
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.paths().size(), 2u) << "the first node starts a new contour";
    EXPECT_NE(f.editor.activePath, id);
}

TEST(VuveZirVectorCanvas, ShapeGestures) {
    CanvasFixture f(contourGlyph({}));
    f.editor.setTool(VuveZirVectorTool::rectangle);
    // Turned off so that the extents below come from the pointer alone.
    f.editor.setSnap(false);
    const Point a = f.atDesign(0.2, 0.2);
    // A drag of 0.001 or less in one direction adds nothing.
    f.press(a);
    // 0.3 points are about 0.0007 of the height, under the limit, so the generous width does not
    // help.
    f.dragTo({a.x + 100, a.y + 0.3});
    EXPECT_TRUE(f.editor.paths().empty());
    // Shift: a square of equal font units, the smaller extent.
    f.dragTo(f.atDesign(0.7, 0.5), shift);
    ASSERT_EQ(f.editor.paths().size(), 1u);
    // The path is in thousandths of the design box. The drag spans 310 by 300 font units, and the
    // smaller extent sets both sides, so the width in units is again 300.
    const GraphicsRect box = f.contour(0).cgPath().boundingBox();
    EXPECT_NEAR(box.width * 0.62, 300, 1e-6);
    EXPECT_NEAR(box.height, 300, 1e-6);
    EXPECT_EQ(f.editor.selection().size(), 4u);
    f.canvas.mouseUp();
    // The shape was rebuilt during the drag, yet only the release commits.
    EXPECT_EQ(f.commits, 1);

    // Escape while drawing an ellipse: it disappears, selection and glyph as before, no commit.
    f.editor.setTool(VuveZirVectorTool::ellipse);
    // The glyph and the selection are copied because the drag changes both, and cancelling has to
    // bring back the pair.
    const VuveZirGlyph before = f.editor.glyph();
    const auto selection = f.editor.selection();
    f.press(f.atDesign(0.1, 0.6));
    f.dragTo(f.atDesign(0.5, 0.9));
    EXPECT_EQ(f.editor.paths().size(), 2u);
    EXPECT_TRUE(f.key(K::escape, {}, shift)) << "Escape cancels whatever the modifiers";
    // The button is still down when Escape arrives, so a release follows. It must find no gesture
    // left to commit.
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.glyph(), before);
    EXPECT_EQ(f.editor.selection(), selection);
    EXPECT_EQ(f.commits, 1);
    // During a gesture Escape ends only that gesture; the tool changes only when none is in
    // progress.
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::ellipse);
}

TEST(VuveZirVectorCanvas, NodeModePresses) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)})}));
    f.editor.setObjectSelection(false);
    // Press and release without moving: selected, no commit.
    f.gesture(f.at(0, 1), f.at(0, 1));
    EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{f.contour(0).nodes[1].id});
    EXPECT_EQ(f.commits, 0);
    // A triple click acts as a single click; a double click toggles smooth with one commit.
    f.press(f.at(0, 2), 3);
    f.canvas.mouseUp();
    EXPECT_FALSE(f.contour(0).nodes[2].smooth);
    EXPECT_EQ(f.commits, 0);
    f.press(f.at(0, 2), 2);
    // The double click does its work at the press and starts no drag, so a small movement before
    // the release cannot shift the node.
    EXPECT_EQ(f.canvas.drag().kind, Kind::none);
    f.canvas.mouseUp();
    EXPECT_TRUE(f.contour(0).nodes[2].smooth);
    EXPECT_EQ(f.commits, 1);
    // Shift toggles a node in the selection.
    f.press(f.at(0, 0), 1, shift);
    f.canvas.mouseUp();
    // Node 2 was selected by the double click, so adding node 0 makes two. The next Shift press
    // takes node 0 out again.
    EXPECT_EQ(f.editor.selection().size(), 2u);
    f.press(f.at(0, 0), 1, shift);
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.selection().size(), 1u);
    // A single click on a segment selects its contour; a double click at t inserts a node.
    const Point a = f.at(0, 0), b = f.at(0, 1);
    // Both ends have the same height, which puts this point exactly on the line at t = 0.37.
    const Point onSegment{a.x + 0.37 * (b.x - a.x), a.y};
    f.press(onSegment);
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.selection().size(), 3u);
    f.press(onSegment, 2);
    f.canvas.mouseUp();
    ASSERT_EQ(f.contour(0).nodes.size(), 4u);
    // The new node sits between the two ends at index 1: 0.2 + 0.37 × 0.4 = 0.348.
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, 0.2 + 0.37 * 0.4, 1e-9);
    EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{f.contour(0).nodes[1].id});
    // One commit for the smooth toggle and one for the insertion; the selecting clicks add none.
    EXPECT_EQ(f.commits, 2);
    // A press on nothing clears the selection, even without a drag.
    f.press(f.atDesign(0.9, 0.9));
    // Checked before the release, since the press itself clears the selection.
    EXPECT_TRUE(f.editor.selection().empty());
    f.canvas.mouseUp();
}

TEST(VuveZirVectorCanvas, InNodeModeAPressGrabsTheNodeUnderIt) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)})}));
    f.editor.setSnap(false);
    // Compares node by node with a copy taken earlier and gives one flag per node, so a failure
    // shows which ones moved.
    const auto moved = [&](const VuveZirVectorPath& before) {
        std::vector<bool> result;
        for (std::size_t i = 0; i < before.nodes.size(); ++i)
            result.push_back(f.contour(0).nodes[i].point != before.nodes[i].point);
        return result;
    };
    // The whole contour selected in Objects mode, then Nodes mode: the pressed node alone moves.
    f.editor.selectAll();
    // The switch leaves the nodes selected, but a selection made in Objects mode does not hold
    // them together once a single node is pressed.
    f.editor.setObjectSelection(false);
    VuveZirVectorPath before = f.contour(0);
    f.gesture(f.at(0, 1), {f.at(0, 1).x, f.at(0, 1).y + 30});
    EXPECT_EQ(moved(before), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{f.contour(0).nodes[1].id});
    // Nodes chosen in Nodes mode still move together.
    f.editor.selectAll();
    // Taken again because the first drag has already moved node 1.
    before = f.contour(0);
    f.gesture(f.at(0, 1), {f.at(0, 1).x + 20, f.at(0, 1).y});
    EXPECT_EQ(moved(before), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(f.commits, 2);
}

TEST(VuveZirVectorCanvas, NodeMovesLockAndCommitOnce) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)})}));
    f.editor.setObjectSelection(false);
    f.editor.setSnap(false);
    const Point p = f.at(0, 1);
    // The larger part of the movement picks the axis. With 20 by 20 neither is larger, and the
    // node then moves vertically.
    struct Case {
        Point by;
        bool horizontal;  // the axis the lock keeps
    } cases[] = {{{30, 10}, true}, {{10, -30}, false}, {{20, 20}, false}};
    for (const Case& c : cases) {
        const VuveZirVectorPath before = f.contour(0);
        const int commits = f.commits;
        // Fixed before the press, because f.at(0, 1) would run along with the dragged node.
        const Point from = f.at(0, 1);
        f.press(from);
        // Three drag events check that the offset is measured from the press and not added up, and
        // that together they still make one commit.
        for (int step = 1; step <= 3; ++step)
            f.dragTo({from.x + c.by.x * step / 3, from.y + c.by.y * step / 3}, shift);
        f.canvas.mouseUp();
        EXPECT_EQ(f.commits, commits + 1);
        const VuveZirPoint moved = f.contour(0).nodes[1].point;
        if (c.horizontal) {
            // Exact equality is intended: the locked coordinate has to be kept, not calculated
            // again.
            EXPECT_EQ(moved.y, before.nodes[1].point.y);
            EXPECT_NE(moved.x, before.nodes[1].point.x);
        } else {
            EXPECT_EQ(moved.x, before.nodes[1].point.x);
            EXPECT_NE(moved.y, before.nodes[1].point.y);
        }
    }
    (void)p;
    // Escape during a move restores the glyph and the selection without a commit.
    const VuveZirGlyph before = f.editor.glyph();
    // Emptied so that the press changes the selection and cancelling has something to restore.
    f.editor.setSelection({});
    f.press(f.at(0, 0));
    f.dragTo({f.at(0, 0).x + 40, f.at(0, 0).y + 40});
    EXPECT_NE(f.editor.glyph(), before);
    f.canvas.cancelOperation();
    // Events that arrive after the cancellation belong to no gesture and must leave the glyph
    // alone.
    f.dragTo({f.at(0, 0).x + 80, f.at(0, 0).y});
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.glyph(), before);
    EXPECT_TRUE(f.editor.selection().empty());
    EXPECT_EQ(f.commits, 3);
}

TEST(VuveZirVectorCanvas, HandleDrags) {
    // Builds an open contour whose middle node has two horizontal handles of equal length, smooth
    // or corner as asked.
    auto glyph = [](bool smooth) {
        VuveZirVectorPath path = cornerPath({pt(0.2, 0.2), pt(0.5, 0.5), pt(0.8, 0.2)}, false);
        path.nodes[1].incoming = pt(0.4, 0.5);
        path.nodes[1].outgoing = pt(0.6, 0.5);
        path.nodes[1].smooth = smooth;
        return contourGlyph({path});
    };
    // A plain drag turns the opposite handle of a smooth node along. Alt separates the two and
    // makes the node a corner, and on a corner node the handles are independent from the start.
    struct Case {
        bool smooth;
        VuveZirCanvasModifiers modifiers;
        bool otherMoves;
        bool smoothAfter;
    } cases[] = {{true, {}, true, true}, {true, alt, false, false}, {false, {}, false, false}};
    for (const Case& c : cases) {
        CanvasFixture f(glyph(c.smooth));
        f.editor.setObjectSelection(false);
        // Handles can be hit only on selected nodes, so without this the press would not start a
        // handle drag.
        f.select({{0, 1}});
        const Point handle = f.canvas.view(pt(0.6, 0.5));
        f.press(handle);
        EXPECT_EQ(f.canvas.drag().kind, Kind::handle);
        // The factor 0.62 makes both offsets 0.062 em, a direction of 45 degrees. The target lies
        // on whole font units, 372 and 562, so snapping does not displace it.
        f.dragTo(f.canvas.view(pt(0.5 + 0.1, 0.5 + 0.1 * 0.62)), c.modifiers);
        f.canvas.mouseUp();
        const VuveZirVectorNode& node = f.contour(0).nodes[1];
        EXPECT_EQ(f.commits, 1);
        EXPECT_EQ(node.smooth, c.smoothAfter);
        ASSERT_TRUE(node.outgoing && node.incoming);
        EXPECT_NEAR(node.outgoing->y, 0.5 + 0.062, 1e-9);
        if (c.otherMoves) {
            // Opposite, collinear in em units, with its own length 0.1 × 0.62 em.
            const double ix = (node.incoming->x - 0.5) * 0.62, iy = node.incoming->y - 0.5;
            // The opposite handle keeps its own length while it turns. Equal negative components
            // show that it now points down and to the left.
            EXPECT_NEAR(std::hypot(ix, iy), 0.062, 1e-9);
            EXPECT_NEAR(ix, iy, 1e-9);
            EXPECT_LT(ix, 0);
        } else {
            EXPECT_EQ(*node.incoming, pt(0.4, 0.5));
        }
    }
}

TEST(VuveZirVectorCanvas, ObjectModeMovesAndResizes) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.1, 0.1), pt(0.3, 0.1), pt(0.3, 0.3), pt(0.1, 0.3)}),
                                  cornerPath({pt(0.6, 0.6), pt(0.8, 0.6), pt(0.8, 0.8), pt(0.6, 0.8)})}));
    f.editor.setSnap(false);
    // Both squares are selected, eight nodes in all, before the pointer is used.
    f.editor.selectAll();
    // Pressing inside a wholly selected contour keeps both selected; they move together.
    const Point inside = f.atDesign(0.2, 0.2);
    f.press(inside);
    EXPECT_EQ(f.canvas.drag().kind, Kind::nodes);
    EXPECT_EQ(f.editor.selection().size(), 8u);
    f.dragTo({inside.x + 20, inside.y});
    f.canvas.mouseUp();
    EXPECT_EQ(f.commits, 1);
    // The press was inside the first square only; the second has to move by the same 20 points.
    EXPECT_GT(f.contour(1).nodes[0].point.x, 0.6);
    // With Shift the contour goes through selectObject(adding: true): the selection stays whole.
    f.press(f.atDesign(0.7 + 20 / f.canvas.designRect().width, 0.7), 1, shift);
    // The pressed point allows for those 20 points, so it falls inside the second square where it
    // is now.
    f.canvas.mouseUp();
    EXPECT_EQ(f.editor.selection().size(), 8u);

    // A corner resize past the opposite corner scales by 0.02 and never mirrors.
    f.selectContour(0);
    // Kept from before the resize, because the expected sizes all refer to the box as it was at
    // the press.
    const auto box = f.canvas.selectionBox();
    ASSERT_TRUE(box);
    // A corner can be grabbed slightly off its exact position, here 3 points to the right and 3
    // below it. Corner 2 is the one with the largest x and y.
    f.press({box->maxX() + 3, box->maxY() - 3});
    EXPECT_EQ(f.canvas.drag().kind, Kind::resize);
    EXPECT_EQ(f.canvas.drag().corner, 2);
    f.dragTo({box->minX() - 50, box->minY() - 50});
    const GraphicsRect small = f.contour(0).cgPath().boundingBox();
    // The path's thousandths are divided by 1000 and multiplied by the design width to compare
    // with the box in view points.
    EXPECT_NEAR(small.width / 1000 * f.canvas.designRect().width, box->width * 0.02, 1e-6);
    // The opposite corner is the fixed point of the scaling and stays where it was.
    EXPECT_NEAR(small.x / 1000, f.canvas.design({box->minX(), box->minY()}).x, 1e-9);
    // Shift: both axes take the scale farther from 1.
    f.dragTo({box->minX() + box->width * 1.5, box->minY() + box->height * 0.8}, shift);
    // The scale is taken from the box at the press, not from the shrunken contour. The pointer
    // asks for 1.5 and 0.8; 1.5 is 0.5 away from 1 and 0.8 only 0.2, so 1.5 applies to both axes.
    const GraphicsRect uniform = f.contour(0).cgPath().boundingBox();
    EXPECT_NEAR(uniform.width / 1000 * f.canvas.designRect().width, box->width * 1.5, 1e-6);
    EXPECT_NEAR(uniform.height / 1000 * f.canvas.designRect().height, box->height * 1.5, 1e-6);
    f.canvas.mouseUp();
    // One commit for the move and one for the resize. The Shift press between them changed no
    // outline.
    EXPECT_EQ(f.commits, 2);
}

TEST(VuveZirVectorCanvas, MarqueeAndPan) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.1, 0.1), pt(0.3, 0.1), pt(0.3, 0.3)}),
                                  cornerPath({pt(0.6, 0.6), pt(0.8, 0.6), pt(0.8, 0.8)})}));
    f.selectContour(1);
    // Kept for the cancellation below, since the marquee press empties the selection at once.
    const auto initial = f.editor.selection();
    f.press(f.atDesign(0.05, 0.05));
    EXPECT_TRUE(f.editor.selection().empty());
    f.dragTo(f.atDesign(0.32, 0.2));
    ASSERT_TRUE(f.canvas.marquee());
    // The rectangle reaches up to 0.2, so it takes the two lower nodes of the first triangle and
    // misses the one at 0.3.
    EXPECT_EQ(f.editor.selection().size(), 2u);
    f.dragTo(f.atDesign(0.32, 0.2), shift);
    // Shift adds the two to the selection from before the press: 3 + 2 = 5. That selection is
    // therefore remembered although the press cleared it.
    EXPECT_EQ(f.editor.selection().size(), 5u);
    f.canvas.cancelOperation();
    EXPECT_EQ(f.editor.selection(), initial);
    EXPECT_FALSE(f.canvas.marquee());
    // Space held pans with any tool; Escape puts the pan back.
    f.key(K::space, " ");
    EXPECT_TRUE(f.canvas.spaceDown());
    f.press({100, 100});
    f.dragTo({130, 90});
    // The pan follows the pointer in view points: 130 − 100 = 30 and 90 − 100 = −10.
    EXPECT_EQ(f.editor.pan(), (Point{30, -10}));
    f.canvas.cancelOperation();
    EXPECT_EQ(f.editor.pan(), (Point{0, 0}));
    // Cancelling ended the drag but not the held key; only its release, or a loss of focus,
    // switches panning off.
    f.canvas.keyUp({K::space, " ", {}});
    EXPECT_FALSE(f.canvas.spaceDown());
    EXPECT_EQ(f.commits, 0);
}

TEST(VuveZirVectorCanvas, EscapeWithoutGestureResetsTheTool) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.5, 0.5)}, false)}));
    f.editor.setTool(VuveZirVectorTool::pen);
    f.editor.activePath = f.contour(0).id;
    f.selectContour(0);
    // With no gesture to cancel, the key returns to the select tool, clears the selection and ends
    // the active contour.
    EXPECT_TRUE(f.key(K::escape));
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::select);
    EXPECT_TRUE(f.editor.selection().empty());
    EXPECT_FALSE(f.editor.activePath);
}

TEST(VuveZirVectorCanvas, KeysDuringADrag) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)})}));
    f.editor.setObjectSelection(false);
    f.editor.setSnap(false);
    const Point p = f.at(0, 1);
    f.press(p);
    f.dragTo({p.x + 10, p.y});
    // An unrecognised key is passed on: no commit, the drag goes on.
    EXPECT_FALSE(f.key('q', "q"));
    EXPECT_EQ(f.commits, 0);
    // The drag must still be alive after the unknown key, or x below would not include this step.
    f.dragTo({p.x + 20, p.y});
    const double x = f.contour(0).nodes[1].point.x;
    // Ctrl+Z commits the drag, then undoes; later drags of that press change nothing.
    EXPECT_TRUE(f.key('z', "z", control));
    // The drag is committed first, so the undo that follows has a finished step to work on.
    EXPECT_EQ(f.commits, 1);
    EXPECT_EQ(f.undos, 1);
    f.dragTo({p.x + 60, p.y});
    f.canvas.mouseUp();
    // The undo hook only counts, so the position is still that of the last accepted drag.
    EXPECT_EQ(f.contour(0).nodes[1].point.x, x);
    EXPECT_EQ(f.commits, 1);
}

TEST(VuveZirVectorCanvas, KeyCommands) {
    const double w = 0.62;
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)})}));
    f.select({{0, 1}});
    const VuveZirPoint start = f.contour(0).nodes[1].point;
    EXPECT_TRUE(f.key(K::left, {}, shift));
    // Shift makes the step ten units instead of one, and a horizontal unit is 0.001 / 0.62 in
    // design coordinates.
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, start.x - 0.01 / w, 1e-12);
    EXPECT_TRUE(f.key(K::right));
    // Both steps add up from the start: ten units left and one right leave nine to the left.
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, start.x - 0.009 / w, 1e-12);
    EXPECT_TRUE(f.key(K::up));
    EXPECT_NEAR(f.contour(0).nodes[1].point.y, start.y + 0.001, 1e-12);
    EXPECT_TRUE(f.key(K::down, {}, shift));
    EXPECT_NEAR(f.contour(0).nodes[1].point.y, start.y - 0.009, 1e-12);

    // Passed on: Control, Control+Alt and Alt with other keys.
    for (auto [key, m] : {std::pair{K::left, control}, std::pair{K::up, alt}, std::pair{K::down, alt},
                          std::pair{K::left, VuveZirCanvasModifiers{false, true, true}}})
        EXPECT_FALSE(f.key(key, {}, m));
    // Shift with Control is a different shortcut: a, d, 0 and - work with Control alone further
    // down, but are passed on here.
    for (const char* c : {"a", "c", "v", "d", "0", "-"})
        EXPECT_FALSE(f.key(c[0], c, {true, true, false})) << c;
    EXPECT_FALSE(f.key('q', "q"));

    // Undo, redo and the zoom shortcuts, which keep the pan.
    f.editor.setPan({5, 5});
    EXPECT_TRUE(f.key('z', "z", control));
    // Shift turns undo into redo, and the character then arrives as a capital letter.
    EXPECT_TRUE(f.key('Z', "Z", {true, true, false}));
    EXPECT_EQ(f.undos, 1);
    EXPECT_EQ(f.redos, 1);
    f.editor.setZoom(7);
    // Plus accepts Shift along with Control. The step is 1.25, and 7 × 1.25 = 8.75 is limited to
    // 8.
    EXPECT_TRUE(f.key('+', "+", {true, true, false}));
    EXPECT_EQ(f.editor.zoom(), 8);
    f.editor.setZoom(0.11);
    EXPECT_TRUE(f.key('-', "-", control));
    // 0.11 / 1.25 = 0.088 is raised to the lower limit.
    EXPECT_EQ(f.editor.zoom(), 0.1);
    EXPECT_TRUE(f.key('=', "=", control));
    EXPECT_NEAR(f.editor.zoom(), 0.125, 1e-12);
    EXPECT_EQ(f.editor.pan(), (Point{5, 5}));
    // Control with 0 is the zoom shortcut that resets the pan as well.
    EXPECT_TRUE(f.key('0', "0", control));
    EXPECT_EQ(f.editor.zoom(), 1);
    EXPECT_EQ(f.editor.pan(), (Point{0, 0}));
    EXPECT_TRUE(f.key('a', "a", control));
    EXPECT_EQ(f.editor.selection().size(), 3u);
    EXPECT_TRUE(f.key('d', "d", control));
    // The duplicate is a second contour, which the delete key removes again at the end of this
    // test.
    EXPECT_EQ(f.editor.paths().size(), 2u);

    // Tools: Shift with a letter is the same tool; V, R and O end the pen's contour, P and H keep it.
    f.editor.activePath = f.contour(0).id;
    EXPECT_TRUE(f.key('P', "P", shift));
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::pen);
    EXPECT_TRUE(f.key('h', "h"));
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::hand);
    // The pen and the hand leave the active contour alone, so a view can be moved in the middle of
    // drawing.
    EXPECT_TRUE(f.editor.activePath);
    EXPECT_TRUE(f.key('o', "o"));
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::ellipse);
    EXPECT_FALSE(f.editor.activePath);
    EXPECT_TRUE(f.key('r', "r"));
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::rectangle);
    EXPECT_TRUE(f.key('V', "V", shift));
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::select);

    // Space: with Shift it pans, with Control it does not.
    EXPECT_FALSE(f.key(K::space, " ", control));
    EXPECT_FALSE(f.canvas.spaceDown());
    EXPECT_TRUE(f.key(K::space, " ", shift));
    EXPECT_TRUE(f.canvas.spaceDown());
    // The release of the space bar may go to another window once the focus is gone, so the canvas
    // must drop the held state here.
    f.canvas.focusLost();
    EXPECT_FALSE(f.canvas.spaceDown());

    // Delete removes the selection.
    f.selectContour(1);
    EXPECT_TRUE(f.key(K::backSpace));
    EXPECT_EQ(f.editor.paths().size(), 1u);
}

TEST(VuveZirVectorCanvas, ReturnTogglesSmoothness) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)})}));
    f.editor.setObjectSelection(false);
    f.select({{0, 0}, {0, 1}});
    // Nodes 0 and 1 become smooth. The selection changes on the next line so that it holds one
    // node of each kind.
    f.editor.smooth(true);
    f.select({{0, 1}, {0, 2}});  // one smooth, one corner: both become smooth
    EXPECT_TRUE(f.key(K::returnKey));
    EXPECT_TRUE(f.contour(0).nodes[1].smooth && f.contour(0).nodes[2].smooth);
    EXPECT_TRUE(f.key(K::returnKey));  // wholly smooth: corners
    EXPECT_FALSE(f.contour(0).nodes[1].smooth || f.contour(0).nodes[2].smooth);
    // Node 0 was outside the selection for both key presses and has to stay smooth.
    EXPECT_TRUE(f.contour(0).nodes[0].smooth);
}

TEST(VuveZirVectorCanvas, KeyboardNavigation) {
    CanvasFixture f(contourGlyph({cornerPath({pt(0.1, 0.1), pt(0.3, 0.1), pt(0.3, 0.3)}),
                                  cornerPath({pt(0.6, 0.6), pt(0.8, 0.6), pt(0.8, 0.8)})}));
    // Object mode: the contours in order, wrapping around.
    EXPECT_TRUE(f.key(K::right, {}, alt));
    EXPECT_EQ(f.canvas.navigatedID(), f.contour(0).id);
    EXPECT_EQ(f.editor.selection().size(), 3u);
    // From the first contour backwards there is nothing before it, so the step goes to the last
    // one.
    EXPECT_TRUE(f.key(K::left, {}, alt));
    EXPECT_EQ(f.canvas.navigatedID(), f.contour(1).id);
    EXPECT_TRUE(f.key(K::left, {}, {true, false, true}));
    EXPECT_EQ(f.editor.selection().size(), 6u) << "Shift adds";
    // Node mode.
    f.editor.setObjectSelection(false);
    // The last node of the last contour is the starting point, so one step forward has to wrap to
    // the very first node.
    f.select({{1, 2}});
    f.press(f.at(1, 2));
    f.canvas.mouseUp();
    EXPECT_TRUE(f.key(K::right, {}, alt));
    EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{f.contour(0).nodes[0].id});
    EXPECT_FALSE(f.editor.objectSelection());
}

TEST(VuveZirVectorCanvas, Drawing) {
    // Empty glyph: the hint; object mode with the selection box; node mode with handles.
    const VuveZirCanvasPalette palette = VuveZirCanvasPalette::standard(false);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 520);
    auto pixel = [&](Point p) {
        // Cairo may still hold drawing back; the flush is required before the pixel memory is read
        // directly.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Image rows run downwards from 0 to 519 while view y runs upwards, so y = 0 is read from
        // row 519.
        const int row = 519 - int(std::lround(p.y)), column = int(std::lround(p.x));
        // The stride is in bytes, so the row is added to the byte pointer before the cast and the
        // column afterwards in whole pixels.
        const auto* argb = reinterpret_cast<const uint32_t*>(data + row * stride) + column;
        return *argb;
    };
    auto render = [&](const VuveZirVectorCanvas& canvas) {
        cairo_t* cr = cairo_create(surface);
        // Moves the origin to the bottom edge and flips the axis, so the canvas draws in the
        // upward coordinates that pixel() expects.
        cairo_translate(cr, 0, 520);
        cairo_scale(cr, 1, -1);
        canvas.draw(cr, palette);
        cairo_destroy(cr);
    };
    const uint32_t orange = 0xFFFF9500, white = 0xFFFFFFFF;
    // Markers are painted at fractional positions: channels may differ by a few steps.
    auto close = [](uint32_t a, uint32_t b) {
        // Compares the four 8-bit channels one at a time, so a carry between channels cannot hide
        // or exaggerate a difference.
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
        }
        return true;
    };
    CanvasFixture f(ringGlyph());
    f.editor.setFill(false);
    // The selection stays the same for both renderings, so the markers that appear in the second
    // come from the change of mode.
    f.selectContour(0);
    render(f.canvas);
    const auto box = f.canvas.selectionBox();
    // The assertion checks that there is a selection box in Objects mode; its position is not
    // compared with pixels.
    ASSERT_TRUE(box);
    EXPECT_FALSE(close(pixel(f.at(0, 1)), orange)) << "no node markers in object mode";
    f.editor.setObjectSelection(false);
    render(f.canvas);
    EXPECT_TRUE(close(pixel({f.at(0, 1).x + 2, f.at(0, 1).y}), orange)) << "a selected node's marker";
    EXPECT_TRUE(close(pixel(f.at(0, 0)), orange));
    EXPECT_TRUE(close(pixel(f.canvas.view(*f.contour(0).nodes[1].outgoing)), white)) << "a handle's circle";
    CanvasFixture empty(contourGlyph({}));
    // The canvas asks this hook while drawing, so no real window is needed to show the ring.
    empty.canvas.hooks.hasFocus = [] { return true; };
    render(empty.canvas);
    // The probe lies 2 points in from the left edge at half height, where the ring passes.
    EXPECT_NE(pixel({2, 260}), white) << "the focus ring";
    cairo_surface_destroy(surface);
}

}  // namespace VuveZirVectorCanvasTests
