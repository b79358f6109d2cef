// The letter tool in the real main window, walked with real input: a blank project made with
// a click, the "Components & masters…" sheet opened from the "Project" menu, a kerning
// adjustment of -120 typed into its field with Return, the pair set and applied with clicks,
// and the pair found in vuve-zir.json on disk. Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "letterform/starter/StarterFixtures.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirArtworkImportSheet.hpp"
#include "letterform/views/VuveZirDesignView.hpp"
#include "letterform/views/VuveZirGlyphEditorView.hpp"
#include "letterform/views/VuveZirProjectWorkspace.hpp"
#include "letterform/views/VuveZirStarterAssistView.hpp"
#include "letterform/views/VuveZirVectorEditorView.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "road/RoadMain.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "support/Road.hpp"
#include "support/TracedArtwork.hpp"
#include "ui-checks/UiScreenshot.hpp"
#include "ui/Appearance.hpp"
#include "ui/GlyphmerePalette.hpp"

namespace LetterformRoad {

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// The parameter is the base class on purpose: gobj() called through Gtk::Widget gives a
// GtkWidget*, while the same call on a Gtk::Button gives a GtkButton*. One helper thus serves
// buttons, entries, sliders and windows without a cast at the call. In scrolledAway and
// wholeOnScreen a parameter of the same name hides it.
GtkWidget* widget(Gtk::Widget& w) {
    return w.gobj();
}

// The sheet whose "Project" menu entry reads the title, opened with clicks, once it is shown.
Gtk::Window& openProjectSheet(VuveZirView& view, const std::string& title, VuveZirPresentation which) {
    // The menu has to be open before its entry is clicked, since a click needs a widget with a
    // place on the screen. The entry is therefore looked up after the first click, checked for
    // null, and waited for until it is mapped. The reference returned lasts only as long as the
    // sheet is open; callers ask view.sheet(which) again to learn that it has closed.
    road::click(widget(view.projectWorkspace().projectMenu()));
    Gtk::Button* entry = view.projectWorkspace().projectEntry(title);
    require(entry != nullptr, "the \"Project\" menu offers \"" + title + "\"");
    waitUntil([&] { return entry->get_mapped(); }, "the \"Project\" menu opens");
    road::click(widget(*entry));
    waitUntil([&] { return view.sheet(which) != nullptr; }, "\"" + title + "\" opens its sheet");
    Gtk::Window& sheet = *view.sheet(which);
    // A sheet that exists may not be on the screen yet, so the wait for mapping comes first and
    // the focus after it. The keys the walks press next go to the window that has the focus, which
    // is why the sheet takes it here and not in each caller.
    uicheck::waitForMapped(widget(sheet), "the sheet of \"" + title + "\"");
    uicheck::focus(sheet, "the sheet of \"" + title + "\"");
    return sheet;
}

// "Components & masters…" opened from the "Project" menu, on its Kerning tab.
VuveZirDesignView& openKerning(VuveZirView& view) {
    // The address is cast rather than the reference: a sheet of another type gives a null pointer,
    // which the next requirement reports in words, where a cast to a reference would throw
    // std::bad_cast.
    auto* sheet = dynamic_cast<VuveZirDesignView*>(
        &openProjectSheet(view, "Components & masters\u2026", VuveZirPresentation::fontDesign));
    require(sheet != nullptr, "the sheet is the font design sheet");
    // The tab is clicked by its number but checked by its name. If the tabs change their order,
    // the walk stops here with "the Kerning tab shows" and not later at a missing field.
    road::click(widget(sheet->tabButton(2)));
    waitUntil([&] { return sheet->stack().get_visible_child_name() == "Kerning"; }, "the Kerning tab shows");
    uicheck::settle();
    return *sheet;
}

// The window shown again at width by height, as no window manager resizes it under Xvfb.
void resizeWindow(Gtk::Window& window, int width, int height) {
    // The wait asks for exactly this width and height. A window whose contents need more room than
    // requested cannot shrink to it and so fails here, before any check that relies on the size.
    window.set_visible(false);
    window.set_default_size(width, height);
    window.present();
    waitUntil([&] { return window.get_width() == width && window.get_height() == height; },
              "the window at " + std::to_string(width) + " by " + std::to_string(height));
}

// The scroll bars shown around the widget and how far their scrollers have scrolled, as text.
std::string scrolledAway(GtkWidget* widget) {
    // Starts at the parent and goes outwards, so the innermost scroller comes first and the widget
    // itself is never counted. One scroller moved down by 120 with its vertical bar shown reads "a
    // scroller at 0.000000, 120.000000" followed by the bars. The text serves failure messages,
    // yet it is put together on success as well, because the message is an argument of require.
    std::string text;
    for (GtkWidget* around = gtk_widget_get_parent(widget); around; around = gtk_widget_get_parent(around)) {
        if (!GTK_IS_SCROLLED_WINDOW(around)) continue;
        auto* scroller = GTK_SCROLLED_WINDOW(around);
        GtkAdjustment* across = gtk_scrolled_window_get_hadjustment(scroller);
        GtkAdjustment* down = gtk_scrolled_window_get_vadjustment(scroller);
        // The std::string around the separator is needed: two plain string literals cannot be
        // added, and the conditional gives only a const char*.
        text += std::string(text.empty() ? "" : "; ") + "a scroller at " +
                std::to_string(gtk_adjustment_get_value(across)) + ", " +
                std::to_string(gtk_adjustment_get_value(down)) + " with scroll bars " +
                (gtk_widget_get_mapped(gtk_scrolled_window_get_hscrollbar(scroller)) ? "across" : "") +
                (gtk_widget_get_mapped(gtk_scrolled_window_get_vscrollbar(scroller)) ? " down" : "");
    }
    return text.empty() ? "no scroller around it" : text;
}

// Whether the whole widget shows: inside its window and inside the part of every scroller
// around it that its scroll bars leave uncovered.
bool wholeOnScreen(GtkWidget* widget) {
    // The window comes first, as the cheapest reason to say no. The loop then asks each scroller
    // on the way up, because a widget can lie inside the window's rectangle and still be cut off
    // by a scroller between the two. A single scroller that hides a part of it is enough for
    // false.
    if (!road::wholeInWindow(widget)) return false;
    for (GtkWidget* around = gtk_widget_get_parent(widget); around; around = gtk_widget_get_parent(around)) {
        if (!GTK_IS_SCROLLED_WINDOW(around)) continue;
        auto* scroller = GTK_SCROLLED_WINDOW(around);
        graphene_rect_t bounds;
        // The bounds are in the scroller's own coordinates, so contents scrolled up or left past
        // its edge get a negative origin. When GTK cannot relate the two widgets the answer is
        // false, as nothing then shows that the widget is visible.
        if (!gtk_widget_compute_bounds(widget, around, &bounds)) return false;
        double width = gtk_widget_get_width(around), height = gtk_widget_get_height(around);
        // A mapped bar takes its thickness off the usable area, whether it lies over the contents
        // or beside them. With a scroller 300 wide and a vertical bar 14 wide, 286 are left: a
        // widget at 280 that is 10 wide ends at 290 and does not count as whole. The bars are
        // taken to stand at the right and bottom edges.
        if (GtkWidget* bar = gtk_scrolled_window_get_hscrollbar(scroller); gtk_widget_get_mapped(bar))
            height -= gtk_widget_get_height(bar);
        if (GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(scroller); gtk_widget_get_mapped(bar))
            width -= gtk_widget_get_width(bar);
        if (bounds.origin.x < 0 || bounds.origin.y < 0 || bounds.origin.x + bounds.size.width > width ||
            bounds.origin.y + bounds.size.height > height)
            return false;
    }
    return true;
}

// Follows one number through each place that holds it: the field's text, the sheet's model, the
// pair in the sheet's project and last the file. Each stage is waited for before the next click,
// so a failure names the stage where -120 was lost. The layout checks in between use the window as
// "Apply" leaves it.
void typedKerning(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    VuveZirStore& store = services.library()->vuveZir();
    services.setWorkspace(WorkspaceMode::vuveZir);
    uicheck::settle();
    // A host of another type throws std::bad_cast here, as this is a cast to a reference. The view
    // it gives is a pointer and is checked on its own, together with being mapped.
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::vuveZir));
    VuveZirView* view = host.vuveZirView();
    require(view && view->get_mapped(), "the letter tool shows in the main window");

    road::click(widget(view->blankButton()));
    // The project must exist before the "Project" menu is used, because the sheet opened from it
    // works on the selected project.
    waitUntil([&] { return store.selectedProject().has_value(); }, "\"Blank project\" makes a project");
    uicheck::settle();
    // The window as a maximized one on a 1600 by 1000 screen, under a title bar and a panel,
    // before "Apply".
    Gtk::Window& window = *delegate.window();
    resizeWindow(window, 1600, 960);
    uicheck::settle();

    // Kept as a pointer to a sheet that "Apply" closes further down; past that click it is not
    // touched again, and the view is asked instead.
    VuveZirDesignView* sheet = &openKerning(*view);
    // Typing into the closed picker of the second character jumps to the entry typed.
    sheet->secondPicker().grab_focus();
    // grab_focus only asks for the focus. Without this wait the letter pressed next could go to
    // the widget that had the keyboard before.
    waitUntil([&] { return road::focusedIn(widget(sheet->secondPicker())); },
              "the second picker has the keyboard");
    // One key and no Return: the model's right character has to change from the key alone, while
    // the picker's list stays closed.
    road::key(XK_n);
    waitUntil([&] { return sheet->model().right() == "n"; }, "typing n in the second picker picks n");
    pass("typing n into the closed second picker picks n");
    // The field holds its control as a general widget, so the cast is the way to its text entry. A
    // change of the control's type shows as the requirement below.
    auto* kern = dynamic_cast<StudioTypeNumberControl*>(sheet->kerningField().widget);
    require(kern != nullptr, "the adjustment is the inspector's number control");

    road::typeOver(widget(kern->entry()), "-120");
    road::key(XK_Return);
    // Comparing with == is sound here, since -120 is a whole number that a double holds exactly.
    waitUntil([&] { return sheet->model().kern() == -120; }, "a typed adjustment of -120 commits on Return");
    uicheck::settle();
    // The model and the field can disagree: a commit may store the right number and then write the
    // field anew in another form or with the former value. The settle before this line gives such
    // a rewrite time to happen, so the text read is the one that stays.
    require(kern->entry().get_text() == "-120",
            "the field keeps -120 (it shows \"" + kern->entry().get_text().raw() + "\")");
    pass("-120 typed into the kerning adjustment and Return commits");

    road::click(widget(sheet->setPairButton()));
    waitUntil(
        [&] {
            // The list of pairs is optional, so its presence is tested before its size. Asking for
            // exactly one pair also catches a click that adds the pair twice. This looks at the
            // sheet's own model; the file is checked after "Apply".
            const auto& pairs = sheet->model().project().kerningPairs;
            return pairs && pairs->size() == 1 && pairs->front().value == -120;
        },
        "\"Set pair\" sets the pair at -120");
    uicheck::writeWindowScreenshot(*sheet, shots / "road-letterform-typed-kerning.png");
    road::click(widget(sheet->applyButton()));
    // The path is taken from the store, so the check at the end reads the file the store names and
    // not a path written down in the test.
    const std::filesystem::path file = store.url();
    waitUntil([&] { return view->sheet(VuveZirPresentation::fontDesign) == nullptr; },
              "\"Apply\" closes the sheet");
    // The status lines "Apply" leaves above the working area keep its panels on screen.
    uicheck::focus(window, "the main window after the sheet");
    // The status line takes height from the working area, so the layout has to come to rest before
    // positions are read. The requirement that the line is not empty makes sure the checks below
    // measure the window with that line in it.
    uicheck::settle();
    require(!view->projectWorkspace().statusLine().get_text().empty(), "\"Apply\" leaves a status line");
    auto& area = view->projectWorkspace().workingArea();
    // Takes the lower left corner of the widget, (0, height), into the window's coordinates, where
    // y grows downwards. A widget 700 high whose top is at 200 gives 900, which is inside a window
    // 960 high. Clipping by scrollers is not seen here; wholeOnScreen looks at that.
    auto bottomOf = [&](Gtk::Widget& w) {
        graphene_point_t corner = GRAPHENE_POINT_INIT(0, static_cast<float>(w.get_height())), at;
        require(gtk_widget_compute_point(w.gobj(), GTK_WIDGET(window.gobj()), &corner, &at),
                "a widget's place");
        return static_cast<double>(at.y);
    };
    uicheck::writeWindowScreenshot(window, shots / "road-letterform-after-apply.png");
    VuveZirGlyphEditorView& editor = area.glyphEditor();
    // The metrics come in two layouts, a panel at the side or a compact form, and the one visible
    // at this size is measured. The casts give both branches the same type, without which the
    // conditional would not compile.
    Gtk::Widget& metrics = editor.sideMetrics().get_visible()
                               ? static_cast<Gtk::Widget&>(editor.sideMetrics())
                               : static_cast<Gtk::Widget&>(editor.compactMetrics());
    // The first pair spells out its type so that the braces after it can be read as pairs of the
    // same type.
    for (auto [what, w] :
         {std::pair<const char*, Gtk::Widget*>{"the character grid", &area.characterBrowser().scroller()},
          {"the metrics panel", &metrics}})
        require(bottomOf(*w) <= window.get_height(),
                std::string(what) + " ends inside the window (at " + std::to_string(bottomOf(*w)) + ")");
    pass("after \"Apply\" the character grid and the metrics panel stay in the 1600 by 960 window");
    // In Vector mode too: the canvas's zoom row and the metrics' last row are on screen.
    road::click(widget(editor.vectorSegment()));
    waitUntil([&] { return editor.vectorEditor() && editor.vectorEditor()->get_mapped(); },
              "the Vector editor shows");
    // The switch to Vector mode lays the window out anew. Waiting for a frame makes the sizes read
    // below, and the picture, those of the new layout.
    uicheck::waitForFrame(widget(window), "the window in Vector mode");
    uicheck::writeWindowScreenshot(window, shots / "road-letterform-after-apply-vector.png");
    // This is the panel with the sliders in it, not the expander around it that was measured above
    // for the compact layout, because the next check needs a single row.
    VuveZirMetricsPanelView& panel =
        editor.sideMetrics().get_visible() ? editor.sideMetrics() : editor.expandedMetrics();
    // Stricter than the check before Vector mode: wholeOnScreen also refuses a row that is
    // scrolled away or lies under a scroll bar. The last row is named by its number, 4, so a row
    // added after it calls for a new number here.
    for (auto [what, w] :
         {std::pair<const char*, Gtk::Widget*>{"the zoom row", &editor.vectorEditor()->focusButton()},
          {"the last row of the metrics", &panel.slider(4)},
          {"the character grid", &area.characterBrowser().scroller()}})
        require(wholeOnScreen(widget(*w)),
                std::string(what) +
                    " shows on screen, neither scrolled away nor under a scroll bar (its bottom at " +
                    std::to_string(bottomOf(*w)) + " of " + std::to_string(window.get_height()) + "; " +
                    scrolledAway(widget(*w)) + ")");
    pass(
        "after \"Apply\" the zoom row, the metrics' last row and the character grid show on screen in the "
        "1600 "
        "by 960 window in Vector mode");
    // The file is written by the program in its own time, so it is polled and not read once.
    road::waitForStored(
        file,
        [](const nlohmann::json& stored) {
            // Missing keys are read as empty lists, and a pair without a value as 0, so a file
            // that does not have the pair yet answers false and the wait goes on. Any project and
            // any pair may match, as the walk makes only one of each.
            for (const auto& project : stored.value("projects", nlohmann::json::array()))
                for (const auto& pair : project.value("kerningPairs", nlohmann::json::array()))
                    if (pair.value("value", 0.0) == -120) return true;
            return false;
        },
        "the applied pair at -120");
    pass("the pair set and applied is stored at -120");
}

