// The settings window, the keyboard-shortcut reference, the onboarding tour and the About sheet
// under Xvfb, against the real Library: the window opened by its commands on their pages and
// reused, the panes' controls and their stored values, the tour walked with its default
// action and skipped, and About handing over to the tour and the reference. Screenshots of
// every settings page in light and dark, the reference, each tour page and About go to the
// build's test/screenshots. Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/shell/GlyphmereTourRules.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereAbout.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/GlyphmereSettingsView.hpp"
#include "app/window/GlyphmereSettingsWindow.hpp"
#include "app/window/GlyphmereShortcutReference.hpp"
#include "app/window/GlyphmereTour.hpp"
#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/views/LibrarySheet.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"
#include "support/StandInServices.hpp"
#include "support/WidgetSearch.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace SettingsUiTests {

using namespace glyphmere;

namespace {

using uicheck::buttonLabelled;
using uicheck::focus;
using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;
using uicheck::waitUntil;

// Shared by the helpers and sections below, which append just the file name; the folder itself is
// fixed when the check is built.
const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
// Set at the start of run, before the first section. menu uses it without a test for null, so no
// command may be posted earlier.
Gtk::Window* mainWindow = nullptr;

// Sends the command through the notification hub and not by a direct call to the delegate. The
// main window must be active first, because workspace commands ask for it as the key window.
void menu(const std::string& command) {
    if (!mainWindow->is_active()) focus(*mainWindow);
    NotificationHub::shared().post("GlyphmereMenu", command);
    settle();
}

// Fetches the sheet again after settling, since the one that ended the wait may have been replaced
// meanwhile. The pointer is good until that sheet closes or hands over to another.
LibrarySheet* waitForSheet(MainWindowContent& root) {
    waitUntil([&] { return root.sheet("guide") != nullptr; }, "a help sheet is presented");
    settle();
    return root.sheet("guide");
}

// Reports the outcome instead of failing, so callers can join it with what must hold after
// closing, such as the workspace, in one requirement.
bool gone(MainWindowContent& root) {
    return waitFor([&] { return root.sheet("guide") == nullptr; });
}

// Waits for some sheet, not for one of this type: another kind of content gives null. After a
// hand-over, as from About to the tour, the new sheet must therefore be in place before this is
// called.
template <typename View>
View* sheetView(MainWindowContent& root) {
    LibrarySheet* sheet = waitForSheet(root);
    auto* view = dynamic_cast<View*>(sheet->get_child());
    return view;
}

// Takes a pointer so that the result of buttonLabelled can be passed straight in; a button that
// was not found fails here, by name, before anything is dereferenced.
void click(Gtk::Button* button, const std::string& what) {
    require(button != nullptr, "there is a button " + what);
    road::clickButton(GTK_WIDGET(button->gobj()), what);
    settle();
}

// Collects the labels depth first, in child order, one line for each. An invisible widget is left
// out with everything below it, so a row hidden by a search counts as absent.
std::string texts(Gtk::Widget& widget) {
    std::string result;
    if (!widget.get_visible()) return result;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) result += std::string(label->get_text()) + "\n";
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        result += texts(*child);
    return result;
}

// Writes the stored preference, as the settings do, and leaves it to the application to follow.
// The choice stays in force until the next call.
void useLook(const std::string& appearance) {
    Defaults::standard().set("appearance", appearance);
    settle();
}

