// The Library sidebar and top controls in the main window with the real Library under Xvfb:
// sections, scripts, tag include and exclude, collections (open, rename, delete), saved
// searches, the filter row at two widths, the batch row and the table view, with screenshots
// in light and dark. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "library/preview/SpecimenExporter.hpp"
#include "library/views/LibrarySidebarView.hpp"
#include "library/views/LibraryTopControls.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/MetadataTable.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestEditableName.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace LibrarySidebarUiTests {

using namespace glyphmere;

namespace {

namespace Rules = LibrarySidebarRules;
using uicheck::firstOf;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// Keyboard focus goes to the button before it is pressed, and settle() runs last, so a caller can
// check the effect on its very next line.
void click(Gtk::Button& button, const std::string& what) {
    road::keyboardTo(GTK_WIDGET(button.gobj()));
    road::clickButton(GTK_WIDGET(button.gobj()), what);
    settle();
}

// Chooses an item of a sidebar row's context menu, opened with a right-click on the row.
void fromRowMenu(LibrarySidebarView& sidebar, Gtk::Widget* row, const std::string& item) {
    // The row lookups return a pointer, so a missing row stops the run here with its menu item
    // named, before row is dereferenced below.
    require(row != nullptr, "the row for \"" + item + "\" is shown");
    road::keyboardTo(row->gobj());
    // A list of rows that scrolls in the scrolling sidebar: the sidebar first brings the list
    // into view, then the list the row.
    for (Gtk::Widget* up = row->get_parent(); up; up = up->get_parent())
        if (dynamic_cast<Gtk::ScrolledWindow*>(up)) {
            road::scrollIntoView(up->gobj());
            break;
        }
    road::scrollIntoView(row->gobj());
    road::click(row->gobj(), -1, -1, 3);
    // The item can be looked up only after the right-click has opened the menu. It is searched for
    // by its visible text, so the strings passed in must match the menu labels exactly, including
    // the ellipsis character.
    road::click(road::shownMenuItem(GTK_WIDGET(sidebar.gobj()), item));
    settle();
}

using uicheck::buttonIn;
using uicheck::toplevel;
using uicheck::waitForWindow;

// Takes the first text field found, whatever it is, which suits prompts with a single field. The
// reference belongs to the window's widget tree, so use it only while that prompt is open.
Gtk::Entry& entryIn(Gtk::Window& window) {
    auto* entry = firstOf<Gtk::Entry>(window, [](Gtk::Entry&) { return true; });
    require(entry != nullptr, "the window \"" + window.get_title() + "\" has a text field");
    return *entry;
}

// Reads the highlight from the row's style class rather than from the Library, so the checks can
// compare what the sidebar shows with what library.selection() says.
bool selected(Gtk::Widget& widget) {
    return widget.has_css_class("nest-selected");
}

// Hides the window, sets the size and presents it again, so that it is mapped afresh at the new
// default size. The wait needs both dimensions to match exactly: 1000 by 759 does not pass for
// 1000 by 760, and the failure text then gives the size actually reached.
void resize(Gtk::Window& window, int width, int height) {
    window.set_visible(false);
    window.set_default_size(width, height);
    window.present();
    if (!uicheck::waitFor([&] { return window.get_width() == width && window.get_height() == height; }))
        uicheck::fail("the main window " + std::to_string(width) + " by " + std::to_string(height) +
                      " (it is " + std::to_string(window.get_width()) + " by " +
                      std::to_string(window.get_height()) + ")");
    settle();
}

// Takes one picture per appearance by changing the shared "appearance" default, so name
// "library-table" gives library-table-dark.png and library-table-light.png. The settle() after
// each change lets the window restyle before it is captured.
void shoot(Gtk::Window& window, const std::filesystem::path& shots, const std::string& name) {
    Defaults& defaults = Defaults::standard();
    for (const char* look : {"Dark", "Light"}) {
        defaults.set("appearance", look);
        settle();
        uicheck::writeWindowScreenshot(window,
                                       shots / (name + "-" + (look[0] == 'D' ? "dark" : "light") + ".png"));
    }
    // The loop ends on Light, so Dark is put back for the steps and single pictures that follow.
    defaults.set("appearance", "Dark");
    settle();
}

// The blocks run in order on one Library and one window, and later blocks rely on what earlier
// ones leave behind. Each resets the search, filter or selection that would disturb the next, so
// moving a block or dropping a reset can fail a check much further down.
void run(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& window = *delegate.window();
    // The cast gives null if the window holds some other content. The requirement below covers
    // that and a missing sidebar before either is dereferenced.
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root != nullptr && root->librarySidebar() != nullptr, "the main window has the Library sidebar");
    Library& library = *services.library();
    LibrarySidebarView& sidebar = *root->librarySidebar();
    LibraryWorkspaceView& workspace = *root->libraryWorkspace();
    LibraryTopControls& controls = workspace.topControls();
    // Not loading is not enough, since that could also hold with an empty Library. At least three
    // families are needed because the shortlist step indexes families 0, 1 and 2.
    require(uicheck::waitFor([&] { return !library.loading() && library.families().size() >= 3; }),
            "the launch reload fills the Library");
    settle();

