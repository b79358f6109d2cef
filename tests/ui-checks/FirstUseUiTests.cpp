// The main window with the real Library under Xvfb, walked as a new user walks it: typing
// over a selected search, the View menu chosen with the pointer, adding a watched folder,
// refreshing fonts installed meanwhile, the advanced filters, the feedback link without a
// browser, and one dark palette on every surface. Prints "PASS: " lines; exits non-zero on
// the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/GlyphmereSettingsPage.hpp"
#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "support/LibraryShellStub.hpp"
#include "support/Road.hpp"

namespace FirstUseUiTests {

using namespace glyphmere;

namespace {

using uicheck::focus;
using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;
using uicheck::waitUntil;

// Set at the start of runFirstUseCheck, before a check can write a picture. It is shared here so
// that it need not be passed through run to the checks.
std::filesystem::path shots;

// The first widget under the root, depth first, whose type is the given GType.
GtkWidget* findWidget(GtkWidget* root, GType type) {
    // A widget of a derived type matches too. The root is tested first, so asking for the root's
    // own type gives the root back.
    if (G_TYPE_CHECK_INSTANCE_TYPE(root, type)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = findWidget(child, type)) return found;
    return nullptr;
}

// Every widget under the root whose type is the given GType.
void findWidgets(GtkWidget* root, GType type, std::vector<GtkWidget*>& found) {
    // Adds to the vector without clearing it, parents before their children, in the order of the
    // tree.
    if (G_TYPE_CHECK_INSTANCE_TYPE(root, type)) found.push_back(root);
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        findWidgets(child, type, found);
}

// Every label's text under the widget, one per line.
std::string text(GtkWidget* widget) {
    // The newline after each text lets callers match a whole label. Looking for "Grid\n" does not
    // find a label such as "Grid Size", which a search for "Grid" alone would.
    std::string result;
    if (GTK_IS_LABEL(widget)) result += std::string(gtk_label_get_text(GTK_LABEL(widget))) + "\n";
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        result += text(child);
    return result;
}

// A window counts from the moment it is set visible, which can be before it is mapped on the
// screen. Callers that need it drawn wait for that separately.
std::vector<Gtk::Window*> visibleWindows(Gtk::Application& application) {
    std::vector<Gtk::Window*> windows;
    for (Gtk::Window* window : application.get_windows())
        if (window->get_visible()) windows.push_back(window);
    return windows;
}

// The text makes a round trip: the field sets the Library's search, and the Library's search is
// shown in the field again. The check makes sure that the way back does not disturb typing. If the
// field were rewritten after the first key, "nimbus" could end up as "imbus".
void checkSearchOverSelection(Gtk::Window& window, MainWindowContent& root, Library& library) {
    Gtk::Entry& field = root.libraryWorkspace()->searchField();
    focus(window);
    road::typeOver(GTK_WIDGET(field.gobj()), "dejavu");
    waitUntil([&] { return library.search() == "dejavu"; }, "the search reaches the Library");
    settle();
    road::typeOver(GTK_WIDGET(field.gobj()), "nimbus");
    // Tested before waiting for the Library, so this is about the typing alone. The same text is
    // tested again below, once the Library's reaction has had time to come back to the field.
    require(std::string(field.get_text()) == "nimbus",
            "typing \"nimbus\" over the selected search keeps every character (the field shows \"" +
                std::string(field.get_text()) + "\")");
    waitUntil([&] { return library.search() == "nimbus"; }, "the typed search reaches the Library");
    settle();
    require(std::string(field.get_text()) == "nimbus", "the field keeps \"nimbus\" once the Library has it");
    // The field still follows a search set elsewhere.
    library.setSearch("cantarell");
    settle();
    require(std::string(field.get_text()) == "cantarell", "the field shows a search set by the Library");
    // A case of its own, since an empty search must reach the field like any other. It also leaves
    // the Library unfiltered for the checks that follow.
    library.setSearch("");
    settle();
    require(std::string(field.get_text()).empty(),
            "the field empties with the Library's search (it shows \"" + std::string(field.get_text()) +
                "\", the Library \"" + library.search() + "\")");
    std::cout << "PASS: typing over a selected search keeps the first character" << std::endl;
}

// The menu bar's item with the label, and its popover.
GtkWidget* menuBarItem(GtkWidget* bar, const std::string& label) {
    // Both the label and the popover are direct children of a bar item, so two levels are enough.
    // GTK gives a label's text without the underscore of its mnemonic, so "View" is compared as
    // the user reads it. The result is null when no item has the label.
    for (GtkWidget* item = gtk_widget_get_first_child(bar); item; item = gtk_widget_get_next_sibling(item)) {
        for (GtkWidget* child = gtk_widget_get_first_child(item); child;
             child = gtk_widget_get_next_sibling(child))
            if (GTK_IS_LABEL(child) && gtk_label_get_text(GTK_LABEL(child)) == label) return item;
    }
    return nullptr;
}

// The popover is a child of its item while it is closed as well, so this finds a menu that has not
// been opened yet. The item must not be null.
GtkWidget* itemPopover(GtkWidget* item) {
    for (GtkWidget* child = gtk_widget_get_first_child(item); child;
         child = gtk_widget_get_next_sibling(child))
        if (GTK_IS_POPOVER(child)) return child;
    return nullptr;
}

// Asks for visible and not for mapped, so a menu that is just about to appear counts as open.
// Items without a popover are passed over.
bool anyMenuOpen(GtkWidget* bar) {
    for (GtkWidget* item = gtk_widget_get_first_child(bar); item; item = gtk_widget_get_next_sibling(item)) {
        GtkWidget* popover = itemPopover(item);
        if (popover && gtk_widget_get_visible(popover)) return true;
    }
    return false;
}

// The model button in the popover whose label reads the text.
GtkWidget* menuButton(GtkWidget* popover, const std::string& label) {
    std::vector<GtkWidget*> buttons;
    // GTK does not publish this type, so there is no macro for it and it is looked up by name. The
    // lookup works once GTK has registered the type, which the menu's own buttons bring about.
    // Buttons on submenu pages that are not showing are found too, so a caller about to click must
    // check that the button is mapped.
    findWidgets(popover, g_type_from_name("GtkModelButton"), buttons);
    for (GtkWidget* button : buttons)
        if (text(button).rfind(label + "\n", 0) == 0) return button;
    return nullptr;
}

void click(GtkWidget* widget) {
    road::click(widget);
}

// Goes through the menus with real clicks, because what is checked here is what the pointer leaves
// behind: an open menu, or the focus on a menu bar item.
void checkViewMenuWithPointer(Gtk::Window& window, MainWindowContent& root) {
    focus(window);
    root.libraryWorkspace()->searchField().grab_focus();
    settle();
    // In GTK 4 the keyboard focus of an entry lies on a text widget inside it. The window is
    // therefore asked which widget has it, and that pointer, not the entry, is compared after each
    // command.
    GtkWidget* before = gtk_root_get_focus(GTK_ROOT(window.gobj()));
    require(before != nullptr, "the search field has the focus before the menu opens");
    GtkWidget* bar = findWidget(GTK_WIDGET(window.gobj()), GTK_TYPE_POPOVER_MENU_BAR);
    require(bar != nullptr, "the main window shows a menu bar");
    Defaults& defaults = Defaults::standard();
    // Two layouts, so that at least one choice is a real change whatever the setting was. Starting
    // from Grid, both rounds change it; starting from List, the second does. The check ends in
    // Grid.
    for (const std::string layout : {"List", "Grid"}) {
        // Looked up anew in each round, so no pointer is kept across a command that may rebuild
        // the menu.
        GtkWidget* view = menuBarItem(bar, "View");
        require(view != nullptr, "the menu bar has \"View\"");
        GtkWidget* popover = itemPopover(view);
        require(popover != nullptr, "\"View\" has its menu");
        click(view);
        // Waits for mapped, since the next click needs a button that has a place on the screen.
        waitUntil([&] { return gtk_widget_get_mapped(popover); }, "the click on \"View\" opening its menu");
        settle();
        GtkWidget* submenuButton = menuButton(popover, "Library View");
        require(submenuButton != nullptr, "View has \"Library View\"");
        click(submenuButton);
        settle();
        GtkWidget* choice = nullptr;
        // The button may exist before its page is showing. The condition stores what it finds and
        // holds once that button is on the screen.
        waitUntil([&] { return (choice = menuButton(popover, layout)) && gtk_widget_get_mapped(choice); },
                  "Library View shows \"" + layout + "\"");
        click(choice);
        settle();
        // The saved setting is a yes or no for the grid: choosing "List" must make it false, and
        // "Grid" true.
        waitUntil([&] { return LibraryPreviewCommands::grid(defaults) == (layout == "Grid"); },
                  "View > Library View > " + layout + " takes effect");
        settle();
        // Comes after the settling above, so a menu that reopens a moment after the command is
        // caught.
        require(!anyMenuOpen(bar), "no menu opens by itself after View > Library View > " + layout);
        // A menu bar item left with the focus opens its menu at the next key or pointer move.
        GtkWidget* focused = gtk_root_get_focus(GTK_ROOT(window.gobj()));
        require(focused == before, "the focus goes back to the search field once View > Library View > " +
                                       layout + " has run (it is on " +
                                       std::string(focused ? G_OBJECT_TYPE_NAME(focused) : "nothing") + ")");
    }
    std::cout << "PASS: View > Library View chosen from the menu bar leaves every menu closed" << std::endl;
}

void checkAdvancedFiltersOff(Gtk::Window& window, Gtk::Application& application, Library& library) {
    focus(window);
    settle();
    // The cast gives null both for a missing action and for one of another kind, so either fails
    // the next requirement.
    auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(application.lookup_action("command.filters"));
    require(action != nullptr, "\"Advanced Filters…\" has its action");
    require(!action->get_enabled(),
            "\"Advanced Filters…\" is off while the Library window has no filter form");
    // The action being off says nothing about the Library's own state, so that is checked
    // separately.
    require(!library.showAdvanced(), "nothing asked for the advanced filters");
    std::cout << "PASS: \"Advanced Filters…\" is disabled until its form exists" << std::endl;
}

// A link no browser opens: the alert names what failed and shows the address to copy.
void checkLinkWithoutBrowser(Gtk::Window& window, Gtk::Application& application, AppDelegate& delegate) {
    // Depends on installFailingBrowser having run before the application started. With a working
    // browser no alert would come up and the wait below would fail.
    focus(window);
    for (const std::string_view link : {GlyphmereSupportLinks::feedback, GlyphmereSupportLinks::bugReport}) {
        delegate.runMenuCommand(link == GlyphmereSupportLinks::feedback ? "feedback" : "bugReport");
        Gtk::Window* alert = nullptr;
        waitUntil(
            [&] {
                // The alert is recognised as a visible window, other than the main one, that
                // belongs to the main window. The last such window is taken, so no other sheet may
                // be open at this point.
                for (Gtk::Window* shown : visibleWindows(application))
                    if (shown != &window && shown->get_transient_for() == &window) alert = shown;
                return alert != nullptr;
            },
            "an alert comes up when no browser opens " + std::string(link));
        settle();
        // A window without a title gives null, which must not reach std::string.
        const char* title = gtk_window_get_title(alert->gobj());
        require(title && std::string(title) == "The link could not be opened",
                "the alert's title says what failed (it reads \"" + std::string(title ? title : "") + "\")");
        std::vector<GtkWidget*> labels;
        findWidgets(GTK_WIDGET(alert->gobj()), GTK_TYPE_LABEL, labels);
        bool shown = false;
        // One label has to meet both conditions: its whole text is the link, and it can be
        // selected. The link inside a longer sentence would not pass.
        for (GtkWidget* label : labels)
            shown = shown || (std::string(gtk_label_get_text(GTK_LABEL(label))) == link &&
                              gtk_label_get_selectable(GTK_LABEL(label)));
        require(shown, "the alert shows " + std::string(link) + " in a selectable label");
        // Closed before the next link is tried, whose search for an alert would otherwise find
        // this one.
        alert->close();
        settle();
        require(!alert->get_visible(), "the alert closes");
    }
    std::cout << "PASS: a link no browser opens shows its address to copy" << std::endl;
}

// Adding a watched folder brings up the settings window's Live Folders page, which lists it.
void checkAddFolder(Gtk::Window& window, Gtk::Application& application, AppDelegate& delegate,
                    Library& library) {
    // The space in the name goes along through saving and listing, where the full path is
    // compared.
    const std::filesystem::path folder = std::filesystem::path(Glib::get_user_data_dir()) / "Added fonts";
    std::filesystem::create_directories(folder);
    // The desktop's shell, with a folder chooser that answers the folder.
    LibraryShell* desktop = library.shell();
    require(desktop != nullptr, "the program hands the Library its shell");
    LibraryShellStub shell;
    // Answers from the main loop after the call has returned, as a chooser with a person in front
    // of it would, and not from inside the request. Both values are copied, because this
    // function's arguments are gone by then.
    shell.folder = [folder](const LibraryShell::FolderRequest&, LibraryShell::FolderAnswer done) {
        Glib::signal_idle().connect_once([folder, done] { done(folder); });
    };
    // Passed on to the real shell, so that the real settings window opens and can be looked at
    // below.
    shell.settings = [desktop](const std::string& page) { return desktop->openSettings(page); };
    library.setShell(&shell);
    focus(window);
    delegate.runMenuCommand("folder");
    // Waits for the saved list and not for a window, because the chosen folder arrives later from
    // the main loop.
    waitUntil(
        [&] {
            const auto& folders = library.saved().folders;
            return std::find(folders.begin(), folders.end(), folder.string()) != folders.end();
        },
        "the chosen folder is saved as a watched folder");
    // The saved folder alone does not tell that the rescan is over, so that is awaited on its own
    // before the page is read.
    waitUntil([&] { return !library.loading(); }, "the rescan after adding a folder ends");
    settle();
    GlyphmereSettingsWindow& settings = delegate.settingsWindow();
    require(settings.window() && settings.window()->get_visible(),
            "adding a folder shows the watched folders");
    require(settings.page() == GlyphmereSettingsPage::folders, "the settings window is on Live Folders");
    // The main window's sheets (the "Watching …" alert) aside, only the settings window opens
    // (itself kept over the main window).
    std::string titles;
    int others = 0;
    for (Gtk::Window* each : visibleWindows(application)) {
        // The settings window belongs to the main window just as an alert does, so it is exempted
        // by name from the rule that skips sheets. With the main window, one alert and the
        // settings window showing, the count is 1.
        if (each == &window || (each->get_transient_for() == &window && each != settings.window())) continue;
        ++others;
        titles += " \"" + std::string(each->get_title()) + "\"";
    }
    require(others == 1,
            "adding a folder opens one window besides the main window and its sheets (shown:" + titles + ")");
    // Collects the labels of the whole window, so the requirement below does not depend on how the
    // page is laid out. The path is looked for with its newline, so a label that continues after
    // the path, such as a subfolder, does not pass for it.
    const std::string listed = text(GTK_WIDGET(settings.window()->gobj()));
    require(
        listed.find(folder.string() + "\n") != std::string::npos &&
            listed.find("Stop watching") != std::string::npos,
        "the Live Folders page lists the folder just added with its controls (it reads \"" + listed + "\")");
    uicheck::writeWindowScreenshot(*settings.window(), shots / "first-use-live-folders.png");
    settings.window()->close();
    settle();
    // The stub is a local variable and the Library holds its address, so the real shell has to be
    // back before this function returns.
    library.setShell(desktop);
    std::cout << "PASS: adding a folder shows it on the Live Folders page, in one window" << std::endl;
}

// The most frequent colour a widget draws (its background), as 0xRRGGBB.
unsigned dominantColour(GtkWidget* widget) {
    // Draws the widget off the screen into a texture and counts its pixels by colour. The
    // background covers more than text and icons do, so the most frequent colour stands for it.
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    // A widget with a layout pending draws nothing: snapshot it right after one of its frames.
    int width = 0, height = 0;
    GskRenderNode* node = nullptr;
    // Tries again until there is something to draw. The size is read in the same round as the
    // drawing, so the two belong together. Turning the snapshot into a node frees the snapshot and
    // gives null when nothing was drawn, so a failed round leaves nothing behind.
    waitUntil(
        [&] {
            settle();
            width = gtk_widget_get_width(widget);
            height = gtk_widget_get_height(widget);
            GtkSnapshot* snapshot = gtk_snapshot_new();
            gdk_paintable_snapshot(paintable, snapshot, width, height);
            node = gtk_snapshot_free_to_node(snapshot);
            return node != nullptr;
        },
        std::string("the ") + G_OBJECT_TYPE_NAME(widget) + " draws something after a frame");
    // A popover has a surface and a renderer of its own, apart from the window's. Asking the
    // widget's nearest native makes this work for windows and menus alike.
    GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget));
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &bounds);
    require(texture != nullptr, "the surface renders");
    // The size is taken from the texture itself, because the buffer must match it exactly: four
    // bytes a pixel and no padding between rows. A texture of 900 by 700 needs 2,520,000 bytes.
    const int textureWidth = gdk_texture_get_width(texture), textureHeight = gdk_texture_get_height(texture);
    std::vector<guchar> pixels(static_cast<std::size_t>(textureWidth) * textureHeight * 4);
    gdk_texture_download(texture, pixels.data(), static_cast<gsize>(textureWidth) * 4);
    std::map<unsigned, int> counts;
    // Steps one pixel at a time. The bytes 30 20 10 FF, in hexadecimal, are counted as the colour
    // 0x102030.
    for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
        // The downloaded colours are already multiplied by their alpha. At 255 that changes
        // nothing, so the colours that are counted are exact.
        if (pixels[at + 3] != 255) continue;  // shadows and rounded corners
        // Memory order B, G, R, A.
        ++counts[(unsigned(pixels[at + 2]) << 16) | (unsigned(pixels[at + 1]) << 8) | pixels[at]];
    }
    g_object_unref(texture);
    gsk_render_node_unref(node);
    g_object_unref(paintable);
    // The map is sorted by colour and a later entry must have more pixels to win, so a tie goes to
    // the smaller number. Without a single opaque pixel the result is 0, black, which nestHue
    // turns down.
    unsigned best = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) best = colour, most = count;
    return best;
}

