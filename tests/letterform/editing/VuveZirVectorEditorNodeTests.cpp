/*
 * Checks how the editor selects objects and how its node commands move, resize, turn, place and
 * smooth what is selected, along with focus framing and pen width. Most tests load a glyph into
 * the fixture, select, call commands and compare nodes with hand-worked values. The commit count
 * separates a real edit from a refused or empty one, which must leave it unchanged. Framing and
 * resizing are static calculations that return a value and leave the editor alone.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace VuveZirVectorEditorNodeTests {

using namespace glyphmere;
using namespace glyphmere::test;

TEST(VuveZirVectorEditorNodes, ObjectSelection) {
    // Outer ring and counter, a separate dot, and an open stroke inside the outline.
    std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(ringGlyph());
    contours.push_back(VuveZirVectorMath::rectangle({0.01, 0.04, 0.05, 0.06}, true));
    contours.push_back(cornerPath({pt(0.15, 0.45), pt(0.2, 0.5)}, false));
    // Picking the counter or the open stroke selects the outline with its counter, and the stroke
    // itself stays out. Adding keeps the earlier selection as it stands: contour 0, selected
    // alone, doesn't gain its counter. Indexes 4 and -1 name no contour and change nothing.
    struct Case {
        int index;
        bool adding;
        std::vector<int> preselected;  // contours selected before
        std::vector<int> expected;
    } cases[] = {
        {1, false, {}, {0, 1}}, {0, false, {}, {0, 1}}, {2, false, {0}, {2}},  {2, true, {0}, {0, 2}},
        {3, false, {}, {0, 1}}, {4, false, {2}, {2}},   {-1, false, {2}, {2}},
    };
    for (const Case& c : cases) {
        EditorFixture f(contourGlyph(contours, "O"));
        VuveZirVectorEditor::NodeIds before;
        for (int k : c.preselected)
            for (const auto& n : f.contour(k).nodes) before.insert(n.id);
        f.editor.setSelection(before);
        f.editor.selectObject(c.index, c.adding);
        VuveZirVectorEditor::NodeIds expected;
        for (int k : c.expected)
            for (const auto& n : f.contour(k).nodes) expected.insert(n.id);
        EXPECT_EQ(f.editor.selection(), expected) << "index " << c.index;
        EXPECT_TRUE(f.editor.objectSelection());
        EXPECT_EQ(f.commits, 0);
    }
}

TEST(VuveZirVectorEditorNodes, DenseObjectSelectionTakesOutlineAndCounter) {
    EditorFixture f(contourGlyph({circleOfCorners(10000, 0.4), circleOfCorners(600, 0.2)}, "O"));
    // Picking the counter brings in the outline too, so the count is 10000 + 600.
    f.editor.selectObject(1, false);
    EXPECT_EQ(f.editor.selection().size(), 10600u);
}

TEST(VuveZirVectorEditorNodes, ResizeMapsAnchorsAndHandlesAboutTheAnchor) {
    EditorFixture f(ringGlyph());
    const VuveZirGlyph start = f.editor.glyph();
    f.editor.selectAll();
    // The result is a separate set of contours, so the editor still holds the old positions for
    // the comparison below. About the anchor x of 0.1, a node at 0.9 lands on 0.1 + 0.5 * 0.8 =
    // 0.5.
    const auto resized =
        VuveZirVectorEditor::resized(f.editor.paths(), f.editor.selection(), pt(0.1, 0.18), 0.5, 0.5);
    for (std::size_t c = 0; c < resized.size(); ++c) {
        for (std::size_t i = 0; i < resized[c].nodes.size(); ++i) {
            const auto& before = f.editor.paths()[c].nodes[i];
            const auto& after = resized[c].nodes[i];
            EXPECT_DOUBLE_EQ(after.point.x, 0.1 + 0.5 * (before.point.x - 0.1));
            EXPECT_DOUBLE_EQ(after.outgoing->y, 0.18 + 0.5 * (before.outgoing->y - 0.18));
            EXPECT_EQ(after.id, before.id);
        }
    }
    // Applying with false leaves the edit uncommitted; finishGesture, given the glyph from before
    // the gesture, makes the single commit.
    EXPECT_TRUE(f.editor.apply(resized, false));
    f.editor.finishGesture(start);
    EXPECT_EQ(f.commits, 1);
    EXPECT_TRUE(f.editor.glyph().isValid());
}

TEST(VuveZirVectorEditorNodes, FocusFraming) {
    const double width = 0.62;
    const GraphicsPath::Point view{600, 520};
    const auto framed = VuveZirVectorEditor::focusTransform({0.1, 0.18, 0.8, 0.6}, view, width);
    ASSERT_TRUE(framed);
    // The rectangle in view points, centred: at least 31 points of margin on each side.
    const double s = std::max(std::min(view.y - 75, (view.x - 90) / width), 80.0);
    const double w = width * 0.8 * s * framed->zoom, h = 0.6 * s * framed->zoom;
    EXPECT_GE((view.x - w) / 2, 31);
    EXPECT_GE((view.y - h) / 2, 31);
    EXPECT_NEAR(framed->pan.x, 0, 1e-9);
    // The rectangle's middle is at y 0.18 + 0.3 = 0.48, slightly off 0.5, so only the vertical pan
    // is nonzero.
    EXPECT_NEAR(framed->pan.y, -s * framed->zoom * (0.48 - 0.5), 1e-9);

    // A single node gives a rectangle of no size, which must still lead to a finite zoom, at most
    // 8.
    const auto single = VuveZirVectorEditor::focusTransform({0.96, 0.94, 0, 0}, view, width);
    ASSERT_TRUE(single);
    EXPECT_GT(single->zoom, 0);
    EXPECT_LE(single->zoom, 8);
    // Four box widths come to about 1,104 points at zoom 1, so fitting them into 600 needs a zoom
    // below 0.5.
    const auto wide = VuveZirVectorEditor::focusTransform({-1.5, 0.2, 4, 0.5}, view, width);
    ASSERT_TRUE(wide);
    EXPECT_LT(wide->zoom, 0.5);
    const double inf = std::numeric_limits<double>::infinity();
    for (const GraphicsRect& bad :
         {GraphicsRect::null(), GraphicsRect{0, 0, inf, 1}, GraphicsRect{std::nan(""), 0, 1, 1}})
        EXPECT_FALSE(VuveZirVectorEditor::focusTransform(bad, view, width));
    EXPECT_FALSE(VuveZirVectorEditor::focusTransform({0, 0, 1, 1}, view, 0));
    EXPECT_FALSE(VuveZirVectorEditor::focusTransform({0, 0, 1, 1}, {inf, 10}, width));
}

TEST(VuveZirVectorEditorNodes, PenWidth) {
    VuveZirGlyph withPen = ringGlyph();
    withPen.strokes.push_back(penStroke({pt(0.2, 0.2), pt(0.3, 0.3)}));
    // Both ends of the range, 2 and 200 units, are accepted. Values outside it and NaN make no
    // commit.
    struct Case {
        double units;
        int commits;
    } cases[] = {{1.5, 0}, {201, 0}, {std::nan(""), 0}, {2, 1}, {200, 1}};
    for (const Case& c : cases) {
        EditorFixture f(withPen);
        f.editor.setPenWidth(c.units);
        EXPECT_EQ(f.commits, c.commits) << c.units;
        if (c.commits) {
            // Units are thousandths, so 200 is stored as 0.2. Stroke 0 holds the contours and
            // keeps its default width.
            EXPECT_DOUBLE_EQ(f.editor.glyph().strokes[1].width, c.units / 1000);
            EXPECT_DOUBLE_EQ(f.editor.glyph().strokes[0].width, VuveZirStroke::defaultWidth);
        }
    }
    EditorFixture noPen(ringGlyph());
    noPen.editor.setPenWidth(20);
    EXPECT_EQ(noPen.commits, 0);
}

TEST(VuveZirVectorEditorNodes, MoveAndNothingSelected) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    f.editor.move(0.01, 0.01);
    EXPECT_EQ(f.commits, 1);
    EXPECT_DOUBLE_EQ(f.contour(0).nodes[0].point.x, 0.91);
    EXPECT_DOUBLE_EQ(f.contour(0).nodes[0].incoming->x, 0.91);

    // With an empty selection each of these commands must do nothing, not fall back to the whole
    // glyph.
    EditorFixture none(ringGlyph());
    const VuveZirGlyph before = none.editor.glyph();
    none.editor.move(0.01, 0);
    none.editor.smooth(false);
    none.editor.transform(-1, 1, 0);
    none.editor.setCoordinate(100, true);
    none.editor.align(true);
    EXPECT_EQ(none.editor.glyph(), before);
    EXPECT_EQ(none.commits, 0);
}

TEST(VuveZirVectorEditorNodes, MirroringTwiceRestoresAndAFarMoveIsRefused) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    f.editor.move(0.01, 0);
    const auto before = f.editor.paths();
    f.editor.transform(-1, 1, 0);
    f.editor.transform(-1, 1, 0);
    EXPECT_EQ(f.commits, 3);
    for (std::size_t c = 0; c < before.size(); ++c)
        for (std::size_t i = 0; i < before[c].nodes.size(); ++i) {
            EXPECT_NEAR(f.editor.paths()[c].nodes[i].point.x, before[c].nodes[i].point.x, 1e-10);
            EXPECT_NEAR(f.editor.paths()[c].nodes[i].point.y, before[c].nodes[i].point.y, 1e-10);
        }
    // A move this far is refused as a whole, so the count stays at the three earlier commits.
    f.editor.move(10, 0);
    EXPECT_EQ(f.commits, 3);
}

TEST(VuveZirVectorEditorNodes, RotationIsExactInEmUnits) {
    // The selection's centre is (0.5, 0.5); the point (0.6, 0.5) turns a quarter.
    EditorFixture f(
        contourGlyph({cornerPath({pt(0.4, 0.5), pt(0.6, 0.5), pt(0.5, 0.4), pt(0.5, 0.6)}, true)}));
    f.editor.selectAll();
    f.editor.transform(1, 1, M_PI / 2);
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, 0.5, 1e-12);
    // The box is 0.62 em wide, so an offset of 0.1 in x is 0.062 em, and after the quarter turn it
    // becomes 0.062 in y. Turning the raw fractions would give 0.6.
    EXPECT_NEAR(f.contour(0).nodes[1].point.y, 0.562, 1e-12);
}

TEST(VuveZirVectorEditorNodes, NumericPlacement) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    f.editor.move(0, 0.05);
    f.editor.setCoordinate(0, false);
    // With false the value is a height above the baseline, so 0 puts the lowest edge on it. With
    // true it is the left edge in units, out of a width of 620.
    EXPECT_NEAR(f.editor.selectedBounds().minY(), VuveZirMetrics{}.baseline, 1e-12);
    f.editor.setCoordinate(100, true);
    EXPECT_NEAR(f.editor.selectedBounds().minX(), 100.0 / 620.0, 1e-12);
    EXPECT_EQ(f.commits, 3);
    f.editor.setCoordinate(std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ(f.commits, 3);
}

TEST(VuveZirVectorEditorNodes, SmoothAndCorner) {
    VuveZirVectorPath path = cornerPath({pt(0.2, 0.2), pt(0.5, 0.6), pt(0.8, 0.2)}, false);
    path.nodes[1].outgoing = pt(0.6, 0.8);
    path.nodes[1].smooth = true;
    EditorFixture f(contourGlyph({path}));
    f.select({{0, 1}});
    f.editor.smooth(false);
    EXPECT_EQ(f.commits, 1);
    EXPECT_FALSE(f.contour(0).nodes[1].smooth);
    // Making a corner clears the flag but leaves the handle where it was.
    EXPECT_EQ(f.contour(0).nodes[1].outgoing, pt(0.6, 0.8));
    f.editor.smooth(true);
    const auto& node = f.contour(0).nodes[1];
    ASSERT_TRUE(node.incoming && node.outgoing);
    // The old outgoing handle pointed up to y 0.8. Smoothing lays both handles parallel to the
    // line between the neighbours, here horizontal, so they sit at the node's own y, 0.6.
    EXPECT_NEAR(node.incoming->y, node.point.y, 1e-12);  // on the line from (0.2, 0.2) to (0.8, 0.2)
    EXPECT_NEAR(node.outgoing->y, node.point.y, 1e-12);
    EXPECT_EQ(f.commits, 2);
}

}  // namespace VuveZirVectorEditorNodeTests