// Has to be the first section: it expects the tour that the first launch opens by itself and posts
// no command for it. It leaves no sheet open and the Library as the workspace, which is where the
// next section starts.
void tour(Gtk::ApplicationWindow& window, MainWindowContent& root, Library& library) {
    // First launch: the tour opens by itself on the welcome page.
    auto* tour = sheetView<GlyphmereTour>(root);
    require(tour != nullptr, "the first-run tour opens after the window is shown");
    require(root.sheet("guide")->get_transient_for() == &window, "the tour is a sheet of the main window");
    require(tour->index() == 0 && !buttonLabelled(*tour, "Back") && buttonLabelled(*tour, "Next"),
            "the tour starts on the welcome page with Next and without Back");
    // Moves away from the Library, so that the switch made by the last page's "Browse fonts" can
    // be seen. Starting in the Library, the check would pass without any switch.
    library.setWorkspace(WorkspaceMode::spaces);
    settle();
    // Pages count from 0 and file names from 1, so page 0 is saved as tour-1.png and page 3 as
    // tour-4.png.
    for (int page = 0; page < 4; ++page) {
        uicheck::writeWindowScreenshot(*root.sheet("guide"),
                                       shots / ("tour-" + std::to_string(page + 1) + ".png"));
        // The narrow marker is sampled at the following page, wrapping round at the end: on page 3
        // the marker compared is that of page 0.
        require(tour->markerWidth(page) == 24 && tour->markerWidth((page + 1) % 4) == 7,
                "the current page's marker is the wide one");
        // An equality and not an implication: Back has to be missing on page 0 as well as present
        // on pages 1 to 3.
        require((page > 0) == (buttonLabelled(*tour, "Back") != nullptr),
                "Back shows from the second page on");
        // On page 3 the three buttons have to be there together; on the earlier pages the set must
        // not be complete.
        require(
            (page == 3) == (buttonLabelled(*tour, "Browse fonts") != nullptr &&
                            buttonLabelled(*tour, "Open Spaces") && buttonLabelled(*tour, "Draw a letter")),
            "the last page offers the three workspaces");
        // Return: Next, and on the last page "Browse fonts".
        tour->activateDefault();
        settle();
        // The last round is left out because the default action there closes the sheet, and the
        // tour must not be read after that.
        if (page < 3) require(tour->index() == page + 1, "Return moves to the next page");
    }
    require(gone(root) && library.workspace() == WorkspaceMode::library,
            "the fourth Return opens the Library and closes the tour");
    require(Defaults::standard().boolValue(MainWindowRules::onboardingCompleteKey, false),
            "the tour is complete after its last page");
    std::cout << "PASS: Return four times from the welcome opens the Library and completes the tour"
              << std::endl;

    // Skipping (Escape closes the sheet the same way) completes it without switching.
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, false);
    // A workspace other than the Library, where the tour's default ending would lead, so a switch
    // made while closing would be noticed.
    library.setWorkspace(WorkspaceMode::vuveZir);
    menu("tour");
    tour = sheetView<GlyphmereTour>(root);
    require(tour && tour->index() == 0, "\"tour\" opens the tour on its first page");
    // Moves on one page first, so the tour is closed from its middle and not from the page it
    // opened on.
    tour->activateDefault();
    settle();
    root.sheet("guide")->close();
    require(gone(root) && library.workspace() == WorkspaceMode::vuveZir &&
                Defaults::standard().boolValue(MainWindowRules::onboardingCompleteKey, false),
            "closing the tour completes it and keeps the workspace");
    // The previous tour went with its sheet, so the tour is opened by command again and its
    // pointer fetched anew.
    menu("tour");
    tour = sheetView<GlyphmereTour>(root);
    click(buttonLabelled(*tour, "Skip tour"), "\"Skip tour\"");
    require(gone(root) && library.workspace() == WorkspaceMode::vuveZir, "\"Skip tour\" keeps the workspace");
    menu("tour");
    tour = sheetView<GlyphmereTour>(root);
    // Three steps lead from page 0 to page 3. A fourth would take "Browse fonts" and close the
    // tour before "Open Spaces" could be clicked.
    for (int page = 0; page < 3; ++page) tour->activateDefault();
    settle();
    click(buttonLabelled(*tour, "Open Spaces"), "\"Open Spaces\"");
    require(gone(root) && library.workspace() == WorkspaceMode::spaces, "\"Open Spaces\" switches to Spaces");
    library.setWorkspace(WorkspaceMode::library);
    settle();
    std::cout << "PASS: the tour skips, closes and opens the chosen workspace" << std::endl;
}

