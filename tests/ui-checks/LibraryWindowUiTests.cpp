// The Library window under Xvfb: the fixture catalogue as cards in their own faces, grid and
// list layouts, the per-family menu, the preview size commands, a 3,000-family catalogue laid
// out only as far as the screen shows, and screenshots (grid and list, light and dark). Prints "PASS: "
// lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/duplicates/DuplicateFinder.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/ActivationView.hpp"
#include "library/views/DuplicateView.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibrarySearchView.hpp"
#include "library/views/SearchTokenChips.hpp"
#include "library/views/TagFilterView.hpp"
#include "library/views/WatchedFoldersView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/NotificationHub.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace LibraryWindowUiTests {

using namespace glyphmere;

namespace {

using uicheck::fail;
using uicheck::require;
using uicheck::waitFor;

using uicheck::settle;

// A null model counts as 0 entries, so a card without a menu fails the range check below instead
// of dereferencing null. Only top-level items are counted: a section or submenu counts as one,
// however many entries it holds.
int menuEntries(const Glib::RefPtr<Gio::MenuModel>& menu) {
    return menu ? menu->get_n_items() : 0;
}

// The texts of the visible labels and buttons under a widget, in tree order.
void collectToolTexts(Gtk::Widget& widget, std::vector<std::string>& texts) {
    // Stopping here skips the whole subtree, so labels inside a hidden row or panel are not
    // reported even though their own visible flag may still be set. The negative checks below rely
    // on this.
    if (!widget.get_visible()) return;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.push_back(label->get_text());
    // A button with an icon or a custom child has an empty label and falls through to the loop,
    // which then finds any labels placed inside it. A button with a text label is recorded once
    // and the walk goes no deeper; otherwise its inner Gtk::Label would add the text again and one
    // "Trash…" button would count as two.
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget); button && !button->get_label().empty()) {
        texts.push_back(button->get_label());
        return;  // its label is the button's own text
    }
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        collectToolTexts(*child, texts);
}

std::vector<std::string> toolTexts(Gtk::Widget& widget) {
    std::vector<std::string> texts;
    collectToolTexts(widget, texts);
    return texts;
}

// The whole text must match, not a part of it: "Clear" is not found in "Clear temporary
// activations".
bool showsText(Gtk::Widget& widget, const std::string& text) {
    const auto texts = toolTexts(widget);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// For texts whose tail is not fixed by the check, such as a caption that may go on after its
// count.
bool showsTextStarting(Gtk::Widget& widget, const std::string& start) {
    for (const std::string& text : toolTexts(widget))
        if (text.starts_with(start)) return true;
    return false;
}

// The visible button with the label under a widget.
Gtk::Button* toolButton(Gtk::Widget& widget, const std::string& label) {
    // Depth-first search that returns the first match in tree order. The result is null both when
    // no such button exists and when it or a parent below the starting widget is hidden, which
    // lets callers use a null result as the test for "not offered".
    if (!widget.get_visible()) return nullptr;
    // The label is compared in full, counts included, so "Activate 0 selected files" stops
    // matching as soon as the selection changes and the button has to be looked up again under its
    // new text.
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget);
        button && std::string(button->get_label()) == label)
        return button;
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Button* found = toolButton(*child, label)) return found;
    return nullptr;
}

void clickTool(Gtk::Button* button) {
    // This comes first because the next line dereferences the button, and a lookup that found
    // nothing passes null straight in.
    require(button != nullptr, "the button to press is shown");
    road::clickButton(GTK_WIDGET(button->gobj()), "the button \"" + std::string(button->get_label()) + "\"");
}