std::string hex(unsigned colour) {
    // Eight characters hold "#", six digits and the final zero. The colour must therefore fit in
    // 24 bits, as the ones from dominantColour do.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour);
    return text;
}

// The Nest canvas is a blue-grey: its blue stands well above its red, unlike the toolkit's grey.
bool nestHue(unsigned colour) {
    // Blue is the lowest byte and red the highest of the three. 0x1E2228 has blue 40 and red 30, a
    // difference of 10, and passes; the grey 0x242424 gives 0 and does not. The values are made
    // signed before subtracting, or more red than blue would wrap round to a huge number.
    return int(colour & 0xFF) - int(colour >> 16) >= 5;
}

// Dark appearance: the main window, a menu of the menu bar and a sheet share the Nest colours.
void checkDarkSurfaces(Gtk::Window& window, MainWindowContent& root, Library& library) {
    // Set through the saved settings, as the program's own choice of appearance would be. It is
    // not set back, so this check has to come last.
    Defaults::standard().set("appearance", "Dark");
    focus(window);
    settle();
    const unsigned main = dominantColour(GTK_WIDGET(window.gobj()));
    require(nestHue(main), "the main window is drawn in the Nest canvas colour (it is " + hex(main) + ")");

    GtkWidget* bar = findWidget(GTK_WIDGET(window.gobj()), GTK_TYPE_POPOVER_MENU_BAR);
    GtkWidget* popover = itemPopover(menuBarItem(bar, "View"));
    // Opened by the program and not with the pointer, since only the menu's colours matter here.
    gtk_popover_popup(GTK_POPOVER(popover));
    settle();
    uicheck::waitForFrame(popover, "the View menu");
    // Measured while the menu is open, because a closed one draws nothing. The colour is judged
    // after the menu is closed again.
    const unsigned menu = dominantColour(popover);
    gtk_popover_popdown(GTK_POPOVER(popover));
    settle();
    require(nestHue(menu),
            "the View menu is drawn in the Nest colours like the window (it is " + hex(menu) + ")");

    // Clears a message left by an earlier check, such as the one after adding a folder. The text
    // set next is then a change, and the sheet found below is the one it brings up.
    library.setMessage("");
    settle();
    library.setMessage("A sheet in the dark.");
    waitUntil([&] { return root.sheet("message") != nullptr; }, "the message sheet comes up");
    settle();
    // Asked for again after settling, so the pointer used from here on is the current one and a
    // sheet that vanished at once is noticed.
    LibrarySheet* sheet = root.sheet("message");
    require(sheet != nullptr, "the message sheet stays up");
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the message sheet");
    // Measured and pictured before the sheet is closed, then judged afterwards.
    const unsigned alert = dominantColour(GTK_WIDGET(sheet->gobj()));
    uicheck::writeWindowScreenshot(*sheet, shots / "first-use-dark-sheet.png");
    sheet->close();
    settle();
    require(nestHue(alert),
            "a sheet is drawn in the Nest colours like the window (it is " + hex(alert) + ")");
    uicheck::writeWindowScreenshot(window, shots / "first-use-dark-main.png");
    std::cout << "PASS: dark surfaces share the Nest colours: window " << hex(main) << ", menu " << hex(menu)
              << ", sheet " << hex(alert) << std::endl;
}