    // Sections: counts from the snapshot, one highlighted row.
    require(sidebar.countText("All Fonts") == std::to_string(library.families().size()),
            "\"All Fonts\" counts every family");
    require(sidebar.sectionRow("Serif") && sidebar.sectionRow("Unclassified"),
            "all category rows are listed");
    // The two search changes have no settle() between them, so they fall within one main loop turn
    // and must be merged. A count of 5 before must become 6, not 7.
    const std::size_t before = sidebar.snapshotCount();
    library.setSearch("sans");
    library.setSearch("");
    settle();
    require(sidebar.snapshotCount() == before + 1, "one snapshot for changes within one turn");
    click(*sidebar.sectionRow("Favorites"), "the Favorites row");
    require(library.selection() == "Favorites" && selected(*sidebar.sectionRow("Favorites")) &&
                !selected(*sidebar.sectionRow("All Fonts")),
            "\"Favorites\" is selected and highlighted alone");
    // Goes back to the full list, which the script steps expect to find highlighted.
    click(*sidebar.sectionRow("All Fonts"), "the All Fonts row");
    std::cout << "PASS: sections" << std::endl;

    // Scripts.
    click(sidebar.writingRow(WritingSystem::latin), "the Latin row");
    require(library.writing() == WritingSystem::latin && selected(sidebar.writingRow(WritingSystem::latin)),
            "the Latin row sets the script filter");
    require(controls.scriptChip().get_visible() && controls.scriptSampleButton().get_visible(),
            "the characters row shows the script chip");
    // The same row works as a toggle: the first click sets Latin, the second leaves writing()
    // empty.
    click(sidebar.writingRow(WritingSystem::latin), "the Latin row again");
    require(!library.writing() && !controls.scriptChip().get_visible(),
            "choosing it again clears the filter");
    // The script filter and the section are separate settings, so neither click on Latin may move
    // the section highlight.
    require(selected(*sidebar.sectionRow("All Fonts")), "the section row stays highlighted");
    std::cout << "PASS: scripts" << std::endl;

    // Tags: include and exclude.
    const Family& first = library.families().front();
    // Tags are stored under a face's name, not the family's, and the assignment replaces any tags
    // that face already had.
    require(library.updatePro([&](ProState& pro) { pro.tags[first.faces.front().name] = {"Work/Client"}; }),
            "a tag is stored");
    settle();
    // A single stored tag yields two rows: "Work/Client" is split at the slash, and "Work" is
    // listed although no face carries it by itself.
    require(sidebar.tagRows() == std::vector<std::string>{"Work", "Work/Client"},
            "the tag and its parent are listed");
    require(sidebar.sectionRow("tag:Work/Client")->get_margin_start() == 16, "the child tag is indented");
    require(sidebar.tagMenu("Work")->get_n_items() == 2, "a tag row's menu has two items");
    // Moves the selection away from "All Fonts" first. Otherwise the check that "Include tag"
    // returns to all fonts would pass without anything having changed.
    click(*sidebar.sectionRow("tag:Work"), "the Work tag row");
    fromRowMenu(sidebar, sidebar.sectionRow("tag:Work/Client"), "Include tag");
    require(library.tagQuery().included.contains("Work/Client") && library.selection() == "All Fonts",
            "\"Include tag\" filters by the tag and shows all fonts");
    require(controls.tagFilterButton().get_label() == "Tag filters (active)",
            "the tag filter button says active");
    // The tag is still in the included set at this point, so this shows that excluding it also
    // takes it out of there and never leaves it in both sets.
    fromRowMenu(sidebar, sidebar.sectionRow("tag:Work/Client"), "Exclude tag");
    require(library.tagQuery().excluded.contains("Work/Client") && library.tagQuery().included.empty(),
            "\"Exclude tag\" moves the tag to the excluded set");
    // An empty query clears both sets, so the later steps work on unfiltered families.
    library.setTagQuery({});
    settle();
    require(controls.tagFilterButton().get_label() == "Tag filters",
            "a clear tag filter reads \"Tag filters\"");
    std::cout << "PASS: tags" << std::endl;

