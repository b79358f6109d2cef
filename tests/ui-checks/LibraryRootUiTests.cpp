// The main window with the real Library under Xvfb: the launch reload fills the Library from
// the fixture fonts, every family shows as a card, the first-run tour, the menu commands of
// the Library window, the "New collection" and message alerts, the sheets the model's flags
// present, and screenshots of the main window (grid and list, light and dark). Prints
// "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <iostream>
#include <set>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/MainWindowContent.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/FontDiscoveryView.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace LibraryRootUiTests {

using namespace glyphmere;

namespace {

using uicheck::focus;
using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;
using uicheck::writeWindowScreenshot;

void screenshot(Gtk::Window& window, const std::filesystem::path& file) {
    writeWindowScreenshot(window, file);
}

// Borrowed from the delegate and set at the start of run(), before the first menu() call. While it
// is null, menu() posts without focusing or checking the window.
Gtk::Window* mainWindow = nullptr;

// Posts a menu command as the delegate does, with the main window key.
void menu(const std::string& command) {
    // Closing a sheet can leave the main window inactive, and a command posted then is ignored, as
    // the end of run() checks. Focus is moved only when needed, so a row of commands keeps the
    // focus that the previous one set.
    if (mainWindow && !mainWindow->is_active()) focus(*mainWindow, "the main window");
    require(!mainWindow || mainWindow->is_active(), "the main window is key for \"" + command + "\"");
    // The post is followed by settle(), so a caller can check the command's effect on its very
    // next line.
    NotificationHub::shared().post("GlyphmereMenu", command);
    settle();
}

// The result is a borrowed pointer, looked up again after the wait. Drop it once the sheet closes
// and ask for the sheet anew, since a reopened or replaced sheet need not be the same object.
LibrarySheet* waitForSheet(MainWindowContent& root, const std::string& kind) {
    uicheck::waitUntil([&] { return root.sheet(kind) != nullptr; },
                       "the sheet \"" + kind + "\" is presented");
    return root.sheet(kind);
}

// Answers a bool instead of failing by itself, so callers can join it with a check of the model.
// Order matters there: a flag read before gone() must already be clear after the last settle(),
// while one read after it has had the whole wait.
bool gone(MainWindowContent& root, const std::string& kind) {
    return waitFor([&] { return root.sheet(kind) == nullptr; });
}

// Finds the button by its visible label, so a changed label fails here by name. The sheet is not
// touched after the click, because the click may close it.
void click(LibrarySheet& sheet, const std::string& label) {
    Gtk::Button* button = uicheck::buttonLabelled(sheet, label);
    require(button != nullptr, "the sheet \"" + sheet.get_title() + "\" has the button \"" + label + "\"");
    road::clickButton(GTK_WIDGET(button->gobj()), "\"" + label + "\"");
    settle();
}

// Every label's text under the widget, one per line.
std::string text(Gtk::Widget& widget) {
    std::string result;
    // The line break after each label lets a search match the end of a label: "abc\n" is found in
    // "abc" but not in "abc def". Visibility is not looked at, so labels on hidden pages count
    // too.
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) result += std::string(label->get_text()) + "\n";
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        result += text(*child);
    return result;
}

// Scrolls through the grid and answers the names of every card it built on the way. The scroll
// offset is set directly: what is checked is the cards the grid builds, not the wheel.
std::set<std::string> everyCard(LibraryFamilyGrid& grid) {
    // Successive steps overlap, so the same card is met several times; the set keeps each name
    // once.
    std::set<std::string> names;
    auto adjustment = grid.get_vadjustment();
    double position = 0;
    // Counts steps in a row that found the offset at the bottom. Three are needed, because
    // building the last rows can still push the end further down, which sets the count back to
    // zero.
    int atEnd = 0;
    // The limit of 600 steps ends the scan even if the bottom is never reached. The names found so
    // far are then returned, and the caller reports the family that is missing.
    for (int step = 0; step < 600 && atEnd < 3; ++step) {
        // The adjustment clamps the value to its range, so a position past the end simply lands on
        // the end.
        adjustment->set_value(position);
        // The grid needs the main loop to run before its cards match the new offset; without this
        // the previous cards would be read again.
        settle();
        for (FamilyCard* card : grid.visibleCards()) names.insert(card->familyName());
        // Rows are measured as they come into view, so the end moves until it is reached.
        if (adjustment->get_value() + adjustment->get_page_size() >= adjustment->get_upper() - 1)
            ++atEnd;
        else
            atEnd = 0;
        // Moves by half a page so that neighbouring views overlap: with a page of 600 the offsets
        // are 0, 300, 600. The minimum of 50 keeps the scan moving when the page is very small, as
        // 60 would give only 30. It starts from the clamped value, not from the position asked
        // for.
        position = adjustment->get_value() + std::max(50.0, adjustment->get_page_size() / 2);
    }
    // Back to the top, so that later steps do not start from the end of the list.
    adjustment->set_value(0);
    settle();
    return names;
}

