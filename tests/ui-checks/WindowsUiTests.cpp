// The workspace windows under Xvfb, over a Library model on the temporary home with the
// fixture fonts: pop-out and docking of both editor workspaces with their state, canvas
// focus, font browser windows, a font dragged from a browser onto canvas text, the
// sidebar chrome, the Nest controls, the drawn canvas with its selection, drag feedback,
// zoom and type-system PDF (with screenshots), and the installed icon.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/shell/LibraryFontBrowserLibrary.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/FontBrowserWindow.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirWorkspaceController.hpp"
#include "library/Library.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"
#include "spaces/canvas/TypeSystemPDFExporter.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/store/StudioUndoManager.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/CanvasZoomControllers.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/LibraryModelServices.hpp"
#include "ui/FontDragContent.hpp"
#include "ui/GlyphmereIconTheme.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestEditableName.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiMainWindow.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace WindowsUiTests {

using namespace glyphmere;

namespace {

using uicheck::fail;
using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;

// The first widget under `widget` that starts drags.
GtkDragSource* findDragSource(GtkWidget* widget) {
    // Depth-first search: the widget's own controllers are tried before its children, and both
    // loops stop once `found` is set, so the outermost source wins. gtk_widget_observe_controllers
    // returns a new list model that belongs to the caller, hence the unref after the loop.
    GListModel* controllers = gtk_widget_observe_controllers(widget);
    GtkDragSource* found = nullptr;
    for (guint i = 0; found == nullptr && i < g_list_model_get_n_items(controllers); ++i) {
        // g_list_model_get_item hands out a reference of its own, which is dropped below in either
        // case. The pointer in `found` is therefore borrowed: it stays valid only as long as the
        // widget keeps the controller. Callers must not unref it.
        auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_DRAG_SOURCE(controller)) found = GTK_DRAG_SOURCE(controller);
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    for (GtkWidget* child = gtk_widget_get_first_child(widget); found == nullptr && child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        found = findDragSource(child);
    }
    return found;
}

// The board editor the Spaces root shows, once it shows one.
TypeBoardEditor& boardEditor(StudioView& studio) {
    // The editor may appear some main loop turns after the workspace is chosen, so callers come
    // through here and do not dereference `studio.editor()` themselves.
    uicheck::waitUntil([&] { return studio.editor() != nullptr; }, "the Spaces root shows the board editor");
    return *studio.editor();
}

// The drawn canvas of the board editor's current canvas.
CanvasNativeView& shownCanvas(StudioView& studio) {
    TypeBoardEditor& editor = boardEditor(studio);
    CanvasNativeView* view = nullptr;
    // The predicate assigns as it tests: on each poll it asks for the view of the canvas that is
    // current at that moment, and the last, non-null answer is what the function returns. A view
    // looked up before an edit may be stale, so callers ask again after one.
    uicheck::waitUntil(
        [&] { return (view = editor.workspace().canvasView(editor.model().direction().id)) != nullptr; },
        "the board draws the current canvas");
    return *view;
}

// Takes each editor workspace through one round: docked, popped out, asked to pop out again,
// docked. It ends with both hosts in the main window, which the later checks rely on when they
// cast `windows.host(mode)` and expect its view there.
void editorWorkspaces(AppDelegate& delegate, LibraryModelServices& services) {
    WorkspaceWindows& windows = delegate.workspaceWindows();
    Gtk::Window* main = delegate.window();
    for (WorkspaceMode mode : {WorkspaceMode::spaces, WorkspaceMode::vuveZir}) {
        const std::string name(rawName(mode));
        services.setWorkspace(mode);
        settle();
        // This reference is held through the whole round, and the checks below compare addresses
        // with it: a host built anew for the pop-out would fail even if it looked the same. The
        // cast to a reference throws std::bad_cast if the host is of another type.
        auto& root = dynamic_cast<EditorHost&>(windows.host(mode));
        require(root.get_root() == main, name + ": the host is docked in the main window");
        Gtk::Widget* view = mode == WorkspaceMode::spaces ? static_cast<Gtk::Widget*>(root.studioView())
                                                          : static_cast<Gtk::Widget*>(root.vuveZirView());
        require(view != nullptr && view->is_ancestor(root), name + ": the workspace's own view shows");
        // Canvas focus is switched on before the pop-out so that there is some state to lose. It
        // must still be on in the pop-out and again after docking, where it is switched off for
        // the next checks.
        if (mode == WorkspaceMode::spaces) root.setFocusCanvas(true);

        windows.detach(mode);
        settle();
        Gtk::Window* editor = windows.editorWindow(mode);
        require(editor != nullptr && editor->get_title() == Glib::ustring("Glyphmere: " + name),
                name + ": a pop-out window opens");
        require(editor->get_resizable(), name + ": the pop-out is resizable");
        // Two things are compared: the object is the same one, and its root is now the pop-out
        // window. Together they show that the widget tree was moved and not copied.
        require(&windows.host(mode) == &root && root.get_root() == editor, name + ": the same host moved");
        require(windows.detached().contains(mode) && windows.mode(editor) == mode, name + ": detached");
        require(view->is_ancestor(root) && view->get_root() == editor,
                name + ": the same view moved with it");
        if (mode == WorkspaceMode::spaces)
            require(root.focusCanvas() && !root.studioView()->navigation().get_visible(),
                    "canvas focus survives the pop-out");
        if (mode == WorkspaceMode::vuveZir)
            require(windows.vuveZirSession().focusEditor(), "pop-out focuses the editor");

        // This second request also carries a position. Whatever is done with it, no second window
        // may come of it: the window pointer must equal the first.
        windows.detach(mode, std::pair{10.0, 10.0});
        settle();
        require(windows.editorWindow(mode) == editor, name + ": a second pop-out raises the same window");

        if (mode == WorkspaceMode::spaces) {
            // The main window goes to the Library first, so the service's workspace and the
            // pop-out's own workspace differ. A switcher that merely followed the service would
            // mark Library here and fail.
            services.setWorkspace(WorkspaceMode::library);
            settle();
            require(root.sidebar().switcher().current() == WorkspaceMode::spaces,
                    "the pop-out window's switcher marks its own workspace");
            root.sidebar().switcher().choose(WorkspaceMode::spaces);
            settle();
            require(services.workspace() == WorkspaceMode::spaces && windows.editorWindow(mode) == editor,
                    "choosing a popped-out workspace keeps its window");
            // Back to the Library before the window closes: the requirement after docking, that
            // the main window shows Spaces, can then be met only by the docking itself and not by
            // the choice made above.
            services.setWorkspace(WorkspaceMode::library);
            // The two rounds dock by different routes: Spaces by closing its window, the other
            // workspace by the menu item below. Both must end in the same state, checked after the
            // branches.
            editor->close();
        } else {
            // "Dock window" in the pop-out's View menu.
            GtkWidget* viewMenu = GTK_WIDGET(root.viewMenu().gobj());
            road::keyboardTo(viewMenu);
            road::clickButton(viewMenu, "the pop-out's View menu");
            road::click(road::shownMenuItem(viewMenu, "Dock window"));
        }
        // Closing may take several main loop turns, so the check polls until the window is no
        // longer listed. Nothing below uses `editor`, whose window may be gone by now; `root`
        // lives on in the main window.
        require(waitFor([&] { return windows.editorWindow(mode) == nullptr; }),
                name + ": docking closes the window");
        settle();
        require(!windows.detached().contains(mode), name + ": docked again");
        require(root.get_root() == main, name + ": the host is back in the main window");
        require(services.workspace() == mode, name + ": the main window shows the workspace that came back");
        if (mode == WorkspaceMode::spaces) {
            require(root.focusCanvas(), "canvas focus survives docking");
            root.setFocusCanvas(false);
        }
    }
    std::cout << "PASS: both editor workspaces pop out and dock back with their state." << std::endl;

    // A sheet on the main window refuses the pop-out and leaves the focus state alone.
    windows.vuveZirSession().setFocusEditor(false);
    services.setWorkspace(WorkspaceMode::vuveZir);
    settle();
    Gtk::Window sheet;
    // Being transient for the main window and modal is what makes this plain window a sheet for
    // the check. It has to be on screen before the pop-out is asked for, hence the settle after
    // present().
    sheet.set_transient_for(*main);
    sheet.set_modal(true);
    sheet.present();
    settle();
    windows.detach(WorkspaceMode::vuveZir);
    settle();
    require(windows.editorWindow(WorkspaceMode::vuveZir) == nullptr, "a sheet keeps the workspace docked");
    // The flag was cleared before the attempt, and a pop-out that goes through sets it, as the
    // loop above requires. Still false here means that the refusal came before the focus was
    // touched.
    require(!windows.vuveZirSession().focusEditor(), "a refused pop-out leaves focus unchanged");
    sheet.set_visible(false);
    std::cout << "PASS: a sheet refuses the pop-out." << std::endl;
}

// Docking a pop-out while sheets stand over its window, case by case: sheets as they opened (a
// prefilled name left as it was, an alert) close through their close requests, the alert first,
// and the workspace docks; a sheet with text typed into its field or text view stays over the
// window with the text, the topmost sheet in front, and the workspace stays out until it goes.
void dockOverSheets(AppDelegate& delegate) {
    WorkspaceWindows& windows = delegate.workspaceWindows();
    // In the five cases `docks` is true exactly where `typed` is empty: typed text decides whether
    // docking goes through, and the alert changes only which sheet is topmost. A new row has to
    // keep to this, since the branch below picks its requirements by `docks`.
    const struct {
        const char* what;
        bool notes;  // a text view instead of a name field
        const char* typed;
        bool alert;  // an alert over the sheet
        bool docks;
    } cases[] = {
        {"a prompt with its prefilled name", false, "", false, true},
        {"a prompt with a typed name", false, "Client", false, false},
        {"a sheet with typed notes", true, "Notes", false, false},
        {"an alert over a prompt with its prefilled name", false, "", true, true},
        {"an alert over a prompt with a typed name", false, "Client", true, false},
    };
    for (const auto& each : cases) {
        const std::string what = each.what;
        // Each case begins docked and pops the workspace out afresh, so each must also end docked.
        // Both paths through the loop see to that: the first docks at once, the second after
        // hiding its sheets.
        windows.detach(WorkspaceMode::vuveZir);
        settle();
        Gtk::Window* editor = windows.editorWindow(WorkspaceMode::vuveZir);
        require(editor != nullptr, what + ": the workspace pops out");
        std::vector<std::string> closed;
        // A sheet that its close request closes, as its Cancel does.
        auto makeSheet = [&closed](Gtk::Window& sheet, Gtk::Window& over, const std::string& name) {
            sheet.set_title(name);
            sheet.set_transient_for(over);
            sheet.set_modal(true);
            // Connected with `false`, the handler runs before GTK's default one, and its `true`
            // stops the default handling, which would destroy the window. `name` is captured by
            // value because the argument is a temporary; `closed` and the sheet are references to
            // locals that outlive the handler, `closed` being declared before the windows.
            sheet.signal_close_request().connect(
                [&closed, &sheet, name] {
                    closed.push_back(name);
                    sheet.set_visible(false);
                    return true;
                },
                false);
        };
        // Both windows exist in each case, but the alert is set up and shown only where the table
        // asks for one. Elsewhere it stays hidden, so the requirement that it is not visible holds
        // without further cases.
        Gtk::Window sheet, alert;
        makeSheet(sheet, *editor, "prompt");
        Gtk::Entry name;
        Gtk::TextView notes;
        name.set_text("Untitled");
        Gtk::Widget& field = each.notes ? static_cast<Gtk::Widget&>(notes) : name;
        sheet.set_child(field);
        uicheck::focus(sheet, what + ": the sheet");
        // Focus goes to the field itself, as the typed keys follow it. A GTK entry selects its
        // text when it takes focus this way, so typing "Client" over "Untitled" leaves "Client"
        // and not "UntitledClient"; the comparison with `each.typed` below counts on it.
        field.grab_focus();
        settle();
        if (*each.typed) road::type(each.typed);
        // Read after the typing and before the docking, so a later difference can only come from
        // the docking.
        const std::string shown =
            each.notes ? std::string(notes.get_buffer()->get_text()) : std::string(name.get_text());
        if (each.alert) {
            // The alert hangs on the sheet and not on the editor, which gives a chain of three:
            // editor, prompt, alert. Docking has to follow the chain to its end to find the
            // topmost one.
            makeSheet(alert, sheet, "alert");
            alert.set_child(*Gtk::make_managed<Gtk::Label>("Replace?"));
            uicheck::focus(alert, what + ": the alert");
        }
        // The window in front of its sheets, as a click on it puts it where no window manager keeps
        // sheets over their windows.
        road::keyboardTo(GTK_WIDGET(editor->gobj()));
        windows.dock(WorkspaceMode::vuveZir);
        settle();
        if (each.docks) {
            require(waitFor([&] { return windows.editorWindow(WorkspaceMode::vuveZir) == nullptr; }),
                    what + ": the workspace docks");
            // Comparing whole vectors checks order and number together. With an alert the record
            // must read alert, prompt; the reverse order fails, and so does a sheet that is asked
            // to close twice.
            const std::vector<std::string> expected =
                each.alert ? std::vector<std::string>{"alert", "prompt"} : std::vector<std::string>{"prompt"};
            require(closed == expected && !sheet.get_visible() && !alert.get_visible(),
                    what + ": the sheets close through their close requests, the topmost first");
            continue;
        }
        // An empty `closed` is stricter than visible sheets: no close request may have been sent
        // at all. In the last case this covers the alert too, which holds no text itself but
        // stands over a prompt that does.
        require(windows.editorWindow(WorkspaceMode::vuveZir) == editor && closed.empty() &&
                    sheet.get_visible() && (!each.alert || alert.get_visible()),
                what + ": the workspace stays out and the sheets stay open");
        const std::string kept =
            each.notes ? std::string(notes.get_buffer()->get_text()) : std::string(name.get_text());
        require(kept == shown && kept == each.typed, what + ": the typed text is kept (\"" + kept + "\")");
        // The editor was put in front just before docking was asked for, so this order holds only
        // if the refused docking brought the sheet forward again. Otherwise the person would see a
        // window that does not respond and no reason for it.
        require(road::stackedAbove((each.alert ? alert : sheet).gobj(), editor->gobj()),
                what + ": the topmost sheet stands in front of the window");
        // Hidden directly, topmost first, without a close request. The second attempt must then
        // succeed, which shows that the refusal rested on the open sheet and left no lasting block
        // behind.
        alert.set_visible(false);
        sheet.set_visible(false);
        windows.dock(WorkspaceMode::vuveZir);
        settle();
        require(windows.editorWindow(WorkspaceMode::vuveZir) == nullptr,
                what + ": once the sheet has gone, the workspace docks");
    }
    // A pop-out focuses the letter editor: back as the checks after these expect it.
    windows.vuveZirSession().setFocusEditor(false);
    std::cout << "PASS: docking closes the sheets as they opened and keeps a sheet with typed text."
              << std::endl;
}

// A glyph edit in the Dizivadevu Vodazi is undone from the Edit menu through its bridge, and
// the bridge is cleared when the workspace leaves the window.
void letterformUndo(AppDelegate& delegate, LibraryModelServices& services) {
    services.setWorkspace(WorkspaceMode::vuveZir);
    settle();
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::vuveZir));
    VuveZirView* view = root.vuveZirView();
    require(view != nullptr && view->get_mapped(), "the letterform view shows");
    VuveZirStore& store = services.model().vuveZir();
    // The id is copied, and the project is asked for again before each comparison below. The
    // checks thus read what the store holds after the step and not a project pointer taken before
    // it.
    const std::string project = store.selectedProject()->id;
    VuveZirGlyph glyph = VuveZirWorkspaceController::emptyGlyph("A");
    VuveZirStroke stroke;
    // Two points make one real stroke, so the edited glyph differs from the empty one. Without a
    // difference the Undo and Redo requirements below would compare equal glyphs and prove
    // nothing.
    stroke.points = {VuveZirPoint{0.2, 0.2, 0.5, {}, {}}, VuveZirPoint{0.6, 0.7, 0.8, {}, {}}};
    glyph.strokes.push_back(stroke);
    // The edit goes through the view's controller and not straight into the store: the controller
    // is the side that offers the edit to the bridge, which the next requirement reads.
    view->controller().recordGlyphEdit(glyph, project);
    // The menu's Undo and Redo actions call the bridge (their routing is a unit test's).
    VuveZirEditMenuBridge& bridge = VuveZirEditMenuBridge::shared();
    require(bridge.canUndo() && bridge.undoTitle() == "Undo A edit", "the Edit menu offers Undo A edit");
    bridge.requestUndo();
    // Undo has to leave an empty glyph under "A", not remove the entry: `at` throws
    // std::out_of_range for a missing key, which would end the check with an exception instead of
    // its message.
    require(store.selectedProject()->glyphs.at("A") == VuveZirWorkspaceController::emptyGlyph("A"),
            "Undo restores the glyph through the bridge");
    require(!bridge.canUndo() && bridge.canRedo(), "then Redo is offered");
    bridge.requestRedo();
    require(store.selectedProject()->glyphs.at("A") == glyph, "Redo brings the edit back");
    // Redo has just brought the edit back, so there is something to undo when the workspace is
    // left. The plain title "Undo" without a glyph name shows that the bridge dropped the old
    // offer and did not just disable it.
    services.setWorkspace(WorkspaceMode::library);
    settle();
    require(!bridge.canUndo() && bridge.undoTitle() == "Undo", "leaving the workspace clears the bridge");
    std::cout << "PASS: letterform undo through the Edit menu." << std::endl;
}