// The stored glyph of the character in the first project of vuve-zir.json, if any.
std::optional<VuveZirGlyph> storedGlyph(const nlohmann::json& stored, const std::string& character) {
    // at() throws for a missing key or an empty list of projects, and get() throws for data of
    // another form. All of these become "no glyph", so a caller that polls the file keeps waiting
    // instead of ending on an exception while the glyph is not there yet.
    try {
        const auto& glyphs = stored.at("projects").at(0).at("glyphs");
        if (!glyphs.contains(character)) return std::nullopt;
        return glyphs.at(character).get<VuveZirGlyph>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Joins the contours of all strokes in stroke order, leaving out strokes without vector paths,
// which are those of Sketch mode. The order counts, because the walks compare whole lists with ==
// and use front(). No glyph and a glyph without contours both give an empty list, so "undone to
// blank" holds whether the glyph is dropped or kept empty.
std::vector<VuveZirVectorPath> contours(const std::optional<VuveZirGlyph>& glyph) {
    std::vector<VuveZirVectorPath> paths;
    if (!glyph) return paths;
    for (const VuveZirStroke& stroke : glyph->strokes)
        if (stroke.vectorPaths)
            paths.insert(paths.end(), stroke.vectorPaths->begin(), stroke.vectorPaths->end());
    return paths;
}

// The Edit menu's undo item: its title and whether it is enabled.
std::pair<std::string, bool> undoItem(AppDelegate& delegate) {
    // The title comes from the menu bar and the enabled state from the application's action, two
    // sources that have to agree for the user. An action that is not found counts as disabled.
    // Returning both as a pair lets a walk compare them in one step.
    auto action = delegate.window()->get_application()->lookup_action("undo");
    return {delegate.menuBar()->title("undo"), action && action->get_enabled()};
}

// The view and the store are borrowed pointers, so the struct can be copied and returned freely
// but must not outlive the program's window. The editors are not stored: editor() and vector()
// fetch them at each call, so a change of mode between two steps leaves no stale pointer here.
struct LetterTool {
    VuveZirView* view = nullptr;
    VuveZirStore* store = nullptr;
    std::filesystem::path file;
    VuveZirGlyphEditorView& editor() { return view->projectWorkspace().workingArea().glyphEditor(); }
    VuveZirVectorEditorView& vector() {
        // The Vector editor may not exist, or not be shown, until its segment has been clicked.
        // Each use therefore waits for it, which lets the walks write tool.vector() straight after
        // the click. Calling it in another mode ends the walk with a failed wait.
        waitUntil([&] { return editor().vectorEditor() && editor().vectorEditor()->get_mapped(); },
                  "the Vector editor shows");
        return *editor().vectorEditor();
    }
    // The glyph the store holds for the character in the selected project.
    std::optional<VuveZirGlyph> glyph(const std::string& character) const {
        // Gives a copy, so a glyph kept by a walk stays as it was while later gestures change the
        // store; the undo checks compare with such copies. No selected project and a character
        // without an entry both come back empty.
        const auto project = store->selectedProject();
        if (!project) return std::nullopt;
        const auto found = project->glyphs.find(character);
        return found == project->glyphs.end() ? std::nullopt : std::optional<VuveZirGlyph>(found->second);
    }
    // The widget point of a design point on the Bézier canvas.
    std::pair<double, double> onCanvas(const VuveZirPoint& point) {
        // The canvas measures y from its bottom edge and GTK from the top, hence the subtraction:
        // on a canvas 600 high a y of 450 becomes 150 in the widget. The result holds for the
        // present size and zoom only, so the walks compute it shortly before each gesture.
        VuveZirVectorCanvasView& canvas = vector().canvasView();
        const auto at = canvas.canvas().view(point);
        return {at.x, canvas.get_height() - at.y};
    }
};

// The letter tool shown in the main window.
LetterTool letterTool(AppDelegate& delegate, AppServices& services) {
    LetterTool tool;
    // Brings the tool up without making a project, so each walk can choose its own: a blank one
    // through openVector, or a prepared one added to the store. The walks that go on to make a
    // project read the file's path again afterwards.
    tool.store = &services.library()->vuveZir();
    services.setWorkspace(WorkspaceMode::vuveZir);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::vuveZir));
    tool.view = host.vuveZirView();
    require(tool.view && tool.view->get_mapped(), "the letter tool shows in the main window");
    tool.file = tool.store->url();
    return tool;
}

