// The Library grid over a 3,000-family catalogue with the real Library on a temporary storage
// location: only the rows on screen are laid out (their time is printed; bench/ measures it), the grid
// follows the Library's filtered and sorted catalogue and its empty states, and every card action and menu
// entry reaches the Library (and its record on disk). Prints "PASS: " lines; exits non-zero on the first
// failed requirement.
#include <gtkmm.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/tools/FontExporter.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "platform/Defaults.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "support/HandedStores.hpp"
#include "support/Road.hpp"

namespace LibraryCardUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;

using uicheck::pass;

// The record as written to disk.
Json savedRecord(const Library& library) {
    // The file is opened afresh on each call, so a requirement on the result proves that a change
    // has reached the disk and not just the Library's memory. Callers read it straight after an
    // action, so the save has to be finished by the time that action returns.
    std::ifstream in(library.saveURL(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Json::parse(buffer.str());
}

// An array without entries gives false, so the same helper serves both the "is saved" and the "is
// gone from the record" requirements.
bool recordHolds(const Json& array, const std::string& name) {
    for (const auto& entry : array)
        if (entry == name) return true;
    return false;
}

// Titles keep the menu's order, so an index into the result is also the item's index in the menu;
// submenu() relies on that. A null menu fails the loop condition before its first use and gives an
// empty list.
std::vector<std::string> menuTitles(const Glib::RefPtr<Gio::MenuModel>& menu) {
    std::vector<std::string> titles;
    for (int i = 0; menu && i < menu->get_n_items(); ++i) {
        gchar* label = nullptr;
        // The "s" format hands back a newly allocated string, hence the g_free below. An item
        // without a label leaves the pointer null and is stored as "", which keeps later titles at
        // their right positions.
        g_menu_model_get_item_attribute(menu->gobj(), i, G_MENU_ATTRIBUTE_LABEL, "s", &label);
        titles.push_back(label ? label : "");
        g_free(label);
    }
    return titles;
}

// The first item with the title wins. No match gives an empty pointer, which menuTitles() turns
// into an empty list, so a missing submenu shows up as a failed comparison in the caller.
Glib::RefPtr<Gio::MenuModel> submenu(const Glib::RefPtr<Gio::MenuModel>& menu, const std::string& title) {
    const auto titles = menuTitles(menu);
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title)
            return menu->get_item_link(static_cast<int>(i), Gio::MenuModel::Link::SUBMENU);
    return {};
}

void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_label()) + "\"");
}

// Menu actions that need a target take it as a string variant. The empty string is a target too:
// it stands for "Automatic" in the category menu.
Glib::VariantBase text(const std::string& value) {
    return Glib::Variant<Glib::ustring>::create(value);
}

// Families renamed per copy; their faces keep their real names and files.
std::vector<Family> synthesise(const std::vector<Family>& fixture, std::size_t count) {
    // Each pass over the fixture adds the next number to the names. With 5 fixture families, index
    // 0 gets " 1", index 5 is the first family again with " 2", and index 2999 gets " 600". The
    // fixture must not be empty, since its size is the divisor.
    std::vector<Family> families;
    for (std::size_t i = 0; families.size() < count; ++i) {
        Family family = fixture[i % fixture.size()];
        family.name.append(" ").append(std::to_string(i / fixture.size() + 1));
        families.push_back(std::move(family));
    }
    return families;
}

}  // namespace

