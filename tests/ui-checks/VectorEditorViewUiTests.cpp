// The Bézier host view under Xvfb: tools, the Objects/Nodes picker, the X and Y entries,
// scale and rotate, the Paths and Transform menus, the Canvas menu, the preview ink and the
// zoom controls, each edit reaching the host's callbacks once; the tool bar in one row and
// in two; the canvas's help, the focus on the element Alt+Right reaches and the context menu.
// Writes screenshots (both tool-bar arrangements, the inspector, the Paths menu, the preview
// appearance; light and dark). Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/views/VuveZirVectorEditorView.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "VectorCheckGlyphs.hpp"
#include "support/Road.hpp"

namespace VectorEditorViewUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::ringGlyph;
using uicheck::settle;

using uicheck::pass;

// Gtk::Button and Gtk::MenuButton share no base with a label, hence one overload for either; the
// label names the button in a failure.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "\"" + button.get_label() + "\"");
}

void click(Gtk::MenuButton& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "\"" + button.get_label() + "\"");
}

// Opens the colour well's chooser with a click, clicks its colours in turn until one differs
// from the well's and clicks "Select"; answers that colour as six hex digits.
std::string chooseAnotherColour(Gtk::ColorButton& well) {
    // The well's colour is kept from before the dialog opens, as the value the swatches are
    // measured against.
    const Gdk::RGBA before = well.get_rgba();
    road::clickButton(GTK_WIDGET(well.gobj()), "the colour well");
    GtkWidget* dialog = nullptr;
    // The colour button creates the dialog itself and hands out no pointer to it, so it is looked
    // for among GTK's top-level windows by type. It must also be mapped, because the clicks below
    // need a widget on screen.
    uicheck::waitUntil(
        [&] {
            GList* toplevels = gtk_window_list_toplevels();
            for (GList* item = toplevels; item; item = item->next)
                if (GTK_IS_COLOR_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
                    dialog = GTK_WIDGET(item->data);
            // The caller owns the list but not the windows in it, so only the list is freed.
            g_list_free(toplevels);
            return dialog != nullptr;
        },
        "the colour chooser shown");
    std::vector<GtkWidget*> swatches;
    // A lambda cannot name itself, so it receives itself as its first argument to recurse. The
    // swatch class is private to GTK and has no cast macro, which leaves its type name to compare;
    // unmapped swatches are passed over as they cannot be clicked.
    auto find = [&](auto& self, GtkWidget* widget) -> void {
        if (G_OBJECT_TYPE_NAME(widget) == std::string("GtkColorSwatch") && gtk_widget_get_mapped(widget))
            swatches.push_back(widget);
        for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
             child = gtk_widget_get_next_sibling(child))
            self(self, child);
    };
    find(find, dialog);
    // Starting from the old colour makes the requirement after the loop fail when there are no
    // swatches or none brings a new colour.
    GdkRGBA picked = *before.gobj();
    for (GtkWidget* swatch : swatches) {
        road::click(swatch);
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &picked);
        if (!gdk_rgba_equal(&picked, before.gobj())) break;
    }
    require(!gdk_rgba_equal(&picked, before.gobj()), "the chooser offers another colour");
    road::clickButton(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK), "\"Select\"");
    settle();
    // Six digits and the terminating null fit in eight bytes. A channel runs from 0 to 1 and is
    // rounded after scaling: 0.5 gives 127.5, then 128, printed as 80. The result has upper-case
    // digits and no number sign, the form the host's ink is compared in.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", int(std::lround(picked.red * 255)),
                  int(std::lround(picked.green * 255)), int(std::lround(picked.blue * 255)));
    return hex;
}

// What the workspace receives.
struct Host {
    // The counters are never reset, so the numbers expected in run are running totals.
    int changes = 0;
    int undos = 0;
    int redos = 0;
    VuveZirGlyph last;
    std::vector<std::string> inks;

    // The view is managed, so the window it is put into owns it. Its callbacks hold this Host's
    // address, so the Host has to outlive the view; run declares it before the windows for that
    // reason. With a null retained editor the view works on one of its own.
    VuveZirVectorEditorView* make(VuveZirGlyph glyph, VuveZirVectorEditor* retained,
                                  std::optional<std::string> ink) {
        return Gtk::make_managed<VuveZirVectorEditorView>(
            std::move(glyph), VuveZirMetrics{}, retained, std::vector<VuveZirStroke>{}, std::move(ink), false,
            [this](const VuveZirGlyph& glyph) {
                ++changes;
                last = glyph;
            },
            [this] { ++undos; }, [this] { ++redos; },
            [this](const std::string& hex) { inks.push_back(hex); });
    }
};