// Expects Spaces in the main window with the sidebar shown, as canvasFocus leaves them. Both hosts
// are held because the collapsed state is shared: it is changed in one host and read in the other.
void sidebar(AppDelegate& delegate, LibraryModelServices& services) {
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    auto& other = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::vuveZir));
    auto clickIn = [](Gtk::Button& button, const std::string& what) {
        road::keyboardTo(GTK_WIDGET(button.gobj()));
        road::clickButton(GTK_WIDGET(button.gobj()), what);
    };
    require(root.sidebar().showingSidebar() && !root.sidebar().revealButton().get_visible(),
            "the sidebar shows");
    // A person clicks once the sidebar has slid in: its buttons move while it slides.
    uicheck::waitUntil([&] { return root.sidebar().sidebarRevealed(); }, "the sidebar slid in");
    clickIn(root.sidebar().hideButton(), "the sidebar's hide button");
    settle();
    require(!root.sidebar().showingSidebar() && root.sidebar().revealButton().get_visible(),
            "hide shows the tab");
    require(root.sidebar().sidebarFaded(), "hiding fades the sidebar out");
    require(!other.sidebar().showingSidebar(), "hiding the sidebar hides it in every window");
    // Only the beginning of the tooltip is compared, up to the opening bracket. The shortcut named
    // after it may change without breaking this check.
    require(root.sidebar().revealButton().get_tooltip_text().find("Show sidebar (") == 0, "the tab's help");
    // The other workspace's tab, in the main window in its turn.
    services.setWorkspace(WorkspaceMode::vuveZir);
    // Switching puts the second host into the main window, where its tab can be clicked. Its
    // sidebar then still has to finish sliding out, and a click aimed at a moving tab could miss,
    // so the wait comes before the click.
    settle();
    uicheck::waitUntil([&] { return !other.sidebar().sidebarRevealed(); }, "the sidebar slid out");
    clickIn(other.sidebar().revealButton(), "the other workspace's sidebar tab");
    settle();
    require(root.sidebar().showingSidebar() && other.sidebar().showingSidebar(), "the tab brings it back");
    require(!root.sidebar().sidebarFaded(), "showing fades it in");
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    uicheck::waitUntil([&] { return root.sidebar().sidebarRevealed(); }, "the sidebar slid in again");
    auto settings = Gtk::Settings::get_default();
    // With animations off there is no settle and no wait between the clicks and the requirements:
    // the revealer must have changed by the time the click returns. The setting belongs to the
    // display's shared Gtk::Settings, so it is switched on again below for the checks that follow.
    settings->property_gtk_enable_animations() = false;
    clickIn(root.sidebar().hideButton(), "the sidebar's hide button");
    require(!root.sidebar().sidebarRevealed(), "with reduced motion the sidebar hides at once");
    clickIn(root.sidebar().revealButton(), "the sidebar's tab");
    require(root.sidebar().sidebarRevealed(), "and shows at once");
    settings->property_gtk_enable_animations() = true;
    settle();
    std::cout << "PASS: sidebar chrome and switcher." << std::endl;
}

