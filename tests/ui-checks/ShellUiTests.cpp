// The shell under Xvfb: the main window with the whole menu bar, commands chosen from it
// with the pointer, and their effects. Prints "PASS: " lines; exits non-zero on the
// first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/shell/KeyboardShortcuts.hpp"
#include "app/shell/MenuBarLayout.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"
#include "support/StandInServices.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace ShellUiTests {

using namespace glyphmere;

namespace {

using uicheck::fail;
using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;
using uicheck::writeWindowScreenshot;

// There is no window manager under Xvfb: the test gives the window the input focus itself.
void focus(Gtk::Window& window) {
    window.present();
    uicheck::waitForMapped(GTK_WIDGET(window.gobj()), "the main window");
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window.gobj()));
    if (GDK_IS_X11_SURFACE(surface)) {
        Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
        XSetInputFocus(display, gdk_x11_surface_get_xid(surface), RevertToParent, CurrentTime);
        XFlush(display);
    }
    uicheck::waitUntil([&] { return window.is_active(); },
                       "the main window active after it got the input focus");
}

std::string stringAttribute(const Glib::RefPtr<Gio::MenuModel>& menu, int index, const char* name) {
    char* text = nullptr;
    if (!g_menu_model_get_item_attribute(menu->gobj(), index, name, "s", &text)) return {};
    std::string result = text;
    g_free(text);
    return result;
}

std::string itemLabel(const Glib::RefPtr<Gio::MenuModel>& menu, int index) {
    return stringAttribute(menu, index, G_MENU_ATTRIBUTE_LABEL);
}

// The command strings carried by the items of a menu model, depth first.
void collectCommands(const Glib::RefPtr<Gio::MenuModel>& menu, std::vector<std::string>& commands) {
    for (int index = 0; index < menu->get_n_items(); ++index) {
        std::string command = stringAttribute(menu, index, MenuBar::commandAttribute);
        if (!command.empty()) commands.push_back(command);
        for (auto link : {Gio::MenuModel::Link::SECTION, Gio::MenuModel::Link::SUBMENU}) {
            if (auto child = menu->get_item_link(index, link)) collectCommands(child, commands);
        }
    }
}

bool enabled(Gtk::Application& application, const std::string& command) {
    auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(
        application.lookup_action(MenuBar::actionName(command).substr(4)));
    return action && action->get_enabled();
}

bool checked(Gtk::Application& application, const std::string& command) {
    auto action = application.lookup_action(MenuBar::actionName(command).substr(4));
    bool state = false;
    if (action) action->get_state(state);
    return state;
}

// Renders the window as it is drawn now into a PNG file.
void screenshot(Gtk::Window& window, const std::filesystem::path& file) {
    uicheck::waitUntil([&] { return window.get_width() > 0; }, "the main window laid out");
    writeWindowScreenshot(window, file);
}

bool prefersDark() {
    return Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().get_value();
}

void appearances(AppDelegate& delegate, const std::filesystem::path& screenshots) {
    Gtk::ApplicationWindow& window = *delegate.window();
    Appearance& appearance = *delegate.appearance();
    // Unset counts as dark.
    require(appearance.dark() && prefersDark(), "with no stored appearance the program is dark");
    require(appearance.styleSheet().find("@define-color nest_canvas rgba(23,26,32,1);") != std::string::npos,
            "the dark canvas colour is 171A20");
    Defaults::standard().set("appearance", "Light");
    settle();
    require(!appearance.dark() && !prefersDark(), "\"Light\" gives the light appearance");
    require(
        appearance.styleSheet().find("@define-color nest_canvas rgba(246,247,249,1);") != std::string::npos &&
            appearance.styleSheet().find("@define-color nest_accent rgba(80,89,104,1);") != std::string::npos,
        "the light canvas and the neutral light accent");
    screenshot(window, screenshots / "main-window-light.png");
    Defaults::standard().set("appearance", "Dark");
    Defaults::standard().set("glyphmere.palette", "rose");
    settle();
    require(appearance.dark() && prefersDark(), "\"Dark\" gives the dark appearance");
    require(
        appearance.styleSheet().find("@define-color nest_accent rgba(235,162,176,1);") != std::string::npos,
        "the stored palette's dark accent");
    screenshot(window, screenshots / "main-window-dark.png");
    // Without a desktop preference to read, "System" is light.
    Defaults::standard().set("appearance", "System");
    settle();
    require(!appearance.dark(), "\"System\" without a desktop preference is light");
    std::cout << "PASS: light and dark appearance from the setting; screenshots in " << screenshots.string()
              << "." << std::endl;
}

