// The windows the main window opens, walked with real input: Library Tools opened from the
// Font menu and closed with Escape, the "Backup saved" alert after a backup exported through
// the chooser closed with Return; after each the main window has the keyboard again, its last
// focused widget holds the focus, and the shortcuts typed next (Ctrl+F, Ctrl+2, Ctrl+1) act.
// The pointer rests outside the main window, so the keys reach it only where the keyboard
// focus is. Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <filesystem>
#include <string>

#include "app/window/MainWindowContent.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "platform/Locations.hpp"
#include "road/RoadMain.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiWidgets.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// The shown window of that title that the main window opened, or null (a closed sheet is
// destroyed soon after).
Gtk::Window* opened(Gtk::Window& main, const std::string& title) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_visible() && window->get_transient_for() == &main &&
            window->get_title() == Glib::ustring(title))
            return window;
    return nullptr;
}

Gtk::Window& waitForOpened(Gtk::Window& main, const std::string& title, const std::string& what) {
    Gtk::Window* window = nullptr;
    waitUntil([&] { return (window = opened(main, title)) != nullptr; },
              what + " shows over the main window");
    uicheck::waitForMapped(GTK_WIDGET(window->gobj()), what);
    return *window;
}

// Chooses an item of a menu of the main window's menu bar with clicks.
void chooseMenuItem(Gtk::Window& main, const std::string& menu, const std::string& item) {
    GtkWidget* title = nullptr;
    waitUntil(
        [&] {
            return (title = road::findMenuItem(GTK_WIDGET(main.gobj()), "GtkPopoverMenuBarItem", menu)) !=
                   nullptr;
        },
        "the menu bar's " + menu + " menu");
    road::click(title);
    road::click(road::shownMenuItem(GTK_WIDGET(main.gobj()), item));
}

// A window the main window opened takes the keyboard, as a window manager gives it to a new
// window (none runs under Xvfb), and the pointer leaves for a corner of the screen outside the
// main window.
void takeKeyboard(Gtk::Window& opened, Gtk::Window& main) {
    uicheck::focus(opened, "\"" + std::string(opened.get_title()) + "\"");
    const auto corner =
        road::screenPoint(GTK_WIDGET(main.gobj()), main.get_width() + 40, main.get_height() + 40);
    road::moveTo(corner);
}

void requireKeysBack(Gtk::Window& main, GtkWidget* focused, const std::string& after) {
    waitUntil([&] { return main.is_active(); }, "after " + after + " the main window is active again");
    const bool back = uicheck::waitFor([&] { return road::focusedIn(focused); });
    Gtk::Widget* now = main.get_focus();
    require(back, "after " + after + " the main window's last focused widget (" +
                      G_OBJECT_TYPE_NAME(focused) + ") holds the focus again (it is in " +
                      (now ? G_OBJECT_TYPE_NAME(now->gobj()) : "no widget") + ")");
}

void keysAfterSecondaryWindows(Gtk::Window& main, LibraryWorkspaceView& workspace, AppServices& services) {
    LibraryCatalogView& catalog = workspace.catalog();
    LibraryFamilyGrid& grid = catalog.grid();
    waitUntil([&] { return catalog.visibleState() == "grid" && !grid.visibleCards().empty(); },
              "the Library shows its cards");
    FamilyCard* card = grid.visibleCards().front();
    road::click(GTK_WIDGET(card->gobj()), 8, 8);
    waitUntil([&] { return road::focusedIn(GTK_WIDGET(card->gobj())); },
              "a click on a card gives it the focus");

    chooseMenuItem(main, "Font", "Find Duplicates\u2026");
    Gtk::Window& tools = waitForOpened(main, "Library Tools", "Library Tools");
    takeKeyboard(tools, main);
    road::key(XK_Escape);
    waitUntil([&] { return !opened(main, "Library Tools"); }, "Escape closes Library Tools");
    requireKeysBack(main, GTK_WIDGET(card->gobj()), "Library Tools closed");
    road::key(XK_f, road::control);
    waitUntil([&] { return road::focusedIn(GTK_WIDGET(workspace.searchField().gobj())); },
              "Ctrl+F after Library Tools closed puts the focus in the search field");
    pass("after Library Tools the keys reach the main window: its card had the focus back, Ctrl+F acts");

    const std::filesystem::path backup = Locations::home() / "glyphmere-keys.backup";
    chooseMenuItem(main, "File", "Export Library Backup\u2026");
    road::acceptChooser(backup);
    waitUntil([&] { return std::filesystem::exists(backup); }, "the backup is written");
    Gtk::Window& alert = waitForOpened(main, "Glyphmere", "the \"Backup saved\" alert");
    takeKeyboard(alert, main);
    road::key(XK_Return);
    waitUntil([&] { return !opened(main, "Glyphmere"); }, "Return closes the \"Backup saved\" alert");
    requireKeysBack(main, GTK_WIDGET(workspace.searchField().gobj()), "the \"Backup saved\" alert closed");
    road::key(XK_2, road::control);
    waitUntil([&] { return services.workspace() == WorkspaceMode::spaces; },
              "Ctrl+2 after the alert closed shows Spaces");
    road::key(XK_1, road::control);
    waitUntil([&] { return services.workspace() == WorkspaceMode::library; },
              "Ctrl+1 shows the Library again");
    pass("after the \"Backup saved\" alert the keys reach the main window: Ctrl+2 and Ctrl+1 act");
}

}  // namespace

int main(int argc, char** argv) {
    return road::runWalk(
        argc, argv,
        {{"KeysAfterSecondaryWindows", [](AppDelegate& delegate, AppServices& services, const auto&) {
              auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
              require(root && root->libraryWorkspace(), "the main window shows the Library");
              keysAfterSecondaryWindows(*delegate.window(), *root->libraryWorkspace(), services);
          }}});
}