// The character picked by typing it into the jump field, and Vector mode chosen with a click.
void showInVector(LetterTool& tool, const std::string& character) {
    // Return makes the jump, and the title has to name the character before the mode is switched,
    // so that the Vector editor comes up for the new character. The call to vector() at the end is
    // there for its wait alone; its result is not used.
    auto& jump = tool.view->projectWorkspace().workingArea().characterBrowser().jumpField();
    road::typeOver(widget(jump), character);
    road::key(XK_Return);
    waitUntil(
        [&] { return tool.editor().navigationTitle().get_text().find(character) != Glib::ustring::npos; },
        "the jump field selects " + character);
    road::click(widget(tool.editor().vectorSegment()));
    tool.vector();
    uicheck::settle();
}

// A blank project made with a click, and the character shown in Vector mode.
LetterTool openVector(AppDelegate& delegate, AppServices& services, const std::string& character) {
    // The project comes first, because the character browser with its jump field belongs to the
    // working area of a project.
    LetterTool tool = letterTool(delegate, services);
    road::click(widget(tool.view->blankButton()));
    waitUntil([&] { return tool.store->selectedProject().has_value(); }, "\"Blank project\" makes a project");
    uicheck::settle();
    tool.file = tool.store->url();
    showInVector(tool, character);
    return tool;
}

// An ellipse dragged out with the Ellipse tool, its top node dragged in Nodes mode, and
// Ctrl+Z: each gesture is one undo step named in the Edit menu, shown on the canvas and
// stored in vuve-zir.json.
void vectorEllipse(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    LetterTool tool = openVector(delegate, services, "O");
    // The blank project was made with a click just before, and still nothing may be offered for
    // undo. The end of the walk relies on this: it undoes its gestures one by one and expects an
    // empty history again.
    require(!undoItem(delegate).second, "nothing to undo before the first gesture");

    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::ellipse)));
    waitUntil([&] { return tool.vector().editor().tool() == VuveZirVectorTool::ellipse; },
              "the Ellipse tool");
    // The two corners are given in design units and turned into canvas points, so the ellipse
    // spans 0.15 to 0.5 across and 0.2 to 0.7 up whatever the size of the canvas.
    const auto from = tool.onCanvas(VuveZirPoint{0.15, 0.2, {}, {}, {}});
    const auto to = tool.onCanvas(VuveZirPoint{0.5, 0.7, {}, {}, {}});
    road::drag(widget(tool.vector().canvasView()), from.first, from.second, to.first, to.second);
    waitUntil([&] { return contours(tool.glyph("O")).size() == 1; }, "the ellipse drawn is in the store");
    // This copy is the measure for the rest of the walk: undoing the later node drag has to bring
    // back exactly this path, ids and handles included as far as the comparison covers them.
    const VuveZirVectorPath ellipse = contours(tool.glyph("O")).front();
    require(ellipse.closed && ellipse.nodes.size() == 4, "the ellipse is a closed contour of four nodes");
    // Waited for and not required at once, as the menu may follow the store a moment later.
    waitUntil(
        [&] {
            return undoItem(delegate) == std::pair<std::string, bool>{"Undo O edit", true};
        },
        "the Edit menu offers \"Undo O edit\" after the ellipse");
    // Each poll compares the file with what the store holds at that moment, not with the earlier
    // copy, so the check is that the two agree.
    road::waitForStored(
        tool.file,
        [&](const nlohmann::json& stored) {
            return contours(storedGlyph(stored, "O")) == contours(tool.glyph("O"));
        },
        "the ellipse");
    pass("the ellipse is one undo step, on the canvas and stored");

    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::select)));
    waitUntil([&] { return tool.vector().editor().tool() == VuveZirVectorTool::select; }, "the Select tool");
    road::click(widget(tool.vector().nodesSegment()));
    waitUntil([&] { return !tool.vector().editor().objectSelection(); }, "Nodes mode");
    // A copy of the highest node, taken before it moves. Its id is what finds it again afterwards,
    // since its position is what the drag changes.
    const auto top = *std::max_element(ellipse.nodes.begin(), ellipse.nodes.end(),
                                       [](const auto& a, const auto& b) { return a.point.y < b.point.y; });
    const auto grab = tool.onCanvas(top.point);
    // Up on the screen is a smaller y in the widget and a larger y in the design, so minus 60 has
    // to raise the node. The wait below asks for more than 0.02, which 60 pixels give as long as
    // one design unit is shorter than 3,000 pixels on the canvas (60 / 3,000 = 0.02).
    road::drag(widget(tool.vector().canvasView()), grab.first, grab.second, grab.first, grab.second - 60);
    // Goes by id and not by index, and works on any glyph, so the same question can be put to the
    // store and to the file.
    auto topNode = [&](const std::optional<VuveZirGlyph>& glyph) -> std::optional<VuveZirPoint> {
        for (const auto& path : contours(glyph))
            for (const auto& node : path.nodes)
                if (node.id == top.id) return node.point;
        return std::nullopt;
    };
    waitUntil(
        [&] {
            const auto at = topNode(tool.glyph("O"));
            return at && at->y > top.point.y + 0.02;
        },
        "the dragged top node moves up in the store");
    // The press grabbed the node, not the whole contour the ellipse tool left selected.
    const std::vector<VuveZirVectorNode> moved = contours(tool.glyph("O")).front().nodes;
    for (const auto& node : ellipse.nodes) {
        if (node.id == top.id) continue;
        const auto found =
            std::find_if(moved.begin(), moved.end(), [&](const auto& m) { return m.id == node.id; });
        require(found != moved.end() && found->point == node.point,
                "the other nodes of the ellipse stay in place");
    }
    // Two empty answers would also compare equal, but the wait above has already found the node in
    // the store, so equality here means that the file has the node at its new place.
    road::waitForStored(
        tool.file,
        [&](const nlohmann::json& stored) {
            return topNode(storedGlyph(stored, "O")) == topNode(tool.glyph("O"));
        },
        "the moved node");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-letterform-vector-node-moved.png");
    pass("the node drag is stored");

    road::key(XK_z, road::control);
    // Comparing with a list that holds just the ellipse shows two things at once: the node is back
    // where it was, and the undo did not go on to remove the contour.
    waitUntil([&] { return contours(tool.glyph("O")) == std::vector<VuveZirVectorPath>{ellipse}; },
              "Ctrl+Z takes back the node drag alone");
    require(undoItem(delegate) == std::pair<std::string, bool>{"Undo O edit", true},
            "the ellipse is still offered for undo");
    // The editor holds a glyph of its own beside the one in the store. This makes sure the undo
    // reached the canvas too, as the next drag would otherwise start from the old outline.
    require(contours(tool.vector().editor().glyph()) == std::vector<VuveZirVectorPath>{ellipse},
            "the canvas shows the ellipse as drawn");
    road::waitForStored(
        tool.file,
        [&](const nlohmann::json& stored) {
            return contours(storedGlyph(stored, "O")) == std::vector<VuveZirVectorPath>{ellipse};
        },
        "the undone drag");
    road::key(XK_z, road::control);
    // The second undo must leave no contour and the history empty, which closes the count: two
    // gestures, two steps.
    waitUntil([&] { return contours(tool.glyph("O")).empty(); }, "a second Ctrl+Z takes back the ellipse");
    waitUntil([&] { return !undoItem(delegate).second; }, "nothing is left to undo");
    road::waitForStored(
        tool.file, [&](const nlohmann::json& stored) { return contours(storedGlyph(stored, "O")).empty(); },
        "the undone ellipse");
    pass("each Ctrl+Z takes back one gesture, on the canvas and on disk");

    // Two overlapping ellipses united from the "Paths" menu: one step, curves kept.
    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::ellipse)));
    // In design units the first is a circle of radius 0.25 around (0.35, 0.45), the second one of
    // radius 0.225 around (0.625, 0.525). Their centres are about 0.285 apart, less than the two
    // radii together (0.475), so they overlap and cross at two points. The tool is chosen once for
    // both drags.
    for (const auto& [low, high] :
         {std::pair{VuveZirPoint{0.1, 0.2, {}, {}, {}}, VuveZirPoint{0.6, 0.7, {}, {}, {}}},
          std::pair{VuveZirPoint{0.4, 0.3, {}, {}, {}}, VuveZirPoint{0.85, 0.75, {}, {}, {}}}}) {
        const auto a = tool.onCanvas(low), b = tool.onCanvas(high);
        // Counted anew for each drag. The second one begins at (0.4, 0.3), inside the first
        // ellipse, so one contour more shows that the press drew there and did not take hold of
        // the ellipse already drawn.
        const std::size_t before = contours(tool.glyph("O")).size();
        road::drag(widget(tool.vector().canvasView()), a.first, a.second, b.first, b.second);
        waitUntil([&] { return contours(tool.glyph("O")).size() == before + 1; }, "an ellipse drawn");
    }
    const auto twoEllipses = contours(tool.glyph("O"));
    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::select)));
    road::click(widget(tool.vector().objectsSegment()));
    // This point is right of 0.85 and below 0.2, outside both ellipses, so the click meets empty
    // canvas. With nothing selected, the command that follows has to take in both contours by
    // itself.
    const auto empty = tool.onCanvas(VuveZirPoint{0.95, 0.05, {}, {}, {}});
    road::click(widget(tool.vector().canvasView()), empty.first, empty.second);
    waitUntil([&] { return tool.vector().editor().selection().empty(); },
              "a click on empty canvas selects nothing");
    road::click(widget(tool.vector().toolbar().paths));
    Gtk::Button* unite = tool.vector().pathsItem("Remove overlaps");
    require(unite != nullptr, "the \"Paths\" menu offers \"Remove overlaps\"");
    // Sensitive as well as mapped: a click on a greyed entry would do nothing, and the walk would
    // then fail at the union for the wrong reason.
    waitUntil([&] { return unite->get_mapped() && unite->get_sensitive(); }, "\"Remove overlaps\" shows");
    road::click(widget(*unite));
    waitUntil([&] { return contours(tool.glyph("O")).size() == 1; },
              "\"Remove overlaps\" unites the ellipses");
    const auto united = contours(tool.glyph("O")).front();
    // Two ellipses of four nodes bring eight, and the two crossings add a few more, so a union
    // that keeps its curves fits into twelve. An outline broken into short straight pieces would
    // need many more nodes and have no handles, which the second half looks for.
    require(united.nodes.size() <= 12 && std::any_of(united.nodes.begin(), united.nodes.end(),
                                                     [](const auto& n) { return n.incoming || n.outgoing; }),
            "the united outline keeps curves (" + std::to_string(united.nodes.size()) + " nodes)");
    road::waitForStored(
        tool.file,
        [&](const nlohmann::json& stored) { return contours(storedGlyph(stored, "O")).size() == 1; },
        "the united outline");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-letterform-vector-united.png");
    road::key(XK_z, road::control);
    // The list must match in full, both contours in their old order, so an undo that also took
    // back the second ellipse would not pass.
    waitUntil([&] { return contours(tool.glyph("O")) == twoEllipses; }, "Ctrl+Z takes back the union alone");
    pass("the union is one undo step and keeps curves");
}

