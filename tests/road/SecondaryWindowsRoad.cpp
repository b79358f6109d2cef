// The windows the main window opens, walked with real input: Library Tools opened from the
// Font menu and closed with Escape, the "Backup saved" alert after a backup exported through
// the chooser closed with Return; after each the main window has the keyboard again, its last
// focused widget holds the focus, and the shortcuts typed next (Ctrl+F, Ctrl+2, Ctrl+1) act.
// Library Tools closed by the window manager with its task menu open gives the keys back too.
// The pointer rests outside the main window, so the keys reach it only where the keyboard
// focus is. On the smallest screen a person may have, 1024 x 600 points, the main window, Library
// Tools and Settings fit it, with the status line and the sidebar's bottom controls in view.
// Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereSettingsWindow.hpp"
#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/tools/LibraryToolsRules.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibrarySidebarView.hpp"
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

GtkWidget* firstMenuButton(GtkWidget* root) {
    if (GTK_IS_MENU_BUTTON(root)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = firstMenuButton(child)) return found;
    return nullptr;
}

// Library Tools closed by the window manager while its task menu is open: the menu goes with
// the window, and the keys typed next reach the main window.
void keysAfterToolMenuClosed(Gtk::Window& main, LibraryWorkspaceView& workspace) {
    LibraryCatalogView& catalog = workspace.catalog();
    waitUntil([&] { return catalog.visibleState() == "grid" && !catalog.grid().visibleCards().empty(); },
              "the Library shows its cards");
    chooseMenuItem(main, "Font", "Find Duplicates\u2026");
    Gtk::Window& tools = waitForOpened(main, "Library Tools", "Library Tools");
    takeKeyboard(tools, main);
    GtkWidget* task = firstMenuButton(GTK_WIDGET(tools.gobj()));
    require(task != nullptr, "Library Tools has its task menu");
    road::click(task);
    GtkPopover* menu = gtk_menu_button_get_popover(GTK_MENU_BUTTON(task));
    waitUntil([&] { return menu && gtk_widget_get_mapped(GTK_WIDGET(menu)); }, "a click opens the task menu");
    road::requestCloseAsTheWindowManager(tools.gobj());
    waitUntil([&] { return !opened(main, "Library Tools"); }, "the close request closes Library Tools");
    waitUntil([&] { return main.is_active(); }, "after Library Tools closed the main window is active again");
    road::key(XK_f, road::control);
    require(uicheck::waitFor([&] { return road::focusedIn(GTK_WIDGET(workspace.searchField().gobj())); }),
            "Ctrl+F after Library Tools closed with its task menu open puts the focus in the search field "
            "(the keys went elsewhere)");
    pass("after Library Tools closed with its menu open the keys reach the main window: Ctrl+F acts");
}

// The size of the screen the window shows on, in points.
std::pair<int, int> screenSize(Gtk::Window& window) {
    auto monitor = window.get_display()->get_monitor_at_surface(window.get_surface());
    require(static_cast<bool>(monitor), "the window is on a monitor");
    Gdk::Rectangle area;
    monitor->get_geometry(area);
    return {area.get_width(), area.get_height()};
}

void requireFits(Gtk::Window& window, const std::string& what) {
    const auto [width, height] = screenSize(window);
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), what);
    if (window.get_height() > height)
        std::cout << "taller than " << height << " points:\n"
                  << road::largestMinimums(GTK_WIDGET(window.gobj()), GTK_ORIENTATION_VERTICAL, height / 2);
    require(window.get_width() <= width && window.get_height() <= height,
            what + " fits the " + std::to_string(width) + " x " + std::to_string(height) + " screen (it is " +
                std::to_string(window.get_width()) + " x " + std::to_string(window.get_height()) + ")");
}

