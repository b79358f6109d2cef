/*
 * Drives a glyph contour editor through its public calls and checks the glyph, contours,
 * selection, message, commit count and signals it leaves behind. Edits run through EditorFixture,
 * whose commits and lastCommit record what the editor hands out. An edit enters through apply,
 * either with a commit at once (true) or as a live step (false) that finishGesture later closes. A
 * glyph from outside enters through receive, which yields no commit but renews the derived
 * contours. Refused edits must leave the glyph as it was and explain themselves in the message.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"

namespace VuveZirVectorEditorTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Tests compare message() with this constant to tell a refusal at the contour limits from other
// outcomes.
const char* gate = VuveZirVectorEditor::gateLimitMessage;

}  // namespace

TEST(VuveZirVectorEditor, StartsWithItsInitialState) {
    VuveZirVectorEditor editor(ringGlyph(), VuveZirMetrics{});
    EXPECT_EQ(editor.tool(), VuveZirVectorTool::select);
    EXPECT_TRUE(editor.selection().empty());
    EXPECT_EQ(editor.zoom(), 1.0);
    EXPECT_EQ(editor.pan(), (GraphicsPath::Point{0, 0}));
    EXPECT_TRUE(editor.grid() && editor.snap() && editor.fill() && editor.objectSelection());
    EXPECT_FALSE(editor.activePath);
    EXPECT_TRUE(editor.componentStrokes().empty());
    EXPECT_EQ(editor.message(),
              "V: Select, P: Bézier, R: Rectangle, O: Ellipse. Hold Space and drag to pan.");
}

TEST(VuveZirVectorEditor, ToolNames) {
    std::vector<std::string> names;
    for (VuveZirVectorTool tool : allVuveZirVectorTools) {
        names.emplace_back(rawName(tool));
        EXPECT_EQ(fromRawName<VuveZirVectorTool>(rawName(tool)), tool);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Select", "Bézier", "Rectangle", "Ellipse", "Hand"}));
    EXPECT_EQ(systemImage(VuveZirVectorTool::ellipse), "circle");
    // Near misses in case, accent and trailing space, plus the empty string: the lookup is exact,
    // with no folding or trimming.
    for (const char* other : {"select", "Bezier", "Select ", ""})
        EXPECT_FALSE(fromRawName<VuveZirVectorTool>(other));
}

// Pairs of cases sit on either side of a limit: 256 contours pass and 257 do not, a handle
// coordinate of 3 passes and 3.0001 does not, an anchor at 1 passes and 1.0001 does not. Handles
// may therefore leave the unit square that anchors must stay in.
TEST(VuveZirVectorEditor, GateLimits) {
    // Contours are left open because a single node is legal in an open contour, whereas a closed
    // one of two nodes is refused. The counts can then be varied without tripping that other rule.
    auto many = [](int contours, int nodesEach) {
        std::vector<VuveZirVectorPath> list;
        for (int i = 0; i < contours; ++i)
            list.push_back(cornerPath(std::vector<VuveZirPoint>(nodesEach, pt(0.5, 0.5)), false));
        return list;
    };
    auto withHandle = [](VuveZirPoint handle) {
        VuveZirVectorPath path = cornerPath(triangle());
        path.nodes[0].outgoing = handle;
        return std::vector<VuveZirVectorPath>{path};
    };
    struct Case {
        const char* name;
        std::vector<VuveZirVectorPath> contours;
        bool accepted;
    } cases[] = {
        {"256 contours", many(256, 1), true},
        {"257 contours", many(257, 1), false},
        {"30,000 nodes", many(3, 10000), true},
        {"30,001 nodes",
         [&] {
             auto l = many(3, 10000);
             l[2].nodes.push_back(l[2].nodes[0]);
             // The node copied to get from 3 x 10,000 to 30,001 would carry a duplicate id; a new
             // one leaves the count as the reason for the refusal.
             l[2].nodes.back().id = makeUuid();
             return l;
         }(),
         false},
        {"open single node", many(1, 1), true},
        {"closed two nodes", {cornerPath({pt(0.1, 0.1), pt(0.2, 0.2)}, true)}, false},
        {"handle at -2", withHandle(pt(-2, 0.5)), true},
        {"handle at 3", withHandle(pt(0.5, 3)), true},
        {"handle at 3.0001", withHandle(pt(3.0001, 0.5)), false},
        {"infinite handle", withHandle(pt(std::numeric_limits<double>::infinity(), 0.5)), false},
        {"anchor at x 1", {cornerPath({pt(1, 0.5)}, false)}, true},
        {"anchor at x 1.0001", {cornerPath({pt(1.0001, 0.5)}, false)}, false},
    };
    // A new fixture per case keeps the commit count and message of one case out of the next.
    for (const Case& c : cases) {
        EditorFixture f(ringGlyph());
        const VuveZirGlyph before = f.editor.glyph();
        EXPECT_EQ(f.editor.apply(c.contours, true), c.accepted) << c.name;
        EXPECT_EQ(f.commits, c.accepted ? 1 : 0) << c.name;
        // The gate message must appear exactly when the edit is refused, so this also fails if an
        // accepted edit sets it.
        EXPECT_EQ(f.editor.message() == gate, !c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(f.editor.glyph(), before) << c.name;
        }
    }
}

TEST(VuveZirVectorEditor, GlyphLimitAndNoOpEdits) {
    EditorFixture f(ringGlyph());
    // The side bearing of 0.5 is put in through receive, not through an edit. The triangle applied
    // next is then refused by a check on the glyph as a whole, which has a message of its own,
    // distinct from the gate text.
    f.editor.receive([&] {
        VuveZirGlyph g = f.editor.glyph();
        g.leftSideBearing = 0.5;
        return g;
    }());
    EXPECT_FALSE(f.editor.apply({cornerPath(triangle())}, true));
    EXPECT_EQ(f.editor.message(), "That edit is outside the glyph limits.");

    EditorFixture same(ringGlyph());
    same.editor.setMessage("kept");
    // Applying the editor's own contours changes nothing, so the result is false without being an
    // error: no commit, and the earlier message stays.
    EXPECT_FALSE(same.editor.apply(same.editor.paths(), true));
    EXPECT_EQ(same.commits, 0);
    EXPECT_EQ(same.editor.message(), "kept");
}

TEST(VuveZirVectorEditor, EmptyListRemovesContourStrokesAndKeepsPenStrokes) {
    VuveZirGlyph glyph = ringGlyph();
    // The pen stroke goes in front, so index 0 names it both in the source glyph and in the
    // result, where it is the one stroke left.
    glyph.strokes.insert(glyph.strokes.begin(), penStroke({pt(0.1, 0.1), pt(0.2, 0.2)}));
    EditorFixture f(glyph);
    EXPECT_TRUE(f.editor.apply({}, true));
    EXPECT_EQ(f.commits, 1);
    ASSERT_EQ(f.editor.glyph().strokes.size(), 1u);
    EXPECT_EQ(f.editor.glyph().strokes[0], glyph.strokes[0]);
    EXPECT_TRUE(f.editor.paths().empty());
}

TEST(VuveZirVectorEditor, OneCommitPerGesture) {
    EditorFixture f(ringGlyph());
    const VuveZirGlyph start = f.editor.glyph();
    f.editor.selectAll();
    // resized is static and returns new contours; the editor's glyph does not change until they
    // are passed to apply.
    auto moved = VuveZirVectorEditor::resized(f.editor.paths(), f.editor.selection(), pt(0.5, 0.5), 0.9, 0.9);
    EXPECT_TRUE(f.editor.apply(moved, false));
    EXPECT_NE(f.editor.glyph(), start);
    EXPECT_EQ(f.commits, 0);
    // The glyph from before the gesture is compared with the present one, and a difference gives
    // one commit for the whole gesture. Passing the present glyph, as the second call does, means
    // no change and so no further commit.
    f.editor.finishGesture(start);
    EXPECT_EQ(f.commits, 1);
    EXPECT_EQ(f.lastCommit, f.editor.glyph());
    f.editor.finishGesture(f.editor.glyph());
    EXPECT_EQ(f.commits, 1);
}

TEST(VuveZirVectorEditor, RefusedMoveKeepsEverything) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    const auto selection = f.editor.selection();
    const VuveZirGlyph before = f.editor.glyph();
    // A refused move is dropped whole: the glyph is neither clamped nor partly shifted, and the
    // selection survives for another try.
    f.editor.move(10, 0);
    EXPECT_EQ(f.editor.glyph(), before);
    EXPECT_EQ(f.editor.selection(), selection);
    EXPECT_EQ(f.commits, 0);
    EXPECT_EQ(f.editor.message(), gate);
}

TEST(VuveZirVectorEditor, AcceptedEditsTrimTheSelection) {
    EditorFixture f(ringGlyph());
    f.editor.selectAll();
    const std::string kept = f.contour(0).nodes[0].id;
    EXPECT_TRUE(f.editor.apply({f.contour(0)}, true));
    // All nodes of both contours were selected. Applying contour 0 alone leaves its 4 ids in the
    // selection; the ids of the removed contour must go, since no node bears them any more.
    EXPECT_EQ(f.editor.selection().size(), 4u);
    EXPECT_TRUE(f.editor.selection().contains(kept));
}

TEST(VuveZirVectorEditor, ReceiveAndTheContourCache) {
    VuveZirGlyph polygon = glyphWith("D", {polygonStroke({{pt(0.1, 0.2), pt(0.5, 0.8), pt(0.9, 0.2)}})});
    VuveZirVectorEditor editor(polygon, VuveZirMetrics{});
    // A copy, not a reference, because the contours are derived anew when another glyph arrives.
    // The last receive is compared with it and must give back the same ids too.
    const auto first = editor.paths();
    EXPECT_EQ(&editor.paths(), &editor.paths());  // derived once
    const VuveZirGlyph ring = ringGlyph();
    editor.activePath = editor.paths()[0].id;
    editor.receive(ring);
    EXPECT_EQ(editor.paths(), VuveZirVectorMath::paths(ring));
    EXPECT_FALSE(editor.activePath);
    // activePath is set again so that the equal receive has something it could wrongly clear; the
    // two receives with a different glyph do clear it.
    editor.activePath = editor.paths()[1].id;
    int signals = 0;
    editor.changed().connect([&](VuveZirVectorEditor::Field) { ++signals; });
    editor.receive(ring);  // equal: nothing happens
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(editor.activePath);
    editor.receive(polygon);
    EXPECT_EQ(editor.paths(), first);
    EXPECT_EQ(editor.glyph(), polygon);
    EXPECT_FALSE(editor.activePath);
}

// The handles lie far outside the unit square but inside the -2 to 3 range, which makes it visible
// whether a rectangle takes them into account.
TEST(VuveZirVectorEditor, SelectionBoundsAndFocusBounds) {
    VuveZirVectorPath open = cornerPath({pt(0.3, 0.35), pt(0.7, 0.65)}, false);
    open.nodes[0].outgoing = pt(-1.5, -1.0);
    open.nodes[1].incoming = pt(2.5, 2.0);
    EditorFixture f(contourGlyph({open}));
    EXPECT_EQ(f.editor.selectedBounds(), GraphicsRect{});
    EXPECT_EQ(f.editor.selectedFocusBounds(), GraphicsRect{});
    f.select({{0, 0}});
    // Anchors alone count here: one selected node gives a rectangle of zero size at its own point,
    // though its handle reaches to -1.5.
    EXPECT_EQ(f.editor.selectedBounds(), (GraphicsRect{0.3, 0.35, 0, 0}));
    const GraphicsRect focus = f.editor.selectedFocusBounds();
    // Only node 0 is selected, yet the right edge comes from the incoming handle of node 1. The
    // focus area thus covers the curve segment that meets the selected node: -1.5 from its own
    // outgoing handle, 2.5 from the far end.
    EXPECT_DOUBLE_EQ(focus.minX(), -1.5);
    EXPECT_DOUBLE_EQ(focus.maxX(), 2.5);
    EXPECT_EQ(f.editor.openCount(), 1);
    EXPECT_EQ(EditorFixture(contourGlyph({})).editor.openCount(), 0);
    EXPECT_EQ(EditorFixture(ringGlyph()).editor.openCount(), 0);
}

TEST(VuveZirVectorEditor, ViewStateOperationsAndSignals) {
    VuveZirVectorEditor editor(ringGlyph(), VuveZirMetrics{});
    std::vector<VuveZirVectorEditor::Field> fields;
    editor.changed().connect([&](VuveZirVectorEditor::Field field) { fields.push_back(field); });
    editor.setZoom(3);
    editor.setPan({5, 6});
    editor.fit();
    EXPECT_EQ(editor.zoom(), 1.0);
    EXPECT_EQ(editor.pan(), (GraphicsPath::Point{0, 0}));
    using F = VuveZirVectorEditor::Field;
    // fit signals zoom and then pan, after the one signal each from setZoom and setPan.
    EXPECT_EQ(fields, (std::vector<F>{F::zoom, F::pan, F::zoom, F::pan}));
    int requests = 0;
    editor.onFocusSelectionRequested = [&] { ++requests; };
    editor.requestFocusSelection();
    EXPECT_EQ(requests, 1);
}

}  // namespace VuveZirVectorEditorTests