// Follows each way out of the About sheet. A hand-over puts new content under the same sheet name,
// so pointers to the old content are not used after the click.
void about(MainWindowContent& root) {
    menu("about");
    auto* about = sheetView<GlyphmereAbout>(root);
    require(about != nullptr, "\"about\" shows the About sheet");
    // The version is sought with the line break that texts puts after a label, so it has to stand
    // at the end of one and not in the middle of a longer text.
    require(about->versionLine() == GlyphmereVersion::current() &&
                texts(*about).find(GlyphmereVersion::current() + "\n") != std::string::npos,
            "About shows the version line");
    std::vector<std::string> opened;
    // Records links in a list so the check can compare them. The function refers to a local
    // vector, so it has to be taken out again before this section returns.
    setGlyphmereLinkOpener([&](const std::string& link) { opened.push_back(link); });
    click(buttonLabelled(*about, "Report a Bug"), "\"Report a Bug\"");
    // Comparing the whole list demands exactly one link, so a click that opened it twice would
    // fail too.
    require(opened == std::vector<std::string>{std::string(GlyphmereSupportLinks::bugReport)},
            "\"Report a Bug\" opens the bug-report link");
    uicheck::writeWindowScreenshot(*root.sheet("guide"), shots / "about-sheet.png");
    click(buttonLabelled(*about, "Take the Tour"), "\"Take the Tour\"");
    auto* tour = sheetView<GlyphmereTour>(root);
    require(tour && tour->index() == 0, "\"Take the Tour\" replaces About with the tour on its first page");
    click(buttonLabelled(*tour, "Skip tour"), "\"Skip tour\"");
    require(gone(root), "skipping the tour from About leaves no sheet");

    menu("about");
    about = sheetView<GlyphmereAbout>(root);
    click(buttonLabelled(*about, "Keyboard Shortcuts"), "\"Keyboard Shortcuts\"");
    auto* reference = sheetView<GlyphmereShortcutReference>(root);
    require(reference != nullptr, "About hands over to the shortcut reference");
    LibrarySheet& sheet = *root.sheet("guide");
    require(sheet.get_width() == 650 && sheet.get_height() == 580,
            "the reference sheet is 650 by 580 (it is " + std::to_string(sheet.get_width()) + " by " +
                std::to_string(sheet.get_height()) + ")");
    uicheck::writeWindowScreenshot(sheet, shots / "shortcuts-sheet.png");
    // Three commands share this shortcut and must all stay, while "Open Library" stands for the
    // rows the search has to hide.
    reference->setSearch("Ctrl+0");
    settle();
    const std::string shown = texts(*reference);
    require(shown.find("Reset preview size") != std::string::npos &&
                shown.find("Fit canvas width") != std::string::npos &&
                shown.find("Fit vector canvas") != std::string::npos &&
                shown.find("Open Library") == std::string::npos,
            "searching \"Ctrl+0\" shows the three fit and reset rows");
    reference->setSearch("no such command");
    settle();
    require(texts(*reference).find("No matching commands") != std::string::npos,
            "a search without matches says so");
    // Nothing is read from the reference after this, as the default action closes its sheet; gone
    // does the waiting.
    reference->activateDefault();
    require(gone(root), "Return (Done) closes the reference");
    setGlyphmereLinkOpener(nullptr);
    std::cout << "PASS: About, its links and its hand-overs to the tour and the reference" << std::endl;
}