// Sketch strokes, without the contours of Vector mode.
std::size_t sketchStrokes(const std::optional<VuveZirGlyph>& glyph) {
    // The counterpart of contours(): a stroke without vector paths was drawn in Sketch mode, so
    // each stroke is seen by one of the two functions as far as it has contours. A missing glyph
    // counts as zero.
    if (!glyph) return 0;
    return static_cast<std::size_t>(std::count_if(glyph->strokes.begin(), glyph->strokes.end(),
                                                  [](const VuveZirStroke& s) { return !s.vectorPaths; }));
}

// On "c": a Sketch stroke, then a Vector rectangle; one Ctrl+Z takes back the rectangle only
// and Ctrl+Shift+Z brings it back. The rectangle is then dragged in Objects mode and Ctrl+Q
// pressed at once: after the application has ended, vuve-zir.json holds the moved rectangle.
void sketchThenVectorQuit(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    LetterTool tool = openVector(delegate, services, "c");
    road::click(widget(tool.editor().sketchSegment()));
    waitUntil([&] { return tool.editor().sketchContent().get_mapped(); }, "Sketch mode shows");
    uicheck::settle();
    // The Sketch canvas is dragged over by shares of its size, since onCanvas converts for the
    // Vector canvas only. The stroke runs from 45% across and 35% down to 55% and 65%, well inside
    // the edges.
    GtkWidget* sketch = widget(tool.editor().glyphCanvas());
    const int w = tool.editor().glyphCanvas().get_width(), h = tool.editor().glyphCanvas().get_height();
    road::drag(sketch, w * 0.45, h * 0.35, w * 0.55, h * 0.65);
    waitUntil([&] { return sketchStrokes(tool.glyph("c")) == 1; }, "the Sketch stroke is in the store");

    road::click(widget(tool.editor().vectorSegment()));
    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::rectangle)));
    const auto from = tool.onCanvas(VuveZirPoint{0.2, 0.2, {}, {}, {}});
    const auto to = tool.onCanvas(VuveZirPoint{0.6, 0.5, {}, {}, {}});
    road::drag(widget(tool.vector().canvasView()), from.first, from.second, to.first, to.second);
    waitUntil([&] { return contours(tool.glyph("c")).size() == 1; }, "the rectangle is in the store");
    // A copy of the whole glyph, stroke and rectangle together, for the redo check: comparing
    // contours alone would not notice a redo that lost the Sketch stroke.
    const VuveZirGlyph both = *tool.glyph("c");

    road::key(XK_z, road::control);
    waitUntil([&] { return contours(tool.glyph("c")).empty(); }, "Ctrl+Z takes back the rectangle");
    // An undo that took back too much might show only a moment later, so the count of strokes is
    // read after things have settled.
    uicheck::settle();
    require(sketchStrokes(tool.glyph("c")) == 1, "the Sketch stroke stays after one Ctrl+Z");
    // Both steps carry the same title, so the title alone cannot tell which of them is left. The
    // count of strokes above does that; this line adds that the remaining step can still be
    // undone.
    require(undoItem(delegate) == std::pair<std::string, bool>{"Undo c edit", true},
            "the Sketch stroke is a step of its own, still offered for undo");
    road::key(XK_z, road::control | road::shift);
    waitUntil([&] { return tool.glyph("c") == both; }, "Ctrl+Shift+Z brings the rectangle back");
    pass("a Sketch stroke and a Vector rectangle are two undo steps");

    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::select)));
    road::click(widget(tool.vector().objectsSegment()));
    waitUntil([&] { return tool.vector().editor().objectSelection(); }, "Objects mode");
    // The middle of the rectangle drawn from (0.2, 0.2) to (0.6, 0.5): (0.4, 0.35). The press
    // lands inside it and away from its corners, so Objects mode moves it as a whole.
    const auto inside = tool.onCanvas(VuveZirPoint{0.4, 0.35, {}, {}, {}});
    const VuveZirVectorPath before = contours(tool.glyph("c")).front();
    road::drag(widget(tool.vector().canvasView()), inside.first, inside.second, inside.first + 40,
               inside.second);
    waitUntil([&] { return contours(tool.glyph("c")).front() != before; }, "the dragged rectangle moves");
    const VuveZirGlyph moved = *tool.glyph("c");
    // Pressed with no settle and no wait for the file after the move. Such a wait would give the
    // program time to store the move in the ordinary way, and the walk would no longer test what
    // quitting does with a change made just before.
    road::key(XK_q, road::control);
    const std::filesystem::path file = tool.file;
    // The check runs after this function has returned, so it takes the path and the glyph by
    // value; the tool and the references to the program's objects must not be used in it. It can
    // only read the file.
    road::afterQuit().push_back([file, moved] {
        const auto stored = storedGlyph(road::storedJson(file), "c");
        require(contours(stored) == contours(moved) && sketchStrokes(stored) == 1,
                "vuve-zir.json holds the stroke and the moved rectangle after Ctrl+Q right after the move");
        pass("the move made just before Ctrl+Q is kept");
    });
    (void)shots;
}