void run(Gtk::Application& application, AppDelegate& delegate, StandInServices& services) {
    Gtk::ApplicationWindow* window = delegate.window();
    require(window && window->get_title() == "Glyphmere", "the main window is titled \"Glyphmere\"");
    require(window->get_show_menubar(), "the main window shows the menu bar");
    focus(*window);
    require(window->is_active(), "the main window becomes the key window");

    // The menu bar: seven menus, every command item carrying its command string. The menus
    // get their items once the window has drawn its first frame.
    uicheck::waitUntil([&] { return delegate.menuBar()->filled(); }, "the menus' items in the menu bar");
    auto model = application.get_menubar();
    require(model && model->get_n_items() == 7, "the menu bar has seven menus");
    const char* titles[] = {"Glyphmere", "File", "Edit", "Font", "View", "Window", "Help"};
    for (int index = 0; index < 7; ++index) require(itemLabel(model, index) == titles[index], titles[index]);
    std::vector<std::string> carried;
    collectCommands(model, carried);
    std::vector<std::string> expected;
    for (const MenuItemSpec& item : MenuBarLayout::commandItems()) expected.push_back(item.command);
    require(carried == expected, "every command item carries its command string in menu order");
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
        for (const std::string& accelerator : shortcut.accelerators) {
            guint key = 0;
            GdkModifierType modifiers{};
            require(gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers) && key != 0,
                    "accelerator " + accelerator + " is valid");
        }
    }
    auto zero = application.get_actions_for_accel("<Control>0");
    require(zero.size() == 2, "Ctrl+0 belongs to Fit Canvas Width and Reset Preview Size");
    std::cout << "PASS: menu bar with its command strings and accelerators." << std::endl;

    std::vector<std::string> posted;
    auto observation = NotificationHub::shared().observe("GlyphmereMenu", [&](const Notification& note) {
        posted.push_back(std::any_cast<std::string>(note.object));
    });

    // In the Library with one family selected.
    services.setFamilies({"Cantarell", "DejaVu Sans", "Inter"}, {"Inter"});
    settle();
    require(checked(application, "library") && !checked(application, "spaces"), "Library is checked");
    require(enabled(application, "inspect"), "Inspect is enabled with one family selected");
    require(!enabled(application, "compareSelected"), "Compare needs two families");
    require(!enabled(application, "studio.inspector.toggle"), "Spaces commands are off in the Library");
    require(delegate.menuBar()->title("find") == "Find Fonts…", "Find Fonts… in the Library");
    // The menu bar, as a person uses it.
    MenuBar& bar = *delegate.menuBar();
    GtkWidget* shown = GTK_WIDGET(window->gobj());
    road::chooseFromMenuBar(shown, {"View", "Inspector"});
    GtkWidget* toggle = road::shownMenuItem(shown, bar.title("studio.inspector.toggle"));
    require(!gtk_widget_get_sensitive(toggle), "the menu shows the Spaces command disabled");
    road::click(toggle);
    road::key(XK_Escape);
    road::key(XK_Escape);
    settle();
    require(posted.empty(), "a disabled command does nothing");

    // View > Workspaces > Spaces.
    road::chooseFromMenuBar(shown, {"View", "Workspaces", bar.title("spaces")});
    settle();
    require(services.workspace() == WorkspaceMode::spaces, "Spaces becomes the main window's workspace");
    require(checked(application, "spaces") && !checked(application, "library"), "Spaces is checked");
    require(delegate.menuBar()->title("find") == "Choose Font…", "Choose Font… in Spaces");
    require(!enabled(application, "inspect"), "Inspect is off in Spaces");
    require(enabled(application, "studio.inspector.toggle"), "Spaces commands are on in Spaces");
    road::chooseFromMenuBar(shown, {"View", "Inspector", bar.title("studio.inspector.toggle")});
    road::chooseFromMenuBar(shown, {"Edit", bar.title("find")});
    settle();
    require(posted == std::vector<std::string>({"studio.inspector.toggle", "find"}),
            "Spaces commands are posted as \"GlyphmereMenu\"");

    // The sidebar title follows the stored flag.
    WorkspaceSidebarPreference::setCollapsed(true, Defaults::standard());
    settle();
    require(delegate.menuBar()->title("toggleSidebar") == "Show Sidebar", "Show Sidebar while collapsed");
    WorkspaceSidebarPreference::setCollapsed(false, Defaults::standard());
    settle();
    require(delegate.menuBar()->title("toggleSidebar") == "Hide Sidebar", "Hide Sidebar otherwise");

    // Back to the Library; comparing two selected families.
    road::chooseFromMenuBar(shown, {"View", "Workspaces", bar.title("library")});
    services.setFamilies({"Cantarell", "DejaVu Sans", "Inter"}, {"Cantarell", "Inter"});
    settle();
    require(enabled(application, "compareSelected"), "Compare is enabled with two families");
    road::chooseFromMenuBar(shown, {"Font", bar.title("compareSelected")});
    settle();
    require(
        services.comparison() == std::vector<std::string>({"Cantarell", "Inter"}) && services.showCompare(),
        "the selected families become the shortlist");
    road::chooseFromMenuBar(shown, {"Edit", bar.title("deselect")});
    settle();
    require(!enabled(application, "export"), "Export needs a selection");

    // Settings… opens the settings window on its last page; About on the About page.
    road::chooseFromMenuBar(shown, {"Glyphmere", bar.title("about")});
    settle();
    require(delegate.settingsWindow().window() && delegate.settingsWindow().window()->get_visible() &&
                delegate.settingsWindow().page() == GlyphmereSettingsPage::about,
            "About Glyphmere shows the settings window's About page");
    delegate.settingsWindow().window()->close();
    settle();
    focus(*window);
    std::cout << "PASS: commands route through the actions: workspaces, validation, titles, notifications."
              << std::endl;
}

}  // namespace

int runShellCheck(int argc, char** argv) {
    std::filesystem::path screenshots = argc > 1 ? argv[1] : "screenshots";
    auto application = GlyphmereApplication::create();
    StandInServices services;
    AppDelegate delegate(application, services, {argv[0]});
    application->signal_activate().connect(
        [&] {
            Glib::signal_idle().connect_once([&] {
                run(*application, delegate, services);
                appearances(delegate, screenshots);
                application->quit();
            });
        },
        true);
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

const uicheck::CheckSet registered{"Shell", runShellCheck};

}  // namespace ShellUiTests