    // Saved searches.
    require(sidebar.savedSearchHint().get_mapped() || !sidebar.section("sidebar.saved-searches").expanded(),
            "with no saved search the hint shows");
    library.setSearch("mono");
    click(*sidebar.section("sidebar.saved-searches").addButton(), "\"Save current search\"");
    Gtk::Window& save = waitForWindow("Save current Library search");
    require(std::string(entryIn(save).get_text()) == "My search", "the save prompt offers \"My search\"");
    click(buttonIn(save, "Save"), "\"Save\"");
    // The row is polled for because the prompt's answer and the sidebar's update need not be
    // finished when the click returns.
    waitUntil([&] { return sidebar.savedSearchRow("My search") != nullptr; }, "the saved search is listed");
    require(library.resultNotice() == "Saved search \u201cMy search\u201d with its preview text and filters.",
            "saving tells the notice");
    require(controls.noticeBanner().get_visible(), "the notice banner shows");
    // Clears the search so that "mono" can come back only through the click on the saved row.
    library.setSearch("");
    click(*sidebar.savedSearchRow("My search"), "the saved search row");
    require(library.search() == "mono", "the saved search is applied");
    library.setSearch("");
    fromRowMenu(sidebar, sidebar.savedSearchRow("My search"), "Delete saved search");
    require(sidebar.savedSearchRows().empty(), "\"Delete saved search\" removes the row");
    click(controls.dismissButton(), "\"Dismiss\"");
    require(!controls.noticeBanner().get_visible(), "\"Dismiss\" hides the banner");
    std::cout << "PASS: saved searches" << std::endl;

    // Collections: listing, open, rename, delete.
    for (const char* name : {"b", "B", "a"})
        require(library.createEmptyCollection(name), "a collection is made");
    // This is a toggle, so one call on a newly made, empty collection adds the family; a second
    // call would take it out again.
    require(library.toggleCollectionMembership(first.name, "a"), "a family joins a collection");
    settle();
    // "B" and "b" count as different names, so both are listed beside "a". The rename step below
    // relies on "B" being taken.
    require(sidebar.collectionRows() == NameSet{"B", "a", "b"}, "collections list B, a, b");
    require(sidebar.collectionCount("a") == "1", "a collection counts its families");
    // Opens the collection by its own button rather than by the row. The selection then holds the
    // name with a "collection:" prefix, in the same way as tags use "tag:".
    click(*sidebar.collectionOpenButton("a"), "the open button");
    require(library.selection() == "collection:a" && selected(*sidebar.collectionRow("a")),
            "the open button shows the collection, highlighted");
    uicheck::writeWindowScreenshot(window, shots / "library-sidebar-collection-dark.png");
    fromRowMenu(sidebar, sidebar.collectionRow("a"), "Rename collection\u2026");
    Gtk::Window& rename = waitForWindow("Rename collection");
    // "B" already exists, so the rename must be refused. The prompt staying open is also what
    // keeps the rename reference usable for the second try with "Display".
    road::typeOver(GTK_WIDGET(entryIn(rename).gobj()), "B");
    click(buttonIn(rename, "Rename"), "\"Rename\" with a taken name");
    require(toplevel("Rename collection") != nullptr, "a taken name keeps the prompt open");
    road::typeOver(GTK_WIDGET(entryIn(rename).gobj()), "Display");
    click(buttonIn(rename, "Rename"), "\"Rename\"");
    waitUntil([&] { return library.saved().collections.contains("Display"); }, "the collection is renamed");
    require(library.resultNotice() == "Collection \u201ca\u201d renamed to \u201cDisplay\u201d.",
            "the rename is told");
    // Lets the sidebar catch up, since the row is looked up under its new name on the next line.
    settle();
    fromRowMenu(sidebar, sidebar.collectionRow("Display"), "Delete collection\u2026");
    Gtk::Window& confirm = waitForWindow("Delete collection");
    uicheck::writeWindowScreenshot(confirm, shots / "library-sidebar-delete-dark.png");
    // Cancel is tried before the real deletion, while there is still a collection to keep. The
    // prompt is then opened again and looked up as a new window.
    click(buttonIn(confirm, "Cancel"), "\"Cancel\"");
    require(library.saved().collections.contains("Display"), "\"Cancel\" keeps the collection");
    fromRowMenu(sidebar, sidebar.collectionRow("Display"), "Delete collection\u2026");
    Gtk::Window& again = waitForWindow("Delete collection");
    click(buttonIn(again, "Delete Collection"), "\"Delete Collection\"");
    waitUntil([&] { return !library.saved().collections.contains("Display"); }, "the collection is deleted");
    require(library.resultNotice() == "Collection \u201cDisplay\u201d deleted. Font files were not changed.",
            "the deletion is told");
    std::cout << "PASS: collections" << std::endl;