// Keeps the first window pointer and view for the whole section, which depends on the settings
// window being reused. The commands go to the delegate directly here, not through the hub.
void settingsWindow(AppDelegate& delegate, MainWindowContent& root, Library& library) {
    GlyphmereSettingsWindow& settings = delegate.settingsWindow();
    delegate.runMenuCommand("settings");
    settle();
    Gtk::Window* window = settings.window();
    require(window && window->get_visible() && window->get_title() == "Glyphmere Settings",
            "\"settings\" opens the window \"Glyphmere Settings\"");
    require(settings.page() == GlyphmereSettingsPage::appearance, "the first show opens on Appearance");
    int minimumWidth = 0, minimumHeight = 0;
    window->get_size_request(minimumWidth, minimumHeight);
    require(minimumWidth == 820 && minimumHeight == 520, "the window is at least 820 by 520");
    require(window->get_width() == 880 && window->get_height() == 680,
            "the window opens at 880 by 680 (it is " + std::to_string(window->get_width()) + " by " +
                std::to_string(window->get_height()) + ")");
    // Command names and the pages they must show. The last entry matters beyond the loop:
    // "settings" is expected to come back to Folders afterwards.
    const std::pair<const char*, GlyphmereSettingsPage> commands[] = {
        {"about", GlyphmereSettingsPage::about},
        {"privacy", GlyphmereSettingsPage::privacy},
        {"shortcuts", GlyphmereSettingsPage::shortcuts},
        {"Folders", GlyphmereSettingsPage::folders},
    };
    for (const auto& [command, page] : commands) {
        // Closed before each command, so the command has to show the window again. The pointer is
        // still compared after that, so closing may hide the window but must not replace it.
        window->close();
        settle();
        // Workspace commands ask for the main window as the key window.
        focus(*mainWindow);
        delegate.runMenuCommand(command);
        settle();
        require(settings.window() == window && window->get_visible() && settings.page() == page,
                std::string("\"") + command + "\" shows the one window on " + std::string(rawName(page)));
    }
    // Closes on Folders, the page of the last command, so that reopening can tell a kept page from
    // a return to Appearance.
    window->close();
    settle();
    delegate.runMenuCommand("settings");
    settle();
    require(settings.window() == window && settings.page() == GlyphmereSettingsPage::folders,
            "\"settings\" keeps the page shown last");
    GlyphmereSettingsView& view = *settings.view();
    std::cout << "PASS: the commands open the one settings window on their pages" << std::endl;

    // Every page, light and dark.
    const std::pair<GlyphmereSettingsPage, const char*> slugs[] = {
        {GlyphmereSettingsPage::appearance, "appearance"}, {GlyphmereSettingsPage::icon, "icon"},
        {GlyphmereSettingsPage::folders, "folders"},       {GlyphmereSettingsPage::library, "library"},
        {GlyphmereSettingsPage::shortcuts, "shortcuts"},   {GlyphmereSettingsPage::privacy, "privacy"},
        {GlyphmereSettingsPage::about, "about"},
    };
    // The look is the outer loop, so the theme is set twice and not once for each page. Two looks
    // and seven pages give fourteen pictures, such as settings-icon-dark.png.
    for (const char* look : {"Light", "Dark"}) {
        useLook(look);
        for (const auto& [page, slug] : slugs) {
            // Goes through the real sidebar row and not the selection object, so the row's own
            // wiring is checked along with the page.
            click(view.sidebarRow(page), std::string("for the page ") + slug);
            require(settings.page() == page, std::string("the sidebar row selects ") + slug);
            require(view.heading().get_visible() == (page != GlyphmereSettingsPage::shortcuts),
                    "every page but the shortcut reference shows its heading");
            // One side of the comparison is made a std::string so that the characters are
            // compared; two plain char pointers would compare addresses.
            uicheck::writeWindowScreenshot(
                *window, shots / (std::string("settings-") + slug + "-" +
                                  (look == std::string("Light") ? "light" : "dark") + ".png"));
        }
    }
    useLook("Light");
    std::cout << "PASS: every settings page drawn in light and dark" << std::endl;

    // Appearance: a palette row stores its name and is the one marked.
    settings.selection().setPage(GlyphmereSettingsPage::appearance);
    settle();
    click(buttonLabelled(*view.pageContent(), ""),
          "for a palette row");  // the rows carry no label of their own
    require(Defaults::standard().stringValue("glyphmere.palette", "") == "neutral",
            "the first palette row stores \"neutral\"");

    // The Library pane: the slider's ends, the whole-number label, the shared preview text.
    settings.selection().setPage(GlyphmereSettingsPage::library);
    settle();
    // Home and End on the slider, once a click has given it the keyboard.
    GtkWidget* slider = GTK_WIDGET(view.previewSizeSlider().gobj());
    // The window needs the keyboard before the slider can have it. The click may itself move the
    // value, which does no harm, because Home and End go to the ends from anywhere.
    road::keyboardTo(slider);
    road::clickButton(slider, "the preview size slider");
    road::key(XK_Home);
    settle();
    // The fallback 0 lies below the slider's range, so a value that was not stored cannot pass for
    // the lower end.
    require(Defaults::standard().doubleValue("previewSize", 0) == 16 &&
                view.previewSizeLabel().get_text() == "16 pt",
            "the slider's lower end stores 16 and shows \"16 pt\"");
    road::key(XK_End);
    settle();
    require(Defaults::standard().doubleValue("previewSize", 0) == 160 &&
                view.previewSizeLabel().get_text() == "160 pt",
            "the slider's upper end stores 160 and shows \"160 pt\"");
    // Replaces the 160 left by End with a size between the two ends, written straight to the store
    // and not through the slider.
    Defaults::standard().set("previewSize", 64.0);
    focus(*window);
    // This direction runs from the field to the store; the step after it runs from the store back
    // to the field. The two texts differ, so neither check can pass on the other's leftover.
    road::typeOver(GTK_WIDGET(view.previewTextField().gobj()), "Sphinx of black quartz");
    settle();
    require(Defaults::standard().stringValue("previewText", "") == "Sphinx of black quartz",
            "typing the default preview text stores it at once");
    Defaults::standard().set("previewText", "Pack my box");
    settle();
    require(view.previewTextField().get_text() == "Pack my box", "the field follows the stored preview text");
    std::vector<std::string> opened;
    setGlyphmereLinkOpener([&](const std::string& link) { opened.push_back(link); });
    click(buttonLabelled(*view.pageContent(), "Show Library Data in Your File Manager"),
          "to show the data folder");
    // rfind with position 0 tests the start of the text alone, so the check needs a file link but
    // does not depend on where the data folder lies.
    require(opened.size() == 1 && opened.front().rfind("file://", 0) == 0,
            "the data folder opens in the file manager");

    // Privacy and About lead to other pages; About's links and its tour.
    settings.selection().setPage(GlyphmereSettingsPage::privacy);
    settle();
    click(buttonLabelled(*view.pageContent(), "Manage Live Folders"), "\"Manage Live Folders\"");
    require(settings.page() == GlyphmereSettingsPage::folders, "\"Manage Live Folders\" shows Live Folders");
    // Live Folders saying that 200 files could not be read: the lines scroll, and the window
    // stays within the 1000-pixel screen.
    std::string unreadable;
    // Builds lines numbered 0 to 199, with a break before each but the first. The last is
    // unreadable-199.ttf, the one looked for below.
    for (int i = 0; i < 200; ++i)
        unreadable +=
            (i ? "\n" : "") + ("unreadable-" + std::to_string(i)) + ".ttf: The file could not be read.";
    library.setFolderStatus(unreadable);
    settle();
    // A std::function, because the lambda calls itself by name. It looks for the last line, which
    // shows that the list arrived to its end, and asks for a mapped label, so text on a page that
    // is not shown does not count.
    std::function<bool(Gtk::Widget&)> holds = [&](Gtk::Widget& widget) {
        auto* label = dynamic_cast<Gtk::Label*>(&widget);
        if (label && label->get_mapped() &&
            label->get_text().find("unreadable-199.ttf") != Glib::ustring::npos)
            return true;
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            if (holds(*child)) return true;
        return false;
    };
    require(holds(*settings.window()), "Live Folders lists the unreadable files");
    uicheck::writeWindowScreenshot(*settings.window(), shots / "settings-live-folders-unreadable.png");
    require(settings.window()->get_height() <= 1000,
            "Live Folders with 200 unreadable files keeps the window within the screen (it is " +
                std::to_string(settings.window()->get_width()) + " by " +
                std::to_string(settings.window()->get_height()) + ")");
    // Takes the long list away again before the section moves on to About.
    library.setFolderStatus("");
    settle();
    settings.selection().setPage(GlyphmereSettingsPage::about);
    settle();
    click(buttonLabelled(*view.pageContent(), "Keyboard Shortcuts"), "\"Keyboard Shortcuts\" on About");
    require(settings.page() == GlyphmereSettingsPage::shortcuts,
            "About's \"Keyboard Shortcuts\" shows that page");
    settings.selection().setPage(GlyphmereSettingsPage::about);
    settle();
    click(buttonLabelled(*view.pageContent(), "Privacy & Permissions"), "\"Privacy & Permissions\" on About");
    require(settings.page() == GlyphmereSettingsPage::privacy,
            "About's \"Privacy & Permissions\" shows that page");
    settings.selection().setPage(GlyphmereSettingsPage::about);
    settle();
    // Still holds the link to the data folder from the Library pane; without clearing, the
    // comparison with a single feedback link would fail.
    opened.clear();
    click(buttonLabelled(*view.pageContent(), "Send Feedback"), "\"Send Feedback\"");
    require(opened == std::vector<std::string>{std::string(GlyphmereSupportLinks::feedback)},
            "\"Send Feedback\" opens the feedback link");
    // Taken out while the vector it refers to is still alive; nothing below needs the record of
    // links.
    setGlyphmereLinkOpener(nullptr);
    focus(*window);
    click(buttonLabelled(*view.pageContent(), "Take the Tour"), "\"Take the Tour\"");
    // Without a window manager the main window becomes key only when the check gives it the focus.
    focus(*mainWindow);
    // The cast sits inside the wait, so it is repeated until the sheet's content is the tour. The
    // inner test covers the time before there is a sheet at all.
    require(waitFor([&] {
                return dynamic_cast<GlyphmereTour*>(root.sheet("guide") ? root.sheet("guide")->get_child()
                                                                        : nullptr) != nullptr;
            }),
            "About's \"Take the Tour\" starts the tour in the main window");
    // Differs from the About sheet, where the tour takes the place of About: from the settings
    // window both stay on the screen.
    require(window->get_visible(), "the settings window stays open");
    root.sheet("guide")->close();
    require(gone(root), "the tour closes");
    // Escape closes the window, as it closes a sheet.
    focus(*window);
    // Needs the focus set just before, since the main window was made key for the tour and would
    // otherwise receive the Escape.
    road::key(XK_Escape);
    waitUntil([&] { return !window->get_visible(); }, "Escape closes the settings window");
    settle();
    std::cout << "PASS: the panes store their values and lead to their pages" << std::endl;
}