void nestControls() {
    int chosen = 0;
    // Options are pairs of label and value, and the current value is matched against the values:
    // 24 is the second one, so position 1 is selected. Choosing position 0 must then hand 12 to
    // the callback.
    NestDropdown<int> sizes("Size", {{"Small", 12}, {"Large", 24}}, 24,
                            [&](const int& value) { chosen = value; });
    require(sizes.popup().get_selected() == 1, "the dropdown selects the current value");
    sizes.popup().set_selected(0);
    require(chosen == 12, "choosing an option writes its value");
    // No option has the value 99, so the selection becomes GTK's invalid position instead of
    // falling back to the first entry. `chosen` still being 12 shows that an update from outside
    // does not call the callback, which would write a value nobody picked.
    sizes.popup().update({{"Small", 12}, {"Large", 24}}, 99);
    require(sizes.popup().get_selected() == GTK_INVALID_LIST_POSITION && chosen == 12,
            "an unknown value selects none");

    Gtk::Label rows("rows");
    int added = 0;
    // The second argument is the key under which the open or collapsed state is stored. The check
    // begins with nothing stored for it and so expects an open section; after the click, the
    // section `again` with the same key must start collapsed.
    SidebarSection section("Collections", "sidebar.collections", rows, [&] { ++added; });
    Gtk::Window sectionHolder;
    sectionHolder.set_child(section);
    uicheck::focus(sectionHolder, "the section's window");
    require(section.expanded() && rows.get_visible(), "a section starts expanded");
    road::clickButton(GTK_WIDGET(section.titleButton().gobj()), "the section's title");
    require(!section.expanded() && !rows.get_visible(), "the title collapses the section");
    SidebarSection again("Collections", "sidebar.collections", *Gtk::make_managed<Gtk::Label>("x"));
    require(!again.expanded() && again.addButton() == nullptr,
            "the state is stored; no plus without an action");
    // The section is still collapsed at this point, so its plus button has to work while the rows
    // are hidden.
    road::clickButton(GTK_WIDGET(section.addButton()->gobj()), "the section's plus button");
    require(added == 1, "the plus button calls its action");
    // The section is a local declared before its window, so the window is destroyed first. It is
    // taken out beforehand, so that the window does not end with a child that it does not own. The
    // name editors below are handled the same way.
    sectionHolder.unset_child();
    sectionHolder.set_visible(false);
    Gtk::MenuButton menu;
    menu.set_icon_name("view-more-symbolic");
    nestIconMenu(menu);
    int width = 0, height = 0;
    // The size request is what nestIconMenu asked for, not the size the button was given. It can
    // be read without showing the button, which here is in no window.
    menu.get_size_request(width, height);
    require(!menu.get_has_frame() && !menu.get_always_show_arrow() && width == 30 && height == 28,
            "an icon menu is borderless, without indicator and at least 30 by 28");
    std::cout << "PASS: Nest controls." << std::endl;

    // Two levels of optional keep two cases apart: the outer one is empty until the callback has
    // run, the inner one would be empty if it ran without a name. A single level could not tell
    // "still open" from "answered with nothing".
    std::optional<std::optional<std::string>> answer;
    Gtk::Window* prompt = NestRename::prompt(
        nullptr, "Rename space", "Poster", [&](std::optional<std::string> name) { answer = name; }, "Rename",
        [](const std::string& name) -> std::optional<std::string> {
            // The comparison is exact, while the text entered below is " Taken " with spaces
            // around it. The refusal therefore also shows that the prompt trims the name before it
            // asks this function. A returned string is the reason for refusing, nullopt accepts.
            if (name == "Taken") return std::string("A space named Taken already exists.");
            return std::nullopt;
        });
    // The field is found by position, as the third child of the prompt's content. A widget added
    // before it makes the cast give null, and the next requirement fails.
    auto* field = dynamic_cast<Gtk::Entry*>(
        prompt->get_child()->get_first_child()->get_next_sibling()->get_next_sibling());
    require(field && field->get_text() == "Poster", "the prompt shows the current name");
    // Three spaces trim to nothing, so the prompt must neither answer nor close. The same field is
    // used for the two entries after this one, which works only while the prompt stays open.
    road::enter(GTK_WIDGET(field->gobj()), "   ");
    require(!answer, "an empty name keeps the prompt open");
    road::enter(GTK_WIDGET(field->gobj()), " Taken ");
    require(!answer, "a refused name keeps the prompt open");
    road::enter(GTK_WIDGET(field->gobj()), "  Flyer ");
    require(answer && *answer == "Flyer", "the prompt answers the trimmed name");
    settle();

    // Collects the names the editor proposes. The callback refuses each of them with a reason, so
    // the comparison with {"Flyer"} checks both the trimming of " Flyer " and that one Return
    // proposes the name once.
    std::vector<std::string> renamed;
    NestEditableName name("Poster", true, nullptr,
                          [&](const std::string& proposed) -> std::optional<std::string> {
                              renamed.push_back(proposed);
                              return std::string("A typeboard named Flyer already exists.");
                          });
    Gtk::Window nameHolder;
    nameHolder.set_child(name);
    uicheck::focus(nameHolder, "the name's window");
    // Once the name is selected, a click opens the field. The second editor below is not selected,
    // and there Return calls the select action while the label stays, so selecting and renaming
    // remain two separate steps.
    name.setSelected(true);
    road::click(GTK_WIDGET(name.labelButton().gobj()));
    require(name.get_visible_child_name() == "field" && name.field() && name.field()->get_text() == "Poster",
            "a click renames");
    road::enter(GTK_WIDGET(name.field()->gobj()), " Flyer ");
    require(renamed == std::vector<std::string>{"Flyer"} && name.alert() != nullptr,
            "a refusal shows the alert");
    require(name.model().alertMessage() == "A typeboard named Flyer already exists.",
            "with the caller's reason");
    name.alert()->close();
    settle();
    // The field keeps the text just as typed, spaces included, although "Flyer" was proposed:
    // after a refusal the person goes on from their own input.
    require(name.get_visible_child_name() == "field" && name.field() && name.field()->get_text() == " Flyer ",
            "editing goes on");
    nameHolder.unset_child();
    nameHolder.set_visible(false);
    int selections = 0;
    NestEditableName keyboard(
        "Zines", false, [&] { ++selections; },
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    require(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(keyboard.labelButton().gobj())) ==
                    GTK_ACCESSIBLE_ROLE_BUTTON &&
                keyboard.labelButton().get_focusable(),
            "the name is a focusable button");
    Gtk::Window holder;
    holder.set_child(keyboard);
    uicheck::focus(holder, "the name's window");
    keyboard.labelButton().grab_focus();  // reached by Tab in a real window
    settle();
    road::key(XK_Return);
    // GTK emits a button's click a moment after a keyboard activation, hence the wait for the
    // counter. Exactly one selection is required, and the label must still show: Return must not
    // open the field.
    require(waitFor([&] { return selections == 1; }) && keyboard.get_visible_child_name() == "label",
            "Return or Space selects");
    road::key(XK_F2);
    require(keyboard.get_visible_child_name() == "field", "F2 renames");
    holder.unset_child();
    holder.set_visible(false);
    std::cout << "PASS: naming prompts and the inline name editor." << std::endl;
}