int runLibraryCardCheck(int, char** argv) {
    // NON_UNIQUE keeps the run in this process: activation is not handed to another running
    // instance with the same id.
    auto application =
        Gtk::Application::create("app.glyphmere.library-card-checks", Gio::Application::Flags::NON_UNIQUE);
    // The checks run from top to bottom inside the activate handler, and each starts from the
    // state the one before it left. Moving a block means looking at which selection, favourite or
    // shortlist it inherits.
    application->signal_activate().connect([&] {
        const fs::path storage = Locations::makeTemporaryFolder("glyphmere-cards-");
        Appearance appearance(Defaults::standard());
        appearance.install();
        auto library = std::make_unique<Library>(storage / "library.json");
        auto stores = std::make_unique<HandedStores>(*library);
        const auto fixture = FontCatalog::scan();
        require(fixture.size() >= 5, "the fixture catalogue lists its families");
        library->setFamilies(synthesise(fixture, 3000));

        auto* window = new Gtk::Window();
        window->set_default_size(1240, 900);
        // The window owns the managed view, and the view works on the Library by reference. That
        // fixes the order of the clean-up at the end: window first, then Library.
        auto* content = Gtk::make_managed<LibraryCatalogView>(*library);
        window->set_child(*content);
        application->add_window(*window);

        // The first rows of 3,000 families are drawn.
        const auto start = std::chrono::steady_clock::now();
        // The clock starts before present(), so the printed time covers building the rows as well
        // as painting them.
        window->present();
        std::int64_t frame = -1;
        uicheck::waitUntil(
            [&] {
                if (content->grid().visibleCards().empty()) return false;
                auto clock = window->get_frame_clock();
                if (!clock) return false;
                // A value of -1 means that no rows have been seen yet. The first poll that finds
                // cards notes the counter, say 7, and still returns false because 7 is not above
                // 7; the wait ends once the counter reaches 8.
                if (frame < 0) frame = clock->get_frame_counter();
                return clock->get_frame_counter() > frame;  // a frame painted after the rows were built
            },
            "a frame drawn after the first rows of a 3,000-family catalogue were built");
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The bound is loose on purpose of layout: it does not depend on the exact number of
        // columns, yet building even a fiftieth of the 3,000 families (60 cards) would break it.
        require(content->grid().visibleCards().size() < 40, "only the rows on screen are laid out");
        pass("3000 families, first rows drawn in " + std::to_string(static_cast<int>(ms)) + " ms");
        settle();

        // The grid shows the Library's filtered catalogue in its order and follows it.
        auto firstCard = [&] {
            // A change of columns re-binds the rows; they are laid out on the next frame.
            waitFor([&] { return !content->grid().visibleCards().empty(); });
            // The cards are asked for again on each call because rows can be bound anew after a
            // change. Steps below therefore fetch the first card again after settle() instead of
            // keeping an old pointer.
            auto cards = content->grid().visibleCards();
            require(!cards.empty(), "cards are shown");
            return cards.front();
        };
        // Built from the Library at the moment of the call, in its order, so the comparison covers
        // both which families are shown and how they are sorted.
        auto names = [&] {
            std::vector<std::string> result;
            for (const Family& family : library->filtered()) result.push_back(family.name);
            return result;
        };
        require(content->filteredFamilies() == names(), "the grid reads the Library's filtered catalogue");
        require(firstCard()->familyName() == library->filtered().front().name,
                "the first card is the first family");
        // The expected card comes from the Library and not from a fixed name, so the check holds
        // for whatever fonts the fixture has.
        library->setSort("Name Z\u2013A");
        settle();
        require(firstCard()->familyName() == library->filtered().front().name, "the grid follows the sort");
        library->setSort("Name A\u2013Z");
        library->setSearch("Mono");
        settle();
        for (FamilyCard* card : content->grid().visibleCards())
            require(card->familyName().find("Mono") != std::string::npos, "a search narrows the cards");
        library->setSearch("no family is called this");
        settle();
        require(content->visibleState() == "empty", "nothing matching shows the empty state");
        require(content->emptyTitle().get_text() == "No matching fonts",
                "the empty state says nothing matches");
        // The selection is still "All Fonts", so the search alone causes the empty state and
        // clearing it is the way out. The other button has its turn with an empty collection
        // further down.
        require(content->clearFiltersButton().get_visible() && !content->browseAllButton().get_visible(),
                "\"Clear filters\" is offered in All Fonts, \"Browse all fonts\" is not");
        click(content->clearFiltersButton());
        settle();
        require(library->search().empty() && content->visibleState() == "grid",
                "\"Clear filters\" brings the grid back");
        pass("the grid follows the Library's filtered catalogue, sort and empty state");

        // The card's quick actions.
        FamilyCard* card = firstCard();
        // The name is copied because the card is fetched again after each change. From here on the
        // steps assume this family stays first, which holds while the sort is by name and the
        // search is empty.
        const std::string name = card->familyName();
        click(card->favoriteButton());
        require(library->saved().favorites.contains(name), "the star makes the family a favourite");
        require(recordHolds(savedRecord(*library)["favorites"], name), "the favourite is saved");
        settle();
        card = firstCard();
        // Index 4 is the favourite entry; with the favourite removed the same place reads "Add
        // favorite" in the full list below. Both places change together if an entry is added
        // before it.
        require(menuTitles(card->menuModel())[4] == "Remove favorite", "the menu follows the favourite");
        click(card->favoriteButton());
        require(!library->saved().favorites.contains(name) &&
                    !recordHolds(savedRecord(*library)["favorites"], name),
                "the star again removes the favourite from the record");
        settle();
        card = firstCard();
        click(card->selectButton());
        // Comparing the whole set also proves that no other family was selected along the way.
        require(library->selectedFamilies() == std::set<std::string>{name},
                "the checkbox selects the family");
        settle();
        require(firstCard()->has_css_class("selected") && firstCard()->has_css_class("nest-card"),
                "a selected card shows the selected card surface");
        click(firstCard()->shortlistButton());
        require(library->comparison() == std::vector<std::string>{name}, "the shortlist button shortlists");
        settle();
        click(firstCard()->overlayButton());
        // The expected overlay is the Library's chosen face for the family, which need not be the
        // first of its faces.
        require(library->overlayName() == library->chosenFace(*library->family(name)).name,
                "\"AB\" makes the card's face the overlay reference");
        settle();
        click(firstCard()->overlayButton());
        require(library->overlayName().empty(), "\"AB\" on the reference clears the overlay");
        pass("favourite, selection, shortlist and overlay buttons change the Library");

        // The per-family menu: entries and order.
        settle();
        card = firstCard();
        // The wording depends on what the button checks left behind: the family is still
        // shortlisted, so the second entry reads "Remove from comparison", while its favourite was
        // taken back, so the fifth reads "Add favorite".
        const std::vector<std::string> expected = {"New typeboard with this font",
                                                   "Remove from comparison",
                                                   "Use as overlay reference",
                                                   "View all styles",
                                                   "Add favorite",
                                                   "Set category",
                                                   "Collections",
                                                   "Export font family\u2026",
                                                   "Edit tags\u2026",
                                                   "Edit family\u2026",
                                                   "Inspect font file\u2026",
                                                   "Copy family name",
                                                   "Show font file in your file manager"};
        require(menuTitles(card->menuModel()) == expected,
                "the per-family menu lists its 13 entries in order");
        const auto categories = menuTitles(submenu(card->menuModel(), "Set category"));
        // The size is tested first so that the indexes 0, 1 and 7 are in range. Searching
        // backwards from position 0 is a starts-with test; the text inside the parentheses is left
        // open because it depends on the family.
        require(categories.size() == 8 && categories[0].rfind("Automatic (", 0) == 0 &&
                    categories[1] == "Serif" && categories[7] == "Unclassified",
                "\"Set category\" offers Automatic and the seven categories");
        require(menuTitles(submenu(card->menuModel(), "Collections")) ==
                    std::vector<std::string>{"Create a collection\u2026"},
                "without collections the submenu offers only \"Create a collection…\"");

        // Set category.
        card->activateMenuAction("category", text("Serif"));
        require(library->saved().overrides.at(name) == Category::serif &&
                    savedRecord(*library)["overrides"][name] == "Serif",
                "a category is stored for the family");
        settle();
        // The empty target has to erase the family's key. An override stored as an empty string
        // would still be found by contains() and fail the check.
        card->activateMenuAction("category", text(""));
        require(
            !library->saved().overrides.contains(name) && !savedRecord(*library)["overrides"].contains(name),
            "\"Automatic\" removes the override");
        pass("\"Set category\" changes the record");

        // Collections.
        require(library->createEmptyCollection("Body") && library->createEmptyCollection("Alpha"),
                "collections are created");
        settle();
        // Nothing here sets the selection, so the empty state also shows that creating a
        // collection selects it.
        require(content->visibleState() == "empty" &&
                    content->emptyTitle().get_text() == "This collection is empty",
                "a new collection shows its empty state");
        click(content->browseAllButton());
        settle();
        require(library->selection() == "All Fonts" && content->visibleState() == "grid",
                "\"Browse all fonts\" returns to All Fonts");
        card = firstCard();
        // "Body" was created before "Alpha", so this order can only come from sorting by name.
        require(menuTitles(submenu(card->menuModel(), "Collections")) ==
                    std::vector<std::string>{"Alpha", "Body"},
                "the collections are listed by name, without the creation entry");
        card->activateMenuAction("collection", text("Body"));
        require(library->saved().collections.find("Body").value().contains(name) &&
                    recordHolds(savedRecord(*library)["collections"]["Body"], name),
                "a collection entry adds the family and saves");
        require(library->resultNotice() == name + " added to collection \u201cBody\u201d.",
                "the addition is told");
        settle();
        card = firstCard();
        require(menuTitles(submenu(card->menuModel(), "Collections")) ==
                    std::vector<std::string>{"Alpha", "\u2713 Body"},
                "a collection holding the family is checked");
        // The title now carries a check mark, but the target stays the plain collection name. The
        // same action adds a family that is missing and removes one that is present.
        card->activateMenuAction("collection", text("Body"));
        require(!library->saved().collections.find("Body").value().contains(name) &&
                    !recordHolds(savedRecord(*library)["collections"]["Body"], name),
                "the entry again removes the family");
        pass("collection entries toggle membership on disk");

        // The other entries.
        settle();
        card = firstCard();
        card->activateMenuAction("typeboard");
        // The draft is tested before it is dereferenced. Its fonts are face names, while its
        // source is the family name.
        require(library->typeboardDraft() &&
                    library->typeboardDraft()->fonts ==
                        std::vector<std::string>{library->chosenFace(*library->family(name)).name} &&
                    library->typeboardDraft()->source == name,
                "\"New typeboard with this font\" seeds a typeboard from the chosen face");
        library->setTypeboardDraft(std::nullopt);
        // The names "a" and "b" need not exist in the catalogue. They are there to tell replacing
        // the selection from adding to it: afterwards only the card's family may be left.
        library->setSelectedFamilies({name, "a", "b"});
        card->activateMenuAction("edit-tags");
        require(library->selectedFamilies() == std::set<std::string>{name} && library->showTools() &&
                    library->toolsTab() == "Tags",
                "\"Edit tags…\" selects only this family and opens the Tags tool");
        library->setShowTools(false);
        card->activateMenuAction("inspect-file");
        // The file handed over belongs to the family's representative face, not to the face chosen
        // for the card.
        require(library->repairURL() == library->family(name)->representative().url &&
                    library->toolsTab() == "Font Health",
                "\"Inspect font file…\" hands the file to Font Health");
        library->setShowTools(false);
        library->setOverlayName("");
        // Two activations tell setting from toggling. A toggle like the "AB" button's would leave
        // the overlay empty after the second one.
        card->activateMenuAction("overlay");
        card->activateMenuAction("overlay");
        require(!library->overlayName().empty(), "\"Use as overlay reference\" sets, it does not toggle");
        library->setOverlayName("");
        card->activateMenuAction("inspect");
        require(library->detail() && library->detail()->name == name,
                "\"View all styles\" opens the inspector");
        library->setDetail(std::nullopt);
        // Six names fill the shortlist to its limit; none of them is the first card's family, so
        // "compare" tries to add a seventh. The count must stay at 6 and the message must say why.
        library->setComparison({"1", "2", "3", "4", "5", "6"});
        settle();
        firstCard()->activateMenuAction("compare");
        require(library->comparison().size() == 6 &&
                    library->message() == "Compare up to six families. Remove one to add another.",
                "a seventh family is refused with the six-families message");
        // The message is emptied here because the cancelled export below requires it to be empty.
        library->setMessage("");
        library->setComparison({});

        // Export into a chosen folder.
        const fs::path destination = storage / "exports";
        fs::create_directories(destination);
        // The replacement chooser replies within the call, so no dialog opens and the notice can
        // be read straight after the action. The revealer does nothing, which keeps a file manager
        // from opening during the run.
        FontExporter::setFolderChooser([&](const std::string&, auto reply) { reply(destination); });
        FontExporter::setRevealer([](const fs::path&) {});
        settle();
        firstCard()->activateMenuAction("export");
        const std::string suffix = " See the export folder in your file manager.";
        const std::string notice = library->resultNotice();
        // The length is compared before the subtraction, because with unsigned sizes a notice
        // shorter than the suffix would wrap round to a huge offset. The text between prefix and
        // suffix is not checked.
        require(notice.rfind("Exported ", 0) == 0 && notice.size() > suffix.size() &&
                    notice.compare(notice.size() - suffix.size(), suffix.size(), suffix) == 0,
                "an export's success goes to the notice");
        // The folder was created empty for this export, so one direct entry is exactly what the
        // export added. Files inside that entry are not counted.
        require(std::distance(fs::directory_iterator(destination), fs::directory_iterator()) == 1,
                "the export made one folder");
        // An empty optional is the chooser's answer for a cancelled dialog. The notice is cleared
        // before the export so that any new text would be noticed.
        FontExporter::setFolderChooser([](const std::string&, auto reply) { reply(std::nullopt); });
        library->setResultNotice("");
        firstCard()->activateMenuAction("export");
        require(library->resultNotice().empty() && library->message().empty(),
                "a cancelled export changes nothing");
        pass("the per-family menu reaches the Library");

        // Hit areas: the preview passes clicks to the card, the checkbox takes its own.
        settle();
        card = firstCard();
        double x = 0, y = 0;
        Gtk::Widget& preview = card->previewArea();
        // pick() expects coordinates of the widget it is called on, so the centre is moved into
        // the card's space. A 200 by 80 preview placed at (10, 40) has its centre at (100, 40),
        // which becomes (110, 80) in the card.
        require(
            preview.translate_coordinates(*card, preview.get_width() / 2.0, preview.get_height() / 2.0, x, y),
            "the preview lies in the card");
        Gtk::Widget* picked = card->pick(x, y);
        require(picked && !dynamic_cast<Gtk::Button*>(picked) && !picked->is_ancestor(preview) &&
                    picked != &preview,
                "a click on the preview reaches the card, not the preview");
        Gtk::Button& select = card->selectButton();
        require(
            select.translate_coordinates(*card, select.get_width() / 2.0, select.get_height() / 2.0, x, y),
            "the checkbox lies in the card");
        picked = card->pick(x, y);
        // pick() returns the deepest widget at the point, which may be a child inside the button,
        // so a descendant counts as a hit as well.
        require(picked == &select || (picked && picked->is_ancestor(select)),
                "the checkbox takes its own clicks");

        // List mode and a compact specimen.
        Defaults::standard().set("adaptiveGridView", false);
        // Changing the stored setting is enough to switch the layout; the view is not told
        // directly. The card is fetched again afterwards since the rows are rebuilt for the new
        // mode.
        settle();
        card = firstCard();
        require(!card->favoriteButton().get_visible() && !card->overlayButton().get_visible() &&
                    card->inspectButton().get_visible() && !card->expandButton().get_visible() &&
                    card->inspectButton().get_label().raw() == "Inspect " + card->familyName(),
                "a list card has an \"Inspect\" button instead of the quick actions");
        Defaults::standard().set("adaptiveGridView", true);
        // Noted before the short specimen is stored, as the number that the new column count has
        // to exceed.
        const std::size_t columns = content->grid().geometry().columns;
        Defaults::standard().set("previewText", "Ag");
        // update() is called directly and nothing settles before the next requirement, so the
        // cards are looked at in the moment between the new geometry and the next layout. An empty
        // grid there would show as a flicker.
        content->update();
        require(content->grid().geometry().columns > columns && !content->grid().visibleCards().empty(),
                "more columns for a short specimen, and the rows on screen stay drawn meanwhile");
        settle();
        card = firstCard();
        require(card->get_spacing() == 6 && !card->expandButton().get_visible(),
                "a two-letter specimen makes a tight card without \"Expand preview…\"");
        {
            const auto& geometry = content->grid().geometry();
            // The gaps between the columns are taken off before dividing. With 1000 available, 4
            // columns and a gap of 10, the share is (1000 - 30) / 4 = 242.5; the extra 1 allows
            // for rounding, so 243 passes and 244 fails.
            const double share =
                (geometry.available - LibraryGridLayout::spacing * double(geometry.columns - 1)) /
                double(geometry.columns);
            for (FamilyCard* shown : content->grid().visibleCards())
                require(shown->get_width() <= share + 1, "every card keeps to its share of the row (" +
                                                             std::to_string(shown->get_width()) + " of " +
                                                             std::to_string(share) + ")");
        }
        // The letters are the same as before and just the line break is new, so the return from a
        // spacing of 6 to 14 is due to the break alone.
        Defaults::standard().set("previewText", "Ag\n");
        settle();
        card = firstCard();
        require(card->get_spacing() == 14 && card->expandButton().get_visible(),
                "two letters and a line break are not compact");
        Defaults::standard().remove("previewText");
        pass("hit areas, list mode and compact specimens");

        // Loading: only an empty catalogue being read shows the progress; a reload keeps the cards.
        library->setLoading(true);
        // The loading flag is raised before the families are taken away. An empty catalogue
        // without the flag is the ordinary empty state, not the progress.
        library->setFamilies({});
        settle();
        require(content->visibleState() == "loading",
                "an empty catalogue being read shows \"Reading your fonts…\"");
        library->setFamilies(fixture);
        settle();
        require(content->visibleState() == "grid",
                "the grid appears once families arrive, while the scan still runs");
        // Dropping and raising the flag again stands for a second scan that starts while families
        // are already there.
        library->setLoading(false);
        library->setLoading(true);
        settle();
        require(content->visibleState() == "grid", "a reload keeps the grid visible");
        library->setLoading(false);
        pass("loading state");

        window->close();
        delete window;
        library.reset();
        // With an error code the removal does not throw, so a leftover file cannot turn a passed
        // run into a failed one.
        std::error_code error;
        fs::remove_all(storage, error);
        application->quit();
    });
    // An argument count of 1 passes on the program name alone, so further arguments are not taken
    // for options or files by the application.
    return application->run(1, argv);
}

// Constructed during static initialisation, before main() is entered, with the name of the check
// and its entry function.
const uicheck::CheckSet registered{"LibraryCard", runLibraryCardCheck};

}  // namespace LibraryCardUiTests