// Runs the checks in a fixed order on one window and one Library, so what a check leaves behind is
// what the next one starts with. The search is emptied, alerts are closed, and the change to dark
// comes last.
void run(Gtk::Application& application, AppDelegate& delegate, AppServices& services) {
    Gtk::ApplicationWindow& window = *delegate.window();
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root != nullptr, "the main window's root is the Library window root");
    Library& library = *services.library();
    // Both halves are needed. The Library is also not loading before its first reload starts, and
    // having families shows that the reload has brought something in.
    require(waitFor([&] { return !library.loading() && !library.families().empty(); }),
            "the launch reload fills the Library from the fixture fonts");
    settle();

    checkSearchOverSelection(window, *root, library);
    checkViewMenuWithPointer(window, *root);
    checkAdvancedFiltersOff(window, application, library);
    checkLinkWithoutBrowser(window, application, delegate);
    checkAddFolder(window, application, delegate, library);
    checkDarkSurfaces(window, *root, library);
}

}  // namespace

// Makes the default handler of web links one that cannot start, in the temporary home.
void installFailingBrowser() {
    // Two files work together: a desktop entry whose program does not exist, and a list that makes
    // it the default for web links. The list refers to the entry by its file name, so the two
    // names must stay the same.
    const std::filesystem::path applications =
        std::filesystem::path(Glib::get_user_data_dir()) / "applications";
    std::filesystem::create_directories(applications);
    std::ofstream(applications / "glyphmere-check-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Missing browser\n"
           "Exec=/nonexistent/glyphmere-check-browser %u\nMimeType=x-scheme-handler/https;\n";
    // Created first because an output stream does not make missing folders; it would just fail to
    // open and write nothing.
    std::filesystem::create_directories(Glib::get_user_config_dir());
    std::ofstream(std::filesystem::path(Glib::get_user_config_dir()) / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/https=glyphmere-check-browser.desktop\n"
           "x-scheme-handler/http=glyphmere-check-browser.desktop\n";
}

int runFirstUseCheck(int argc, char** argv) {
    shots = argc > 1 ? argv[1] : "screenshots";
    // Comes before the application is made, so the handler is in place whenever a link is first
    // looked up.
    installFailingBrowser();
    // A returning user: the first-run tour stays closed.
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    // Application, services and delegate are made in this order because the delegate is given the
    // other two. Locals are destroyed in reverse, so it goes first.
    auto application = GlyphmereApplication::create();
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) / "first-use-checks" /
                                    "library.json");
    AppDelegate delegate(application, *services, {argv[0]});
    // Connected after the delegate is made, and asked to run after the default handler, so the
    // checks do not get ahead of the program's own start.
    application->signal_activate().connect(
        [&] {
            // Puts the checks off until activation has returned to the main loop, since run uses
            // the delegate's window straight away. Quitting afterwards is what ends the call to
            // run the application below.
            Glib::signal_idle().connect_once([&] {
                run(*application, delegate, *services);
                application->quit();
            });
        },
        true);
    // The application gets the program name alone. The folder for the pictures is meant for this
    // check, and the application would take it for a file to open.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// Hands over the check's name and function while the program's static objects are built; nothing
// else in this file calls runFirstUseCheck.
const uicheck::CheckSet registered{"FirstUse", runFirstUseCheck};

}  // namespace FirstUseUiTests