// A closed contour of five nodes drawn with the Bézier pen, one click a node and a click on
// the first node to close it; then in Nodes mode a node made smooth with a double click, a node
// added with a double click on a segment and one deleted with Delete. The tool, the mode and
// the selection stay through each edit; Ctrl+Z then walks back through every state one gesture
// at a time, and vuve-zir.json follows.
void penContour(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    LetterTool tool = openVector(delegate, services, "D");
    // The list starts with the glyph before the first click, which may be missing. The nine
    // gestures, six pen clicks and then convert, add and delete, each append one state, so it ends
    // with ten, and states[i - 1] is what undoing step i has to bring back.
    std::vector<std::optional<VuveZirGlyph>> states{tool.glyph("D")};
    // A step counts once the glyph differs from the last recorded state. The settle before the
    // copy lets late changes of the same gesture into that state; taken too early, the copy would
    // match no step of the undo history.
    auto stepTaken = [&](const std::string& what) {
        waitUntil([&] { return tool.glyph("D") != states.back(); }, what);
        uicheck::settle();
        states.push_back(tool.glyph("D"));
    };
    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::pen)));
    // Six points for five nodes: the last repeats the first, (0.5, 0.8), and so closes the contour
    // in place of adding to it.
    const VuveZirPoint corners[] = {{0.5, 0.8, {}, {}, {}}, {0.8, 0.55, {}, {}, {}}, {0.7, 0.2, {}, {}, {}},
                                    {0.3, 0.2, {}, {}, {}}, {0.2, 0.55, {}, {}, {}}, {0.5, 0.8, {}, {}, {}}};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const auto at = tool.onCanvas(corners[i]);
        road::click(widget(tool.vector().canvasView()), at.first, at.second);
        stepTaken("the pen click " + std::to_string(i + 1) + " changes the glyph");
        require(tool.vector().editor().tool() == VuveZirVectorTool::pen,
                "the pen stays the tool after click " + std::to_string(i + 1));
    }
    // This copy is not refreshed after the edits below. They use it for the ids and places of the
    // nodes as drawn, and none of the points still needed is moved before it is used.
    auto paths = contours(tool.glyph("D"));
    require(paths.size() == 1 && paths.front().closed && paths.front().nodes.size() == 5,
            "the pen closes one contour of five nodes");
    pass("the pen draws and closes a contour of five nodes");

    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::select)));
    road::click(widget(tool.vector().nodesSegment()));
    waitUntil([&] { return !tool.vector().editor().objectSelection(); }, "Nodes mode");
    const VuveZirVectorNode tip = paths.front().nodes.front();
    const auto tipAt = tool.onCanvas(tip.point);
    // The last argument makes it a double click. The tip is node 0, at the top of the contour.
    road::click(widget(tool.vector().canvasView()), tipAt.first, tipAt.second, 1, 2);
    stepTaken("a double click on a node converts it");
    // Searches the glyph as it is now, so the same call tells whether a node has changed and
    // whether it is gone.
    auto node = [&](const std::string& id) -> std::optional<VuveZirVectorNode> {
        for (const auto& path : contours(tool.glyph("D")))
            for (const auto& each : path.nodes)
                if (each.id == id) return each;
        return std::nullopt;
    };
    // The node must also have been a corner before. Without that third part a pen that draws
    // smooth nodes would pass, whether or not the double click did anything.
    require(node(tip.id) && node(tip.id)->smooth && !tip.smooth, "the double-clicked node is smooth");
    require(!tool.vector().editor().objectSelection() && tool.vector().editor().selection().count(tip.id),
            "Nodes mode and the node's selection stay after converting it");

    // Nodes 2 and 3 are the lower corners, so the middle is about (0.5, 0.2). This side does not
    // touch the tip: the handles the tip has just gained bend only the two segments that meet
    // there, and the halfway point still lies on the straight line.
    const VuveZirPoint& a = paths.front().nodes[2].point;
    const VuveZirPoint& b = paths.front().nodes[3].point;
    const auto middle = tool.onCanvas(VuveZirPoint{(a.x + b.x) / 2, (a.y + b.y) / 2, {}, {}, {}});
    // The presses follow each other quickly on the same canvas. Ending the sequence lets the next
    // press start a new count, so that it is not taken for a third click of the double click
    // before.
    road::clickSequenceEnded();
    road::click(widget(tool.vector().canvasView()), middle.first, middle.second, 1, 2);
    stepTaken("a double click on a segment adds a node");
    require(contours(tool.glyph("D")).front().nodes.size() == 6, "the segment gains a node");
    require(!tool.vector().editor().objectSelection(), "Nodes mode stays after adding a node");

    const VuveZirVectorNode side = paths.front().nodes[1];
    const auto sideAt = tool.onCanvas(side.point);
    road::clickSequenceEnded();
    road::click(widget(tool.vector().canvasView()), sideAt.first, sideAt.second);
    // Delete acts on what is selected, so the selection has to be this node and nothing else
    // before the key is pressed. The click itself changes no glyph and is therefore not recorded
    // as a step.
    waitUntil([&] { return tool.vector().editor().selection() == VuveZirVectorEditor::NodeIds{side.id}; },
              "a click selects a node");
    road::key(XK_Delete);
    stepTaken("Delete removes the node");
    // Six nodes less one is five, the number the contour began with, so the count alone could hide
    // a wrong node removed. Looking for the id settles which one went.
    require(contours(tool.glyph("D")).front().nodes.size() == 5 && !node(side.id),
            "the selected node is gone");
    road::waitForStored(
        tool.file, [&](const nlohmann::json& stored) { return storedGlyph(stored, "D") == states.back(); },
        "the last node edit");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-letterform-pen-contour.png");
    pass("convert, add and delete keep Nodes mode and are stored");

    // Runs from nine down to one. The title is checked before each key, so a history that ends too
    // early is reported with the number of steps left. An undo that takes back two gestures fails
    // as well, since the contours would then match a state further back.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        require(undoItem(delegate) == std::pair<std::string, bool>{"Undo D edit", true},
                "the Edit menu offers \"Undo D edit\" with " + std::to_string(i) + " steps left");
        road::key(XK_z, road::control);
        const auto& wanted = states[i - 1];
        // Contours are compared and not whole glyphs, because the first state may have no glyph at
        // all where the undo leaves an empty one. Both give an empty list.
        waitUntil([&] { return contours(tool.glyph("D")) == contours(wanted); },
                  "Ctrl+Z takes back exactly one gesture (" + std::to_string(i) + " left)");
    }
    waitUntil([&] { return !undoItem(delegate).second; }, "nothing is left to undo");
    road::waitForStored(
        tool.file, [&](const nlohmann::json& stored) { return contours(storedGlyph(stored, "D")).empty(); },
        "the glyph undone to blank");
    pass("Ctrl+Z walks back through every gesture one at a time");
}

// The straight-line distance between two colours, taking red, green and blue as three axes: 0 for
// equal colours and growing with the difference.
double distance(const uicheck::MeanColor& a, const uicheck::MeanColor& b) {
    return std::hypot(a.red - b.red, a.green - b.green, a.blue - b.blue);
}

// The Vector/Sketch and Objects/Nodes switches, clicked, in dark and in light: the chosen
// segment is the one filled with the accent, clearly nearer to it than the other segment.
void segmentsShowTheChoice(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    LetterTool tool = openVector(delegate, services, "e");
    road::click(widget(tool.vector().nodesSegment()));
    waitUntil([&] { return !tool.vector().editor().objectSelection(); }, "Nodes mode");
    for (const char* appearance : {"Dark", "Light"}) {
        // Written to the program's settings as the user's choice would be. The colours are
        // measured only after the appearance itself reports the change, as the setting alone does
        // not show that the window has been drawn anew. The walk leaves "Light" set.
        Defaults::standard().set("appearance", appearance);
        uicheck::settle();
        const bool dark = std::string(appearance) == "Dark";
        waitUntil([&] { return delegate.appearance()->dark() == dark; },
                  std::string("the ") + appearance + " look");
        uicheck::writeWindowScreenshot(
            *delegate.window(), shots / (std::string("road-letterform-segments-") + appearance + ".png"));
        // Worked out inside the loop, because the accent is asked for with the dark flag and may
        // differ between the two looks.
        const RgbColor accent = Palette::accent(Palette::resolve(std::nullopt), dark);
        const uicheck::MeanColor wanted{accent.red, accent.green, accent.blue};
        struct Pair {
            const char* what;
            Gtk::ToggleButton& chosen;
            Gtk::ToggleButton& other;
        } pairs[] = {{"Vector over Sketch", tool.editor().vectorSegment(), tool.editor().sketchSegment()},
                     {"Nodes over Objects", tool.vector().nodesSegment(), tool.vector().objectsSegment()}};
        for (const Pair& pair : pairs) {
            // The state of the buttons and their colour are checked apart: a switch can hold the
            // right choice and still draw the wrong segment as filled.
            require(pair.chosen.get_active() && !pair.other.get_active(),
                    std::string(pair.what) + " is chosen");
            const double chosen = distance(uicheck::meanColor(pair.chosen), wanted);
            const double other = distance(uicheck::meanColor(pair.other), wanted);
            // The margin makes the difference one that can be seen. Distances of 0.1 and 0.6 pass,
            // since 0.35 is less than 0.6; 0.4 and 0.6 do not, though the chosen segment is still
            // the nearer one.
            require(chosen + 0.25 < other, std::string(appearance) + ": " + pair.what +
                                               " is drawn in the accent (distance " + std::to_string(chosen) +
                                               " against " + std::to_string(other) + ")");
        }
        pass(std::string("the chosen segments read as chosen in ") + appearance);
    }
}

// Glyphs with artwork in the selected project.
std::size_t drawnGlyphs(const LetterTool& tool) {
    // Counts glyphs that have artwork and not entries, since a project can list characters that
    // are still blank. No project counts as zero, which lets callers poll it while the project is
    // being selected.
    const auto project = tool.store->selectedProject();
    if (!project) return 0;
    return static_cast<std::size_t>(
        std::count_if(project->glyphs.begin(), project->glyphs.end(),
                      [](const auto& entry) { return entry.second.hasArtwork(); }));
}

// A rectangle dragged out with the Rectangle tool over the design box.
void drawRectangle(LetterTool& tool, const std::string& character) {
    // The tool is chosen at each call, so the helper does not depend on what the walk did before.
    // It adds exactly one contour, waited for in the store, and the Rectangle tool stays chosen
    // afterwards.
    road::click(widget(tool.vector().toolButton(VuveZirVectorTool::rectangle)));
    const std::size_t before = contours(tool.glyph(character)).size();
    const auto from = tool.onCanvas(VuveZirPoint{0.3, 0.3, {}, {}, {}});
    const auto to = tool.onCanvas(VuveZirPoint{0.5, 0.45, {}, {}, {}});
    road::drag(widget(tool.vector().canvasView()), from.first, from.second, to.first, to.second);
    waitUntil([&] { return contours(tool.glyph(character)).size() == before + 1; },
              "a rectangle drawn on " + character);
}