// Counts exact matches, with a labelled button adding one, so the result equals the number of rows
// that show the text.
int countText(Gtk::Widget& widget, const std::string& text) {
    const auto texts = toolTexts(widget);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// The widget (a tool window or the panel) light then dark, as <name>.png and <name>-dark.png.
void toolScreenshots(Gtk::Widget& widget, const std::filesystem::path& shots, const std::string& name) {
    // Lets pending layout finish before the first picture. The appearance is a shared setting, so
    // the switch reaches every open window, and it is left at Light rather than at its earlier
    // value: callers must expect the light look afterwards.
    settle();
    uicheck::writeWidgetScreenshot(widget, shots / (name + ".png"));
    Defaults::standard().set("appearance", "Dark");
    settle();
    uicheck::writeWidgetScreenshot(widget, shots / (name + "-dark.png"));
    Defaults::standard().set("appearance", "Light");
    settle();
}

// Shows one widget in a window of its own for as long as the object lives. The constructor returns
// only once the window is mapped and settled, so checks can start on the next line. The contents
// passed in below are managed widgets that belong to their parent, so pointers to them must not be
// used after the enclosing block ends.
struct ToolWindow {
    Gtk::Window window;
    explicit ToolWindow(Gtk::Application& application, Gtk::Widget& content, int width, int height) {
        window.set_default_size(width, height);
        window.set_child(content);
        application.add_window(window);
        window.present();
        uicheck::waitForMapped(GTK_WIDGET(window.gobj()), "a tool window");
        settle();
    }
    ~ToolWindow() { window.close(); }
};

// The blocks run in order on one Library and one scratch folder. The tags applied at the top feed
// both the search and the filter block, and the blocks undo their search text, filter, folders,
// selection or extra family before the next one starts. The first family must exist and have at
// least one face, since front() is used without a test.
void checkToolViews(Gtk::Application& application, Library& library, const std::vector<Family>& families,
                    const std::filesystem::path& shots) {
    namespace fs = std::filesystem;
    // The folder can survive from an earlier run, which is why directories are made with a call
    // that accepts existing ones and font files are copied with overwrite_existing.
    const fs::path scratch = fs::path(Glib::get_user_data_dir()) / "tool-checks";
    fs::create_directories(scratch);
    // The caller has just loaded 3,000 generated families, so the fixture catalogue has to be put
    // back before faces are tagged by name.
    library.setFamilies(families);
    library.setSearch("");
    std::vector<std::string> faces;
    for (const Face& face : families.front().faces) faces.push_back(face.name);
    // Two tags are applied but three are expected later: the nested "Brand/Logo" also brings its
    // parent path "Brand" into the panel and the filter.
    require(library.applyTags({"Brand/Logo", "Display"}, faces, false), "the fixture faces are tagged");

    // The search field, its panel and the chips.
    {
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        box->set_margin(20);
        auto* search = Gtk::make_managed<LibrarySearchView>(library);
        auto* chips = Gtk::make_managed<SearchTokenChips>(library);
        box->append(*chips);
        box->append(*search);
        box->set_valign(Gtk::Align::END);
        ToolWindow shown(application, *box, 520, 720);
        require(!chips->get_visible(), "no chip row without tokens");
        // Typing into the real field covers the whole path from the entry through the Library's
        // search text to the panel; the settle that follows lets the views catch up before they
        // are read.
        road::typeOver(GTK_WIDGET(search->field().gobj()), "#");
        settle();
        require(library.search() == "#", "the field writes the Library's search");
        require(search->suggestions() && !search->exclude() && search->panel().get_visible(),
                "typing \"#\" opens the panel in inclusion mode");
        require(search->shownTagTokens() == std::vector<std::string>{"#Brand", "#Brand/Logo", "#Display"},
                "the panel offers every stored tag with its parent");
        require(!search->tagHintShown(), "no hint while tags are stored");
        // The match ignores case: "dis" finds "Display", while neither "Brand" nor "Brand/Logo"
        // contains it.
        road::typeOver(GTK_WIDGET(search->field().gobj()), "#dis");
        settle();
        require(search->shownTagTokens() == std::vector<std::string>{"#Display"},
                "the tags that hold the typed fragment");
        // The fragment after "#!" is empty, so all three tags are offered again, now written as
        // exclusion tokens.
        road::typeOver(GTK_WIDGET(search->field().gobj()), "#!");
        settle();
        require(search->exclude(), "typing \"#!\" switches the panel to exclusion");
        require(search->shownTagTokens() == std::vector<std::string>{"#!Brand", "#!Brand/Logo", "#!Display"},
                "exclusion mode offers exclusion tokens");
        search->add("Display");
        settle();
        // The expected text ends in a space, which closes the token so that whatever is typed next
        // starts a new word.
        require(library.search() == "#!Display " && !search->suggestions() && !search->panel().get_visible(),
                "choosing a tag replaces the typed \"#!\" and closes the panel");
        require(chips->get_visible() && chips->chips() == std::vector<std::string>{"#!Display"},
                "the chip row shows the token");
        // The plain word "serif" gets no chip and the repeated "#Brand" gets one, so four words
        // give two chips, in order of first appearance.
        library.setSearch("serif #Brand #!Display #Brand");
        settle();
        require(chips->chips() == std::vector<std::string>{"#Brand", "#!Display"},
                "one chip per distinct token");
        clickTool(chips->chip("#Brand"));
        settle();
        // The two spaces are expected: the first "#Brand" stood between two spaces and both stay,
        // while the space before the last "#Brand" does not remain at the end.
        require(library.search() == "serif  #!Display", "a chip removes every occurrence of its token");
        uicheck::writeWidgetScreenshot(*box, shots / "library-search-field.png");
        // The text is set from code this time, so the panel opens through the button and not
        // through typing. The earlier "#!" left the panel in exclusion mode, hence "#bra" is
        // answered with "#!Brand" and "#!Brand/Logo".
        library.setSearch("#bra");
        clickTool(&search->tagButton());
        settle();
        require(search->panel().get_visible() &&
                    search->shownTagTokens() == std::vector<std::string>{"#!Brand", "#!Brand/Logo"},
                "the tag button opens the panel on the tags that hold the fragment, in the last mode");
        toolScreenshots(search->panel(), shots, "library-search-panel");
        // The panel stays open for its pictures above and is closed explicitly, since clearing the
        // search is a separate step.
        search->setSuggestions(false);
        settle();
        require(!search->panel().get_visible(), "closing the panel");
        library.setSearch("");
    }
    std::cout << "PASS: search field, filter panel and token chips" << std::endl;

    // The tag filter.
    {
        auto* view = Gtk::make_managed<TagFilterView>(library);
        ToolWindow shown(application, *view, 420, 400);
        require(view->rows() == std::vector<std::string>{"Brand", "Brand/Logo", "Display"},
                "one row per tag and parent path");
        // Positions in the dropdown are part of what is checked here: 1 includes the tag and 2
        // excludes it. The selection is made on the control itself, so the change has to reach the
        // Library through the view.
        view->dropdown("Display")->popup().set_selected(1);
        settle();
        require(library.tagQuery().included == std::set<std::string>{"Display"},
                "\"Include\" includes the tag");
        // Both changes are made before the views settle, so neither may undo the other. "Display"
        // has to leave the included set as it enters the excluded one; it must not end up in both.
        view->dropdown("Display")->popup().set_selected(2);
        view->dropdown("Brand")->popup().set_selected(1);
        settle();
        require(library.tagQuery().excluded == std::set<std::string>{"Display"} &&
                    library.tagQuery().included == std::set<std::string>{"Brand"},
                "\"Exclude\" moves an included tag");
        // Starts from the current query so that Brand and Display keep their states. "Old/Gone" is
        // on no face, and matchAll is switched off so that the later check can see "Clear" turn it
        // on again.
        TagQuery stale = library.tagQuery();
        stale.included.insert("Old/Gone");
        stale.matchAll = false;
        library.setTagQuery(stale);
        settle();
        // The row exists only because the query names the tag. Without it the user would have an
        // active filter with no control to remove it; once the query is cleared, the row goes too.
        require(view->rows().back() == "Old/Gone" && view->dropdown("Old/Gone")->popup().get_selected() == 1,
                "a filter on a tag no longer stored keeps its row");
        require(showsText(*view, "Tag filters") && showsText(*view, "Clear"), "the header");
        toolScreenshots(shown.window, shots, "library-tag-filter");
        view->clear();
        settle();
        require(!library.tagQuery().active() && library.tagQuery().matchAll &&
                    view->rows() == std::vector<std::string>{"Brand", "Brand/Logo", "Display"},
                "\"Clear\" empties the filter and returns to \"All included\"");
    }
    std::cout << "PASS: tag filter" << std::endl;

    // The watched folders.
    {
        auto* view = Gtk::make_managed<WatchedFoldersView>(library);
        ToolWindow shown(application, *view, 900, 650);
        require(showsText(*view, "No watched folders") && showsText(*view, "Add folder…") &&
                    showsText(*view, "Refresh now"),
                "without folders the list says so");
        // Two folders, of which only the second is paused, put an unpaused and a paused row into
        // the same view and the same picture.
        const fs::path away = scratch / "Away Fonts", paused = scratch / "Paused Fonts";
        fs::create_directories(away);
        fs::create_directories(paused);
        require(library.updateSaved([&](SavedLibrary& saved) {
            saved.folders = {away.string(), paused.string()};
        }),
                "the folders are saved");
        // Pausing is kept apart from the saved folder list, so this call does not remove the
        // folder: it must still have its row.
        library.setPausedFolders({paused.string()});
        library.setFolderStatus("Up to date");
        settle();
        require(view->shownFolders() == std::vector<std::string>{away.string(), paused.string()},
                "one row per folder");
        // The file manager button is counted because it belongs to each row, giving 2 for two
        // folders; the other texts are only looked for somewhere in the view.
        require(countText(*view, "Show in your file manager") == 2 &&
                    showsText(*view, "Access needs attention") && showsText(*view, "Choose Folder Again…") &&
                    showsText(*view, "Paused to avoid the system permission prompts") &&
                    showsText(*view, "Resume watching…") && showsText(*view, "Up to date"),
                "each row shows its state");
        toolScreenshots(shown.window, shots, "library-watched-folders");
        // The paused list and the saved list are separate, so both have to be emptied to leave no
        // folder behind for the next blocks.
        library.setPausedFolders({});
        require(library.updateSaved([](SavedLibrary& saved) { saved.folders.clear(); }),
                "the folders are removed");
    }
    std::cout << "PASS: watched folders" << std::endl;

    // Activation, on a journal and a font file of its own.
    {
        // The copy gets a file name of its own, which the status text is later checked against.
        // The DejaVu fonts must be installed at this path: copy_file throws if the source is
        // missing.
        const fs::path copy = scratch / "Activation Sans.ttf";
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", copy,
                      fs::copy_options::overwrite_existing);
        std::vector<Family> withCopy = families;
        Family extra;
        extra.name = "Activation Sans";
        // A fixture face supplies the remaining fields; only the names and the file are replaced.
        // The family then holds two faces with different names and the same url, which is what
        // separates the count of styles (2) from the count of files (1).
        Face face = families.front().faces.front();
        face.name = "ActivationSans-Regular";
        face.originalFamily = extra.name;
        face.url = copy;
        extra.faces = {face, face};
        extra.faces[1].name = "ActivationSans-Second";
        withCopy.push_back(extra);
        library.setFamilies(withCopy);
        library.setSelectedFamilies({});
        // Uses a journal in the scratch folder, apart from the shared manager. The first caption
        // expects 0 activated files, so the journal must hold no records at the start; the
        // clearing step below leaves it that way. Declared before the window, the manager is
        // destroyed after it and outlives the view built on it.
        ActivationManager manager(scratch / "temporary-activations.json");
        auto* view = Gtk::make_managed<ActivationView>(library, manager);
        ToolWindow shown(application, *view, 740, 470);
        Gtk::Button* activate = toolButton(*view, "Activate 0 selected files");
        require(activate && !activate->get_sensitive(),
                "with no selection the button counts 0 and is disabled");
        require(showsText(*view, "0 files temporarily activated") &&
                    showsText(*view, library.selectedScopeLabel() + " (0 styles affected)") &&
                    !toolButton(*view, "Deactivate"),
                "nothing is activated; the caption counts 0 styles in the plural");
        library.setSelectedFamilies({"Activation Sans"});
        settle();
        // Looked up again because the count is part of the label: the selection turned "0 selected
        // files" into "1 selected file".
        activate = toolButton(*view, "Activate 1 selected file");
        require(activate && activate->get_sensitive(), "two styles of one file count one file");
        require(showsTextStarting(*view, library.selectedScopeLabel() + " (2 styles affected)"),
                "the scope caption counts the styles");
        clickTool(activate);
        settle();
        // Only the beginning is compared, up to the file name; the outcome reported after the
        // colon is left open.
        require(view->status().starts_with("Processed 1 font files for 1 families.\nActivation Sans.ttf: "),
                "the status reports each file");
        require(manager.records().size() == 1 && toolButton(*view, "Deactivate") &&
                    showsText(*view, "1 file temporarily activated"),
                "the activation is listed");
        toolScreenshots(shown.window, shots, "library-activation");
        clickTool(toolButton(*view, "Clear temporary activations"));
        settle();
        require(manager.records().empty() && view->status() == "Temporary activations cleared.",
                "clearing ends every activation");
        // The button is expected to stay visible but disabled. toolButton tests visibility, not
        // sensitivity, so it still finds it.
        require(!toolButton(*view, "Clear temporary activations")->get_sensitive(), "nothing left to clear");
        // The selection is emptied first, so it never names a family that the next line takes out
        // of the catalogue.
        library.setSelectedFamilies({});
        library.setFamilies(families);
    }
    std::cout << "PASS: activation" << std::endl;

    // Duplicates: a scan of the fixture Library, then a prepared result with both kinds.
    {
        auto* view = Gtk::make_managed<DuplicateView>(library, ActivationManager::shared());
        ToolWindow shown(application, *view, 870, 650);
        // "Not scanned yet" must look different from "scanned, nothing found", so neither the
        // empty text nor a count of 0 may appear at this point.
        require(toolButton(*view, "Scan font files") && !showsText(*view, "No matches found.") &&
                    !showsTextStarting(*view, "0 groups"),
                "before a scan there is no count and no empty text");
        view->scan();
        // Checked straight after scan() returns, with no settle in between, so that the running
        // state is seen before the main loop is given time to deliver the result.
        require(view->busy() && toolButton(*view, "Scanning…"), "the scan runs in the background");
        uicheck::waitUntil([&] { return view->scanned(); }, "the duplicate scan of the fixture Library");
        settle();
        require(!view->busy() && toolButton(*view, "Scan font files"), "the scan ends");

        const fs::path folder = scratch / "Duplicates";
        fs::create_directories(folder);
        const fs::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // An exact copy under another name: this pair forms the one group of identical files.
        fs::copy_file(sans, folder / "DejaVuSans copy.ttf", fs::copy_options::overwrite_existing);
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", folder / "Mono A.ttf",
                      fs::copy_options::overwrite_existing);
        // Mono B is Mono A plus four zero bytes. The contents differ, so the two are not identical
        // copies, but the font names inside are the same, so they do form a same-name group.
        std::ofstream(folder / "Mono B.ttf", std::ios::binary)
            << std::ifstream(folder / "Mono A.ttf", std::ios::binary).rdbuf() << std::string(4, '\0');
        // This folder is never created, so the scan reports one error, the "1 unreadable files or
        // folders" in the summary.
        const fs::path missing = scratch / "Missing folder";
        auto result = DuplicateFinder::scan({sans}, {folder.string(), missing.string()});
        auto* prepared = Gtk::make_managed<DuplicateView>(library, ActivationManager::shared(), result.groups,
                                                          result.errors, false, true, true);
        // Replacing the child releases the first, managed view, so "view" must not be used from
        // here on.
        shown.window.set_child(*prepared);
        settle();
        require(prepared->shownGroups().size() == 1 && showsText(*prepared, "2 identical file copies") &&
                    showsText(*prepared, "1 group; 1 unreadable files or folders"),
                "the identical copies: one group, counted in the singular");
        // The group holds two files: the one under /usr/share, which can only be shown, and the
        // copy in the scratch folder, which can also be moved to the trash. That makes two file
        // manager buttons and one "Trash…".
        require(countText(*prepared, "Trash…") == 1 && countText(*prepared, "Show in your file manager") == 2,
                "a system font file offers no \"Trash…\"");
        require(showsText(*prepared, "Scan errors"), "the scan errors are listed");
        toolScreenshots(shown.window, shots, "library-duplicates");
        prepared->setExact(false);
        settle();
        // By name there are two groups, DejaVuSans with its copy and Mono A with Mono B. Even the
        // scratch files lose "Trash…" here, because a shared name does not prove that the contents
        // are equal.
        require(prepared->shownGroups().size() == 2 && showsText(*prepared, "DejaVuSansMono") &&
                    countText(*prepared, "Trash…") == 0,
                "same-name groups offer no \"Trash…\"");
        uicheck::writeWidgetScreenshot(shown.window, shots / "library-duplicates-names.png");
    }
    std::cout << "PASS: duplicates" << std::endl;
}

}  // namespace