    // The sidebar's collapsible sections and footer.
    click(sidebar.section("sidebar.categories").titleButton(), "the Categories title");
    // The fallback passed is true, so a flag that was never written would read as expanded. The
    // check passes only if the click stored false.
    require(!Defaults::standard().boolValue("sidebar.categories", true), "collapsing stores the flag");
    click(sidebar.section("sidebar.categories").titleButton(), "the Categories title again");
    // Compares the button with the current loading state instead of assuming that loading is over,
    // so it holds in both cases.
    require(sidebar.refreshButton().get_sensitive() == !library.loading(), "refresh follows loading");
    // With the long sections folded the tags, saved searches and collections are in view.
    library.createEmptyCollection("Display");
    // The saved search and collection made earlier were deleted, so new ones are added here to
    // give those sections a row in the pictures.
    library.saveCurrentSearch("Monospaced work", std::nullopt);
    library.updatePro([&](ProState& pro) { pro.tags[first.faces.front().name] = {"Work/Client"}; });
    Rules::selectSection(library, "tag:Work");
    // The sections are folded by writing their stored flags, not by clicking, and are unfolded the
    // same way after the pictures.
    Defaults::standard().set("sidebar.categories", false);
    Defaults::standard().set("sidebar.languages", false);
    shoot(window, shots, "library-sidebar");
    Defaults::standard().set("sidebar.categories", true);
    Defaults::standard().set("sidebar.languages", true);
    Rules::selectSection(library, "All Fonts");
    std::cout << "PASS: sidebar sections and screenshots" << std::endl;

    // The filter row at two widths.
    resize(window, 1000, 760);
    waitUntil([&] { return !controls.filterRow().wide(); }, "the narrow window wraps the filter row");
    shoot(window, shots, "library-controls-narrow");
    resize(window, 1600, 900);
    // The row is checked twice, once when it first turns wide and again after settling, to catch a
    // layout that flips back to the wrapped form.
    waitUntil([&] { return controls.filterRow().wide(); }, "the wide window puts the filter row on one line");
    settle();
    require(controls.filterRow().wide(), "the wide row stays wide");
    shoot(window, shots, "library-controls-wide");
    std::cout << "PASS: the filter row at two widths" << std::endl;

    // Presets and the coverage filter.
    controls.choosePreset(static_cast<int>(17));
    settle();
    // With "{family}" as the preview text each family shows its own name, so there is no common
    // sample whose characters could be checked, and the filter is greyed out.
    require(LibraryPreviewCommands::previewText(Defaults::standard()) == "{family}" &&
                !controls.coverageCheck().get_sensitive(),
            "\"Family names\" disables the characters filter");
    controls.choosePreset(0);
    settle();
    // Enabling the check button must not tick it, or the list would be filtered without the user
    // asking.
    require(controls.coverageCheck().get_sensitive() && !controls.coverageCheck().get_active(),
            "another preset enables it, off");
    // The cast drops any fraction, so a preview size of 36.5 would be expected to read "36 pt".
    require(controls.sizeLabel().get_text() ==
                Glib::ustring(std::to_string(static_cast<int>(
                                  LibraryPreviewCommands::previewSize(Defaults::standard()))) +
                              " pt"),
            "the size text follows the size");