void fitsTheSmallestScreen(Gtk::Window& main, LibraryWorkspaceView& workspace, LibrarySidebarView& sidebar,
                           Library& library, const std::filesystem::path& shots) {
    waitUntil([&] { return workspace.catalog().visibleState() == "grid"; }, "the Library shows its cards");
    requireFits(main, "the main window at its start");
    pass("the main window opens within the screen");

    main.set_default_size(1024, 600);
    const bool sized = uicheck::waitFor([&] { return main.get_width() == 1024 && main.get_height() == 600; });
    if (!sized)
        std::cout << "taller than 600 points:\n"
                  << road::largestMinimums(GTK_WIDGET(main.gobj()), GTK_ORIENTATION_VERTICAL, 600 - 250);
    require(sized, "a 1024 x 600 request gives the main window that size (it is " +
                       std::to_string(main.get_width()) + " x " + std::to_string(main.get_height()) + ")");
    uicheck::settle();
    road::writeScreenScreenshot(shots / "road-library-smallest-screen.png");
    GtkWidget* status = road::shownLabel(GTK_WIDGET(main.gobj()), workspace.statusText());
    require(status && road::wholeInWindow(status),
            "at 1024 x 600 the status line \"" + workspace.statusText() + "\" is inside the window");
    for (Gtk::Button* button : {&sidebar.addFolderButton(), &sidebar.liveFoldersButton(),
                                &sidebar.settingsButton(), &sidebar.refreshButton()})
        require(road::wholeInWindow(GTK_WIDGET(button->gobj())),
                "at 1024 x 600 the sidebar's " + std::string(button->get_name()) + " is inside the window");
    pass("at 1024 x 600 the status line and the sidebar's bottom controls are in the window");

    chooseMenuItem(main, "Font", "Find Duplicates\u2026");
    Gtk::Window& tools = waitForOpened(main, "Library Tools", "Library Tools");
    std::set<int> widths;
    std::string seen;
    for (const LibraryToolsRules::Tool& tool : LibraryToolsRules::tools()) {
        // The tool menu's choice, made through the model: its popover is not what this measures.
        library.setToolsTab(tool.identifier);
        waitUntil([&] { return road::shownLabel(GTK_WIDGET(tools.gobj()), tool.identifier) != nullptr; },
                  std::string("Library Tools shows ") + tool.identifier);
        requireFits(tools, std::string("Library Tools with ") + tool.identifier);
        widths.insert(tools.get_width());
        seen += " " + std::string(tool.identifier) + " " + std::to_string(tools.get_width());
    }
    road::writeScreenScreenshot(shots / "road-library-smallest-screen-tools.png");
    require(widths.size() == 1, "Library Tools keeps one width from tool to tool (" + seen + ")");
    road::click(GTK_WIDGET(tools.gobj()), 20, 20);
    road::key(XK_Escape);
    waitUntil([&] { return !opened(main, "Library Tools"); }, "Escape closes Library Tools");
    pass("Library Tools fits the screen and keeps its width from tool to tool");

    road::click(GTK_WIDGET(sidebar.settingsButton().gobj()));
    Gtk::Window* settings = nullptr;
    waitUntil(
        [&] {
            settings = AppDelegate::shared()->settingsWindow().window();
            return settings && settings->get_mapped();
        },
        "the sidebar's Settings button opens Settings");
    requireFits(*settings, "the Settings window");
    road::writeScreenScreenshot(shots / "road-library-smallest-screen-settings.png");
    pass("the Settings window fits the screen");
}
}  // namespace

const road::WalkSet secondaryWindowsWalks{
    {{"KeysAfterSecondaryWindows",
      [](AppDelegate& delegate, AppServices& services, const auto&) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          keysAfterSecondaryWindows(*delegate.window(), *root->libraryWorkspace(), services);
      }},
     {"KeysAfterToolMenuClosed",
      [](AppDelegate& delegate, AppServices&, const auto&) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          keysAfterToolMenuClosed(*delegate.window(), *root->libraryWorkspace());
      }},
     {"FitsTheSmallestScreen", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace() && root->librarySidebar(),
                  "the main window shows the Library");
          fitsTheSmallestScreen(*delegate.window(), *root->libraryWorkspace(), *root->librarySidebar(),
                                *services.library(), shots);
      }}}};