// Undo across project-level changes, with H drawn on in between: an Apply of "Components &
// masters…" is one step and H keeps its history; applied letter suggestions stay one step
// after a later edit of H; one drag of the Baseline slider is one step.
void undoSteps(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    // The project here is a prepared one and not a blank one, so letterTool is used and not
    // openVector. The file's path is read again once the project is in the store.
    LetterTool tool = letterTool(delegate, services);
    // The drawn letters the suggestions start from, as an opened example would bring them.
    require(tool.store->addGeneratedProject(test::referenceProject({"H", "O", "n", "o"})).has_value(),
            "the project of four drawn letters is added");
    waitUntil([&] { return drawnGlyphs(tool) == 4; }, "the project of four drawn letters is selected");
    uicheck::settle();
    tool.file = tool.store->url();
    showInVector(tool, "H");
    // The outline H starts with. Both rectangles drawn later must give way to exactly this list
    // when they are undone.
    const auto drawnH = contours(tool.glyph("H"));
    // Waits by itself and fails with what the menu shows after the wait. The message given to
    // waitUntil is put together before its waiting starts, so it would report the title from the
    // beginning.
    auto undoOffered = [&](const std::string& title) {
        if (uicheck::waitFor([&] { return undoItem(delegate) == std::pair<std::string, bool>{title, true}; }))
            return;
        const auto [shown, enabled] = undoItem(delegate);
        uicheck::fail("the Edit menu offers \"" + title + "\" (it shows \"" + shown + "\", " +
                      (enabled ? "enabled)" : "disabled)"));
    };

    // Drawn before the Apply on purpose: H then has a step older than the change to the whole
    // project, and the walk can see whether that step survives it.
    drawRectangle(tool, "H");
    VuveZirDesignView& sheet = openKerning(*tool.view);
    auto* kern = dynamic_cast<StudioTypeNumberControl*>(sheet.kerningField().widget);
    require(kern != nullptr, "the adjustment is the inspector's number control");
    road::typeOver(widget(kern->entry()), "-120");
    road::key(XK_Return);
    waitUntil([&] { return sheet.model().kern() == -120; }, "a typed adjustment of -120 commits on Return");
    road::click(widget(sheet.setPairButton()));
    road::click(widget(sheet.applyButton()));
    // No project, no list and an empty list all count as 0, so undoing the Apply may leave the
    // list empty or take it away.
    auto pairs = [&] {
        const auto project = tool.store->selectedProject();
        return project && project->kerningPairs ? project->kerningPairs->size() : 0;
    };
    waitUntil([&] { return pairs() == 1; }, "\"Apply\" stores the pair");
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::fontDesign) == nullptr; },
              "\"Apply\" closes the sheet");
    // No window manager gives the main window the keys back under Xvfb.
    uicheck::focus(*delegate.window(), "the main window after the sheet");
    undoOffered("Undo project setup");
    road::key(XK_z, road::control);
    waitUntil([&] { return pairs() == 0; }, "Ctrl+Z takes back the Apply");
    // With the project-wide step gone, the older step of H must be next. A project change that
    // cleared the histories of single glyphs would show here as another title or a disabled item.
    undoOffered("Undo H edit");
    road::key(XK_z, road::control);
    waitUntil([&] { return contours(tool.glyph("H")) == drawnH; },
              "a second Ctrl+Z takes back the rectangle on H");
    pass("an Apply of \"Components & masters…\" is one undo step, and H keeps its history");

    auto* starter = dynamic_cast<VuveZirStarterAssistView*>(&openProjectSheet(
        *tool.view, VuveZirProjectWorkspace::starterEntryTitle, VuveZirPresentation::starterAssist));
    require(starter != nullptr, "the sheet is the letter suggestions sheet");
    // "Select all" needs a proposal to select from, so the walk waits until the model has one
    // before it opens the menu.
    waitUntil([&] { return starter->model().proposal().has_value(); }, "the suggestions are prepared");
    road::click(widget(starter->selectMenu()));
    road::click(widget(starter->selectAllButton()));
    waitUntil([&] { return starter->applyButton().get_sensitive(); }, "\"Select all\" enables \"Apply\"");
    road::click(widget(starter->applyButton()));
    waitUntil([&] { return drawnGlyphs(tool) > 4; }, "\"Apply\" stores the suggested letters");
    // Read after the number has risen above four, so it includes the four letters the project
    // began with. If it were 30, the undo below would have to take back 26 at once.
    const std::size_t suggested = drawnGlyphs(tool);
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::starterAssist) == nullptr; },
              "\"Apply\" closes the suggestions");
    uicheck::focus(*delegate.window(), "the main window after the suggestions");
    // An edit made after the suggestions, so that two steps lie on top of each other. Undoing it
    // has to leave the number of drawn glyphs untouched, which shows that the suggestions were
    // neither merged into the edit nor split up by it.
    drawRectangle(tool, "H");
    road::key(XK_z, road::control);
    waitUntil([&] { return contours(tool.glyph("H")) == drawnH; }, "Ctrl+Z takes back the rectangle on H");
    require(drawnGlyphs(tool) == suggested, "the suggestions stay after the rectangle is undone");
    undoOffered("Undo letter suggestions");
    road::key(XK_z, road::control);
    waitUntil([&] { return drawnGlyphs(tool) == 4; },
              "the next Ctrl+Z takes back all " + std::to_string(suggested - 4) + " suggestions at once");
    pass("applied suggestions stay one undo step after a later edit");

    VuveZirGlyphEditorView& editor = tool.editor();
    // In the compact layout the sliders sit in an expander, opened with a click on its label. With
    // the panel at the side there is nothing to open.
    if (!editor.sideMetrics().get_visible()) {
        road::click(widget(*editor.compactMetrics().get_label_widget()));
        waitUntil([&] { return editor.compactMetrics().get_expanded(); }, "\"Metrics & spacing\" opens");
    }
    VuveZirMetricsPanelView& metrics =
        editor.sideMetrics().get_visible() ? editor.sideMetrics() : editor.expandedMetrics();
    Gtk::Scale& baseline = metrics.slider(0);
    road::scrollIntoView(widget(baseline));
    // The press is computed from the slider's width, so a slider that is not laid out yet would
    // send it to the wrong place. The limit of 100 keeps the drag long enough to mean something.
    waitUntil([&] { return baseline.get_mapped() && baseline.get_width() > 100; },
              "the Baseline slider shows");
    uicheck::waitForFrame(widget(*delegate.window()), "the window with the Baseline slider");
    const double start = tool.store->selectedProject()->metrics.baseline;
    const int width = baseline.get_width(), middle = baseline.get_height() / 2;
    // The press has to land on the slider's knob. The formula places 0.04 at the left end and 0.42
    // (0.04 + 0.38) at the right, so a baseline of 0.2 lies at 0.16 / 0.38, about 42% of the
    // width. Letting go at 80% gives about 0.34. If the slider's range changes, these numbers have
    // to follow.
    road::drag(widget(baseline), width * (start - 0.04) / 0.38, middle, width * 0.8, middle);
    waitUntil([&] { return tool.store->selectedProject()->metrics.baseline > start + 0.05; },
              "dragging the Baseline slider raises the baseline");
    // Taken once the drag is over. The drag passes through many values; one undo has to skip them
    // all and return to the start, and the redo has to come back to this one.
    const double dragged = tool.store->selectedProject()->metrics.baseline;
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-letterform-baseline-dragged.png");
    undoOffered("Undo Baseline change");
    road::key(XK_z, road::control);
    // Exact equality is meant: an undo puts the former number back and does not compute it anew,
    // so no rounding is allowed for.
    waitUntil([&] { return tool.store->selectedProject()->metrics.baseline == start; },
              "one Ctrl+Z takes back the whole Baseline drag");
    road::key(XK_z, road::control | road::shift);
    waitUntil([&] { return tool.store->selectedProject()->metrics.baseline == dragged; },
              "Ctrl+Shift+Z brings the Baseline drag back");
    road::waitForStored(
        tool.file,
        [&](const nlohmann::json& stored) {
            return stored.at("projects").at(0).at("metrics").value("baseline", 0.0) == dragged;
        },
        "the redone baseline");
    pass("one Baseline drag is one undo step");
}