    // Shortlist, overlay and batch rows.
    library.setComparison(
        {library.families()[0].name, library.families()[1].name, library.families()[2].name});
    settle();
    require(
        controls.shortlistButton().get_visible() && controls.shortlistButton().get_label() == "Shortlist (3)",
        "three shortlisted families show Shortlist (3)");
    require(sidebar.shortlistButton().is_visible(), "the sidebar's shortlist button shows");
    // The overlay is set by face name, while the shortlist and the batch selection take family
    // names.
    library.setOverlayName(library.families()[1].faces.front().name);
    // Two families are selected against three on the shortlist, so a count taken from the wrong
    // set would show up in the labels.
    library.setSelectedFamilies({library.families()[0].name, library.families()[1].name});
    settle();
    require(controls.overlayRow().get_visible() && controls.overlayFamilyLabel().get_visible(),
            "the overlay row names the reference family");
    const std::size_t faces = library.selectedFaces().size();
    require(controls.batchRow().get_visible() && std::string(controls.stylesAffectedLabel().get_text()) ==
                                                     std::to_string(faces) + " styles affected",
            "the batch row counts the styles");
    // Index 2 is the specimen export, and the same index is run below, so a change in the menu's
    // order has to be followed in both places.
    require(controls.batchItems()[2] == "Export specimen PDF for 2 families\u2026",
            "the batch menu counts families");
    const std::filesystem::path specimen = std::filesystem::path(Glib::get_user_data_dir()) / "specimen.pdf";
    // Replaces the file dialog with a function that answers at once with the prepared path, so the
    // export runs without a window to operate.
    SpecimenExporter::setFileChooser([&](const std::string&, auto reply) { reply(specimen); });
    controls.runBatchItem(2);
    settle();
    // The 2 in this text counts styles, whereas the menu item counted families. The fixed text
    // therefore fits only a selection whose two families give two styles in total.
    require(std::filesystem::exists(specimen) &&
                library.resultNotice() == "Specimen PDF saved to specimen.pdf for 2 font styles.",
            "the batch specimen is saved and told");
    shoot(window, shots, "library-controls-batch");
    // The three rows are closed one after another, each by its own button, so each check shows
    // that the button clears its own state.
    click(controls.clearSelectionButton(), "\"Clear selection\"");
    require(!controls.batchRow().get_visible(), "\"Clear selection\" hides the batch row");
    click(controls.endOverlayButton(), "\"End overlay\"");
    require(library.overlayName().empty() && !controls.overlayRow().get_visible(),
            "\"End overlay\" hides the row");
    click(controls.clearShortlistButton(), "\"Clear shortlist\"");
    require(!controls.shortlistButton().get_visible(), "\"Clear shortlist\" removes the buttons");
    std::cout << "PASS: shortlist, overlay and batch rows" << std::endl;

    // The table view.
    workspace.setMetadataView(true);
    settle();
    // The table is fetched after the switch to the table view, and the pointer is tested before it
    // is used.
    MetadataTable* table = workspace.metadataTable();
    require(table && table->get_mapped(), "the table view replaces the cards");
    require(table->headers() ==
                std::vector<std::string>{"Family", "Style", "Foundry", "Weight", "Glyphs", "Format", "File"},
            "the table has its seven columns");
    // Compares the whole lists, so a face that is missing, extra or out of order fails the check.
    require(table->faces() == library.filteredFaces(), "the table lists the filtered faces in order");
    shoot(window, shots, "library-table");
    uicheck::writeWindowScreenshot(window, shots / "library-table.png");
    // Opens the first listed face and expects the first family as the detail. This holds because
    // the earlier steps left no filter that would put another family on top.
    table->openFace(table->faces().front().name);
    settle();
    require(library.detail() && library.detail()->name == library.families().front().name,
            "a file button opens the face's family");
    // Closes the detail before going back to the cards, so the last check sees the plain view.
    library.setDetail(std::nullopt);
    workspace.setMetadataView(false);
    settle();
    // The same table pointer is asked again: going back to the cards unmaps the table.
    require(!table->get_mapped(), "the cards come back");
    std::cout << "PASS: the table view" << std::endl;
}

}  // namespace

// Builds the application around a Library file of its own and runs the checks from inside the main
// loop. The first argument names the screenshot folder; without it, "screenshots" in the current
// directory is used.
int runLibrarySidebarCheck(int argc, char** argv) {
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    auto application = GlyphmereApplication::create();
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) /
                                    "library-sidebar-checks" / "library.json");
    // Marks onboarding as done before the delegate exists, so that the launch goes to the main
    // window the checks need.
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    // Declared after the services it refers to, so it is destroyed before them.
    AppDelegate delegate(application, *services, {argv[0]});
    // The final true connects this handler to run after the default one. The idle callback then
    // puts the checks off until activation has finished, because run() dereferences the window at
    // once. Capturing locals by reference works since application->run() does not return until
    // quit() is called.
    application->signal_activate().connect(
        [&] {
            Glib::signal_idle().connect_once([&] {
                run(delegate, *services, shots);
                application->quit();
            });
        },
        true);
    // Only the program name is passed on, so GTK does not take the screenshot folder for a file to
    // open or an option.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// A namespace-scope object, constructed during static initialisation, that ties the name
// "LibrarySidebar" to the function above.
const uicheck::CheckSet registered{"LibrarySidebar", runLibrarySidebarCheck};

}  // namespace LibrarySidebarUiTests