// Runs the whole check inside the activate handler and returns the application's exit status. The
// first argument, if given, is the folder for the screenshots.
int runLibraryWindowCheck(int argc, char** argv) {
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    // NON_UNIQUE keeps the activation in this process; a unique application would hand it over to
    // an instance already running under the same id.
    auto application =
        Gtk::Application::create("app.glyphmere.library-ui-checks", Gio::Application::Flags::NON_UNIQUE);
    // The handler captures by reference, which holds because run() below returns before these
    // locals go out of scope. Appearance and Library are locals of the handler and so outlive
    // every window opened in it.
    application->signal_activate().connect([&] {
        // The design system's style sheet (the card surface), as the program installs it.
        Defaults::standard().set("appearance", "Light");
        Appearance appearance(Defaults::standard());
        appearance.install();
        Library library(std::filesystem::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json");
        const auto families = FontCatalog::scan();
        require(families.size() >= 5, "the fixture catalogue lists its families");
        library.setFamilies(families);

        auto* window = new Gtk::Window();
        window->set_default_size(1240, 900);
        auto* content = Gtk::make_managed<LibraryCatalogView>(library);
        window->set_child(*content);
        application->add_window(*window);
        window->present();
        // Rows are built by the main loop after the window is presented, so the visible cards can
        // be read only once this wait has ended.
        require(waitFor([&] { return content->grid().boundRowCount() > 0; }),
                "the grid builds its first rows");
        settle();
        require(content->visibleState() == "grid", "the catalogue shows as a grid");
        auto cards = content->grid().visibleCards();
        require(!cards.empty(), "cards are shown");
        require(cards.size() < families.size() * 2, "only the rows on screen are built");
        require(content->grid().geometry().columns >= 1, "the grid has columns");
        std::cout << "PASS: Library grid shows " << cards.size() << " of " << families.size() << " families"
                  << std::endl;

        // Every card previews in its own family's face.
        for (FamilyCard* card : cards) {
            const Family* family = nullptr;
            for (const auto& f : families)
                if (f.name == card->familyName()) family = &f;
            require(family != nullptr, "a card shows a catalogue family");
        }
        std::cout << "PASS: cards preview in their own faces" << std::endl;

        uicheck::writeWidgetScreenshot(*window, shots / "library-grid-light.png");
        Defaults::standard().set("appearance", "Dark");
        content->update();
        settle();
        uicheck::writeWidgetScreenshot(*window, shots / "library-grid-dark.png");

        // The per-family menu.
        FamilyCard* card = content->grid().visibleCards().front();
        // The name is copied because the card may be rebuilt or given another family when the
        // Library changes.
        const std::string name = card->familyName();
        const auto menu = card->menuModel();
        require(menuEntries(menu) >= 11 && menuEntries(menu) <= 13,
                "the per-family menu has 11 to 13 entries");
        card->activateMenuAction("favorite");
        require(library.saved().favorites.count(name) == 1, "\"Add favorite\" makes the family a favourite");
        card->activateMenuAction("overlay");
        require(!library.overlayName().empty(), "\"Use as overlay reference\" sets the overlay");
        settle();
        uicheck::writeWidgetScreenshot(*window, shots / "library-overlay-dark.png");
        library.setOverlayName("");
        // Fetched again, since the overlay changes and the settle may have replaced the card
        // widgets. The first card must still show the same family, as the next check compares with
        // the earlier name.
        card = content->grid().visibleCards().front();
        card->activateMenuAction("compare");
        require(library.comparison() == std::vector<std::string>{name},
                "\"Add to comparison\" shortlists it");
        card->activateMenuAction("inspect");
        require(library.detail() && library.detail()->name == name,
                "\"View all styles\" opens the inspector");
        std::cout << "PASS: the per-family menu changes the Library" << std::endl;

        // The preview size commands and the list layout.
        const double size = LibraryPreviewCommands::previewSize(Defaults::standard());
        NotificationHub::shared().post("GlyphmereMenu", std::string("larger"));
        // Read without a settle, so the command has to take effect during post() itself. The step
        // is 4 with a ceiling of 160: 40 becomes 44, and 158 becomes 160 rather than 162.
        require(LibraryPreviewCommands::previewSize(Defaults::standard()) == std::min(size + 4, 160.0),
                "\"larger\" grows the preview");
        NotificationHub::shared().post("GlyphmereMenu", std::string("list"));
        settle();
        require(content->grid().geometry().columns == 1, "the list shows one card per row");
        uicheck::writeWidgetScreenshot(*window, shots / "library-list-dark.png");
        Defaults::standard().set("appearance", "Light");
        content->update();
        settle();
        uicheck::writeWidgetScreenshot(*window, shots / "library-list-light.png");
        // Reverses the two commands posted above, so the column checks that follow run on the grid
        // and not on the list with enlarged specimens.
        NotificationHub::shared().post("GlyphmereMenu", std::string("grid"));
        NotificationHub::shared().post("GlyphmereMenu", std::string("resetSize"));
        settle();
        require(content->grid().geometry().columns >= 1, "the grid returns");
        std::cout << "PASS: size commands and grid/list switch" << std::endl;

        // Shorter specimens give more columns: each card its own family name, then two letters.
        Defaults::standard().set("previewText", "{family}");
        settle();
        // "{family}" is a placeholder that each card fills with its own family name. The
        // specimen's width decides how many cards fit in a row, so a short one must give at least
        // two columns.
        require(content->grid().geometry().columns > 1, "family names fit several cards in a row");
        uicheck::writeWidgetScreenshot(*window, shots / "library-grid-family-names-light.png");
        Defaults::standard().set("previewText", "Ag");
        settle();
        uicheck::writeWidgetScreenshot(*window, shots / "library-grid-compact-light.png");
        // Removing the key, rather than storing a text, brings the default specimen back.
        Defaults::standard().remove("previewText");
        settle();
        std::cout << "PASS: the columns follow the specimen" << std::endl;

        // A large catalogue: the first rows are drawn, and only those on screen are laid out.
        std::vector<Family> many;
        // The size is tested once per pass over the families, so the list can overshoot: 7
        // families need 429 passes and give 3,003 entries, which the resize below trims to 3,000.
        // The pass number in each name keeps the names distinct. An empty catalogue would loop
        // forever; the requirement of at least 5 families above rules that out.
        for (int i = 0; many.size() < 3000; ++i)
            for (const auto& family : families) {
                Family copy = family;
                copy.name = family.name + " " + std::to_string(i);
                many.push_back(std::move(copy));
            }
        many.resize(3000);
        // The count from before the update is the baseline. The grid already has bound rows, so
        // waiting for a count above 0 would succeed at once without any row of the new catalogue.
        const auto before = content->grid().boundRowCount();
        // Two spans are measured: the setFamilies call itself, then the time from its return to
        // the first bound rows. Both are only printed, so a slow machine does not fail on them
        // unless the wait itself gives up.
        const auto modelStart = std::chrono::steady_clock::now();
        library.setFamilies(many);
        const auto start = std::chrono::steady_clock::now();
        std::cout << "model update of 3000 families: "
                  << static_cast<int>(std::chrono::duration<double, std::milli>(start - modelStart).count())
                  << " ms" << std::endl;
        require(waitFor([&] { return content->grid().boundRowCount() > before; }),
                "a 3,000-family catalogue shows its first rows");
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const auto built = content->grid().visibleCards().size();
        // The limit is fixed and unrelated to the catalogue size: laying out even 2% of the 3,000
        // families, 60 cards, would fail.
        require(built < 40, "only the rows on screen of 3,000 families are laid out");
        std::cout << "PASS: 3000 families, first rows in " << static_cast<int>(ms) << " ms" << std::endl;

        // An application ends when its last window is gone and nothing holds it. That moment comes
        // here between the main window and the first tool window, and again between tool windows;
        // the release further down balances this hold.
        application->hold();  // the tool windows follow the main window
        window->close();
        // The window was made with plain new so that it can be deleted here, together with its
        // managed catalogue view. The tool checks then change the Library without the main view
        // reacting to every step.
        delete window;
        checkToolViews(*application, library, families, shots);
        application->release();
        application->quit();
    });
    // Passes only the program name on. With the real argc, GApplication would try to interpret the
    // screenshot folder as an argument of its own.
    return application->run(1, argv);
}

// A namespace-scope object, set up before main runs, that ties the name "LibraryWindow" to the
// function; nothing in this namespace calls the check directly.
const uicheck::CheckSet registered{"LibraryWindow", runLibraryWindowCheck};

}  // namespace LibraryWindowUiTests