// A menu open on a button that is taken out of its window (a pane built again under it) closes
// with it: GTK 4.8 left the popover open, and the window took no key after it.
void menuOfARemovedButton() {
    Gtk::Window window;
    Gtk::Box box(Gtk::Orientation::VERTICAL, 6);
    Gtk::Entry field;
    box.append(field);
    // The button and its popover are managed, so the box owns them, and taking the button out
    // below may destroy both. Neither pointer is used after that. The entry stays in the box and
    // leaves the window something that can hold the focus.
    auto* menu = Gtk::make_managed<Gtk::MenuButton>();
    menu->set_label("Presets");
    auto* popover = Gtk::make_managed<Gtk::Popover>();
    popover->set_child(*Gtk::make_managed<Gtk::Button>("Automatic"));
    menu->set_popover(*popover);
    box.append(*menu);
    window.set_child(box);
    int fired = 0;
    auto shortcuts = Gtk::ShortcutController::create();
    // Global scope lets the shortcut answer wherever the focus is in the window. If it stays
    // silent below, the key did not reach the window at all, which is the condition this check
    // looks for.
    shortcuts->set_scope(Gtk::ShortcutScope::GLOBAL);
    shortcuts->add_shortcut(
        Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("<Control>comma"),
                              Gtk::CallbackAction::create([&](Gtk::Widget&, const Glib::VariantBase&) {
                                  ++fired;
                                  return true;
                              })));
    window.add_controller(shortcuts);
    uicheck::focus(window, "the menu's window");
    road::clickButton(GTK_WIDGET(menu->gobj()), "the menu button");
    // The popover has to be mapped before the button is removed. Removing it with the menu still
    // closed would pass without trying the case in question.
    require(waitFor([&] { return popover->get_mapped(); }), "a click opens the menu");
    box.remove(*menu);
    settle();
    road::key(XK_comma, road::control);
    require(waitFor([&] { return fired == 1; }),
            "the window's shortcut answers once the button of an open menu is taken out of it");
    window.unset_child();
    window.set_visible(false);
    std::cout << "PASS: a menu open on a removed button." << std::endl;
}

// The mapped preview of a family's row under `widget`: the row's header names the family.
FontPreviewWidget* familyPreview(Gtk::Widget& widget, const std::string& family) {
    // Unmapped previews, which a list may keep for rows out of view, do not count. A mapped
    // preview ends the descent into its branch whether it matches or not; on null the caller's
    // loop goes on with the next sibling.
    if (auto* preview = dynamic_cast<FontPreviewWidget*>(&widget); preview && preview->get_mapped()) {
        // Relies on the row's layout: the preview's parent starts with a header, and the header
        // starts with the name label. If either is missing the result is null, so a changed layout
        // shows up as a row that is never found.
        Gtk::Widget* header = preview->get_parent()->get_first_child();
        auto* name = header ? dynamic_cast<Gtk::Label*>(header->get_first_child()) : nullptr;
        return name && name->get_text().raw() == family ? preview : nullptr;
    }
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling()) {
        if (auto* found = familyPreview(*child, family)) return found;
    }
    return nullptr;
}

