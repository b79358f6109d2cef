// The Bézier canvas widget under Xvfb, driven by pointer, wheel and key input sent through the
// X server to its own gestures and controllers:
// an object dragged with one commit, a node's handles shown in node mode, a marquee, a pen
// contour and a rectangle drawn, a rectangle cancelled with Escape leaving no trace, scroll
// panning; the element widgets of the contours and nodes at their frames, kept across a redraw
// and an edit, passing pointer input to the canvas, taking the focus that Alt+Right gives.
// Writes screenshots (object mode with the selection box, node mode with handles,
// the marquee; light and dark). Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/views/VuveZirVectorCanvasView.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "VectorCheckGlyphs.hpp"
#include "support/Road.hpp"

namespace BezierCanvasUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::ringGlyph;
using uicheck::settle;

using uicheck::pass;

// A press, drags through the points and a release, sent through the X server at widget points
// (y downward), so they reach the canvas through its own gestures.
struct Pointer {
    GtkWidget* widget;
    double x0 = 0, y0 = 0;

    void press(double x, double y) {
        road::pressAt(widget, x, y);
        x0 = x;
        y0 = y;
    }
    void moveTo(double x, double y) {
        road::moveHeld(widget, x0, y0, x, y, 3);
        x0 = x;
        y0 = y;
    }
    void release() { road::releaseButton(); }
    // A click that starts a click sequence of its own.
    void click(double x, double y) {
        road::clickSequenceEnded();
        road::click(widget, x, y);
    }
    void drag(double x, double y, double toX, double toY) {
        press(x, y);
        moveTo(toX, toY);
        release();
    }
};

// A widget point (y downward) of a design point.
struct Mapping {
    VuveZirVectorCanvasView& view;
    std::pair<double, double> operator()(double x, double y) const {
        const auto p = view.canvas().view(VuveZirPoint{x, y, {}, {}, {}});
        return {p.x, view.get_height() - p.y};
    }
};

// Where the element widget of a node lies in the canvas, and whether that is the node's 14-point
// frame (a whole point more for rounding) centred on the node's widget point.
bool placedAt(VuveZirVectorCanvasView& view, const Gtk::Widget& widget, std::pair<double, double> point) {
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(const_cast<GtkWidget*>(widget.gobj()), GTK_WIDGET(view.gobj()), &bounds))
        return false;
    const double w = bounds.size.width, h = bounds.size.height;
    return w >= 14 && w <= 15 && h >= 14 && h <= 15 && std::abs(bounds.origin.x + w / 2 - point.first) <= 1 &&
           std::abs(bounds.origin.y + h / 2 - point.second) <= 1 && widget.get_width() == static_cast<int>(w);
}

void shoot(Gtk::Window& window, const std::filesystem::path& file) {
    settle();
    uicheck::writeWindowScreenshot(window, file);
    pass("screenshot " + file.filename().string());
}