// A traced, curve-fitted b from an artwork import, all its nodes selected in Nodes mode, then
// Scale % 115 and 95, Rotate ° 10, Scale % 80 and Rotate ° 10 again (room made) from the
// selection inspector: each either moves the whole
// outline as one rigid piece (points and handles together, node types kept) or leaves it as it
// is and says why in the status line.
void tracedTransform(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    // Five transformations in a row, each working on the outline the one before has left. If none
    // is refused the size goes 1.15, then 1.0925, then 0.874 of the start. Both outcomes are
    // accepted, a rigid move or a refusal, but a change that bends the outline or a refusal
    // without words is not.
    LetterTool tool = letterTool(delegate, services);
    // The project as the import sheet makes it from a picture of a bold b.
    require(tool.store->addGeneratedProject(test::tracedProject("b")).has_value(), "the traced b is added");
    waitUntil([&] { return tool.store->selectedProject() && tool.glyph("b"); },
              "the traced project is selected");
    uicheck::settle();
    tool.file = tool.store->url();
    // The main window as large as the screen, 1600 by 1000.
    Gtk::Window& window = *delegate.window();
    // The full height of the screen matters for the refusal: its status line needs room, and a
    // window that grew to make it would reach past the screen.
    resizeWindow(window, 1600, 1000);
    showInVector(tool, "b");
    road::click(widget(tool.vector().nodesSegment()));
    waitUntil([&] { return !tool.vector().editor().objectSelection(); }, "Nodes mode");
    // The total over all contours, the outer one and any counter, tells when "Select all" has done
    // its work. It is counted once, as scaling and rotating keep the number of nodes.
    std::size_t nodes = 0;
    for (const auto& contour : contours(tool.glyph("b"))) nodes += contour.nodes.size();
    require(nodes > 0, "the traced b has Bézier contours");
    const double width = tool.glyph("b")->resolvedDesignWidth();
    bool refusedBefore = false;
    // The factor repeats what is typed, 115 for 1.15, and is 1 for rotations, which keep the size.
    // The last string is the part of the status line that marks a refusal of this kind.
    struct Case {
        const char* button;
        const char* typed;
        double scale;
        const char* refusal;
    } cases[] = {{"Scale", "115", 1.15, "was not scaled"},
                 {"Scale", "95", 0.95, "was not scaled"},
                 {"Rotate", "10", 1, "was not rotated"},
                 {"Scale", "80", 0.8, "was not scaled"},
                 {"Rotate", "10", 1, "was not rotated"}};
    for (const Case& c : cases) {
        const std::string what = std::string(c.button) + " " + c.typed + " on the traced b";
        VuveZirVectorEditorView& vector = tool.vector();
        // Clicked only when the inspector is closed; a round that finds it open from the round
        // before leaves it alone.
        if (!vector.showSelectionInspector()) road::click(widget(vector.toolbar().selection));
        waitUntil([&] { return vector.showSelectionInspector(); }, "the selection inspector opens");
        road::click(widget(vector.selectAllButton()));
        waitUntil([&] { return vector.editor().selection().size() == nodes; },
                  "\"Select all\" selects every node");
        // Taken after the selection and before typing, so the only thing that can make the outline
        // differ from it is the button pressed below.
        const auto before = contours(tool.glyph("b"));
        const bool scaling = std::string(c.button) == "Scale";
        road::typeOver(widget(scaling ? vector.scaleEntry() : vector.angleEntry()), c.typed);
        road::click(widget(scaling ? vector.scaleButton() : vector.rotateButton()));
        // The words must be in a label that is shown. Text set on a hidden label would leave the
        // user without a reason.
        auto refused = [&] {
            return vector.statusLabel().get_mapped() &&
                   vector.statusLabel().get_text().find(c.refusal) != Glib::ustring::npos;
        };
        waitUntil([&] { return contours(tool.glyph("b")) != before || refused(); },
                  what + " changes the outline or says why not (the status line reads \"" +
                      vector.statusLabel().get_text() + "\")");
        const auto after = contours(tool.glyph("b"));
        // An unchanged outline means the wait ended because of the refusal. The round then checks
        // only that the reason is visible inside the window, and remembers it for the next
        // transformation that goes through.
        if (after == before) {
            uicheck::waitForFrame(widget(window), "the window with the refusal");
            require(road::wholeInWindow(widget(vector.statusLabel())) && window.get_height() <= 1000,
                    what + ": the refusal shows inside the 1600 by 1000 window");
            refusedBefore = true;
            pass(what + " is refused on screen: \"" + vector.statusLabel().get_text() + "\"");
            continue;
        }
        // After a success the reason from an earlier round must not stay. The text looked for is
        // the part that both refusals share, so a leftover from a rotation is also found after a
        // scaling.
        if (refusedBefore) {
            uicheck::settle();
            const std::string status = vector.statusLabel().get_text();
            require(status.find("was not") == std::string::npos,
                    what + " clears the earlier refusal (the status line reads \"" + status + "\")");
            refusedBefore = false;
        }
        // An empty answer means rigid; otherwise the text names what went wrong and goes into the
        // message.
        const std::string fault = test::rigidFault(before, after, width, c.scale);
        require(fault.empty(), what + " is rigid (" + fault + ")");
        pass(what + " moves the outline rigidly");
    }
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-letterform-traced-transformed.png");
}

// A sheet of three bold letters written as a PNG file.
void writeLetterSheet(const std::filesystem::path& file, const std::string& letters) {
    // The picture is 900 by 400 and painted white first, as a new surface of this format starts
    // out black. The letters begin at 40, 330 and 620; a fourth would begin at 910, outside the
    // picture, so three is the most it takes.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 900, 400);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 260);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        cairo_move_to(cr, 40 + 290.0 * static_cast<double>(i), 310);
        // Takes one byte for each letter, which suits the plain capitals used here; a character of
        // several bytes in UTF-8 would be cut apart.
        cairo_show_text(cr, letters.substr(i, 1).c_str());
    }
    // The drawing context goes before the picture is written, the surface after it, since writing
    // still needs its pixels.
    cairo_destroy(cr);
    require(cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS,
            "the sheet " + file.string() + " is written");
    cairo_surface_destroy(surface);
}

// The point at the middle of the row of the file in the chooser's list of files (GTK 4.8 lists
// them in a tree view, which has no widget per row), in the view's coordinates; none while the
// list does not show the file.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
std::optional<std::pair<double, double>> listedFile(GtkWidget* dialog, const std::filesystem::path& file) {
    std::vector<GtkWidget*> views;
    // A lambda cannot name itself, so it is handed to itself as the first argument to walk down
    // the tree of widgets.
    auto collect = [&](auto& self, GtkWidget* w) -> void {
        if (GTK_IS_TREE_VIEW(w) && gtk_widget_get_mapped(w)) views.push_back(w);
        for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c))
            self(self, c);
    };
    collect(collect, dialog);
    for (GtkWidget* w : views) {
        GtkTreeView* view = GTK_TREE_VIEW(w);
        GtkTreeModel* model = gtk_tree_view_get_model(view);
        if (!model) continue;
        int column = -1;
        // The column is found by its type, the first that holds a GFile, and not by a fixed
        // number, which is a private matter of the chooser. Tree views without a model or such a
        // column are passed over.
        for (int i = 0; i < gtk_tree_model_get_n_columns(model) && column < 0; ++i)
            if (g_type_is_a(gtk_tree_model_get_column_type(model, i), G_TYPE_FILE)) column = i;
        if (column < 0) continue;
        // Down the shown rows, a few points at a time: the middle of the file's.
        int first = -1, last = -1;
        // Asks every four pixels which row lies there. If the file answers from 52 to 72, the
        // middle is (52 + 72) / 2 = 62. The question is put in the coordinates of the rows' own
        // area, where a negative y means the column headers.
        for (int y = 0; y < gtk_widget_get_height(w); y += 4) {
            int bx = 0, by = 0;
            gtk_tree_view_convert_widget_to_bin_window_coords(view, 40, y, &bx, &by);
            GtkTreePath* row = nullptr;
            if (by < 0 || !gtk_tree_view_get_path_at_pos(view, bx, by, &row, nullptr, nullptr, nullptr))
                continue;
            // The path of the row, the GFile read from the model and the string made from it all
            // belong to this code and are released in each round. A file without a local path
            // gives null, which matches nothing and which g_free accepts.
            GtkTreeIter iter;
            GFile* listed = nullptr;
            if (gtk_tree_model_get_iter(model, &iter, row))
                gtk_tree_model_get(model, &iter, column, &listed, -1);
            gtk_tree_path_free(row);
            char* path = listed ? g_file_get_path(listed) : nullptr;
            const bool same = path && file == path;
            g_free(path);
            if (listed) g_object_unref(listed);
            if (same) {
                if (first < 0) first = y;
                last = y;
            }
        }
        if (first >= 0) return std::pair<double, double>(gtk_widget_get_width(w) / 3.0, (first + last) / 2.0);
    }
    return std::nullopt;
}
G_GNUC_END_IGNORE_DEPRECATIONS

GtkWidget* treeViewIn(GtkWidget* root) {
    // Goes depth first and gives the first tree view that is mapped, or null when there is none.
    // It gives the widget for the click whose coordinates listedFile has worked out.
    if (GTK_IS_TREE_VIEW(root) && gtk_widget_get_mapped(root)) return root;
    for (GtkWidget* c = gtk_widget_get_first_child(root); c; c = gtk_widget_get_next_sibling(c))
        if (GtkWidget* found = treeViewIn(c)) return found;
    return nullptr;
}

// Answers the chooser that comes up as a person does without typing the file's name: the
// folder typed into the location field with Return, the file clicked in the folder's list and
// the "Open" button clicked; then waits until the chooser has closed.
void openInChooser(const std::filesystem::path& file) {
    // The reference keeps the dialog's memory valid after it has closed, because the last wait
    // still asks whether it is mapped. It is given back at the very end.
    GtkWidget* dialog = road::focusedChooser();
    g_object_ref(dialog);
    road::key(XK_l, road::control);
    GtkWidget* field = nullptr;
    waitUntil(
        [&] {
            // Being editable is not enough, as the chooser may have other text fields. The focus
            // has to be within its location entry before the folder is typed.
            field = gtk_root_get_focus(GTK_ROOT(dialog));
            return field && GTK_IS_EDITABLE(field) && road::within(field, "GtkFileChooserEntry");
        },
        "Ctrl+L puts the focus in the chooser's location field");
    // Selects what the field holds, so that the folder replaces it and is not added to its end.
    road::key(XK_a, road::control);
    road::typeIntoChooserField(field, file.parent_path().string() + "/");
    road::key(XK_Return);
    // Without the slash that was typed at the end, since the path GTK reports for a folder has
    // none and the two are compared as text.
    const std::string folder = file.parent_path().string();
    waitUntil(
        [&] {
            // Both the folder and the string made from it are new at each poll and released before
            // the answer is given. No current folder yet simply means false.
            GFile* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
            char* path = current ? g_file_get_path(current) : nullptr;
            const bool there = path && folder == path;
            g_free(path);
            if (current) g_object_unref(current);
            return there;
        },
        "Return on the typed folder shows " + folder + " in the chooser");
    std::optional<std::pair<double, double>> row;
    // The assignment inside the condition keeps the point found by the last poll, so the click
    // uses the same look at the list that ended the wait.
    waitUntil([&] { return (row = listedFile(dialog, file)).has_value(); },
              "the chooser lists " + file.filename().string());
    road::click(treeViewIn(dialog), row->first, row->second);
    // The button is found by the response it gives and not by its label, so the wording does not
    // matter here. It becomes sensitive only with a file chosen, which is how the walk knows that
    // the click met the row.
    GtkWidget* open = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    require(open != nullptr, "the chooser has an \"Open\" button");
    waitUntil([&] { return gtk_widget_is_sensitive(open); }, "a click on the file makes \"Open\" sensitive");
    road::click(open);
    waitUntil([&] { return !gtk_widget_get_mapped(dialog); }, "\"Open\" closes the chooser");
    g_object_unref(dialog);
}