void shootWindow(Gtk::Window& window, const std::filesystem::path& file) {
    settle();
    uicheck::writeWindowScreenshot(window, file);
    pass("screenshot " + file.filename().string());
}

// A popover draws on a surface of its own and would not be in the window's picture, so it is
// written as a widget. It must be mapped first, or there is nothing to draw.
void shootPopover(Gtk::Popover& popover, const std::filesystem::path& file) {
    settle();
    require(popover.get_mapped(), "the popover for " + file.filename().string() + " is shown");
    uicheck::writeWidgetScreenshot(popover, file);
    pass("screenshot " + file.filename().string());
}

// One continuous scenario in which later steps rest on earlier ones. The expected commits add up:
// X 1, Y 2, scale 3, rotate 4, flip 5, reverse 6, move node 7, pen width 8. A committing step put
// in between shifts the numbers after it.
void run(const std::filesystem::path& shots) {
    Host host;
    Gtk::Window window;
    window.set_title("B\u00E9zier editor");
    window.set_default_size(760, 720);
    VuveZirVectorEditorView* view = host.make(ringGlyph(), nullptr, std::string("#ff0000"));
    // The steps below act on the widgets and read this editor, or set the editor and read the
    // widgets, so both directions of the binding are exercised.
    VuveZirVectorEditor& editor = view->editor();
    require(editor.inkColor() && editor.inkColor()->red == 1 && editor.inkColor()->green == 0,
            "the preview ink passed in is the editor's ink");
    require(host.inks.empty(), "the ink written at creation is not reported");
    view->set_margin(12);
    window.set_child(*view);
    // road::key names no widget, so the keys sent later go to whatever has the focus in this
    // window.
    uicheck::focus(window, "the editor window");
    settle();
    require(view->toolbar().wide(), "the tool bar takes one row at 760 points");
    require(view->canvasView().get_width() >= 340 && view->canvasView().get_height() >= 340,
            "the canvas is at least 340 square");
    require(view->xEntry().get_text().empty() && !view->xEntry().get_sensitive(), "X is empty and disabled");
    require(!view->focusButton().get_sensitive() && !view->transformButton().get_sensitive(),
            "Focus and Transform wait for a selection");
    require(view->zoomLabel().get_text() == "100%", "zoom reads 100%");
    shootWindow(window, shots / "vector-editor-wide-light.png");

    // Tools and the picker.
    editor.activePath = editor.paths()[0].id;
    // activePath was set by hand just before, as if a contour were being drawn, so that its
    // clearing can be seen as an effect of the click.
    click(view->toolButton(VuveZirVectorTool::pen));
    require(editor.tool() == VuveZirVectorTool::pen && !editor.activePath, "a tool button picks its tool");
    editor.activePath = editor.paths()[0].id;
    // The pen is already the current tool, so this click changes no tool and only the end of the
    // open contour is left to observe.
    click(view->toolButton(VuveZirVectorTool::pen));
    require(!editor.activePath, "the current tool's button ends the open contour too");
    click(view->toolButton(VuveZirVectorTool::select));
    click(view->nodesSegment());
    require(!editor.objectSelection(), "Nodes turns object selection off");
    editor.setObjectSelection(true);
    require(view->objectsSegment().get_active(), "the picker follows the editor");
    // Back to node mode, which the title "Align nodes horizontally" further down depends on.
    editor.setObjectSelection(false);
    pass("tool buttons and the Objects/Nodes picker");

    // One node: X and Y commit once each.
    editor.setSelection({editor.paths()[0].nodes[1].id});
    require(view->xEntry().get_sensitive() && view->focusButton().get_sensitive(), "a selection enables X");
    require(view->nodeCount().get_text() == "1 nodes", "the node count");
    // Opens the inspector that holds the X, Y, scale and angle entries. It stays open until the
    // Escape key below.
    road::clickButton(GTK_WIDGET(view->toolbar().selection.gobj()), "Selection");
    // The whole text has to be a number: "12 " is refused rather than read as 12, and no commit is
    // counted.
    road::enter(GTK_WIDGET(view->xEntry().gobj()), "12 ");
    require(host.changes == 0, "a trailing space is not a number");
    road::enter(GTK_WIDGET(view->xEntry().gobj()), "200");
    require(host.changes == 1, "X commits once (" + std::to_string(host.changes) + ")");
    require(view->xEntry().get_text() == "200.0", "X shows the committed position");
    // Exponents are accepted: "1e2" is read as 100 and shown again with one decimal, as "100.0".
    road::enter(GTK_WIDGET(view->yEntry().gobj()), "1e2");
    require(host.changes == 2 && view->yEntry().get_text() == "100.0", "Y commits once");
    require(host.last == editor.glyph(), "the host receives the committed glyph");
    pass("X and Y entries");

    // Scale and rotate the counter.
    VuveZirVectorEditor::NodeIds counter;
    // The counter is the contour at index 1; its node ids are kept, as the selection is set back
    // to them twice more.
    for (const auto& node : editor.paths()[1].nodes) counter.insert(node.id);
    editor.setSelection(counter);
    const double width = editor.selectedBounds().width;
    // Typing alone commits nothing; the button applies the percentage. The counter is 0.44 wide,
    // so 50 makes it 0.22, compared with a small tolerance because the bounds are computed in
    // floating point.
    road::typeOver(GTK_WIDGET(view->scaleEntry().gobj()), "50");
    click(view->scaleButton());
    require(host.changes == 3 && std::abs(editor.selectedBounds().width - width / 2) < 1e-9, "Scale halves");
    road::typeOver(GTK_WIDGET(view->scaleEntry().gobj()), "0");
    // A refused scale leaves its text in the entry, unlike a refused pen width, which goes back to
    // the stroke's value.
    click(view->scaleButton());
    require(host.changes == 3 && view->scaleEntry().get_text() == "0", "scale 0 does nothing, text kept");
    road::typeOver(GTK_WIDGET(view->angleEntry().gobj()), "90");
    click(view->rotateButton());
    require(host.changes == 4, "Rotate commits once");
    pass("scale and rotate");

    // The inspector popover.
    // Open since the X and Y fields were used: closed with Escape, opened again.
    road::key(XK_Escape);
    require(!view->showSelectionInspector(), "Escape closes the inspector");
    click(view->toolbar().selection);
    require(view->showSelectionInspector(), "Selection opens the inspector");
    shootPopover(view->inspectorPopover(), shots / "vector-editor-inspector-light.png");
    click(view->transformButton());
    // Compared with the editor's own answer instead of a fixed true or false, so the requirement
    // holds for whatever nodes are selected.
    require(view->transformItem(0)->get_sensitive() == editor.canAlign(), "Align follows canAlign");
    // The title is read from the label inside the item. The cast gives null for another kind of
    // child, and the requirement tests for that before it reads the text.
    auto* align = dynamic_cast<Gtk::Label*>(view->transformItem(0)->get_child());
    require(align && align->get_text() == "Align nodes horizontally", "Transform titles in node mode");
    click(*view->transformItem(4));
    require(host.changes == 5, "Flip horizontally commits once");
    click(view->selectAllButton());
    // Two rectangles of four nodes make eight.
    require(editor.selection().size() == 8, "Select all");
    require(view->nodeCount().get_text() == "8 nodes", "the count follows");
    road::key(XK_Escape);
    require(!view->showSelectionInspector(), "Escape closes the inspector again");
    pass("selection inspector and Transform menu");

    // The Paths menu.
    editor.setSelection(counter);
    // The counter was selected again just before, since "Select all" had left all eight nodes
    // selected.
    click(view->toolbar().paths);
    shootPopover(view->pathsPopover(), shots / "vector-editor-paths-light.png");
    require(view->pathsItem("Delete nodes")->has_css_class("vector-destructive"),
            "Delete nodes is destructive");
    require(view->pathsItem("Split at selected node")->get_sensitive() == editor.canSplitNode(),
            "Split follows canSplitNode");
    click(*view->pathsItem("Reverse contours"));
    require(host.changes == 6, "a Paths command commits once");
    // The menu closes in the course of event handling, so pending events are let through before
    // its visibility is read.
    settle();
    require(!view->pathsPopover().get_visible(), "choosing closes the menu");
    editor.setSelection({});
    // With nothing selected, deleting nodes has no target, while pasting and removing overlaps
    // work on the whole glyph and stay enabled.
    require(!view->pathsItem("Delete nodes")->get_sensitive() &&
                view->pathsItem("Paste contours")->get_sensitive() &&
                view->pathsItem("Remove overlaps")->get_sensitive(),
            "without a selection only whole-glyph commands and Paste");
    pass("Paths menu");

    // Canvas menu and preview appearance.
    GtkWidget* canvasMenu = GTK_WIDGET(view->canvasMenu().gobj());
    // The total stays at 6 through both clicks: the fill is a setting of the canvas and no part of
    // the glyph.
    road::clickMenuEntry(canvasMenu, GTK_WIDGET(view->fillCheck().gobj()), "Show fill");
    require(!editor.fill() && host.changes == 6, "Show fill off changes the canvas only");
    road::clickMenuEntry(canvasMenu, GTK_WIDGET(view->fillCheck().gobj()), "Show fill");
    require(editor.fill(), "Show fill on again");
    road::clickMenuEntry(canvasMenu, GTK_WIDGET(view->appearanceButton().gobj()), "Preview appearance");
    settle();
    require(view->showCanvasAppearance(), "Preview appearance opens its popover");
    // The ring is made of contours only. The pen stroke added further down brings the width row
    // up.
    require(!view->penWidthRow().get_visible(), "no pen stroke: no pen width");
    shootPopover(view->appearancePopover(), shots / "vector-editor-appearance-light.png");
    road::key(XK_Escape);
    require(!view->showCanvasAppearance(), "Escape hides it");
    // The chooser is a window of its own: the popover closes when it opens.
    road::clickMenuEntry(canvasMenu, GTK_WIDGET(view->appearanceButton().gobj()), "Preview appearance");
    const std::string chosen = chooseAnotherColour(view->inkWell());
    // The whole list is compared, so a second report of the same colour would fail as well as a
    // wrong one.
    require(host.inks == std::vector<std::string>{chosen},
            "the new ink " + chosen + " is reported once as six digits (" +
                (host.inks.empty() ? "" : host.inks.back()) + ")");
    pass("Canvas menu and preview ink");

    // Zoom controls and the status line.
    click(view->zoomInButton());
    require(view->zoomLabel().get_text() == "125%", "+ zooms to 125%");
    // Clicked twice because the first click only returns from 125% to 100%. A step is a factor of
    // 1.25, so the second gives 1 / 1.25 = 0.8.
    click(view->zoomOutButton());
    click(view->zoomOutButton());
    require(view->zoomLabel().get_text() == "80%", "− zooms out");
    click(view->fitButton());
    require(editor.zoom() == 1 && view->zoomLabel().get_text() == "100%", "Fit");
    editor.setMessage("Checked.");
    require(view->statusLabel().get_text() == "Checked." && view->statusLabel().has_css_class("dim-label"),
            "the status line shows the message");
    pass("zoom controls and status line");

    // The canvas: undo through the host, its accessible description and context menu.
    VuveZirVectorCanvasView& canvas = view->canvasView();
    // The key goes to the focused widget, so the canvas takes the focus before Ctrl+Z is sent.
    canvas.grab_focus();
    road::key(XK_z, road::control);
    // The host's callback merely counts, so it takes nothing back and the geometry stays as the
    // steps below expect it.
    require(host.undos == 1, "Ctrl+Z reaches the host's undo");
    require(canvas.accessibleDescription() == VuveZirVectorCanvas::accessibilityHelp, "the canvas's help");
    require(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(canvas.gobj())) == GTK_ACCESSIBLE_ROLE_GROUP,
            "the canvas is a group for assistive technology");
    road::key(XK_Right, road::alt);
    const VuveZirVectorElementWidget* reached = canvas.elementWidget(editor.paths()[0].nodes[0].id);
    // The pointer is tested first, as a node without an element gives null. rfind from position 0
    // can match only at the start, so the label may go on with any text after the node number.
    require(
        reached && reached->has_focus() && reached->element()->label().rfind("Contour 1, node 1, ", 0) == 0,
        "Alt+Right moves the focus to the element of contour 1, node 1");
    require(
        canvas.containsFocus() && canvas.accessibleDescription() == VuveZirVectorCanvas::accessibilityHelp,
        "the focus stays in the canvas, whose description stays its help");
    // The Menu key works on the focused element, the one Alt+Right has just reached, so no pointer
    // position is involved.
    road::key(XK_Menu);
    settle();
    require(canvas.contextMenuButtons().size() == 7, "the context menu holds the press and six actions");
    // Read before the click, as the node's position is replaced by the move.
    const double x = editor.paths()[0].nodes[0].point.x;
    click(*canvas.contextMenuButtons()[3]);
    require(editor.paths()[0].nodes[0].point.x > x && host.changes == 7, "Move node right one unit");
    pass("canvas undo, help, focus on the element reached and context menu");

    // A rebuild with a pen stroke: the glyph is received, not committed; the pen width shows.
    VuveZirGlyph pen = editor.glyph();
    // A stroke with points instead of contours is a pen stroke. It is inserted at the front, so
    // the pen is strokes[0] and the ring moves to strokes[1].
    VuveZirStroke trail;
    trail.points = {VuveZirPoint{0.2, 0.2, {}, {}, {}}, VuveZirPoint{0.3, 0.3, {}, {}, {}}};
    trail.width = 0.03;
    pen.strokes.insert(pen.strokes.begin(), trail);
    // The update also replaces the callbacks. The new ones count into the same Host, so the totals
    // go on from 7, while undo and redo now do nothing.
    view->update(
        pen, VuveZirMetrics{}, nullptr, {}, std::string("0080FF"), false,
        [&host](const VuveZirGlyph& glyph) {
            ++host.changes;
            host.last = glyph;
        },
        [] {}, [] {}, [&host](const std::string& hex) { host.inks.push_back(hex); });
    require(editor.glyph() == pen && host.changes == 7,
            "a new glyph from the host is received without a commit");
    require(host.inks.size() == 1, "the stored ink coming back is not reported again");
    // Widths are shown in thousandths: 0.03 reads 30.
    require(view->penWidthRow().get_visible() && view->penWidthEntry().get_text() == "30",
            "the pen width in units");
    // The popover closed when the colour chooser opened, so it has to be opened again to reach the
    // width entry.
    road::clickMenuEntry(canvasMenu, GTK_WIDGET(view->appearanceButton().gobj()), "Preview appearance");
    settle();
    // 500 is out of range: nothing is committed and the entry returns to 30.
    road::enter(GTK_WIDGET(view->penWidthEntry().gobj()), "500");
    require(host.changes == 7 && view->penWidthEntry().get_text() == "30",
            "a refused width shows the stroke's");
    road::enter(GTK_WIDGET(view->penWidthEntry().gobj()), "12");
    // 12 units are 12 / 1000 = 0.012, compared exactly.
    require(host.changes == 8 && editor.glyph().strokes[0].width == 0.012, "a pen width commits once");
    pass("rebuild with new values and the pen width");

    // Two rows in a narrow window, sharing the editor.
    Gtk::Window narrow;
    narrow.set_title("B\u00E9zier editor, narrow");
    narrow.set_default_size(400, 640);
    // This view borrows the first view's editor, so the first view must outlive it. The narrow
    // window is declared later and therefore destroyed earlier.
    VuveZirVectorEditorView* second = host.make(editor.glyph(), &editor, std::nullopt);
    narrow.set_child(*second);
    narrow.present();
    settle();
    require(!second->toolbar().wide(), "the tool bar takes two rows at 400 points");
    require(&second->editor() == &editor, "the retained editor is used");
    // Attaching to an editor already in use must neither commit its glyph nor report an ink, so
    // both totals stand still.
    require(host.inks.size() == 1 && host.changes == 8, "a second view reports and commits nothing");
    shootWindow(narrow, shots / "vector-editor-narrow-light.png");

    // Dark.
    auto settings = Gtk::Settings::get_default();
    // The setting belongs to the display, so both open windows turn dark. It is set back at the
    // end, or windows opened afterwards would be dark too.
    settings->property_gtk_application_prefer_dark_theme() = true;
    shootWindow(narrow, shots / "vector-editor-narrow-dark.png");
    narrow.close();
    settle();
    shootWindow(window, shots / "vector-editor-wide-dark.png");
    // For the dark pictures the menus are opened by call, as the clicks that open them were
    // checked above.
    view->toolbar().selection.popup();
    shootPopover(view->inspectorPopover(), shots / "vector-editor-inspector-dark.png");
    view->toolbar().selection.popdown();
    // The counter is selected again so that the Paths menu is pictured with its selection commands
    // enabled.
    editor.setSelection(counter);
    view->toolbar().paths.popup();
    shootPopover(view->pathsPopover(), shots / "vector-editor-paths-dark.png");
    view->toolbar().paths.popdown();
    settings->property_gtk_application_prefer_dark_theme() = false;
    window.close();
    settle();
}

}  // namespace

// GTK and gtkmm are initialised by hand because run shows its windows without a Gtk::Application.
// The macro gives the folder the screenshots are written to.
int runVectorEditorViewCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    run(GLYPHMERE_VECTOR_EDITOR_SCREENSHOTS);
    return 0;
}

const uicheck::CheckSet registered{"VectorEditorView", runVectorEditorViewCheck};

}  // namespace VectorEditorViewUiTests