// The backup buttons call the services' hooks, which answer for themselves.
void backupButtons() {
    // Uses services, a selection and a window of its own, apart from the delegate's. The first two
    // are declared before the window, so they outlive the view that was given them.
    StandInServices services;
    GlyphmereSettingsSelection selection;
    selection.setPage(GlyphmereSettingsPage::library);
    Gtk::Window window;
    auto* view = Gtk::make_managed<GlyphmereSettingsView>(services, selection);
    window.set_child(*view);
    window.present();
    settle();
    click(buttonLabelled(*view->pageContent(), "Export Library Backup\u2026"), "\"Export Library Backup…\"");
    require(services.message() == "Library backups are not available in this build.",
            "\"Export Library Backup…\" calls the services' export");
    // Both hooks answer with the same text, so the message is cleared in between; otherwise the
    // second check would pass on what the first one left.
    services.setMessage("");
    click(buttonLabelled(*view->pageContent(), "Import Library Backup\u2026"), "\"Import Library Backup…\"");
    require(services.message() == "Library backups are not available in this build.",
            "\"Import Library Backup…\" calls the services' restore");
    Defaults::standard().set("previewSize", 64.0);
    window.close();
    settle();
    std::cout << "PASS: the backup buttons call the backup hooks" << std::endl;
}

