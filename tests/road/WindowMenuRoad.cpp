// The Window menu of the real main window, walked with real input: Spaces chosen in the
// sidebar, popped out from Window › Pop Out Spaces, the menu's items and the main window's
// sidebar and note checked while it is out, then Window › Dock Editor Window brings it back.
// The pop-out's window closed by the window manager while its "New space" prompt is open.
// Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <string>

#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "road/RoadMain.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioView.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// Opens the main window's Window menu with a click on its title.
void openWindowMenu(Gtk::ApplicationWindow& main) {
    GtkWidget* title = nullptr;
    waitUntil(
        [&] {
            return (title = road::findMenuItem(GTK_WIDGET(main.gobj()), "GtkPopoverMenuBarItem", "Window")) !=
                   nullptr;
        },
        "the menu bar's Window menu");
    road::click(title);
}

// The item of the open menu that shows the text, once shown.
GtkWidget* menuItem(Gtk::ApplicationWindow& main, const std::string& item) {
    return road::shownMenuItem(GTK_WIDGET(main.gobj()), item);
}

// Chooses an item of the Window menu with clicks.
void choose(Gtk::ApplicationWindow& main, const std::string& item) {
    uicheck::focus(main, "the main window");
    openWindowMenu(main);
    road::click(menuItem(main, item));
}

// Opens the Window menu and compares the two items' states with what is expected.
void expectWindowMenu(Gtk::ApplicationWindow& main, bool popOut, bool dock, const std::string& when) {
    uicheck::focus(main, "the main window");
    openWindowMenu(main);
    GtkWidget* pop = menuItem(main, "Pop Out Spaces");
    GtkWidget* dockItem = menuItem(main, "Dock Editor Window");
    waitUntil(
        [&] { return gtk_widget_is_sensitive(pop) == popOut && gtk_widget_is_sensitive(dockItem) == dock; },
        when + ": \"Pop Out Spaces\" " + (popOut ? "enabled" : "disabled") + " and \"Dock Editor Window\" " +
            (dock ? "enabled" : "disabled"));
    road::key(XK_Escape);
    uicheck::settle();
}

// The main window's sidebar that is shown now, or none.
WorkspaceSidebar* shownSidebar(Gtk::Widget& at) {
    if (auto* found = dynamic_cast<WorkspaceSidebar*>(&at); found && at.get_mapped() && at.get_width() > 0)
        return found;
    for (Gtk::Widget* child = at.get_first_child(); child; child = child->get_next_sibling())
        if (WorkspaceSidebar* found = shownSidebar(*child)) return found;
    return nullptr;
}

// Spaces chosen in the main window's sidebar.
void showSpaces(Gtk::ApplicationWindow& main, Library& library) {
    uicheck::settle();
    WorkspaceSidebar* sidebar = shownSidebar(main);
    require(sidebar != nullptr, "the main window shows its sidebar");
    road::click(GTK_WIDGET(sidebar->switcher().row(WorkspaceMode::spaces).gobj()));
    waitUntil([&] { return library.workspace() == WorkspaceMode::spaces; }, "a click on Spaces shows Spaces");
    uicheck::settle();
}

// Window › Pop Out Spaces; answers the window it opens.
Gtk::Window& popOutSpaces(Gtk::ApplicationWindow& main, WorkspaceWindows& windows) {
    choose(main, "Pop Out Spaces");
    waitUntil(
        [&] {
            return windows.detached().contains(WorkspaceMode::spaces) &&
                   windows.editorWindow(WorkspaceMode::spaces);
        },
        "Window › Pop Out Spaces opens Spaces in its own window");
    uicheck::settle();
    return *windows.editorWindow(WorkspaceMode::spaces);
}

void popOutAndDock(AppDelegate& delegate, Library& library, const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& main = *delegate.window();
    WorkspaceWindows& windows = delegate.workspaceWindows();
    showSpaces(main, library);
    expectWindowMenu(main, true, false, "with every workspace in the main window");
    popOutSpaces(main, windows);

    // The main window's placeholder keeps the sidebar, marking the workspace it shows.
    uicheck::focus(main, "the main window");
    WorkspaceSidebar* kept = nullptr;
    waitUntil([&] { return (kept = shownSidebar(main)) != nullptr; },
              "the main window shows a sidebar while Spaces is out");
    require(kept->switcher().current() == WorkspaceMode::spaces, "the kept sidebar marks Spaces");
    // Beside it, where Spaces is and the ways to its window, back here and to the Library.
    for (const char* text : {"Spaces is in its own window", "Show window", "Bring back here", "Browse fonts"})
        require(road::shownLabel(GTK_WIDGET(main.gobj()), text) != nullptr,
                std::string("the main window shows \"") + text + "\" while Spaces is out");
    uicheck::writeWindowScreenshot(main, shots / "road-window-menu-popped-out.png");
    expectWindowMenu(main, false, true, "with Spaces popped out");
    pass("while Spaces is out the Window menu offers to dock it and the main window keeps its sidebar");

    // Back through the sidebar of the main window and the menu.
    road::click(GTK_WIDGET(kept->switcher().row(WorkspaceMode::library).gobj()));
    waitUntil([&] { return library.workspace() == WorkspaceMode::library; },
              "the kept sidebar's Library row shows the Library");
    choose(main, "Dock Editor Window");
    waitUntil([&] { return windows.detached().empty() && !windows.editorWindow(WorkspaceMode::spaces); },
              "Window › Dock Editor Window brings Spaces back");
    uicheck::settle();
    expectWindowMenu(main, true, false, "after docking");
    pass("Window › Dock Editor Window docks Spaces and the menu follows");
}