// The steps share one window, one Library and one set of defaults, so their order matters and many
// of them put back what they changed. It must run inside the main loop after activation, since it
// dereferences the delegate's window at once.
void run(Gtk::Application&, AppDelegate& delegate, AppServices& services,
         const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& window = *delegate.window();
    mainWindow = &window;
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root != nullptr, "the main window's root is the Library window root");
    Library& library = *services.library();
    require(root->libraryWorkspace()->get_name() == "library-workspace",
            "the Library column is \"library-workspace\"");
    // The window is shown once the catalogue arrives, or after a short while without it.
    require(
        waitFor([&] { return root->get_mapped() && root->get_width() >= 980 && root->get_height() >= 620; }),
        "the root is shown at least 980 by 620");

    // The launch reload reaches the Library.
    require(waitFor([&] { return !library.loading() && !library.families().empty(); }),
            "the launch reload fills the Library from the fixture fonts");
    std::cout << "PASS: the launch reload loaded " << library.families().size() << " families" << std::endl;

    // First run: the tour opens after the window is shown; dismissing it stores the flag.
    LibrarySheet* tour = waitForSheet(*root, "guide");
    // The title is checked as well as the kind, because the tour, the About sheet and the shortcut
    // reference are all presented under the kind "guide".
    require(tour && tour->get_title() == "Welcome to Glyphmere", "the first-run tour opens after the window");
    require(tour->get_transient_for() == &window, "the tour is a sheet of the main window");
    screenshot(*tour, shots / "main-window-tour.png");
    click(*tour, "Skip tour");
    require(gone(*root, "guide") && !root->viewState().guide, "\"Skip tour\" closes the tour");
    // The fallback is false, so a key that was never written fails the check.
    require(Defaults::standard().boolValue(MainWindowRules::onboardingCompleteKey, false),
            "closing the tour stores glyphmere.onboardingComplete");
    std::cout << "PASS: first-run tour" << std::endl;

    // Every family of the catalogue as a card, and the status line.
    settle();
    require(root->libraryWorkspace()->catalog().visibleState() == "grid", "the catalogue shows as a grid");
    // Built from filtered(), the list that the status line counts too. The comparison below goes
    // one way: each expected name needs a card, while extra cards would not fail it.
    std::set<std::string> expected;
    for (const Family& family : library.filtered()) expected.insert(family.name);
    // At a small size the scan passes every card in fewer steps.
    Defaults::standard().set("previewSize", 16.0);
    settle();
    const std::set<std::string> shown = everyCard(root->libraryWorkspace()->catalog().grid());
    // Removing the key ends the small size used for the scan; the size commands further down would
    // otherwise start from 16.
    Defaults::standard().remove("previewSize");
    settle();
    for (const std::string& name : expected)
        require(shown.contains(name), "the family " + name + " has a card");
    // The expected text comes from the same rule function, so this checks that the view shows the
    // current counts; the wording itself is not tested here.
    require(std::string(root->libraryWorkspace()->statusText()) ==
                LibraryWorkspaceRules::statusLine(static_cast<std::int64_t>(library.filtered().size()),
                                                  library.matchingStyleCount(), library.styleCount()),
            "the status line counts families and styles");
    std::cout << "PASS: " << shown.size() << " cards; status \"" << root->libraryWorkspace()->statusText()
              << "\"" << std::endl;

    // Once everything has settled nothing moves, so the window comes to draw no frame for half
    // a second (a grid that asked for every frame kept the program busy, and starved idle work
    // under load). A late frame or two of work still under way only delays the quiet spell.
    {
        // A blinking text cursor redraws the window at intervals, which would keep breaking the
        // quiet spell. The setting holds for the whole program, so it is switched on again after
        // the wait.
        g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
        settle();
        // The clock is borrowed from the window and exists only while the window is realized,
        // which the check for a mapped root has ensured.
        GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()));
        uicheck::waitUntil(
            [clock] {
                // Each attempt takes its own starting count and watches one fresh half second, so
                // a frame drawn in one attempt does not spoil the next.
                const gint64 before = gdk_frame_clock_get_frame_counter(clock);
                bool over = false;
                // The callback writes to a local variable, which is valid because the loop below
                // does not leave before the callback has run. The wait iterates the main loop
                // instead of sleeping: during a sleep GTK could draw nothing, and the count would
                // stay equal whatever the window asked for.
                g_timeout_add_once(
                    500, [](gpointer done) { *static_cast<bool*>(done) = true; }, &over);
                while (!over) g_main_context_iteration(nullptr, TRUE);
                return gdk_frame_clock_get_frame_counter(clock) == before;
            },
            "half a second without a frame in the settled main window");
        g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", TRUE, nullptr);
    }

    // The menu commands, acted on while the main window is key.
    focus(window, "the main window");
    require(root->acceptsMenuCommands(), "the root accepts menu commands while the main window is key");
    Defaults& defaults = Defaults::standard();
    const double size = LibraryPreviewCommands::previewSize(defaults);
    menu("larger");
    // The exact comparison also catches a command that is handled twice, which would give size +
    // 8.
    require(LibraryPreviewCommands::previewSize(defaults) == size + 4, "\"larger\" adds 4 points, once");
    menu("smaller");
    menu("smaller");
    // Two steps down from size + 4 end at size - 4, so the result lies below the starting value
    // and cannot be mistaken for a plain undo.
    require(LibraryPreviewCommands::previewSize(defaults) == size - 4, "\"smaller\" takes 4 points");
    menu("resetSize");
    require(LibraryPreviewCommands::previewSize(defaults) == 64, "\"resetSize\" gives 64");
    screenshot(window, shots / "main-window-grid-dark.png");
    menu("list");
    settle();
    root->libraryWorkspace()->catalog().grid().get_vadjustment()->set_value(0);  // for the screenshot
    require(!LibraryPreviewCommands::grid(defaults) &&
                root->libraryWorkspace()->catalog().grid().geometry().columns == 1,
            "\"list\" shows one card per row");
    screenshot(window, shots / "main-window-list-dark.png");
    defaults.set("appearance", "Light");
    settle();
    screenshot(window, shots / "main-window-list-light.png");
    menu("grid");
    settle();
    require(LibraryPreviewCommands::grid(defaults) &&
                root->libraryWorkspace()->catalog().grid().geometry().columns >= 1,
            "\"grid\" shows the adaptive grid");
    screenshot(window, shots / "main-window-grid-light.png");
    // Smaller previews fit more columns.
    for (int step = 0; step < 12; ++step) menu("smaller");
    settle();
    require(LibraryPreviewCommands::previewSize(defaults) == 16, "\"smaller\" stops at 16");
    require(root->libraryWorkspace()->catalog().grid().geometry().columns > 1,
            "the grid has several columns at 16 points");
    screenshot(window, shots / "main-window-grid-small-light.png");
    menu("resetSize");
    defaults.set("appearance", "Dark");
    settle();

    menu("find");
    Gtk::Widget* focused = window.get_focus();
    // In GTK 4 an entry hands the focus to an inner text widget, so the focused widget may be a
    // descendant of the search field and not the field itself.
    require(focused && (focused == &root->libraryWorkspace()->searchField() ||
                        focused->is_ancestor(root->libraryWorkspace()->searchField())),
            "\"find\" puts the focus into the search field");
    require(root->viewState().searchFocused, "\"find\" focuses the search field");

    menu("toggleSidebar");
    // Checks both the widget and the stored preference, as the toggle has to reach the two of
    // them.
    require(!root->sidebar()->showingSidebar() && WorkspaceSidebarPreference::collapsed(defaults),
            "\"toggleSidebar\" hides the sidebar in the Library");
    menu("toggleSidebar");
    require(root->sidebar()->showingSidebar(), "\"toggleSidebar\" shows it again");
    std::cout << "PASS: size, layout, find and sidebar commands" << std::endl;

    // "New collection" from Spaces: back to the Library with the alert.
    library.setWorkspace(WorkspaceMode::spaces);
    settle();
    menu("find");
    menu("collection");
    require(library.workspace() == WorkspaceMode::library, "\"collection\" switches to the Library");
    LibrarySheet* alert = waitForSheet(*root, "collection");
    require(alert && alert->get_title() == "New collection", "the \"New collection\" alert opens");
    auto* field = dynamic_cast<Gtk::Entry*>(alert->get_focus());
    // The focus widget is often the entry's inner text widget, which is not a Gtk::Entry, so the
    // cast above gives null. The search then walks the alert depth first, testing a widget before
    // its children, and stops at the first entry.
    if (!field) {
        // The field is the first widget of the alert's content.
        std::function<Gtk::Entry*(Gtk::Widget&)> find = [&](Gtk::Widget& widget) -> Gtk::Entry* {
            if (auto* entry = dynamic_cast<Gtk::Entry*>(&widget)) return entry;
            for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
                if (auto* entry = find(*child)) return entry;
            return nullptr;
        };
        field = find(*alert);
    }
    require(field != nullptr && field->get_placeholder_text() == "Collection name",
            "the alert has its name field");
    // The text goes in through the widget and not through the model, so the next check covers the
    // binding from the field to collectionName().
    road::typeOver(GTK_WIDGET(field->gobj()), "Display faces");
    require(root->libraryWorkspace()->collectionName() == "Display faces",
            "the field is bound to the collection name");
    screenshot(*alert, shots / "main-window-new-collection.png");
    click(*alert, "Create");
    require(gone(*root, "collection"), "\"Create\" closes the alert");
    // The name has to be cleared as well, or the next "New collection" alert would open with the
    // old text.
    require(library.saved().collections.contains("Display faces") &&
                root->libraryWorkspace()->collectionName().empty(),
            "\"Create\" makes the collection and clears the name");
    require(library.selection() == "collection:Display faces", "the new collection is selected");
    // Leaves the new collection, because later steps take library.filtered().front(), which needs
    // a list that is not empty.
    library.setSelection("All Fonts");
    menu("collection");
    alert = waitForSheet(*root, "collection");
    click(*alert, "Cancel");
    require(gone(*root, "collection") && root->libraryWorkspace()->collectionName().empty(),
            "\"Cancel\" closes the alert");
    std::cout << "PASS: the \"New collection\" alert" << std::endl;

    // The message alert empties the message.
    library.setMessage("The folder could not be read.");
    LibrarySheet* message = waitForSheet(*root, "message");
    require(message && message->get_title() == "Glyphmere", "a message shows in the alert \"Glyphmere\"");
    click(*message, "OK");
    require(library.message().empty(), "\"OK\" empties the message (now \"" + library.message() + "\")");
    require(gone(*root, "message"), "\"OK\" closes the alert");
    library.setMessage("Another failure.");
    message = waitForSheet(*root, "message");
    // Closes the sheet's window without pressing "OK", a second way out that must also empty the
    // message; a message left in place would disagree with the closed alert.
    message->close();
    settle();
    require(library.message().empty() && gone(*root, "message"), "closing the alert empties the message too");
    std::cout << "PASS: the message alert" << std::endl;

    // Sheets bound to the model's flags; closing one clears its flag.
    library.openTools("Tags");
    LibrarySheet* tools = waitForSheet(*root, "tools");
    require(tools != nullptr, "showTools presents the tools sheet");
    click(*tools, "Done");
    require(!library.showTools() && gone(*root, "tools"), "closing the tools sheet clears showTools");

    // A copy, not a reference: the loop runs many times before the last use of this family, and
    // the filtered list may be rebuilt meanwhile.
    const Family first = library.filtered().front();
    library.setDetail(first);
    LibrarySheet* detail = waitForSheet(*root, "detail");
    require(detail && std::string(detail->get_title()) == first.name, "detail presents the family's sheet");
    detail->close();
    settle();
    require(!library.detail() && gone(*root, "detail"), "closing the family sheet clears detail");

    // The comparison is given before the flag is raised, so the sheet has its family when it is
    // presented.
    library.setComparison({first.name});
    library.setShowCompare(true);
    LibrarySheet* compare = waitForSheet(*root, "compare");
    require(compare != nullptr, "showCompare presents the comparison");
    click(*compare, "Done");
    require(!library.showCompare() && gone(*root, "compare"), "closing the comparison clears showCompare");

    // This flag belongs to the workspace view and not to the Library, unlike those for the tools,
    // detail and comparison sheets.
    root->libraryWorkspace()->setShowDiscovery(true);
    require(waitForSheet(*root, "discovery") != nullptr, "showDiscovery presents the rediscovery sheet");
    click(*root->sheet("discovery"), "Done");
    require(!root->libraryWorkspace()->showDiscovery() && gone(*root, "discovery"),
            "closing it clears showDiscovery");

    focus(window, "the main window");
    menu("colors");
    Gtk::Popover& colors = root->libraryWorkspace()->header().colorsPopover();
    // The colours open in a popover, which is not looked up through root->sheet(), so the wait is
    // on its own visibility.
    require(waitFor([&] { return colors.get_visible(); }), "\"colors\" opens the preview colours popover");
    colors.popdown();
    settle();
    require(!root->viewState().showColors, "closing it clears showColors");
    std::cout << "PASS: sheets follow their flags" << std::endl;

    // The help sheets: About hands over to the tour and the shortcut reference.
    focus(window, "the main window");
    menu("about");
    LibrarySheet* about = waitForSheet(*root, "guide");
    require(about && about->get_title() == "About Glyphmere", "\"about\" shows the About sheet");
    screenshot(*about, shots / "main-window-about.png");
    click(*about, "Keyboard Shortcuts");
    // Waiting for the kind alone would succeed at once with the About sheet, which is also a
    // "guide". The title tells the two apart, and the sheet is looked up on each try because the
    // pointer held in about may no longer be the one presented.
    require(waitFor([&] {
                return root->sheet("guide") && root->sheet("guide")->get_title() == "Keyboard Shortcuts";
            }),
            "About hands over to the shortcut reference");
    require(text(*root->sheet("guide")).find("Edit selected canvas text\n") != std::string::npos,
            "the shortcut reference lists the keys of the Spaces canvas");
    screenshot(*root->sheet("guide"), shots / "main-window-shortcuts.png");
    click(*root->sheet("guide"), "Done");
    require(gone(*root, "guide") && !root->viewState().guide, "the reference closes");
    focus(window, "the main window");
    menu("tour");
    tour = waitForSheet(*root, "guide");
    require(tour && tour->get_title() == "Welcome to Glyphmere", "\"tour\" shows the tour");
    // Three steps lead to the page that has the "Open Spaces" button; with another number of pages
    // a click would fail for want of its button. The same sheet object is used throughout, so
    // paging must not replace it.
    for (int page = 0; page < 3; ++page) click(*tour, "Next");
    click(*tour, "Open Spaces");
    require(gone(*root, "guide") && library.workspace() == WorkspaceMode::spaces,
            "picking a workspace in the tour switches to it");
    settle();
    // Mapped is stricter than visible: it is also false when a parent hides the column, which is
    // what counts on screen.
    require(!root->libraryWorkspace()->get_mapped(), "Spaces replaces the Library column");
    library.setWorkspace(WorkspaceMode::library);
    settle();
    require(root->libraryWorkspace()->get_mapped(), "the Library column returns");
    std::cout << "PASS: help sheets and workspaces" << std::endl;

    // The preview text feeds the required-characters filter.
    defaults.set("previewText", "{family}");
    settle();
    // "{family}" stands for each family's own name and is no fixed text, so there are no
    // characters that a font could be required to cover.
    require(library.requiredText().empty() && !library.requireCoverage(),
            "\"{family}\" empties the required text");
    defaults.set("previewText", "Glyphs");
    settle();
    require(library.requiredText() == "Glyphs", "the preview text is the required text");
    // Set back before the sheets open, so both the family sheet and the rediscovery sheet are
    // tested with the placeholder and not with "Glyphs".
    defaults.set("previewText", "{family}");
    library.setDetail(first);
    detail = waitForSheet(*root, "detail");
    auto* inspector = dynamic_cast<DetailView*>(detail);
    require(inspector && inspector->previewText() == first.name,
            "with \"{family}\" the family sheet previews the family's name");
    detail->close();
    require(gone(*root, "detail"), "the family sheet closes");
    root->libraryWorkspace()->setShowDiscovery(true);
    auto* discovery = dynamic_cast<FontDiscoveryView*>(waitForSheet(*root, "discovery"));
    require(discovery && discovery->model().preview() == "Hamburgefontsiv 0123456789",
            "with \"{family}\" the rediscovery sheet uses the sample text");
    root->sheet("discovery")->close();
    require(gone(*root, "discovery"), "the rediscovery sheet closes");
    defaults.remove("previewText");
    std::cout << "PASS: preview text and required characters" << std::endl;

    // Commands are ignored while another window is key.
    library.setMessage("Nothing to see.");
    message = waitForSheet(*root, "message");
    focus(*message, "the main window");
    // This has to hold before the posts below; with the main window still key, the commands would
    // be carried out and the check would say nothing about the rule.
    require(message->is_active() && !window.is_active(), "the alert is the key window");
    const double kept = LibraryPreviewCommands::previewSize(defaults);
    // Posted straight to the hub, because menu() would first bring the main window to the front.
    // The two commands cover a stored value and a sheet.
    NotificationHub::shared().post("GlyphmereMenu", std::string("larger"));
    NotificationHub::shared().post("GlyphmereMenu", std::string("tour"));
    settle();
    require(LibraryPreviewCommands::previewSize(defaults) == kept && !root->viewState().guide,
            "menu commands are ignored while the main window is not key");
    click(*message, "OK");
    require(gone(*root, "message"), "the alert closes");

    // The reveal button shows in the Library only.
    WorkspaceSidebarPreference::setCollapsed(true, defaults);
    settle();
    require(root->sidebar()->revealButton().get_mapped(), "with the sidebar hidden the reveal button shows");
    library.setWorkspace(WorkspaceMode::spaces);
    settle();
    // The preference still says collapsed here, so the button is hidden by the workspace alone.
    require(!root->sidebar()->revealButton().get_mapped() && !root->sidebar()->get_mapped(),
            "Spaces hides the Library sidebar and its reveal button");
    library.setWorkspace(WorkspaceMode::library);
    WorkspaceSidebarPreference::setCollapsed(false, defaults);
    settle();
    require(root->sidebar()->showingSidebar() && root->sidebar()->get_mapped(), "the sidebar is back");
    std::cout << "PASS: the key-window rule and the sidebar's reveal button" << std::endl;
}

}  // namespace