// A family's row shows its whole preview: the widget gets the height it asks for at its
// width, its ink lies inside it, and it sits below the style drop-down, inside its row.
void requireWholePreview(Gtk::Window& window, FontBrowserWindow& browser, const std::string& family,
                         const std::filesystem::path& shot) {
    FontPreviewWidget* preview = nullptr;
    uicheck::waitUntil(
        [&] {
            // The list may rebuild its rows while it fills or filters, so each poll settles first
            // and then searches anew. A preview pointer kept from an earlier poll could belong to
            // a row that is gone.
            settle();
            return (preview = familyPreview(browser, family)) != nullptr;
        },
        "the browser shows the " + family + " row");
    // The picture is taken before the requirements, so a failing run leaves it behind as well.
    uicheck::writeWindowScreenshot(window, shot);
    const int width = preview->get_width(), height = preview->get_height();
    int minimum = 0, natural = 0, ignored = 0;
    // Asks what height the preview wants at the width it really has. GTK itself guarantees only
    // the minimum height, so the comparison is with the natural one; the two baselines are not
    // needed and share one variable.
    preview->measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
    require(height >= natural, family + ": the preview gets the height it asks for (" +
                                   std::to_string(height) + " of " + std::to_string(natural) + ")");
    const BaselineTextView::Lines& lines = preview->textView().layout(width);
    require(!lines.lines.empty(), family + ": the preview typesets a line");
    PangoRectangle ink, logical;
    pango_layout_line_get_extents(lines.lines.front().line, &ink, &logical);
    // Pango measures ink in units of 1/PANGO_SCALE from the baseline, with negative y above it, so
    // the baseline position is added. For instance, a baseline at 30, ink.y of -20480 and
    // ink.height of 25600 give a top of 30 - 20 = 10 and a bottom of 10 + 25 = 35.
    const double top = lines.first + static_cast<double>(ink.y) / PANGO_SCALE;
    const double bottom = top + static_cast<double>(ink.height) / PANGO_SCALE;
    require(ink.height > 0 && top >= 0 && bottom <= height,
            family + ": the preview's ink lies inside it (" + std::to_string(top) + " to " +
                std::to_string(bottom) + " of " + std::to_string(height) + ")");
    Gtk::Widget* style = preview->get_prev_sibling();
    require(dynamic_cast<Gtk::DropDown*>(style) != nullptr,
            family + ": the style drop-down precedes the preview");
    // Both rectangles are computed relative to the window, which makes their y values comparable.
    // A drop-down at y 40 that is 34 high means the preview has to begin at 74 or lower. The call
    // returns false for widgets that are not placed in the window, so this is required first.
    graphene_rect_t styleBounds, previewBounds;
    require(
        gtk_widget_compute_bounds(style->gobj(), GTK_WIDGET(window.gobj()), &styleBounds) &&
            gtk_widget_compute_bounds(GTK_WIDGET(preview->gobj()), GTK_WIDGET(window.gobj()), &previewBounds),
        family + ": the row's widgets are placed");
    require(previewBounds.origin.y >= styleBounds.origin.y + styleBounds.size.height,
            family + ": the preview sits below the style drop-down");
    // The list's row holds the preview whole, so the next row cannot cover it.
    Gtk::Widget* row = preview->get_parent()->get_parent()->get_parent();
    // The row is reached by three steps up from the preview. A container added or removed between
    // them would make this measure a different widget, so the steps have to follow the row's
    // layout.
    graphene_rect_t rowBounds;
    require(
        gtk_widget_compute_bounds(row->gobj(), GTK_WIDGET(window.gobj()), &rowBounds) &&
            previewBounds.origin.y + previewBounds.size.height <= rowBounds.origin.y + rowBounds.size.height,
        family + ": the list's row holds the whole preview");
}

void fontBrowsers(AppDelegate& delegate, LibraryModelServices& services, const std::filesystem::path& shots) {
    WorkspaceWindows& windows = delegate.workspaceWindows();
    // Asking for a pop-out of the Library opens a font browser instead: together with openBrowser
    // it makes two browser windows, and `detached()` must stay empty.
    windows.detach(WorkspaceMode::library);
    windows.openBrowser("Shortlist");
    settle();
    // A copy of the window pointers in the order of opening: first All Fonts, then the shortlist.
    // It does not follow later changes, so after browsers[1] is closed below only browsers[0] may
    // still be used.
    const auto browsers = windows.browsers();
    require(browsers.size() == 2, "two font browser windows open");
    require(browsers[0]->get_title() == "Glyphmere: Font Browser", "browsers are titled");
    require(!windows.mode(browsers[0]) && windows.isBrowser(browsers[0]), "a browser is no editor window");
    require(windows.detached().empty(), "the Library never pops out");
    auto& all = dynamic_cast<FontBrowserWindow&>(*browsers[0]->get_child());
    auto& shortlist = dynamic_cast<FontBrowserWindow&>(*browsers[1]->get_child());
    require(dynamic_cast<LibraryFontBrowserLibrary*>(&windows.browserLibrary()) != nullptr,
            "browsers read the Library model");
    require(all.model().scope == "All Fonts" && all.shown().size() == services.model().families().size(),
            "All Fonts lists the Library's families");
    // Counted before the collection is made, so the check asks for one scope more and does not
    // depend on how many there are. The picker's list is filled again at that point, and position
    // 0 must survive it.
    const guint scopes = all.scopePicker().get_model()->get_n_items();
    require(services.model().createEmptyCollection("Zines"), "a collection is made");
    settle();
    require(all.scopePicker().get_model()->get_n_items() == scopes + 1, "a new collection is a scope");
    require(all.scopePicker().get_selected() == 0, "the chosen scope stays chosen");
    require(shortlist.shown().empty(), "an empty shortlist lists nothing");
    // The name is copied because the list it comes from may be rebuilt when the Library changes.
    const std::string family = all.shown().front()->name;
    services.model().compare(*services.model().family(family));
    settle();
    require(shortlist.shown().size() == 1 && shortlist.shown()[0]->name == family,
            "the shortlist follows the Library");
    // Each family is checked twice: in its place in the full list and as the result of a search,
    // since filtering lays the rows out again. The field is cleared at the end of each pass so the
    // next family is found in the full list.
    for (const std::string name : {"C059", "D050000L"}) {
        requireWholePreview(*browsers[0], all, name, shots / ("font-browser-" + name + ".png"));
        road::typeOver(GTK_WIDGET(all.searchField().gobj()), name);
        requireWholePreview(*browsers[0], all, name, shots / ("font-browser-found-" + name + ".png"));
        road::clearField(GTK_WIDGET(all.searchField().gobj()));
    }
    road::typeOver(GTK_WIDGET(all.searchField().gobj()), "no such font anywhere");
    settle();
    require(all.shown().empty() && shortlist.shown().size() == 1, "browsers filter independently");
    browsers[1]->close();
    require(waitFor([&] { return windows.browsers().size() == 1; }), "closing a browser forgets it");
    require(windows.browsers()[0] == browsers[0], "the other browser stays");
    std::cout << "PASS: font browser windows." << std::endl;
}

void canvasFocus(AppDelegate& delegate, LibraryModelServices& services) {
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    Defaults& defaults = Defaults::standard();
    // The stored value is read first and the checks compare with it, so they hold whichever way
    // the sidebar was left. The notifications below are followed by their requirements without a
    // settle, so their effect must come before post() returns.
    const bool collapsed = defaults.boolValue("workspaceSidebarCollapsed", false);
    root.setFocusCanvas(true);
    NotificationHub::shared().post("GlyphmereMenu", std::string("toggleSidebar"));
    require(!root.focusCanvas() && root.studioView()->navigation().get_visible(),
            "toggleSidebar in canvas focus ends the focus");
    require(defaults.boolValue("workspaceSidebarCollapsed", false) == collapsed,
            "and leaves the sidebar alone");
    NotificationHub::shared().post("GlyphmereMenu", std::string("toggleSidebar"));
    // The same command has now had both meanings: with canvas focus it only ended the focus,
    // without it the stored value flips. Starting from false, the value is now true and the
    // sidebar is collapsed.
    require(defaults.boolValue("workspaceSidebarCollapsed", false) != collapsed,
            "without canvas focus it toggles the sidebar");
    settle();
    root.setFocusCanvas(true);
    require(!root.sidebar().revealButton().get_visible(), "canvas focus hides the reveal tab");
    // The fallback in the next requirement is `true`, so a missing key would fail too: the board
    // editor has to store `false` explicitly and not just drop the value.
    NotificationHub::shared().post("GlyphmereCanvasFocus");
    // The board editor leaves focus and shows the sidebar.
    require(!root.focusCanvas() && !defaults.boolValue("workspaceSidebarCollapsed", true),
            "the canvas-focus notification ends the focus and shows the sidebar");
    settle();
    std::cout << "PASS: canvas focus and the sidebar command." << std::endl;
}