void run(const std::filesystem::path& shots) {
    VuveZirVectorEditor editor(ringGlyph(), VuveZirMetrics{});
    int commits = 0;
    editor.onCommit = [&](const VuveZirGlyph&) { ++commits; };
    Gtk::Window window;
    window.set_title("B\u00E9zier canvas");
    window.set_default_size(640, 560);
    auto* view = Gtk::make_managed<VuveZirVectorCanvasView>(editor);
    window.set_child(*view);
    window.present();
    settle();
    road::keyboardTo(GTK_WIDGET(view->gobj()));
    require(view->get_width() > 300 && view->get_height() > 300, "the canvas fills the window");
    Pointer pointer{GTK_WIDGET(view->gobj())};
    Mapping map{*view};

    // The accessible children: a group per contour holding a button per node, each at its frame.
    const std::string outerID = editor.paths()[0].id, nodeID = editor.paths()[0].nodes[0].id;
    VuveZirVectorElementWidget* contourWidget = view->elementWidget(outerID);
    VuveZirVectorElementWidget* nodeWidget = view->elementWidget(nodeID);
    auto nodePoint = [&] {
        return map(editor.paths()[0].nodes[0].point.x, editor.paths()[0].nodes[0].point.y);
    };
    require(view->contourWidgets().size() == 2 && view->contourWidgets()[0] == contourWidget && nodeWidget &&
                nodeWidget->get_parent() == contourWidget,
            "one element widget per contour, in contour order, holding its nodes'");
    require(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(contourWidget->gobj())) ==
                    GTK_ACCESSIBLE_ROLE_GROUP &&
                gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(nodeWidget->gobj())) ==
                    GTK_ACCESSIBLE_ROLE_BUTTON,
            "a contour is a group, a node a button");
    require(placedAt(*view, *nodeWidget, nodePoint()), "the node's element widget lies on its frame");
    view->queue_draw();
    settle();
    require(view->elementWidget(outerID) == contourWidget && view->elementWidget(nodeID) == nodeWidget,
            "a redraw keeps the element widgets");
    require(gtk_widget_pick(GTK_WIDGET(view->gobj()), nodePoint().first, nodePoint().second,
                            GTK_PICK_DEFAULT) == GTK_WIDGET(view->gobj()),
            "a point on a node picks the canvas, not the node's element widget");

    // Object mode: a press inside the ring selects it (outline and counter); a drag moves it.
    const double before = editor.paths()[0].nodes[0].point.x;
    auto [x, y] = map(0.5, 0.25);
    pointer.drag(x, y, x + 15, y);
    require(editor.selection().size() == 8, "a press inside the ring selects the ring with its counter");
    require(commits == 1, "the drag is one commit (" + std::to_string(commits) + ")");
    require(editor.paths()[0].nodes[0].point.x > before, "the ring moved right");
    require(view->has_focus(), "a press gives the canvas the keyboard focus");
    settle();
    require(view->elementWidget(outerID) == contourWidget && view->elementWidget(nodeID) == nodeWidget,
            "an edit keeps the element widgets");
    require(placedAt(*view, *nodeWidget, nodePoint()), "the moved node's element widget follows it");
    pass("element widgets kept across a redraw and an edit, at their frames");
    shoot(window, shots / "bezier-canvas-object-light.png");

    // Node mode: one node selected shows its handles.
    editor.setObjectSelection(false);
    editor.setSelection({});
    auto [nx, ny] = map(editor.paths()[0].nodes[1].point.x, editor.paths()[0].nodes[1].point.y);
    pointer.click(nx, ny);
    require(editor.selection().size() == 1 && editor.selection().count(editor.paths()[0].nodes[1].id),
            "a click on a node selects it");
    require(commits == 1, "a click without a move commits nothing");
    shoot(window, shots / "bezier-canvas-nodes-light.png");

    // A marquee over the left half of the ring, shown while the drag is under way.
    auto [mx, my] = map(0.02, 0.95);
    auto [mx2, my2] = map(0.45, 0.1);
    pointer.press(mx, my);
    pointer.moveTo((mx + mx2) / 2, (my + my2) / 2);
    pointer.moveTo(mx2, my2);
    require(view->canvas().marquee().has_value(), "the marquee is shown while dragging");
    require(editor.selection().size() == 2,
            "the marquee selects the nodes inside it (" + std::to_string(editor.selection().size()) + ")");
    shoot(window, shots / "bezier-canvas-marquee-light.png");
    pointer.release();
    require(!view->canvas().marquee(), "the marquee goes at the release");

    // Escape while a rectangle is drawn: no trace, no commit.
    road::key(XK_r);
    require(editor.tool() == VuveZirVectorTool::rectangle, "R selects the rectangle tool");
    const VuveZirGlyph beforeShape = editor.glyph();
    auto [rx, ry] = map(0.05, 0.9);
    pointer.press(rx, ry);
    pointer.moveTo(rx + 80, ry + 60);
    require(editor.paths().size() == 3, "the rectangle appears while dragging");
    road::key(XK_Escape);
    pointer.moveTo(rx + 120, ry + 90);
    pointer.release();
    require(editor.glyph() == beforeShape && commits == 1, "Escape leaves no trace and no commit");
    pointer.drag(rx, ry, rx + 60, ry + 40);
    require(editor.paths().size() == 3 && commits == 2, "a rectangle drawn is one commit");

    // The pen: two clicks and a curve drag, then Escape ends the contour.
    road::key(XK_p);
    require(editor.tool() == VuveZirVectorTool::pen, "P selects the pen");
    auto [px, py] = map(0.2, 0.05);
    pointer.click(px, py);
    pointer.drag(px + 60, py - 10, px + 90, py - 10);
    require(editor.paths().size() == 4 && editor.paths()[3].nodes.size() == 2, "the pen places two nodes");
    require(editor.paths()[3].nodes[1].smooth, "dragging from a pen press pulls out handles");
    require(commits == 4, "each pen gesture is one commit");
    road::key(XK_Escape);
    require(editor.tool() == VuveZirVectorTool::select, "Escape without a gesture selects the select tool");
    pass("object drag, node click, marquee, rectangle, Escape and pen through the widget");

    // Scrolling pans; Ctrl+= zooms.
    const auto pan = editor.pan();
    road::scroll(GTK_WIDGET(view->gobj()), 2);
    require(editor.pan().y == pan.y + 2 * VuveZirVectorCanvasView::wheelStep,
            "two wheel notches pan by two steps (" + std::to_string(editor.pan().y - pan.y) + ")");
    road::key(XK_equal, road::control);
    require(editor.zoom() == 1.25, "Ctrl+= zooms in");
    require(view->menuCommand("resetSize") && editor.zoom() == 1 && editor.pan().y == 0,
            "the focused canvas takes the menu's reset");
    gtk_widget_activate_action(GTK_WIDGET(view->gobj()), "selection.select-all", nullptr);
    std::size_t nodes = 0;
    for (const auto& contour : editor.paths()) nodes += contour.nodes.size();
    require(editor.selection().size() == nodes, "the shell's select-all action reaches the canvas");
    pass("scrolling, zoom shortcuts and shell actions");

    // Alt+Right moves the focus to the element reached; Tab leaves it for no other element.
    editor.setObjectSelection(false);
    editor.setSelection({});
    road::key(XK_Right, road::alt);
    VuveZirVectorElementWidget* reached = view->elementWidget(editor.paths()[0].nodes[0].id);
    require(reached && reached->has_focus(), "Alt+Right gives the focus to the first node's element");
    const double reachedX = editor.paths()[0].nodes[0].point.x;
    road::key(XK_Right);
    require(std::abs(editor.paths()[0].nodes[0].point.x - (reachedX + 0.001 / 0.62)) < 1e-9,
            "the Right arrow moves the reached node one unit while its element has the focus");
    road::key(XK_Tab);
    require(!view->containsFocus() || view->has_focus(), "Tab does not move on to another element");
    road::keyboardTo(GTK_WIDGET(view->gobj()));
    view->grab_focus();
    pass("the focus on the element reached, Tab out of it");

    // Dark: the same three looks.
    editor.setSelection({});
    editor.setObjectSelection(true);
    auto settings = Gtk::Settings::get_default();
    settings->property_gtk_application_prefer_dark_theme() = true;
    auto [ox, oy] = map(0.5, 0.25);
    pointer.click(ox, oy);
    shoot(window, shots / "bezier-canvas-object-dark.png");
    editor.setObjectSelection(false);
    editor.setSelection({editor.paths()[0].nodes[1].id});
    shoot(window, shots / "bezier-canvas-nodes-dark.png");
    pointer.press(mx, my);
    pointer.moveTo(mx2, my2);
    shoot(window, shots / "bezier-canvas-marquee-dark.png");
    pointer.release();
    require(view->palette().textBackground.red < 0.5, "the dark look draws on a dark background");
    settings->property_gtk_application_prefer_dark_theme() = false;
    window.close();
    settle();
}

}  // namespace

int runBezierCanvasCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_BEZIER_SCREENSHOTS);
    return 0;
}

const uicheck::CheckSet registered{"BezierCanvas", runBezierCanvasCheck};

}  // namespace BezierCanvasUiTests