// Six sheets chosen one after another in the import sheet's chooser, three by a typed path and
// Return and three by a click on the file and "Open", by turns: each choice closes the chooser
// and shows the chosen sheet's regions, also after an "Open".
void artworkChoosers(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    LetterTool tool = letterTool(delegate, services);
    // The sheets go into a folder of their own under the home directory the program uses, so the
    // chooser's list there holds only the files written below. Creating a folder that is already
    // there is no error.
    const std::filesystem::path folder = Locations::home() / "Letter sheets";
    std::filesystem::create_directories(folder);
    road::click(widget(tool.view->importButton()));
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::artworkImporter) != nullptr; },
              "\"Import artwork\" opens the import sheet");
    auto* sheet =
        dynamic_cast<VuveZirArtworkImportSheet*>(tool.view->sheet(VuveZirPresentation::artworkImporter));
    require(sheet != nullptr, "the sheet is the artwork import sheet");
    uicheck::waitForMapped(widget(*sheet), "the artwork import sheet");
    // The two ways alternate, so a choice by Return comes after one by "Open" and the other way
    // round, with the same sheet open throughout. The letters differ from file to file.
    struct Choice {
        const char* file;
        const char* letters;
        bool byOpen;
    } choices[] = {{"sheet-one.png", "ABC", false},   {"sheet-two.png", "DEF", true},
                   {"sheet-three.png", "GHK", false}, {"sheet-four.png", "LMN", true},
                   {"sheet-five.png", "PRS", false},  {"sheet-six.png", "TUV", true}};
    for (const Choice& choice : choices) {
        const std::filesystem::path file = folder / choice.file;
        // Written just before its chooser is opened, so that the file is there when the folder is
        // listed.
        writeLetterSheet(file, choice.letters);
        const std::string how = choice.byOpen ? "\"Open\"" : "Return";
        uicheck::focus(*sheet, "the artwork import sheet");
        road::click(widget(sheet->chooseButton()));
        if (choice.byOpen)
            openInChooser(file);
        else
            road::acceptChooser(file);
        waitUntil(
            [&] {
                // The filename comes first, because the sheet still shows the former choice until
                // the new one is read, and its regions would pass the other conditions. The rest
                // follows the work in order: reading done, regions found, rows listed, picture
                // shown.
                const auto& source = sheet->model().source();
                return source && source->filename == choice.file && !sheet->model().busy() &&
                       sheet->model().scan() && !sheet->model().scan()->regions.empty() &&
                       sheet->shownRows() > 0 && sheet->canvas().get_mapped();
            },
            std::string(choice.file) + " chosen by " + how + " shows its regions");
        pass(std::string(choice.file) + " chosen by " + how + " shows its " +
             std::to_string(sheet->model().scan()->regions.size()) + " regions");
    }
    uicheck::writeWindowScreenshot(*sheet, shots / "road-letterform-artwork-choosers.png");

    // Closed as the title bar's close button closes it, the sheet opens again.
    sheet->close();
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::artworkImporter) == nullptr; },
              "a close request closes the artwork import sheet");
    road::click(widget(tool.view->importButton()));
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::artworkImporter) != nullptr; },
              "\"Import artwork\" opens the import sheet again after a close request");
    pass("a close request closes the artwork import sheet and \"Import artwork\" opens it again");
}

}  // namespace

// A weight typed into "Components & masters…" and the sheet closed by its window's close
// request while the field still has the keys: the sheet goes and the program carries on (the
// field's commit on losing the keys once read the field while it was being destroyed).
void designSheetClosedWhileTyping(AppDelegate& delegate, AppServices& services,
                                  const std::filesystem::path&) {
    // The jump at the end goes to "o" and not to "n", so the editor's title has to change, and
    // that shows the tool still answers after the sheet has gone.
    LetterTool tool = openVector(delegate, services, "n");
    auto* sheet = dynamic_cast<VuveZirDesignView*>(
        &openProjectSheet(*tool.view, "Components & masters\u2026", VuveZirPresentation::fontDesign));
    require(sheet != nullptr, "the sheet is the font design sheet");
    Gtk::Entry& weight = sheet->newMasterWeightEntry();
    road::click(widget(weight));
    waitUntil([&] { return road::focusedIn(widget(weight)); }, "the new master's weight has the keys");
    road::typeOver(widget(weight), "850");
    // No Return and no Tab follow, so the text is typed but not committed and the field keeps the
    // focus up to the moment the sheet closes.
    waitUntil([&] { return weight.get_text() == "850"; }, "the typed weight shows");
    sheet->close();
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::fontDesign) == nullptr; },
              "a close request closes the sheet");
    uicheck::focus(*delegate.window(), "the main window after the sheet");
    showInVector(tool, "o");
    pass("the sheet closed with a weight being typed, and the letter tool carries on");
}

// The letter tool popped out from its View menu, and its window closed by the window manager while
// "Components & masters…" is open over it: with a weight typed into the sheet, the sheet comes
// forward with the weight and the letter tool stays in its window; with the sheet as it opened,
// the close request closes the sheet and puts the letter tool back in the main window, where it
// carries on.
void popOutClosedOverItsSheet(AppDelegate& delegate, AppServices& services, const std::filesystem::path&) {
    // The same view moves between the two windows, so tool.view stays usable from beginning to
    // end. What changes is the window around it, which the walk asks of the workspace windows and
    // of the view's root.
    LetterTool tool = openVector(delegate, services, "n");
    WorkspaceWindows& windows = delegate.workspaceWindows();
    auto& host = dynamic_cast<EditorHost&>(windows.host(WorkspaceMode::vuveZir));
    road::chooseMenuItem(widget(host.viewMenu()), "Pop out editor");
    waitUntil([&] { return windows.editorWindow(WorkspaceMode::vuveZir) != nullptr; },
              "View › Pop out editor opens the letter tool in its own window");
    Gtk::Window& popOut = *windows.editorWindow(WorkspaceMode::vuveZir);
    uicheck::focus(popOut, "the letter tool's window");
    // Also checks that the sheet belongs to the popped-out window and not to the main one. Only
    // then does closing that window concern the sheet at all.
    auto openSheet = [&] {
        auto* sheet = dynamic_cast<VuveZirDesignView*>(
            &openProjectSheet(*tool.view, "Components & masters\u2026", VuveZirPresentation::fontDesign));
        require(sheet != nullptr && sheet->get_transient_for() == &popOut,
                "the font design sheet stands over the letter tool's window");
        return sheet;
    };
    // The window has the keyboard, as a click on its title bar gives it, when its close button is pressed.
    auto closePopOut = [&](Gtk::Window& sheet) {
        // Puts the window in front of its sheet and requires that it is there. The later wait for
        // the sheet to be above then shows a change made by the close request and not the order
        // from before.
        road::keyboardTo(widget(popOut));
        require(road::stackedAbove(popOut.gobj(), sheet.gobj()), "the window stands over its sheet");
        road::requestCloseAsTheWindowManager(popOut.gobj());
    };

    VuveZirDesignView* sheet = openSheet();
    Gtk::Entry& weight = sheet->newMasterWeightEntry();
    road::typeOver(widget(weight), "850");
    waitUntil([&] { return weight.get_text() == "850"; }, "the typed weight shows");
    closePopOut(*sheet);
    waitUntil([&] { return road::stackedAbove(sheet->gobj(), popOut.gobj()); },
              "the close request brings the sheet that holds the typed weight forward");
    // The addresses are compared, so the window and the sheet have to be the same objects as
    // before, not ones closed and opened again with the weight filled in.
    require(windows.editorWindow(WorkspaceMode::vuveZir) == &popOut &&
                tool.view->sheet(VuveZirPresentation::fontDesign) == sheet && weight.get_text() == "850",
            "the letter tool stays in its window, the sheet open with the typed weight");
    pass("closed over a sheet holding a typed weight, the window stays and the sheet comes forward");

    // The sheet closes at its own close request even with the weight typed; only the request to
    // the window beneath it was held back. Opening it again gives a sheet without typed text for
    // the second half.
    sheet->close();
    waitUntil([&] { return tool.view->sheet(VuveZirPresentation::fontDesign) == nullptr; },
              "the sheet's own close request closes it");
    sheet = openSheet();
    closePopOut(*sheet);
    // From here on the reference to the popped-out window is not used, as that window has gone.
    // The letter tool's view must now have the main window as its root.
    waitUntil([&] { return windows.editorWindow(WorkspaceMode::vuveZir) == nullptr; },
              "the close request over the sheet as it opened puts the letter tool back in the main window");
    require(tool.view->sheet(VuveZirPresentation::fontDesign) == nullptr &&
                tool.view->get_root() == delegate.window(),
            "the sheet closed and the letter tool shows in the main window");
    uicheck::focus(*delegate.window(), "the main window");
    showInVector(tool, "o");
    pass("closed over a sheet as it opened, the sheet goes and the letter tool comes back and carries on");
}

// Each entry joins a name to its walk. The walks share one list of parameters, and so those that
// write no pictures still take the folder for them.
const road::WalkSet letterformWalks{{{"TypedKerning", typedKerning},
                                     {"VectorEllipseUndo", vectorEllipse},
                                     {"SketchThenVectorQuit", sketchThenVectorQuit},
                                     {"PenContour", penContour},
                                     {"SegmentsShowTheChoice", segmentsShowTheChoice},
                                     {"UndoSteps", undoSteps},
                                     {"TracedTransform", tracedTransform},
                                     {"ArtworkChoosers", artworkChoosers},
                                     {"DesignSheetClosedWhileTyping", designSheetClosedWhileTyping},
                                     {"PopOutClosedOverItsSheet", popOutClosedOverItsSheet}}};

}  // namespace LetterformRoad