// Spaces popped out, and its window closed by the window manager (its close button) while its
// "New space" prompt is open: with a name typed into the prompt, the prompt comes forward with
// the name and Spaces stays in its window; over the prompt as it opened, the close request closes
// the prompt as Cancel does (no space is made) and puts Spaces back in the main window.
void popOutClosedOverItsPrompt(AppDelegate& delegate, Library& library, const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& main = *delegate.window();
    WorkspaceWindows& windows = delegate.workspaceWindows();
    showSpaces(main, library);
    Gtk::Window& popOut = popOutSpaces(main, windows);
    StudioView& studio = *dynamic_cast<EditorHost&>(windows.host(WorkspaceMode::spaces)).studioView();
    auto openPrompt = [&] {
        GtkWidget* button = GTK_WIDGET(studio.newSpaceButton().gobj());
        road::keyboardTo(button);
        road::clickButton(button, "\"New space\" in the pop-out");
        waitUntil([&] { return studio.newSpacePrompt() && studio.newSpacePrompt()->get_mapped(); },
                  "\"New space\" opens its prompt");
        require(studio.newSpacePrompt()->get_transient_for() == &popOut,
                "the prompt stands over the pop-out");
        uicheck::focus(*studio.newSpacePrompt(), "the new space prompt");  // what a window manager does
    };
    // The pop-out has the keyboard, as a click on its title bar gives it, when its close button is pressed.
    auto closePopOut = [&] {
        road::keyboardTo(GTK_WIDGET(popOut.gobj()));
        require(road::stackedAbove(popOut.gobj(), studio.newSpacePrompt()->gobj()),
                "the pop-out stands over its prompt once it has the keyboard");
        road::requestCloseAsTheWindowManager(popOut.gobj());
    };

    openPrompt();
    GtkWidget* field = GTK_WIDGET(studio.newSpaceField()->gobj());
    road::click(field);
    road::type("Client");
    waitUntil([&] { return studio.newSpaceField()->get_text() == "Client"; },
              "the typed name shows in the prompt");
    closePopOut();
    // Over the pop-out on the screen; the keyboard goes where the window manager gives it.
    waitUntil(
        [&] {
            return studio.newSpacePrompt() &&
                   road::stackedAbove(studio.newSpacePrompt()->gobj(), popOut.gobj());
        },
        "the close request brings the prompt that holds the typed name forward");
    require(windows.editorWindow(WorkspaceMode::spaces) == &popOut && popOut.get_visible(),
            "Spaces stays in its window while the prompt holds a typed name");
    require(studio.newSpaceField() && studio.newSpaceField()->get_text() == "Client",
            "the prompt keeps the typed name");
    uicheck::writeWindowScreenshot(*studio.newSpacePrompt(), shots / "road-window-menu-prompt-kept.png");
    pass("closed over a prompt holding a typed name, the pop-out stays and the prompt comes forward");

    uicheck::focus(*studio.newSpacePrompt(), "the new space prompt");
    road::key(XK_Escape);
    waitUntil([&] { return studio.newSpacePrompt() == nullptr; }, "Escape closes the prompt");
    openPrompt();
    closePopOut();
    waitUntil([&] { return !windows.editorWindow(WorkspaceMode::spaces) && windows.detached().empty(); },
              "the close request over the prompt as it opened puts Spaces back in the main window");
    require(studio.newSpacePrompt() == nullptr, "the prompt closed with the pop-out");
    require(studio.get_root() == &main, "Spaces shows in the main window");
    require(library.studio().state().spaces.empty(), "the closed prompt made no space");
    pass("closed over a prompt as it opened, the prompt goes as Cancel and Spaces comes back");
}

}  // namespace

const road::WalkSet windowMenuWalks{
    {{"PopOutAndDock", [](AppDelegate& delegate, AppServices& services,
                          const auto& shots) { popOutAndDock(delegate, *services.library(), shots); }},
     {"PopOutClosedOverItsPrompt", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          popOutClosedOverItsPrompt(delegate, *services.library(), shots);
      }}}};