void dropFromBrowser(AppDelegate& delegate, LibraryModelServices& services) {
    WorkspaceWindows& windows = delegate.workspaceWindows();
    auto& root = dynamic_cast<EditorHost&>(windows.host(WorkspaceMode::spaces));
    StudioView& studio = *root.studioView();
    const CanvasPlan& shown = shownCanvas(studio).plan();
    // The size of the list stands for "not found". The loop stops at the first element that has a
    // non-empty text and a role, as the drop changes the style stored under that role.
    std::size_t index = shown.elements.size();
    for (std::size_t i = 0; i < shown.elements.size() && index == shown.elements.size(); ++i) {
        if (shown.elements[i].isText() && !shown.elements[i].text->empty() && shown.elements[i].role)
            index = i;
    }
    require(index < shown.elements.size(), "the canvas shows its text");
    // Copied, because the drop makes the board draw a new plan, and the role and bounds are still
    // needed from the old one.
    const CanvasElement element = shown.elements[index];
    require(element.role.has_value(), "the first text has a role");

    windows.openBrowser("All Fonts");
    settle();
    // The newest browser is the last in the list; the one left open by fontBrowsers, with its
    // fruitless search, comes before it. The search has to have finished before a drag source is
    // looked up, as findDragSource takes the first one it meets.
    auto& browser = dynamic_cast<FontBrowserWindow&>(*windows.browsers().back()->get_child());
    road::typeOver(GTK_WIDGET(browser.searchField().gobj()), "DejaVu Sans Mono");
    require(waitFor([&] {
                return !browser.shown().empty() && browser.shown().front()->name == "DejaVu Sans Mono";
            }),
            "the browser finds the family");
    GtkDragSource* source = nullptr;
    require(waitFor([&] { return (source = findDragSource(GTK_WIDGET(browser.gobj()))) != nullptr; }),
            "a preview starts drags");
    // Fixture set-up: the payload of a drag from the browser window, dropped on the canvas in
    // the main window. Without a window manager the two windows lie over each other, so no
    // pointer reaches both; what is checked is the canvas's reading of the payload.
    GdkContentProvider* content = nullptr;
    // The handler of "prepare" returns a content provider that the caller owns, so it is released
    // with g_object_unref once the drop is done.
    g_signal_emit_by_name(source, "prepare", 4.0, 4.0, &content);
    require(content != nullptr, "the drag offers content");
    const std::string expected =
        services.model().chosenFace(*services.model().family("DejaVu Sans Mono")).name;
    require(element.style && element.style->fontName != expected, "the text uses another font before");
    // The feature setting has to be saved before the drop, since the drop is what carries a face's
    // saved settings into the role's style. The text must also use another font until then, or the
    // change could not be seen.
    require(services.model().updatePro([&](ProState& pro) {
        pro.features[expected] = {{"zero", 1}};
    }),
            "the face's feature settings are saved");

    GValue value = G_VALUE_INIT;
    g_value_init(&value, FontDragContent::fontNameType());
    require(gdk_content_provider_get_value(content, &value, nullptr), "the drag gives the font");
    CanvasNativeView& canvasView = shownCanvas(studio);
    const CanvasRect bounds = canvasView.plan().textBounds(element);
    const double zoom = canvasView.controller().zoom();
    // The plan is in canvas units and the signal in widget pixels, so the point is scaled by the
    // zoom. Bounds at x 100, y 40 with height 20 give, at zoom 0.5, (108 * 0.5, 50 * 0.5) = (54,
    // 25). The hit test below confirms the point before the drop relies on it.
    const double x = (bounds.x + 8) * zoom, y = (bounds.y + bounds.height / 2) * zoom;
    require(canvasView.elementAt(x, y) == index, "the pointer is over the text");
    gboolean dropped = FALSE;
    g_signal_emit_by_name(canvasView.dropTarget()->gobj(), "drop", &value, x, y, &dropped);
    g_value_unset(&value);
    g_object_unref(content);
    require(dropped, "the canvas takes the font");

    StudioStore& store = services.model().studio();
    // The first canvas of the first board in the first space is the one on screen in this run. It
    // is read from the store after the drop, so the requirements see the stored edit and not just
    // the drawing.
    const TypeDirection& canvas = store.state().spaces.front().boards.front().directions.front();
    require(canvas.styles.at(rawName(*element.role)).fontName == expected, "the role's style uses the font");
    require(
        canvas.styles.at(rawName(*element.role)).features == std::map<std::string, std::int64_t>{{"zero", 1}},
        "with the face's saved feature settings");
    require(store.undoManager().undoActionName() == "Drop Font", "the drop is the undoable edit Drop Font");
    settle();  // the board editor draws an edit on the next turn
    require(shownCanvas(studio).plan().elements[index].style->fontName == expected, "the canvas shows it");

    GValue bare = G_VALUE_INIT;
    g_value_init(&bare, G_TYPE_STRING);
    g_value_set_string(&bare, "DejaVuSans");
    // Set to TRUE beforehand, so the FALSE required below must come from the handler. For the same
    // reason the accepted drop above started from FALSE.
    dropped = TRUE;
    g_signal_emit_by_name(shownCanvas(studio).dropTarget()->gobj(), "drop", &bare, x, y, &dropped);
    g_value_unset(&bare);
    require(!dropped, "a bare name is no font");
    windows.browsers().back()->close();
    settle();
    std::cout << "PASS: a font dragged from a browser changes canvas text." << std::endl;
}

// A canvas naming a font no installed face bears shows the notice above the canvas; undoing
// the change takes the name out of it.
void missingFontNotice(AppDelegate& delegate, LibraryModelServices& services,
                       const std::filesystem::path& shots) {
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *root.studioView();
    StudioStore& store = services.model().studio();
    const DesignSpace& space = store.state().spaces.front();
    // The board is a copy: it is changed freely here and reaches the store only through update(),
    // which makes the whole change a single edit that one undo takes back.
    TypeBoard board = space.boards.front();
    require(!board.directions.empty() && !board.directions.front().styles.empty(),
            "the typeboard has styles");
    // The changed canvas must also be the selected one, because the notice tells of the canvas on
    // screen.
    board.selectedDirection = board.directions.front().id;
    for (auto& [role, style] : board.directions.front().styles) style.fontName = "Unfindable-Regular";
    require(store.update(space.id, board, "Change Fonts"), "the typeboard takes the unknown font");
    settle();
    Gtk::Label& notice = boardEditor(studio).workspace().bannerLabel();
    require(notice.get_visible() &&
                notice.get_text() == "Unavailable fonts: Unfindable-Regular. Preview uses fallback.",
            "the notice names the unavailable font");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "spaces-missing-fonts.png");
    store.undoManager().undo();
    settle();
    // Only the made-up name has to be gone. The notice may still be visible for another font that
    // is not installed, so its visibility is not checked here.
    require(boardEditor(studio).workspace().bannerLabel().get_text().find("Unfindable-Regular") ==
                std::string::npos,
            "after the undo the notice no longer names it");
    std::cout << "PASS: a canvas with an unavailable font shows the notice." << std::endl;
}

// How often a widget holds a controller.
int timesHeld(Gtk::Widget& widget, GObject* wanted) {
    GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
    int count = 0;
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
        auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
        // Controllers are compared by identity, so one that was added twice counts twice and one
        // that was lost gives 0. Each item's reference is dropped after the comparison, as in
        // findDragSource.
        if (controller == wanted) ++count;
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    return count;
}

