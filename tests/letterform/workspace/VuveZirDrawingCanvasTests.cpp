/*
 * Checks the drawing canvas directly: pen events go in through press, drag and release, and the
 * tests read back the glyph in progress and what the callbacks recorded. Settings and the glyph
 * reach the canvas through update, so a test that changes values must call update or use before
 * the change counts. A gesture builds up in canvas.glyph() and reaches commits at release, or
 * earlier when an undo interrupts it. Most positions are proportions of the drawing box, which at
 * turns into view points.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/workspace/VuveZirDrawingCanvas.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirDrawingCanvasTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// A 600 × 600 canvas; a glyph without design width is drawn at 0.62: the box is
// (128.88, 24, 342.24, 552).
class DrawingCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.setSize(600, 600);
        // The callbacks write into fixture members, so a test reads counts and order afterwards.
        // TEST_F builds a new fixture for each test, so nothing carries over.
        canvas.onCommit = [this](const VuveZirGlyph& glyph) { commits.push_back(glyph); };
        canvas.onTabletInput = [this] { ++tabletReports; };
        canvas.onUndo = [this] { history += "u"; };
        canvas.onRedo = [this] { history += "r"; };
        canvas.onSelectTool = [this](VuveZirDrawingTool tool) { selected.push_back(tool); };
    }
    // The view point of a box proportion.
    static VuveZirPenEvent at(double x, double y) { return {300 - 171.12 + x * 342.24, 24 + y * 552}; }
    // Sends tool, glyph and width in one update; smoothing and the pressure setting keep what
    // values already holds. A setting changed after this call needs its own update.
    void use(VuveZirDrawingTool tool, VuveZirGlyph glyph = glyphWith("A"), double width = 0.026) {
        values.tool = tool;
        values.glyph = std::move(glyph);
        values.strokeWidth = width;
        canvas.update(values);
    }

    VuveZirDrawingCanvas canvas;
    VuveZirDrawingCanvas::Values values;
    std::vector<VuveZirGlyph> commits;
    std::vector<VuveZirDrawingTool> selected;
    std::string history;
    int tabletReports = 0;
};

}  // namespace

TEST(VuveZirDrawingCanvasBox, CentredAtTheDesignWidth) {
    struct Case {
        double width, height;
        double designWidth;
        GraphicsRect box;
    };
    // The box leaves 24 points free on each side and takes the largest size that fits the design
    // width. At 800 × 400 the height limits it: 400 - 48 = 352, width 218.24. At 300 × 800 with
    // 1.5 the width does: 252, height 168, top at 400 - 84 = 316. At 40 × 40 the margins leave -8,
    // which becomes an empty box, not a negative one.
    const Case cases[] = {
        {600, 600, 0.62, {300 - 552 * 0.62 / 2, 24, 552 * 0.62, 552}},
        {800, 400, 0.62, {400 - 352 * 0.62 / 2, 24, 352 * 0.62, 352}},
        {600, 600, 0.5, {162, 24, 276, 552}},
        {1000, 300, 0.62, {500 - 252 * 0.62 / 2, 24, 252 * 0.62, 252}},
        {300, 800, 1.5, {24, 400 - 252 / 1.5 / 2, 252, 252 / 1.5}},
        {40, 40, 0.62, {24, 24, 0, 0}},
    };
    for (const Case& c : cases) {
        const GraphicsRect box = VuveZirDrawingCanvas::drawingRect(c.width, c.height, c.designWidth);
        EXPECT_NEAR(box.x, c.box.x, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(box.y, c.box.y, 1e-9);
        EXPECT_NEAR(box.width, c.box.width, 1e-9);
        EXPECT_NEAR(box.height, c.box.height, 1e-9);
    }
}

TEST_F(DrawingCanvas, PenGestureCommitsOnceAtRelease) {
    use(VuveZirDrawingTool::pen);
    values.smoothing = VuveZirSmoothingLevel::off;
    canvas.update(values);
    canvas.press(at(0.1, 0.1));
    ASSERT_TRUE(canvas.isDrawing());
    // One point from the press and five from the drags make 6, the last at 0.1 + 5 × 0.05 = 0.35.
    // With gentle smoothing the last point would fall short of the pen.
    for (int step = 1; step <= 5; ++step) canvas.drag(at(0.1 + step * 0.05, 0.1));
    EXPECT_TRUE(commits.empty());
    canvas.release();
    ASSERT_EQ(commits.size(), 1u);
    const VuveZirStroke& stroke = commits[0].strokes.at(0);
    EXPECT_EQ(stroke.points.size(), 6u);
    EXPECT_NEAR(stroke.points.back().x, 0.35, 1e-9);
    EXPECT_NEAR(stroke.width, 0.026, 1e-12);
    EXPECT_EQ(stroke.nibStyle, VuveZirNibStyle::round);
    EXPECT_FALSE(stroke.points[0].pressure);
    EXPECT_TRUE(commits[0].isValid());
    // A second release commits nothing more.
    canvas.release();
    EXPECT_EQ(commits.size(), 1u);
}

TEST_F(DrawingCanvas, OutsideTheBoxNothingStartsAndDragsPause) {
    use(VuveZirDrawingTool::pen);
    // x = 10 lies left of the box edge at 128.88, so no gesture opens and the release has nothing
    // to commit.
    canvas.press({10, 300});
    EXPECT_FALSE(canvas.isDrawing());
    canvas.release();
    EXPECT_TRUE(commits.empty());

    values.smoothing = VuveZirSmoothingLevel::off;
    canvas.update(values);
    canvas.press(at(0.5, 0.5));
    // The right edge is at 128.88 + 342.24 = 471.12. The dropped drag leaves the gesture open, so
    // both parts end up in one stroke and one commit.
    canvas.drag({590, 300});  // outside: dropped
    EXPECT_EQ(canvas.glyph().strokes[0].points.size(), 1u);
    canvas.drag(at(0.6, 0.5));  // back inside: resumes
    EXPECT_EQ(canvas.glyph().strokes[0].points.size(), 2u);
    canvas.release();
    EXPECT_EQ(commits.size(), 1u);
}

TEST_F(DrawingCanvas, TinySmoothedStepsAddNothing) {
    use(VuveZirDrawingTool::pen);  // gentle: 0.72 of the way
    canvas.press(at(0.5, 0.5));
    // 0.004 raw × 0.72 ≈ 0.00288: squared below 0.00001.
    canvas.drag(at(0.504, 0.5));
    EXPECT_EQ(canvas.glyph().strokes[0].points.size(), 1u);
    // 0.005 raw × 0.72 = 0.0036: squared above.
    canvas.drag(at(0.505, 0.5));
    // The step is measured from the last stored point, not the last pen position: the dropped drag
    // left 0.5 in place, so this one moves 0.005 × 0.72 to 0.5036. Measured from 0.504 it would be
    // too short again.
    ASSERT_EQ(canvas.glyph().strokes[0].points.size(), 2u);
    EXPECT_NEAR(canvas.glyph().strokes[0].points[1].x, 0.5 + 0.005 * 0.72, 1e-9);
}

TEST_F(DrawingCanvas, TabletSamplesCarryPressureAndTiltAndAreReportedOnce) {
    use(VuveZirDrawingTool::pen);
    VuveZirPenEvent pen = at(0.5, 0.5);
    pen.tablet = true;
    // Pressure is cut to at most 1 and tilt to at least -1, while the tilt of 0.25 passes
    // unchanged.
    pen.pressure = 1.4;
    pen.tiltX = -2;
    pen.tiltY = 0.25;
    auto sample = canvas.sampledPoint(pen);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->pressure, 1.0);
    EXPECT_EQ(sample->tiltX, -1.0);
    EXPECT_EQ(sample->tiltY, 0.25);
    canvas.sampledPoint(pen);
    EXPECT_EQ(tabletReports, 1);

    values.usesTabletPressure = false;
    canvas.update(values);
    sample = canvas.sampledPoint(pen);
    EXPECT_FALSE(sample->pressure);
    EXPECT_EQ(sample->tiltY, 0.25);

    // The tablet flag stays false, so both values are ignored. The tilt is the telling one: with
    // pressure switched off above, a tablet sample still carried its tilt.
    VuveZirPenEvent mouse = at(0.5, 0.5);
    mouse.pressure = 0.5;
    mouse.tiltX = 0.5;
    sample = canvas.sampledPoint(mouse);
    EXPECT_FALSE(sample->pressure);
    EXPECT_FALSE(sample->tiltX);
    EXPECT_EQ(tabletReports, 1);
}

TEST_F(DrawingCanvas, StrokeAndPointLimits) {
    VuveZirGlyph full = glyphWith("A");
    // With the glyph already at the stroke limit the press itself is refused, rather than the
    // stroke being dropped at release.
    full.strokes.assign(VuveZirDrawingCanvas::strokeLimit, penStroke({pt(0.9, 0.9)}));
    use(VuveZirDrawingTool::pen, full);
    canvas.press(at(0.1, 0.1));
    EXPECT_FALSE(canvas.isDrawing());
    canvas.release();
    EXPECT_TRUE(commits.empty());

    values.smoothing = VuveZirSmoothingLevel::off;
    use(VuveZirDrawingTool::pen);
    canvas.press(at(0.1, 0.1));
    // The press gives one point and the loop offers pointLimit + 10 more. Switching between 0.2
    // and 0.1 keeps each step 0.1 long, far above the length that adds nothing, so the limit alone
    // stops the growth.
    for (std::size_t step = 0; step < VuveZirDrawingCanvas::pointLimit + 10; ++step)
        canvas.drag(at(step % 2 == 0 ? 0.2 : 0.1, 0.1));
    EXPECT_EQ(canvas.glyph().strokes.back().points.size(), VuveZirDrawingCanvas::pointLimit);
    // The host cannot replace the glyph during a gesture.
    values.glyph = glyphWith("A");
    canvas.update(values);
    EXPECT_EQ(canvas.glyph().strokes.size(), 1u);
    canvas.release();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(commits[0].isValid());
    // The same update that was held off during the gesture now takes effect, and the empty glyph
    // replaces the drawn one.
    canvas.update(values);
    EXPECT_TRUE(canvas.glyph().strokes.empty());
}

TEST_F(DrawingCanvas, EraserRadiiAndImportMarks) {
    struct Case {
        double width, radius;
    };
    // The radius is 1.7 times the stroke width but at least 0.018: 0.026 × 1.7 = 0.0442, while
    // 0.005 × 1.7 = 0.0085 is raised to 0.018.
    for (const Case& c : {Case{0.005, 0.018}, Case{0.1, 0.17}, Case{0.026, 0.0442}})
        EXPECT_NEAR(VuveZirDrawingCanvas::eraserRadius(c.width), c.radius, 1e-12) << c.width;

    VuveZirGlyph imported = glyphWith("A", {penStroke({pt(0.2, 0.2), pt(0.3, 0.2)}, 0.01)});
    imported.importedFrom = "sheet.png";
    imported.importFormat = VuveZirImportFormat::png;
    use(VuveZirDrawingTool::eraser, imported, 0.005);
    // Erasing nothing keeps the import marks and commits nothing.
    canvas.press(at(0.8, 0.8));
    canvas.release();
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(canvas.glyph().importedFrom);
    // Radius 0.018 + half width 0.005 reaches the stroke 0.02 below it.
    canvas.press(at(0.25, 0.18));
    // The distance is taken to the line between the two points: the points themselves are about
    // 0.054 away, beyond the reach of 0.023.
    canvas.release();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(commits[0].strokes.empty());
    EXPECT_FALSE(commits[0].importedFrom);
    EXPECT_FALSE(commits[0].importFormat);
}

TEST_F(DrawingCanvas, ReshapeDragsTheNearestContourPoint) {
    // Pen strokes only: nothing is selected, nothing changes.
    use(VuveZirDrawingTool::reshape, glyphWith("A", {penStroke({pt(0.5, 0.5), pt(0.6, 0.5)})}));
    canvas.press(at(0.5, 0.5));
    EXPECT_FALSE(canvas.nodeSelection());
    canvas.drag(at(0.7, 0.7));
    canvas.release();
    EXPECT_TRUE(commits.empty());

    use(VuveZirDrawingTool::reshape, glyphWith("A", {polygonStroke({triangle(0.2, 0.2, 0.3)})}));
    // 11 points from the corner (0.2, 0.2) selects it; 13 does not.
    canvas.press({at(0.2, 0.2).x + 13, at(0.2, 0.2).y});
    EXPECT_FALSE(canvas.nodeSelection());
    canvas.release();
    canvas.press({at(0.2, 0.2).x + 11, at(0.2, 0.2).y});
    ASSERT_TRUE(canvas.nodeSelection());
    // Stroke 0, contour 0, point 0, the same place that is read from the commit below. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(*canvas.nodeSelection(), (VuveZirNodeSelection{0, 0, 0}));
    VuveZirPenEvent moved = at(0.1, 0.15);
    moved.tablet = true;
    moved.pressure = 0.5;
    // The point goes to the pen itself, without smoothing and without keeping the 11-point offset
    // of the press. Gentle smoothing would have left x at 0.2 - 0.1 × 0.72 = 0.128.
    canvas.drag(moved);
    canvas.release();
    ASSERT_EQ(commits.size(), 1u);
    const VuveZirPoint dragged = (*commits[0].strokes[0].contours)[0][0];
    EXPECT_NEAR(dragged.x, 0.1, 1e-12);
    EXPECT_NEAR(dragged.y, 0.15, 1e-12);
    EXPECT_FALSE(dragged.pressure);  // a contour point carries no pen data
    EXPECT_FALSE(canvas.nodeSelection());
}

TEST_F(DrawingCanvas, KeysUndoRedoAndTools) {
    struct Case {
        VuveZirPenKey key;
        bool consumed;
        std::string history;
    };
    // After the character, the second flag is Ctrl, the third Alt and the fourth Super; the first
    // turns undo into redo. Alt or Super added to Ctrl+Z makes it a different shortcut, which is
    // left unconsumed.
    const Case cases[] = {
        {{"z", false, true}, true, "u"},
        {{"z", true, true}, true, "r"},
        {{"z", false, true, true}, false, ""},         // Ctrl+Alt+Z
        {{"z", false, true, false, true}, false, ""},  // Ctrl+Super+Z
        {{"z"}, false, ""},
        {{"y", false, true}, false, ""},
    };
    for (const Case& c : cases) {
        history.clear();
        EXPECT_EQ(canvas.keyPressed(c.key), c.consumed) << c.key.character;
        EXPECT_EQ(history, c.history);
    }
    EXPECT_TRUE(canvas.keyPressed({"e"}));
    EXPECT_TRUE(canvas.keyPressed({"v"}));
    EXPECT_TRUE(canvas.keyPressed({"p"}));
    EXPECT_FALSE(canvas.keyPressed({"e", true}));
    EXPECT_FALSE(canvas.keyPressed({"x"}));
    EXPECT_EQ(selected, (std::vector{VuveZirDrawingTool::eraser, VuveZirDrawingTool::reshape,
                                     VuveZirDrawingTool::pen}));
    // Not during a gesture.
    use(VuveZirDrawingTool::pen);
    canvas.press(at(0.5, 0.5));
    EXPECT_FALSE(canvas.keyPressed({"e"}));
    EXPECT_EQ(selected.size(), 3u);
    // Without a callback the key is not consumed.
    canvas.onUndo = nullptr;
    EXPECT_FALSE(canvas.keyPressed({"z", false, true}));
}

TEST_F(DrawingCanvas, UndoDuringAGestureCommitsItFirst) {
    std::string order;
    canvas.onCommit = [&](const VuveZirGlyph& glyph) {
        commits.push_back(glyph);
        order += "c";
    };
    canvas.onUndo = [&] { order += "u"; };
    use(VuveZirDrawingTool::pen);
    canvas.press(at(0.2, 0.2));
    canvas.drag(at(0.4, 0.4));
    // false asks for undo. The open stroke is committed before onUndo runs, so the host already
    // holds it when it undoes; in the other order the stroke would land on top of the undone
    // state.
    EXPECT_TRUE(canvas.history(false));
    EXPECT_EQ(order, "cu");
    EXPECT_FALSE(canvas.isDrawing());
    // The gesture's own release afterwards commits nothing more.
    canvas.release();
    EXPECT_EQ(order, "cu");
    EXPECT_EQ(commits.size(), 1u);
}

}  // namespace VuveZirDrawingCanvasTests