// Expects the main window to be shown and the tour not yet completed. The order counts: the tour
// section uses the tour of the first launch, and the sections after it need the sheet gone.
void run(AppDelegate& delegate, AppServices& services) {
    Gtk::ApplicationWindow& window = *delegate.window();
    mainWindow = &window;
    // The sheets are reached through the window's child, so a child of another type ends the check
    // here and not in the middle of a section.
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root != nullptr && services.library() != nullptr, "the main window shows the Library");
    useLook("Light");
    tour(window, *root, *services.library());
    about(*root);
    settingsWindow(delegate, *root, *services.library());
    backupButtons();
}

}  // namespace

// Runs the real application and delegate, with a library file under the user data folder. The
// services and the delegate are locals that live until the main loop has ended, so the handlers
// may refer to them.
int runSettingsCheck(int, char** argv) {
    auto application = GlyphmereApplication::create();
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) / "settings-checks" /
                                    "library.json");
    AppDelegate delegate(application, *services, {argv[0]});
    // The last argument connects this after the default handler of the signal.
    application->signal_activate().connect(
        [&] {
            // Put off to an idle call so that activation can finish first; the checks run a long
            // time and wait for windows that activation brings up. Quitting afterwards ends the
            // main loop below.
            Glib::signal_idle().connect_once([&] {
                run(delegate, *services);
                application->quit();
            });
        },
        true);
    // Passes on the program name alone, so arguments meant for the check runner do not reach the
    // application. The array ends in null, as an argv must.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

const uicheck::CheckSet registered{"Settings", runSettingsCheck};

}  // namespace SettingsUiTests