void canvasView(AppDelegate& delegate, LibraryModelServices& services, const std::filesystem::path& shots) {
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *root.studioView();
    // The board editor opens at fit width: the checks below start at 100 %.
    TypeBoardEditor& editor = boardEditor(studio);
    editor.model().setZoom(1);
    settle();
    CanvasNativeView& canvas = shownCanvas(studio);
    Gtk::ScrolledWindow& scroller = editor.workspace().scroller();
    Gtk::Window& window = *delegate.window();
    // Docking moves the board to another window and back, and each move could add the zoom
    // controllers again or lose them. Two pairs would zoom twice for one gesture. The check
    // depends on editorWorkspaces having run before.
    require(timesHeld(scroller, G_OBJECT(editor.workspace().zoomInput().pinchGesture()->gobj())) == 1 &&
                timesHeld(scroller, G_OBJECT(editor.workspace().zoomInput().scrollController()->gobj())) == 1,
            "after a pop-out and docking the board keeps its one zoom pair");
    // A copy, so the measures stay those of zoom 1 while the canvas is drawn again below. The
    // content width is rounded up after scaling: a plan 612.4 wide gives 613 at zoom 1 and
    // ceil(1224.8) = 1225 at zoom 2, not twice 613.
    const CanvasPlan plan = canvas.plan();
    require(!plan.elements.empty() && canvas.get_content_width() == int(std::ceil(plan.size.width)),
            "the canvas is as wide as its plan at zoom 1");

    struct Key {
        guint keyval;
        Gdk::ModifierType state;
        CanvasKeyEvent event;
    };
    // Pairs of a raw GTK key and the event the canvas should see. The keypad's Enter and Return
    // give the same key, and a letter becomes `other`. Modifiers that a row does not name are
    // false, so a modifier too many fails as well as a missing one.
    const Key keys[] = {
        {GDK_KEY_KP_Enter, Gdk::ModifierType{}, {CanvasKey::enter, {}}},
        {GDK_KEY_Return, Gdk::ModifierType::SHIFT_MASK, {CanvasKey::enter, {.shift = true}}},
        {GDK_KEY_Up, Gdk::ModifierType::CONTROL_MASK, {CanvasKey::up, {.control = true}}},
        {GDK_KEY_Left,
         Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::SHIFT_MASK,
         {CanvasKey::left, {.shift = true, .alt = true}}},
        {GDK_KEY_Down, Gdk::ModifierType::SUPER_MASK, {CanvasKey::down, {.super = true}}},
        {GDK_KEY_a, Gdk::ModifierType{}, {CanvasKey::other, {}}},
    };
    for (const Key& key : keys) {
        const CanvasKeyEvent event = CanvasNativeView::keyEvent(key.keyval, key.state);
        require(event.key == key.event.key && event.modifiers == key.event.modifiers,
                "the key " + std::to_string(key.keyval) + " reaches the canvas as its key");
    }

    // Keyboard selection: the first section, then its first text.
    uicheck::focus(window, "the main window");
    canvas.grab_focus();  // the keys of the canvas, without a click that would select
    road::key(XK_Down);
    road::key(XK_Down);
    settle();
    require(canvas.controller().overlays().textOutline.has_value(), "a selected text is outlined");
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-text-outline.png");
    // The two Down keys went from the section into its text; Up leads back out to the section, so
    // the outline changes from the text to the section without a click.
    road::key(XK_Up);
    settle();
    require(canvas.controller().overlays().sectionOutline.has_value(), "a selected section is outlined");
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-section-outline.png");

    // A section dragged: the insertion line follows, Escape ends the drag without an edit.
    // Pressed near the section's right edge, within the part of the canvas the board shows.
    const CanvasSection first = plan.sections.front();
    double shownRight = 0, shownTop = 0;
    // Takes a point at the top of the visible area, 40 pixels in from its right edge, and
    // expresses it in the canvas's coordinates. A press outside this area would hit something else
    // or nothing.
    require(scroller.translate_coordinates(canvas, scroller.get_width() - 40, 0, shownRight, shownTop),
            "the board's view over the canvas");
    // Both limits keep the press inside the section and in view. With a section from 0 to 800 and
    // a visible limit of 560, x is min(796, 560) = 560; scrolled down by 120, y is max(4, 124) =
    // 124. At zoom 1 plan units and pixels are the same.
    const double x = std::min(first.rect.maxX() - 4, shownRight),
                 y = std::max(first.rect.y + 4, shownTop + 4);
    const std::string undoBefore = services.model().studio().undoManager().undoActionName();
    road::pressAt(GTK_WIDGET(canvas.gobj()), x, y);
    // The press lies at least 4 below the section's top, so moving by its height plus 20 ends at
    // least 24 past its bottom edge. That is far enough to offer a new place for the section.
    road::moveHeld(GTK_WIDGET(canvas.gobj()), x, y, x, y + first.rect.height + 20);
    // GTK hands motion on to the gesture at the window's next frame.
    uicheck::waitUntil(
        [&] { return canvas.controller().tracking() && canvas.controller().insertionY.has_value(); },
        "a dragged section showing the insertion line");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-insertion-line.png");
    // Pressed while the mouse button is still down. The release that follows must find no drag to
    // finish, so tracking and the undo title are checked again after it.
    road::key(XK_Escape);
    require(!canvas.controller().tracking() && !canvas.controller().insertionY,
            "Escape ends the drag and removes the line");
    road::releaseButton();
    require(!canvas.controller().tracking() &&
                services.model().studio().undoManager().undoActionName() == undoBefore,
            "Escape edits nothing, and the release after it neither");

    // A font hovering over the canvas frames its artboard (the drop target's own signals, as
    // the payload above).
    GdkDragAction action{};
    g_signal_emit_by_name(canvas.dropTarget()->gobj(), "enter", x, y, &action);
    require(canvas.controller().artworkDropHover && canvas.controller().overlays().dropFrame,
            "a hovering font frames the canvas");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-drop-frame.png");
    g_signal_emit_by_name(canvas.dropTarget()->gobj(), "leave");
    require(!canvas.controller().artworkDropHover, "the frame goes when the drag leaves");

    // Zoom: plain scrolling pans, Ctrl+scroll up zooms in, a hidden board never zooms.
    CanvasZoomControllers& zoom = editor.workspace().zoomInput();
    // The return value says whether the controller took the scroll for zooming. Without Ctrl it
    // must be false, and the zoom must remain exactly 1.
    require(!zoom.scrolled(-10, Gdk::ModifierType{}, Gdk::ScrollUnit::WHEEL) && editor.model().zoom == 1,
            "plain scrolling does not zoom");
    // The delta is picked for a zoom factor of exp(-delta / 100): -100 * ln 2 is about -69.3, and
    // exp(0.693) is 2. The result goes through floating-point functions, so the requirement allows
    // a difference of 1e-9.
    const double doubling = -100 * std::log(2.0);
    require(zoom.scrolled(doubling, Gdk::ModifierType::CONTROL_MASK, Gdk::ScrollUnit::SURFACE),
            "Ctrl+scroll zooms");
    require(std::abs(editor.model().zoom - 2) < 1e-9, "scrolling up by 69.3 points doubles the zoom");
    // The board shows the zoom scaled at once and takes its size once the input rests.
    uicheck::waitUntil([&] { return canvas.get_content_width() == int(std::ceil(plan.size.width * 2)); },
                       "the canvas grows with the zoom");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-zoom-2.png");
    // With the scroller hidden, the same kind of scroll must be declined and the zoom stay at 2.
    // The board is shown again before the pinch, which has to be accepted.
    scroller.set_visible(false);
    require(!zoom.scrolled(10, Gdk::ModifierType::CONTROL_MASK, Gdk::ScrollUnit::WHEEL) &&
                std::abs(editor.model().zoom - 2) < 1e-9,
            "a hidden board does not zoom");
    scroller.set_visible(true);
    settle();
    // The pinch scale multiplies the current zoom: 2 * 0.5 = 1, which also puts the board back to
    // 100 %.
    require(zoom.pinched(0.5) && std::abs(editor.model().zoom - 1) < 1e-9,
            "a pinch to half the scale zooms out");
    settle();

    // The type-system PDF of the board's canvases, read back as pictures.
    const TypeBoard& board = services.model().studio().state().spaces.front().boards.front();
    const std::string pdf = TypeSystemPDFExporter::data(board.directions);
    std::filesystem::create_directories(shots);
    const std::filesystem::path file = shots / "spaces-type-system.pdf";
    {
        // The inner block closes the stream, and so writes out the last of the data, before
        // pdftoppm opens the file. Binary mode keeps the PDF's bytes unchanged.
        std::ofstream out(file, std::ios::binary);
        out << pdf;
    }
    const std::string prefix = (shots / "spaces-type-system-page").string();
    // g_spawn_sync takes a null-terminated array of non-const strings, hence the casts. The
    // pointers lead into `file` and `prefix`, which live until the call has returned. The pages
    // are drawn at 40 dots per inch.
    gchar* argv[] = {const_cast<gchar*>("pdftoppm"),
                     const_cast<gchar*>("-png"),
                     const_cast<gchar*>("-r"),
                     const_cast<gchar*>("40"),
                     const_cast<gchar*>(file.c_str()),
                     const_cast<gchar*>(prefix.c_str()),
                     nullptr};
    gint status = 1;
    // Two separate results: g_spawn_sync tells whether the program could be started, the wait
    // status whether it ended well. The tool has to be on the PATH, and `status` begins as 1 so
    // that it never reads as success by default.
    require(g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                         &status, nullptr) &&
                g_spawn_check_wait_status(status, nullptr),
            "pdftoppm renders the type-system PDF");
    // pdftoppm pads page numbers to the width of the last one: with nine pages the first is
    // "-1.png", with ten it is "-01.png". The number of canvases is taken as the number of pages.
    const std::string page = board.directions.size() >= 10 ? "-01.png" : "-1.png";
    require(std::filesystem::exists(prefix + page), "the first page is a picture");
    std::cout << "PASS: the canvas draws its selection, drag feedback and zoom, and prints its type system."
              << std::endl;
}