int runLibraryRootCheck(int argc, char** argv) {
    // The first argument names the folder for the screenshots; without one they go to
    // "screenshots" under the working directory.
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    auto application = GlyphmereApplication::create();
    // The Library's file gets a folder of its own under the user data directory. The application
    // and the services are declared before the delegate that uses them, so they are destroyed
    // after it.
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) / "library-root-checks" /
                                    "library.json");
    AppDelegate delegate(application, *services, {argv[0]});
    // The handlers capture local variables by reference, which holds because application->run()
    // returns before this function does.
    application->signal_activate().connect(
        [&] {
            // The checks start from an idle callback, once activation has finished, and not from
            // inside the activate handler. They iterate the main loop themselves, and quit()
            // afterwards lets application->run() return.
            Glib::signal_idle().connect_once([&] {
                run(*application, delegate, *services, shots);
                application->quit();
            });
        },
        true);
    // Only the program name is passed on. GApplication would take the screenshot folder for a file
    // to open, and the run would then not go through plain activation.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// An object at namespace scope, constructed before main() starts, that pairs the name
// "LibraryRoot" with its entry function; nothing in this file calls that function directly.
const uicheck::CheckSet registered{"LibraryRoot", runLibraryRootCheck};

}  // namespace LibraryRootUiTests
