/*
 * Drives the vector canvas with made-up pointer, key and accessibility events and compares the
 * editor's glyph, selection and commit list with what a user should get. The three groups each
 * build their own editor, so no state passes between them. Inside the drag and accessibility
 * groups the steps share one editor and canvas, and each starts from what the step before left
 * behind, so their order matters.
 */
#include <chrono>

#include "letterform/checks/VuveZirVectorChecksSupport.hpp"
#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere::VuveZirVectorChecks {

namespace {

using Point = GraphicsPath::Point;

// Key codes of the events the checks send, as their GDK keyvals.
unsigned keyvalOf(unsigned short code) {
    // A key code without a case here ends in the precondition, so a check that sends a new key has
    // to add its keyval first.
    switch (code) {
        case 12:
            return 'q';
        case 6:
            return 'z';
        case 53:
            return VuveZirCanvasKeys::escape;
        default:
            precondition("no key event for key code " + std::to_string(code));
    }
}

VuveZirCanvasKeyEvent key(const std::string& text, unsigned short code,
                          VuveZirCanvasModifiers modifiers = {}) {
    return VuveZirCanvasKeyEvent{keyvalOf(code), text, modifiers};
}

VuveZirCanvasPointerEvent mouse(Point location) {
    return VuveZirCanvasPointerEvent{location, 1, {}};
}

Point offset(Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

void dragChecks(const Run& run) {
    const VuveZirGlyph ring = run.ring();
    Editor e(ring);
    // With object selection off a press acts on a single node, and with snapping off the small
    // drag offsets are not pulled to another position.
    e.editor->setObjectSelection(false);
    e.editor->setSnap(false);
    VuveZirVectorCanvas v(*e.editor);
    v.setViewSize(600, 600);
    e.countCommits();
    const VuveZirVectorNode dragged = e.contour(0).nodes.at(0);
    // In view coordinates, so the view size has to be set first. The later drag can reuse this
    // position because Escape returns the node to where it was.
    const Point p = v.view(dragged.point);
    const GraphicsRect r = v.designRect();

    // 43
    e.select({{0, 0}});
    v.mouseDown(mouse(p));
    v.mouseDragged(mouse(offset(p, 8, 5)));
    require(e.editor->glyph() != ring && e.committed->empty(),
            "Dragging must remain an uncommitted edit until release");

    // 44
    v.keyDown(key("q", 12));
    require(e.committed->empty() && e.editor->glyph() != ring,
            "Unrecognized keys must not commit or terminate an active drag");

    // 45
    v.keyDown(key("\x1b", 53));
    // The release still arrives after Escape has ended the drag, and it must not commit anything.
    v.mouseUp();
    require(e.editor->glyph() == ring && e.editor->selection() == VuveZirVectorEditor::NodeIds{dragged.id} &&
                e.committed->empty(),
            "Escape must restore geometry and selection without creating an undo entry on mouse-up");

    // 46
    v.mouseDown(mouse(p));
    v.mouseDragged(mouse(offset(p, 8, 5)));
    VuveZirVectorEditor& editor = *e.editor;
    // The handler puts the ring back only if a commit has already been recorded. Were undo called
    // before the drag was committed, the moved glyph would stay and the check below would fail, so
    // the order commit, then undo, is tested as well.
    e.editor->onUndo = [&editor, committed = e.committed, ring] {
        if (!committed->empty()) editor.receive(ring);
    };
    v.keyDown(key("z", 6, VuveZirCanvasModifiers{false, true, false}));
    // The button is still down as far as the events tell, but the drag is over: this movement must
    // not change the glyph, nor the release add a second commit.
    v.mouseDragged(mouse(offset(p, 13, 5)));
    v.mouseUp();
    require(e.committed->size() == 1 && e.editor->glyph() == ring,
            "Undo during drag must finish one transaction and stop subsequent drag events from replaying it");

    // 47
    e.committed->clear();
    e.editor->setTool(VuveZirVectorTool::rectangle);
    v.mouseDown(mouse({r.minX() + 20, r.minY() + 20}));
    v.mouseDragged(mouse({r.minX() + 50, r.minY() + 60}));
    v.cancelOperation();
    v.mouseUp();
    require(e.editor->glyph() == ring && e.committed->empty(),
            "Cancelling a shape must discard its temporary contour");
}

void denseSelectionCheck(const Run& run) {
    // 48
    const VuveZirGlyph dense = run.denseRing();
    std::vector<VuveZirPoint> outer;
    if (!dense.strokes.empty() && dense.strokes[0].contours && !dense.strokes[0].contours->empty())
        outer = dense.strokes[0].contours->front();
    // The inner contour supplies 600 anchors, so the outer one has to supply 10,000 to reach the
    // expected 10,600. If the dense ring had no contour, outer would stay empty and the count
    // would fail.
    std::vector<VuveZirPoint> inner;
    for (int i = 0; i < 600; ++i) {
        const double theta = 2 * M_PI * i / 600;
        inner.push_back(point(0.5 + 0.2 * std::cos(theta), 0.5 + 0.2 * std::sin(theta)));
    }
    // Turns each point into one node of a closed contour, taking over just x and y, so anchor
    // counts equal point counts.
    auto corners = [](const std::vector<VuveZirPoint>& points) {
        VuveZirVectorPath contour;
        contour.closed = true;
        for (const VuveZirPoint& p : points) {
            VuveZirVectorNode node;
            node.point = point(p.x, p.y);
            contour.nodes.push_back(std::move(node));
        }
        return contour;
    };
    VuveZirGlyph object = contourGlyph("O", {corners(outer), corners(inner)});
    object.contourDesignWidth.reset();
    Editor e(object);
    const auto start = std::chrono::steady_clock::now();
    // Index 1 is the inner contour; selecting it must bring in the outline that encloses it too.
    e.editor->selectObject(1, false);
    require(e.editor->selection().size() == 10600,
            "Dense object selection must retain both enclosing outline and counter anchors");
    // The time is printed and not compared with a limit, so a slow machine cannot fail this check.
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.out << "PERF: select 10,600-anchor object and counter " << vuveZirFixed(elapsed, 3) << " ms\n"
            << std::flush;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void accessibilityChecks(const Run& run) {
    Editor e(run.ring());
    VuveZirVectorCanvas v(*e.editor);
    v.setViewSize(600, 600);
    // The elements are fetched once and used again after the glyph has been edited, so they must
    // keep working across a change.
    const auto c = v.accessibilityChildren();

    // 49
    require(c.size() == 2 && c[0] && contains(c[0]->label(), "Contour 1"),
            "Vector contours are missing from the accessibility hierarchy");

    // 50
    const auto n = c[0]->children();
    require(n.size() == 4 && n[0] && contains(n[0]->label(), "node 1"),
            "Vector nodes are missing from the accessibility hierarchy");

    // 51
    bool enabled = true;
    // A null element counts as not enabled; it is tested first, so it is not dereferenced.
    for (const auto& element : c) enabled = enabled && element && element->enabled();
    for (const auto& element : n) enabled = enabled && element && element->enabled();
    require(enabled, "Editable contours and nodes must report themselves enabled for Orca press actions");

    // 52
    const bool pressed = n[0]->performPress();
    require(pressed && e.editor->selection() == VuveZirVectorEditor::NodeIds{e.contour(0).nodes.at(0).id} &&
                !e.editor->objectSelection(),
            "Accessible node selection did not enter node mode");

    // 53
    const double x0 = e.contour(0).nodes.at(0).point.x;
    // The action is found by name because performAction takes its position in this list. If the
    // name is absent, moved stays false and the check fails.
    const auto& names = n[0]->actionNames();
    bool moved = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "Move node right one unit") moved = n[0]->performAction(i);
    }
    require(moved && e.contour(0).nodes.at(0).point.x > x0,
            "Accessible node movement did not edit the glyph");

    // 54
    const bool contourPressed = c[1]->performPress();
    // Pressing the second contour selects 8 nodes, the 4 of the first contour and 4 of its own, by
    // the same rule as in the dense check.
    require(contourPressed && e.editor->objectSelection() && e.editor->selection().size() == 8,
            "Accessible contour selection did not select the shape");
}

}  // namespace

void canvasChecks(const Run& run) {
    dragChecks(run);
    denseSelectionCheck(run);
    accessibilityChecks(run);
}

}  // namespace glyphmere::VuveZirVectorChecks