void fontDrag(AppDelegate& delegate) {
    auto provider = FontDragContent::provider("DejaVuSans-Bold");
    auto formats = provider->ref_formats();
    require(formats->contain_gtype(FontDragContent::fontNameType()),
            "the drag carries the font representation");
    require(formats->contain_gtype(G_TYPE_STRING), "the drag carries plain text");
    // The storable formats are those that can be serialised for other programs. The font type is
    // offered in the full set above and must be missing here, so it stays within this process.
    auto storable = provider->ref_storable_formats();
    require(!storable->contain_mime_type("app.glyphmere.font-name"), "no program outside sees the font type");
    // Both representations have to decode to the same name. The type given to g_value_init picks
    // the one that the provider fills in; the text form carries the prefix "glyphmere-font:",
    // which read() takes off.
    for (GType type : {FontDragContent::fontNameType(), G_TYPE_STRING}) {
        GValue value = G_VALUE_INIT;
        g_value_init(&value, type);
        require(gdk_content_provider_get_value(provider->gobj(), &value, nullptr),
                "the drag gives its value");
        if (type == G_TYPE_STRING) {
            require(std::string(g_value_get_string(&value)) == "glyphmere-font:DejaVuSans-Bold",
                    "the plain text");
        }
        require(FontDragContent::read(&value) == "DejaVuSans-Bold", "a drop decodes the font name");
        g_value_unset(&value);
    }
    GValue bare = G_VALUE_INIT;
    g_value_init(&bare, G_TYPE_STRING);
    g_value_set_string(&bare, "DejaVuSans-Bold");
    // The same name as above, but without the prefix. The prefix alone tells a dragged font from
    // ordinary text, so text dropped from elsewhere must not be read as a font.
    require(!FontDragContent::read(&bare), "a bare name is no font");
    g_value_unset(&bare);
    (void)delegate;
    std::cout << "PASS: font drag content and drops." << std::endl;
}

void icon() {
    // apply() returns the number of sizes in place, whether it drew them or found them there: the
    // second call below must also give 7, although only one file is missing then.
    require(GlyphmereIconTheme::apply() == 7, "the icon is installed at seven sizes");
    require(std::filesystem::exists(GlyphmereIconTheme::folder() / "hicolor" / "512x512" / "apps" /
                                    (std::string(GlyphmereIconTheme::iconName) + ".png")),
            "the icon files are written");
    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    require(theme->has_icon(GlyphmereIconTheme::iconName), "the icon theme finds the icon");
    require(Gtk::Window::get_default_icon_name() == GlyphmereIconTheme::iconName, "windows use the icon");
    const auto installed = [](int size) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        return GlyphmereIconTheme::folder() / "hicolor" / name / "apps" /
               (std::string(GlyphmereIconTheme::iconName) + ".png");
    };
    // The largest icon's time stamp serves as the sign that nothing was drawn again. One small
    // file is removed before the second apply(), which has to restore that file and leave the
    // large one untouched.
    const auto drawnAt = std::filesystem::last_write_time(installed(1024));
    std::filesystem::remove(installed(16));
    require(GlyphmereIconTheme::apply() == 7 && std::filesystem::last_write_time(installed(1024)) == drawnAt,
            "installing the same design again keeps the files");
    require(std::filesystem::exists(installed(16)), "and draws a missing one again");
    const auto file = GlyphmereIconTheme::folder() / "hicolor" / "64x64" / "apps" /
                      (std::string(GlyphmereIconTheme::iconName) + ".png");
    // Reads the file anew on each call, so comparing two calls compares what is on disk at two
    // moments.
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string neutral = bytes();
    // There is no settle after the change: the icon files have to be rewritten before set()
    // returns. Removing the key must then give back the very same bytes, so drawing one design
    // twice has to yield identical files.
    Defaults::standard().set("glyphmere.iconPalette", std::string("plum"));
    require(bytes() != neutral, "a new icon design is installed at once");
    Defaults::standard().remove("glyphmere.iconPalette");
    require(bytes() == neutral, "and the stored design again when it is removed");
    std::cout << "PASS: application icon installed." << std::endl;
}

}  // namespace

int runWindowsCheck(int argc, char** argv) {
    // The first argument names the folder for screenshots and the PDF; without it they go to
    // "screenshots" under the current directory.
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    uicheck::MainWindowRun options;
    // The board and the letter project that the checks work on. Several of them take the first
    // board of the first space or the selected project without looking further, so this has to be
    // in place before they run.
    options.prepare = [](LibraryModelServices& services) {
        services.model().studio().createBoard(std::nullopt, "Window QA", {"DejaVuSans", "DejaVuSerif"}, {});
        services.model().vuveZir().addProject("Window QA");
    };
    // The checks may begin only when the Library knows this family: dropFromBrowser searches for
    // it and dereferences the result of family() directly.
    options.loaded = [](LibraryModelServices& services) {
        return services.model().family("DejaVu Sans Mono") != nullptr;
    };
    return uicheck::runMainWindow(
        argv[0],
        [&](Gtk::Application&, AppDelegate& delegate, LibraryModelServices& services) {
            // The order matters. The first check leaves both workspaces docked for the second,
            // canvasFocus leaves Spaces with its sidebar shown for sidebar, and canvasView needs
            // the earlier pop-out for its count of zoom controllers. The dropped font is not
            // undone, so the later checks see the canvas with it.
            editorWorkspaces(delegate, services);
            dockOverSheets(delegate);
            letterformUndo(delegate, services);
            canvasFocus(delegate, services);
            sidebar(delegate, services);
            nestControls();
            menuOfARemovedButton();
            fontBrowsers(delegate, services, shots);
            dropFromBrowser(delegate, services);
            canvasView(delegate, services, shots);
            missingFontNotice(delegate, services, shots);
            fontDrag(delegate);
            icon();
        },
        options);
}

// A constant at namespace scope: its constructor runs during static initialisation and is given
// the name and the entry function of this check. Nothing else in the namespace refers to it.
const uicheck::CheckSet registered{"Windows", runWindowsCheck};

}  // namespace WindowsUiTests
