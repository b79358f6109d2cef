// The Library in the real main window, walked with real input: the advanced filters opened
// with the pointer, a weight range typed key by key and committed with Tab and Return, checked
// against the filter, the fields and the status line the window shows; the arrow keys through
// the cards, the inspector's tabs, a small window, the counts with the first cards, web fonts
// in the grid, the size slider in the dark look, the folder chooser's title and a folder typed
// into it, the reset of broken settings and the faces the first frame's cards draw. Folders
// are added through the chooser as a person adds them. Exits non-zero on the first failed
// requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "library/browse/FontSearchQuery.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/values/Category.hpp"
#include "library/views/AdvancedFiltersView.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibrarySearchView.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibrarySidebarView.hpp"
#include "library/views/LibraryTopControls.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/SearchTokenChips.hpp"
#include "library/views/WatchedFoldersView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "library/views/inspector/GlyphBrowserView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/Locations.hpp"
#include "road/RoadMain.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"
#include "ui-checks/UiWidgets.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// Works through the advanced filter form field by field: minimum weight with Tab, maximum weight
// with Return, minimum glyph count with Tab. After a key it waits for the value in
// library.advanced(), and for the two weights it then reads back what the field shows. The filters
// stay set at the end, so anything run after it sees the narrowed catalogue of 700 to 800 with at
// least 300 glyphs.
void typedWeightRange(Gtk::ApplicationWindow& window, Library& library) {
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    // The cast gives null when the window's child is not the main content, so both pointers are
    // required before the references below are formed from them.
    require(root && root->libraryWorkspace(), "the main window shows the Library");
    LibraryWorkspaceView& workspace = *root->libraryWorkspace();
    LibraryHeader& header = workspace.header();
    uicheck::settle();
    // Copied after settling, so the later wait compares with the resting status line and not with
    // a text that was still changing while the window came up.
    const std::string before = workspace.statusText();

    road::click(GTK_WIDGET(header.filterButton().gobj()));
    waitUntil([&] { return header.filterPopover().get_mapped(); }, "the advanced filters open on a click");
    AdvancedFiltersView& form = header.advancedFilters();
    uicheck::settle();

    road::typeOver(GTK_WIDGET(form.minimumWeightField().gobj()), "700");
    road::key(XK_Tab);
    // The Library's own value is awaited first and the field is read after settling. In that order
    // the check sees the field as the filter's update leaves it, so a field that loses or rewrites
    // its number on commit fails.
    waitUntil([&] { return library.advanced().minimumWeight == 700; },
              "a typed minimum weight of 700 filters");
    uicheck::settle();
    // The expected text comes from the form's own number formatting instead of a literal "700", so
    // the check follows the form if its way of writing numbers changes.
    require(
        form.minimumWeightField().get_text().raw() == AdvancedFilterForm::numberText(700, false),
        "the field keeps 700 after Tab (it shows \"" + form.minimumWeightField().get_text().raw() + "\")");
    // The failure text is put together before the wait starts. Quoting `before` is still right,
    // since the wait can only fail while the status line equals it.
    waitUntil([&] { return workspace.statusText().raw() != before; },
              "the status line follows the weight filter (it still reads \"" + before + "\")");
    pass("700 typed into the minimum weight and Tab filters and stays");

    road::typeOver(GTK_WIDGET(form.maximumWeightField().gobj()), "800");
    road::key(XK_Return);
    waitUntil([&] { return library.advanced().maximumWeight == 800; },
              "a typed maximum weight of 800 filters");
    uicheck::settle();
    // Both ends are checked together because committing the second field could reset the first:
    // 700 has to survive the Return that sets 800.
    require(library.advanced().minimumWeight == 700 &&
                form.maximumWeightField().get_text().raw() == AdvancedFilterForm::numberText(800, false),
            "the range reads 700 to 800 after Return");
    pass("800 typed into the maximum weight and Return keeps the range");

    // The label is found by position: it must be the sibling directly before the field. A widget
    // placed between the two, or a sibling that is not a label, turns the cast to null and fails
    // the requirement.
    auto* title = dynamic_cast<Gtk::Label*>(form.minimumGlyphsField().get_prev_sibling());
    require(title && title->get_mapped() && title->get_text() == "Minimum glyph count",
            "the minimum glyph count field is named beside it");
    road::typeOver(GTK_WIDGET(form.minimumGlyphsField().gobj()), "300");
    road::key(XK_Tab);
    waitUntil([&] { return library.advanced().minimumGlyphs == 300; }, "a typed minimum glyph count filters");
    pass("the minimum glyph count field is labelled and takes a typed count");
}

// The family whose card holds the keyboard focus itself (not one of its buttons), or "".
std::string focusedFamily(Gtk::Window& window, LibraryFamilyGrid& grid) {
    FamilyCard* card = grid.focusedCard();
    // The empty answer stands for "no card has the focus", and waitForFocusOn and tabIntoCards
    // test for it with empty(). Focus on a button inside a card gives the same answer, which is
    // why tabIntoCards goes on pressing Tab there.
    if (!card || window.get_focus() != card) return "";
    return card->familyName();
}

// Waits for the keyboard focus to be on the card of this family; a failure says where it is.
void waitForFocusOn(Gtk::Window& window, LibraryFamilyGrid& grid, const std::string& family,
                    const std::string& what) {
    // waitFor returns false on timeout instead of ending the run, which leaves room to look up
    // where the focus really is and say so. A text handed to waitUntil would describe the focus
    // before the wait.
    if (uicheck::waitFor([&] { return focusedFamily(window, grid) == family; })) return;
    Gtk::Widget* focus = window.get_focus();
    const std::string on = focusedFamily(window, grid);
    // The cases run from most to least specific: a card is named by its family, another widget by
    // its GType name, and no focus at all reads "nowhere".
    uicheck::fail(what + ": the focus is " +
                  (!on.empty() ? "on the card of \"" + on + "\""
                   : focus     ? std::string("on a ") + G_OBJECT_TYPE_NAME(focus->gobj())
                               : std::string("nowhere")) +
                  ", not on \"" + family + "\" (waited " + std::to_string(uicheck::ceiling.count()) + " s)");
}

// Tab from the search field until a card holds the focus, as a keyboard user reaches the grid.
void tabIntoCards(Gtk::Window& window, LibraryWorkspaceView& workspace) {
    // The click gives Tab a fixed starting point, so the walk reaches the cards the same way
    // wherever the focus was before.
    road::click(GTK_WIDGET(workspace.searchField().gobj()));
    for (int i = 0; i < 80 && focusedFamily(window, workspace.catalog().grid()).empty(); ++i)
        road::key(XK_Tab);
    // The loop also ends after 80 presses without a card, so the focus is looked at once more to
    // tell arrival from giving up.
    require(!focusedFamily(window, workspace.catalog().grid()).empty(), "Tab reaches a card of the grid");
}

// Tests the keys in two layouts of the same grid, first several cards a row, then one card a row.
// Expected positions are indexes into one copy of the filtered family list, so the catalogue and
// its order must stay unchanged while the walk runs. In between, it opens the inspector with
// Return and closes it with Escape, which hands the main window back for the second half.
void arrowKeysMoveThroughCards(Gtk::Window& window, LibraryWorkspaceView& workspace, Library& library,
                               const std::filesystem::path& shots) {
    LibraryCatalogView& catalog = workspace.catalog();
    LibraryFamilyGrid& grid = catalog.grid();
    uicheck::settle();
    // Both conditions are needed: the state tells which page the catalogue shows, while the card
    // list tells that there are cards in it to work with.
    waitUntil([&] { return catalog.visibleState() == "grid" && !grid.visibleCards().empty(); },
              "the Library shows its cards");
    // A short preview text sets the cards side by side.
    road::typeOver(GTK_WIDGET(workspace.topControls().previewField().gobj()), "Ag");
    road::key(XK_Return);
    // With a single column, Right and Down would lead to the same index and the steps below could
    // not be told apart, hence at least two.
    waitUntil([&] { return grid.geometry().columns >= 2 && !grid.visibleCards().empty(); },
              "a short preview text shows several cards a row");
    uicheck::settle();
    // Taken after the new preview text has settled. The indexes computed below refer to this copy,
    // in the order in which the grid lays out its cards.
    const std::vector<std::string> families = catalog.filteredFamilies();
    const std::size_t columns = grid.geometry().columns;
    // More than four full rows are asked for: with 3 columns there must be at least 13 families.
    // This gives the downward walk further on some distance to cover.
    require(columns >= 2 && families.size() > 4 * columns,
            "the grid has several columns and rows (" + std::to_string(columns) + " columns, " +
                std::to_string(families.size()) + " families)");
    // A name that is not in the list gives families.size(), not an error. The bounds requirement
    // after each use of place() turns that into a failure before the value is used as an index.
    auto place = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(families.begin(), families.end(), name) - families.begin());
    };

    tabIntoCards(window, workspace);
    const std::size_t start = place(focusedFamily(window, grid));
    // The farthest index in the table below is start + 1 + columns, so this one check keeps all
    // four lookups in `families` inside the list.
    require(start + columns + 1 < families.size(), "Tab lands on a card with neighbours");
    // The steps form a chain, and each expected index builds on where the step before it ended.
    // With start 0 and 3 columns the focus goes to 1, 4, 3 and back to 0. Moving or dropping a
    // step makes the indexes after it wrong.
    const struct {
        KeySym key;
        std::size_t expected;
        const char* what;
    } steps[] = {
        {XK_Right, start + 1, "Right moves to the next card"},
        {XK_Down, start + 1 + columns, "Down moves to the card below"},
        {XK_Left, start + columns, "Left moves to the previous card"},
        {XK_Up, start, "Up moves to the card above"},
    };
    for (const auto& step : steps) {
        road::key(step.key);
        waitForFocusOn(window, grid, families[step.expected], step.what);
        // waitForFocusOn has just returned because a card of this family holds the focus, so there
        // is a card to ask for its state.
        FamilyCard* card = grid.focusedCard();
        // The state is a set of flags that can hold others at the same time, such as hover, so the
        // wanted bit is masked out before the comparison. GTK sets it when the focus should be
        // drawn, as with keyboard navigation.
        require((card->get_state_flags() & Gtk::StateFlags::FOCUS_VISIBLE) == Gtk::StateFlags::FOCUS_VISIBLE,
                std::string(step.what) + " with the focus ring on the card");
    }
    // The steps above ended back at `start`; this press leaves the focus at start + 1, the
    // position from which the six rows down are counted.
    road::key(XK_Right);
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, shots / "road-library-arrow-keys-grid.png");
    pass("the arrow keys move the focus through the cards of the grid, with its ring on the card");

    // Further down than the screen holds: the focused card is scrolled into view.
    const std::size_t deep = std::min(families.size() - 1, start + 1 + 6 * columns);
    // With start 0 and 3 columns the target is 0 + 1 + 18 = 19. In a list of 15 families it is
    // capped at 14, the last one, so in a short list the walk expects the Downs to end on the last
    // card.
    for (int i = 0; i < 6; ++i) road::key(XK_Down);
    waitForFocusOn(window, grid, families[deep], "six Downs reach the card six rows below");
    // The card's top edge is translated into the grid's coordinates and must be at 0 or below,
    // with its bottom edge within the grid's height. A card cut off at either edge does not pass.
    waitUntil(
        [&] {
            // Asked for again at each poll instead of being kept, because scrolling can bind the
            // families to other card widgets.
            FamilyCard* card = grid.focusedCard();
            double x = 0, y = 0;
            // Shown: a card the list has not mapped yet takes no keys.
            return card && card->get_mapped() && card->translate_coordinates(grid, 0, 0, x, y) && y >= 0 &&
                   y + card->get_height() <= grid.get_height();
        },
        "the focused card is scrolled into view and shown");
    pass("the focus scrolls the grid to cards below the screen");

    road::key(XK_Return);
    // detail() is null while no inspector is open, so it is tested before its name is read. The
    // name shows that the key acted on the focused family and not on another one.
    waitUntil([&] { return library.detail() && library.detail()->name == families[deep]; },
              "Return opens the focused family's inspector");
    waitUntil(
        [&] {
            // The Library's state can change before the window is on screen. Waiting for the
            // mapped sheet makes sure that the Escape further down has an inspector to go to.
            LibrarySheet* sheet = workspace.sheet("detail");
            return sheet && sheet->get_mapped();
        },
        "the inspector window is shown");
    pass("Return opens the inspector of the focused family");
    road::key(XK_Escape);
    // The inspector has to be gone before the walk clicks in the main window again.
    waitUntil([&] { return !library.detail(); }, "Escape closes the inspector");

    road::click(GTK_WIDGET(workspace.topControls().listSegment().gobj()));
    // The list is the same grid widget laid out with one column, so from here Down means index + 1
    // and Up means index - 1.
    waitUntil([&] { return grid.geometry().columns == 1 && !grid.visibleCards().empty(); },
              "the list shows one card per row");
    tabIntoCards(window, workspace);
    // The starting row is looked up afresh, since Tab need not land on the family it reached in
    // the earlier layout.
    const std::size_t row = place(focusedFamily(window, grid));
    require(row + 1 < families.size(), "the list has a card below the focused one");
    road::key(XK_Down);
    waitForFocusOn(window, grid, families[row + 1], "Down moves down the list");
    road::key(XK_Up);
    waitForFocusOn(window, grid, families[row], "Up moves up the list");
    // Keys pressed faster than the list scrolls: the last one decides where the focus ends.
    road::keysAtOnce(
        {XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Down, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up});
    // Six steps down and six up cancel out as long as six cards follow `row`. Ending on the same
    // family shows that no press was lost or applied twice while the list was still scrolling.
    waitForFocusOn(window, grid, families[row], "six Downs and six Ups pressed at once end where they began");
    road::key(XK_Return);
    waitUntil([&] { return library.detail() && library.detail()->name == families[row]; },
              "Return opens the inspector from the list");
    pass("the arrow keys and Return work in the list too");
}

// The family whose inspector is open, as the walk's failures name it.
std::string openInspector(Library& library) {
    return library.detail() ? "the inspector of " + library.detail()->name + " opened"
                            : "no inspector opened";
}

// All Fonts with its cards: the bookmark button beside the search opens the Search filters panel
// over the grid. A click on its "Light" token adds the token to the search (a chip) and opens no
// card beneath; the wheel over the panel scrolls the panel's own list, not the grid; a click
// outside the open panel closes it and reaches nothing beneath.
void searchFiltersTakeClicks(LibraryWorkspaceView& workspace, Library& library,
                             const std::filesystem::path& shots) {
    LibraryCatalogView& catalog = workspace.catalog();
    LibraryFamilyGrid& grid = catalog.grid();
    waitUntil([&] { return catalog.visibleState() == "grid" && !grid.visibleCards().empty(); },
              "All Fonts shows its cards");
    uicheck::settle();
    LibrarySearchView& search = workspace.header().search();
    Gtk::Popover& panel = search.panel();
    // Used for three openings, each made while the panel is closed. It waits for the "Light" label
    // as well as for the panel, and then for a drawn frame, because the steps after it look the
    // label up and aim the pointer at places on the screen.
    const auto openPanel = [&] {
        road::click(GTK_WIDGET(search.tagButton().gobj()));
        waitUntil([&] { return panel.get_mapped() && road::shownLabel(GTK_WIDGET(panel.gobj()), "Light"); },
                  "a click on the bookmark button beside the search opens the Search filters panel");
        uicheck::waitForFrame(GTK_WIDGET(panel.gobj()), "the Search filters panel");
    };
    openPanel();
    road::writeScreenScreenshot(shots / "road-library-search-filters.png");
    // The label only finds the token; the click belongs to the button around it. openPanel has
    // waited for this label, so the lookup has a widget to start from.
    GtkWidget* light =
        gtk_widget_get_ancestor(road::shownLabel(GTK_WIDGET(panel.gobj()), "Light"), GTK_TYPE_BUTTON);
    require(light != nullptr, "the panel shows the \"Light\" token");
    road::clickButton(light, "the panel's \"Light\" token");
    // Built with the search's own token writer, so the comparisons below stay right if the
    // spelling of tokens in a query changes.
    const std::string token = FontSearchQuery::token("glyphmere/light", false);
    const auto added = [&] { return library.search().find(token) != std::string::npos; };
    // The wait accepts the wrong outcome too. If the click falls through and opens a card, the
    // wait ends at once and the requirement below reports what happened, instead of running into
    // the time limit.
    waitUntil([&] { return added() || library.detail(); },
              "a click on \"Light\" adds its token or opens a card");
    uicheck::settle();
    require(added() && !library.detail(), "a click on \"Light\" in the Search filters panel adds " + token +
                                              " to the search (it reads \"" + library.search() + "\", " +
                                              openInspector(library) + ")");
    waitUntil([&] { return !panel.get_mapped(); }, "adding the token closes the panel");
    SearchTokenChips& chips = workspace.topControls().searchChips();
    // Compared with a list of exactly one chip, so a token that is added twice, or another chip
    // beside it, fails as well.
    waitUntil([&] { return chips.chips() == std::vector<std::string>{token}; },
              "the chip row shows the " + token + " chip");
    pass("a click on the panel's \"Light\" token adds its chip and opens no card beneath");

    openPanel();
    // Starts at a token's label and climbs through its parents to the scrolled window around it.
    // That finds the list that holds the tokens, whatever else in the panel may scroll. The climb
    // ends with null at the top of the tree.
    Gtk::Widget* list = Glib::wrap(road::shownLabel(GTK_WIDGET(panel.gobj()), "Light"));
    while (list && !dynamic_cast<Gtk::ScrolledWindow*>(list)) list = list->get_parent();
    require(list != nullptr, "the panel's tokens scroll");
    auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(list);
    // Both positions are noted before the wheel turns, because the test is about which of the two
    // moves.
    const double listAt = scroller->get_vadjustment()->get_value();
    const double gridAt = grid.get_vadjustment()->get_value();
    road::scroll(GTK_WIDGET(scroller->gobj()), 3);
    uicheck::settle();
    const double listNow = scroller->get_vadjustment()->get_value();
    const double gridNow = grid.get_vadjustment()->get_value();
    // The grid's position is compared exactly: a value that nothing has touched is the same
    // number. The conversion to int is for the message alone, so a shift of less than one pixel
    // can fail while printing two equal numbers.
    require(listNow > listAt && gridNow == gridAt,
            "three wheel notches over the panel scroll its list (from " + std::to_string(int(listAt)) +
                " to " + std::to_string(int(listNow)) + "), not the grid beneath (from " +
                std::to_string(int(gridAt)) + " to " + std::to_string(int(gridNow)) + ")");
    pass("the wheel over the Search filters panel scrolls the panel, not the grid");

    // A card beside the panel (below it where the panel leaves room): outside it, under the pointer.
    FamilyCard* outside = nullptr;
    // Looks for a card whose top strip, 30 pixels high, lies inside the grid and clear of the
    // panel. The rest of the card may run below the grid, since the click goes into the strip.
    for (FamilyCard* card : grid.visibleCards()) {
        graphene_rect_t box, over;
        if (!card->get_mapped() ||
            !gtk_widget_compute_bounds(GTK_WIDGET(card->gobj()), GTK_WIDGET(grid.gobj()), &box) ||
            box.origin.y < 0 || box.origin.y + 30 > grid.get_height())
            continue;
        // The popover is drawn on a surface of its own, so the panel and the card are compared in
        // screen coordinates; `box` is relative to the grid and supplies just the card's width
        // here.
        const auto [left, top] = road::screenPoint(GTK_WIDGET(panel.gobj()), 0, 0);
        const auto [cardLeft, cardTop] = road::screenPoint(GTK_WIDGET(card->gobj()), 0, 0);
        over = {{float(left), float(top)}, {float(panel.get_width()), float(panel.get_height())}};
        const graphene_rect_t onScreen{{float(cardLeft), float(cardTop)}, {box.size.width, 30}};
        // No output rectangle is passed, as the question is merely whether the two overlap.
        if (!graphene_rect_intersection(&over, &onScreen, nullptr)) {
            outside = card;
            break;
        }
    }
    require(outside != nullptr, "a card lies outside the open panel");
    const std::string before = library.search();
    // 15 is the middle of the 30 pixel strip checked above, so the pointer lands on the part of
    // the card known to be visible and outside the panel.
    road::click(GTK_WIDGET(outside->gobj()), outside->get_width() / 2.0, 15);
    // As with the token, a card opening by mistake ends the wait too, and the requirement below
    // then names it.
    waitUntil([&] { return !panel.get_mapped() || library.detail(); },
              "a click outside the panel closes it or opens the card");
    uicheck::settle();
    // The unchanged search is part of the proof: the click may neither open a card nor alter the
    // query that holds the "Light" token.
    require(!panel.get_mapped() && !library.detail() && library.search() == before,
            "a click outside the Search filters panel closes it (it is " +
                std::string(panel.get_mapped() ? "open" : "closed") + ") and reaches nothing beneath (" +
                openInspector(library) + ")");
    pass("a click outside the Search filters panel closes it and opens no card");

    // Escape in the panel's own field closes the panel, and the keys go on into the search field.
    openPanel();
    road::click(GTK_WIDGET(search.panelField().gobj()));
    // Without this wait Escape could be pressed while the focus is still elsewhere, and closing
    // the panel would then say nothing about its own field.
    waitUntil([&] { return road::focusedIn(GTK_WIDGET(search.panelField().gobj())); },
              "a click on the panel's field gives it the keys");
    road::key(XK_Escape);
    waitUntil([&] { return !panel.get_mapped(); }, "Escape closes the Search filters panel");
    // Nothing is clicked between Escape and these keys, so they arrive in the search only if
    // closing the panel moved the focus there. The token added earlier is still in the search,
    // which is why the wait looks for "Mono" inside the text instead of comparing all of it.
    road::type("Mono");
    waitUntil([&] { return library.search().find("Mono") != std::string::npos; },
              "the keys typed once Escape closed the panel reach the search field");
    pass("Escape closes the Search filters panel and the keys go on into the search field");
}

// The text of every shown label under the widget, one after another.
std::string shownTexts(GtkWidget* root) {
    std::string texts;
    // Leaves out the whole subtree below an unmapped widget, so text on hidden pages cannot
    // satisfy or spoil a check.
    if (!gtk_widget_get_mapped(root)) return texts;
    // The line break after each label keeps neighbouring texts apart: a searched phrase has to
    // stand within one label and cannot be pieced together from two.
    if (GTK_IS_LABEL(root)) texts += std::string(gtk_label_get_text(GTK_LABEL(root))) + "\n";
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        texts += shownTexts(child);
    return texts;
}

// The shown window, not the main window, that holds a button labelled so; null when none does.
Gtk::Window* windowWithButton(Gtk::Window& main, const std::string& label, Gtk::Button** button) {
    // `button` is written only when a match is found and keeps its former value otherwise, so
    // callers have to go by the returned window.
    for (Gtk::Window* top : Gtk::Window::list_toplevels())
        if (top != &main && top->get_mapped())
            if (Gtk::Button* found = uicheck::buttonLabelled(*top, label)) {
                *button = found;
                return top;
            }
    return nullptr;
}

// A backup made on another computer, holding a saved search, imported into this fresh home with
// the pointer (File › Import Library Backup…, the open chooser, "Merge Backup"): the preview says
// the search is added, the merge restores it into library.json and the sidebar lists it.
void backupSavedSearchOnANewComputer(Gtk::Window& window, MainWindowContent& root, Library& library,
                                     const std::filesystem::path& shots) {
    // The saved searches are optional: unset and empty both count as none. The later "1 added"
    // relies on this starting point.
    require(!library.saved().savedSearches || library.saved().savedSearches->empty(),
            "the fresh home holds no saved search");
    // Starts from a snapshot of the running Library and replaces only the saved searches, so the
    // rest of the backup agrees with what is already there and the merge has one thing to add.
    LibraryBackup backup = LibraryBackupTools::snapshot(library);
    SavedSearch search;
    search.section = "All Fonts";
    search.query = "mono";
    search.previewText = "Hamburgefonstiv";
    const std::string name = "Monospaced for code";
    backup.library.savedSearches = std::map<std::string, SavedSearch>{{name, search}};
    const std::filesystem::path file = Locations::home() / "library-backup.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file. The backup is therefore complete on disk before the chooser picks it.
    std::ofstream(file, std::ios::binary) << backup.encoded();

    road::chooseFromMenuBar(GTK_WIDGET(window.gobj()), {"File", "Import Library Backup\u2026"});
    road::acceptChooser(file, "Import Library Backup");
    Gtk::Button* merge = nullptr;
    Gtk::Window* alert = nullptr;
    // Each poll assigns `alert`, and `merge` along with it when the window is found, so both
    // belong to the same window once the wait ends.
    waitUntil([&] { return (alert = windowWithButton(window, "Merge Backup", &merge)) != nullptr; },
              "the merge confirmation with its Merge Backup button");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*alert, shots / "road-library-backup-saved-search.png");
    const std::string preview = shownTexts(GTK_WIDGET(alert->gobj()));
    // Looks for the line that should be there and for the one that should not: a preview
    // announcing the search as both added and not restored would fail.
    require(preview.find("Saved searches: 1 added.") != std::string::npos &&
                preview.find("Not restored from the backup: 1 saved search") == std::string::npos,
            "the merge preview says the backup's saved search is added (it reads \"" + preview + "\")");
    road::click(GTK_WIDGET(merge->gobj()));
    Gtk::Button* ok = nullptr;
    waitUntil(
        [&] {
            return library.message().starts_with("Backup merged:") && windowWithButton(window, "OK", &ok);
        },
        "the message that the backup merged (the Library says \"" + library.message() + "\")");
    road::waitForStored(
        library.saveURL(),
        [&](const nlohmann::json& stored) {
            // contains() has to come before the square brackets: reading an absent key from a
            // constant JSON object that way is not allowed. A half-written or older state of the
            // file thus answers false and the wait goes on.
            return stored.contains("savedSearches") && stored["savedSearches"].contains(name) &&
                   stored["savedSearches"][name].value("query", "") == "mono";
        },
        "the backup's saved search \"" + name + "\"");
    road::click(GTK_WIDGET(ok->gobj()));
    waitUntil([&] { return library.message().empty(); }, "OK closes the message");
    require(root.librarySidebar(), "the main window shows the Library sidebar");
    LibrarySidebarView& sidebar = *root.librarySidebar();
    // The row has to exist before the click below takes its widget. The stored file and the
    // sidebar are separate results of the merge, so one does not prove the other.
    waitUntil([&] { return sidebar.savedSearchRow(name) != nullptr; },
              "the sidebar lists the restored saved search");
    road::clickButton(GTK_WIDGET(sidebar.savedSearchRow(name)->gobj()), "the restored saved search");
    // The whole search is compared, so applying the saved search has to replace the query, not add
    // to it.
    waitUntil([&] { return library.search() == "mono"; }, "a click on the restored saved search applies it");
    pass("a backup's saved search is restored into a fresh home, listed in the sidebar and applied");
}

// Whether the widget lies wholly inside its window.
bool insideWindow(Gtk::Widget& widget) {
    // The native is an interface, so it is cast across to a widget to get something with a size. A
    // widget that is not in a window, or cannot be placed in it, counts as not inside.
    auto* native = widget.get_native();
    auto* window = native ? dynamic_cast<Gtk::Widget*>(native) : nullptr;
    double x = 0, y = 0;
    if (!window || !widget.translate_coordinates(*window, 0, 0, x, y)) return false;
    // The far edges may touch the window's: a widget at x 900 and 80 wide lies inside a window of
    // 980, one at 901 does not.
    return x >= 0 && y >= 0 && x + widget.get_width() <= window->get_width() &&
           y + widget.get_height() <= window->get_height();
}

// Types the family's name into the search field and Return, and answers its card, shown first.
FamilyCard& searchedCard(LibraryWorkspaceView& workspace, const std::string& family) {
    LibraryCatalogView& catalog = workspace.catalog();
    uicheck::settle();
    road::typeOver(GTK_WIDGET(workspace.searchField().gobj()), family);
    road::key(XK_Return);
    waitUntil(
        [&] {
            // The first card's name must match in full, so "DejaVu Sans" is not taken as found
            // while "DejaVu Sans Mono" stands first.
            const auto cards = catalog.grid().visibleCards();
            return !cards.empty() && cards.front()->familyName() == family;
        },
        "a search for " + family + " shows its card first");
    uicheck::settle();
    // The card is fetched again after settling, since the grid may have bound other widgets
    // meanwhile. The returned reference is for immediate use: another search or a scroll can give
    // the same widget a different family.
    return *catalog.grid().visibleCards().front();
}

// Opens the inspector of DejaVu Sans from its card and clicks through the tabs, then reads the
// feature catalogue on the OpenType tab. The inspector stays open throughout, and `detail` is used
// to the end on that condition.
void inspectorTabs(LibraryWorkspaceView& workspace, Library& library, const std::filesystem::path& shots) {
    FamilyCard& card = searchedCard(workspace, "DejaVu Sans");
    road::click(GTK_WIDGET(card.gobj()), card.get_width() / 2.0, 24);
    waitUntil([&] { return library.detail() && library.detail()->name == "DejaVu Sans"; },
              "a click on the card opens its inspector");
    DetailView* detail = nullptr;
    waitUntil(
        [&] {
            // sheet() may give null before the inspector exists, and casting null gives null
            // again, so the poll simply goes on until the window is there and mapped.
            detail = dynamic_cast<DetailView*>(workspace.sheet("detail"));
            return detail && detail->get_mapped();
        },
        "the inspector window is shown");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*detail, shots / "road-library-inspector-tabs.png");

    std::vector<Gtk::Widget*> buttons;
    // Collects the tab bar's children in order. The code below takes child i to be the button of
    // DetailView::tabs()[i], so any other widget put into the bar breaks the pairing.
    for (Gtk::Widget* child = detail->tabBar().get_first_child(); child; child = child->get_next_sibling())
        buttons.push_back(child);
    // Equal counts make it valid to use one index for both lists in the loop below.
    require(buttons.size() == DetailView::tabs().size(), "the inspector shows a button per tab");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string& tab = DetailView::tabs()[i];
        // Checked before the click, so a tab pushed past the window's edge is reported as such and
        // not as a click without effect.
        require(insideWindow(*buttons[i]), "the \"" + tab + "\" tab lies inside the inspector window");
        road::click(GTK_WIDGET(buttons[i]->gobj()));
        waitUntil([&] { return detail->tab() == tab; }, "a click on \"" + tab + "\" shows that tab");
    }
    pass("every inspector tab is in reach and opens on a click at the window's default size");

    // Index 6 is the seventh tab. It is tied to the order of DetailView::tabs(), and the wait that
    // follows fails if another tab moves into that place.
    road::click(GTK_WIDGET(buttons[6]->gobj()));
    waitUntil([&] { return detail->tab() == "OpenType"; }, "the OpenType tab shows");
    uicheck::settle();
    Gtk::Expander* catalogue = nullptr;
    // A lambda cannot call itself by name, hence the std::function that captures itself by
    // reference. The search runs through the whole tree without stopping, so with several
    // expanders the last one met is kept.
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        if (auto* expander = dynamic_cast<Gtk::Expander*>(&widget)) catalogue = expander;
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            find(*child);
    };
    find(*detail->tabContent());
    require(catalogue, "the OpenType tab has the feature catalogue");
    // Below the feature rows: the wheel brings it into view.
    Gtk::Widget* scroller = catalogue->get_parent();
    while (scroller && !dynamic_cast<Gtk::ScrolledWindow*>(scroller)) scroller = scroller->get_parent();
    require(scroller, "the OpenType tab's features scroll");
    // Measured against the scrolled window and not the inspector, and while the catalogue is still
    // folded; opened, it may be taller than the view.
    auto inView = [&] {
        double x = 0, y = 0;
        return catalogue->translate_coordinates(*scroller, 0, 0, x, y) && y >= 0 &&
               y + catalogue->get_height() <= scroller->get_height();
    };
    // Scrolls in small steps and stops as soon as the catalogue is wholly in view. The limit of 40
    // turns of 3 notches ends the loop if it cannot be reached.
    for (int i = 0; i < 40 && !inView(); ++i) road::scroll(GTK_WIDGET(scroller->gobj()), 3);
    require(inView(), "the wheel scrolls the feature catalogue into view");
    // Aims near the top left corner, where an expander has its title row, the part that reacts to
    // a click.
    road::click(GTK_WIDGET(catalogue->gobj()), 40, 10);
    // The child is waited for together with the expanded state because the cast below reads it
    // straight away.
    waitUntil([&] { return catalogue->get_expanded() && catalogue->get_child(); },
              "a click opens the feature catalogue");
    auto* text = dynamic_cast<Gtk::Label*>(catalogue->get_child());
    require(text, "the feature catalogue is a text");
    // The line breaks added at both ends let the first and the last line match like the others.
    // The patterns then cover whole lines: "\nkern: Kerning\n" does not match a line that merely
    // contains those words.
    const std::string shown = "\n" + text->get_text().raw() + "\n";
    for (const char* line : {"\nkern: Kerning\n", "\nliga: Standard Ligatures\n"})
        require(shown.find(line) != std::string::npos,
                std::string("the catalogue lists") + line + "(it shows \"" + shown + "\")");
    // This scroll serves the screenshot, so that it shows the opened list; nothing is checked from
    // it.
    road::scroll(GTK_WIDGET(scroller->gobj()), 10);
    uicheck::settle();
    uicheck::writeWindowScreenshot(*detail, shots / "road-library-inspector-opentype.png");
    pass("the OpenType tab lists DejaVu Sans's layout features by name");
}

// Tooltips come up where the pointer rests: on a card's favourite button, and on a cell of
// the inspector's glyph grid (cells that the grid rebinds read their text only as it shows).
// The PostScript name of a font; empty for one that is not a fontconfig font.
std::string postScriptName(PangoFont* font) {
    if (!font || !PANGO_IS_FC_FONT(font)) return {};
    FcChar8* value = nullptr;
    // Fontconfig hands out a pointer into the font's pattern, which is neither copied nor to be
    // freed here. Returning a std::string makes the copy, so the name outlives the font.
    if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_POSTSCRIPT_NAME, 0, &value) !=
        FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(value);
}

// Pango gives the caller the array but keeps the families in it, so only the array is freed. The
// std::set also matters to interfaceLabelFont: std::includes needs both ranges sorted.
std::set<std::string> familyNames(PangoFontMap* map) {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(pango_font_family_get_name(families[i]));
    g_free(families);
    return names;
}

// A shown label of the interface lays its text out with the face that its font description
// finds among all the fonts of the system's configuration, from a font map that leaves out
// fonts the configuration lists outside the font packages (the fixture fonts here).
void interfaceLabelFont(Gtk::Widget& root, const std::string& where) {
    Gtk::Label* label = nullptr;
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        // Keeps the first label that qualifies. The loops already under way still call on, but
        // those calls return here at once.
        if (label) return;
        auto* candidate = dynamic_cast<Gtk::Label*>(&widget);
        // Labels without text are passed over because their layout has no run, and so no font to
        // examine.
        if (candidate && candidate->get_mapped() && !candidate->get_text().empty()) label = candidate;
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            find(*child);
    };
    find(root);
    require(label != nullptr, where + " shows a label");
    // This is the label's own layout, the one it draws with, so its font is the one on screen. It
    // still belongs to the label and is not released here.
    PangoLayout* layout = gtk_label_get_layout(label->gobj());
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    require(line && line->runs, "the label \"" + label->get_text() + "\" lays out a run");
    // The first run of the first line stands for the label; a text set in several faces is judged
    // by its beginning.
    PangoFont* drawn = static_cast<PangoLayoutRun*>(line->runs->data)->item->analysis.font;
    PangoContext* context = pango_layout_get_context(layout);
    // A map over fontconfig's own configuration: every font it lists.
    PangoFontMap* everything = pango_cairo_font_map_new();
    // Takes size, weight and style from the drawn font, drops its family, and fills that gap from
    // the label's context. The final FALSE keeps fields that are already set. A drawn "Some Face
    // Bold 11" in a context asking for "Sans" so becomes a request for "Sans Bold 11".
    PangoFontDescription* description = pango_font_describe(drawn);
    pango_font_description_unset_fields(description, PANGO_FONT_MASK_FAMILY);
    pango_font_description_merge(description, pango_context_get_font_description(context), FALSE);
    PangoFont* expected = pango_font_map_load_font(everything, context, description);
    // The names are copied out before the font, the description and the map are released below;
    // the order matters because the fonts own the original strings.
    const std::string drawnName = postScriptName(drawn), expectedName = postScriptName(expected);
    const std::set<std::string> shown = familyNames(pango_context_get_font_map(context));
    const std::set<std::string> all = familyNames(everything);
    if (expected) g_object_unref(expected);
    pango_font_description_free(description);
    g_object_unref(everything);
    // The test for an empty name is needed because two fonts without a PostScript name would
    // otherwise count as equal.
    require(!drawnName.empty() && drawnName == expectedName,
            "the label \"" + label->get_text() + "\" in " + where + " is drawn with " + drawnName +
                ", the face its font finds among all fonts (" + expectedName + ")");
    // Asks for a true subset: fewer families than the configuration, and all of them known to it.
    // Size alone would let a map with foreign families pass, and inclusion alone would let one
    // that leaves nothing out pass.
    require(shown.size() < all.size() && std::includes(all.begin(), all.end(), shown.begin(), shown.end()),
            "the interface's font map lists " + std::to_string(shown.size()) + " of the " +
                std::to_string(all.size()) + " families of the configuration");
    pass("the label \"" + label->get_text() + "\" in " + where + " draws its interface font " + drawnName +
         " from the interface fonts");
}

// Hovers over two kinds of widget: a button that belongs to a card, then a cell of the glyph grid
// in the inspector. Once the inspector is open it also checks the font of one of its labels, since
// that window is at hand.
void tooltipsOnHover(LibraryWorkspaceView& workspace, Library& library, const std::filesystem::path& shots) {
    FamilyCard& card = searchedCard(workspace, "DejaVu Sans");
    road::hoverUntilPopup(GTK_WIDGET(card.favoriteButton().gobj()),
                          "a tooltip once the pointer rests on the card's favourite button");
    // A tooltip is drawn on its own surface, not inside the window's contents, so the picture is
    // taken of the screen.
    road::writeScreenScreenshot(shots / "road-library-card-tooltip.png");
    pass("the card's favourite button shows its tooltip under the pointer");

    road::click(GTK_WIDGET(card.gobj()), card.get_width() / 2.0, 24);
    DetailView* detail = nullptr;
    waitUntil(
        [&] {
            detail = dynamic_cast<DetailView*>(workspace.sheet("detail"));
            // Waits for the Library's state and the mapped window together, as the lines below use
            // both the right family and the open sheet.
            return library.detail() && library.detail()->name == "DejaVu Sans" && detail &&
                   detail->get_mapped();
        },
        "a click on the card opens its inspector");
    uicheck::settle();
    interfaceLabelFont(*detail, "the inspector");
    // Steps through the bar's children in time with the tab names and stops at the button that
    // stands where "Glyphs" stands in the list. It relies on the same one-button-per-tab order as
    // inspectorTabs, but not on a fixed number.
    Gtk::Widget* glyphsTab = detail->tabBar().get_first_child();
    for (const std::string& tab : DetailView::tabs()) {
        if (tab == "Glyphs") break;
        glyphsTab = glyphsTab->get_next_sibling();
    }
    road::click(GTK_WIDGET(glyphsTab->gobj()));
    GlyphBrowserView* glyphs = nullptr;
    waitUntil(
        [&] {
            // The content becomes a GlyphBrowserView only after the switch, and its glyphs load
            // separately. Without loaded, unfiltered glyphs there would be no cell under the
            // pointer to give a tooltip.
            glyphs = dynamic_cast<GlyphBrowserView*>(detail->tabContent());
            return glyphs && !glyphs->browser().loading() && !glyphs->browser().filtered().empty();
        },
        "a click on \"Glyphs\" shows the glyph grid");
    uicheck::settle();
    road::hoverUntilPopup(GTK_WIDGET(glyphs->grid().gobj()),
                          "a tooltip once the pointer rests on a glyph cell", 30, 30);
    road::writeScreenScreenshot(shots / "road-library-glyph-tooltip.png");
    pass("a glyph cell shows its tooltip under the pointer");
}

// The settings file the ResetSettings walk starts with: not JSON, kept as it is until reset.
const std::string brokenSettings = "{\"appearance\": \"Dark\", ";

std::string fileText(const std::filesystem::path& path) {
    // Read as bytes, so line ends stay as stored and comparisons are exact. A file that cannot be
    // opened gives an empty string, which then fails the comparison instead of raising an
    // exception.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The start-up message about the unreadable settings file offers the reset: a click on
// "Reset Settings" writes the file again from this run's settings, the unreadable bytes kept
// as its backup, and the message goes.
void resetSettings(Gtk::Window& window, Library& library, const std::filesystem::path& shots) {
    const std::filesystem::path file = Defaults::standard().file();
    // First of two such comparisons: this one covers the start of the program, the one after the
    // screenshot covers the time in which the message was built and shown.
    require(fileText(file) == brokenSettings, "the unreadable settings file is kept as it is at start");
    // The shell says it once at launch, through the Library, which shows it.
    require(library.message().find("\"defaults.json\" could not be read") != std::string::npos,
            "the shell says the settings file could not be read (it says \"" + library.message() + "\")");
    Gtk::Window* sheet = nullptr;
    Gtk::Button* reset = nullptr;
    waitUntil(
        [&] {
            for (Gtk::Window* top : Gtk::Window::list_toplevels())
                if (top != &window && top->get_mapped() &&
                    (reset = uicheck::buttonLabelled(*top, "Reset Settings")))
                    sheet = top;
            return sheet != nullptr;
        },
        "the settings message with its Reset Settings button");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*sheet, shots / "road-library-reset-settings.png");
    require(fileText(file) == brokenSettings, "nothing is saved over the unreadable settings file");
    road::click(GTK_WIDGET(reset->gobj()));
    // The sheet is destroyed with the message: look for it again rather than through its pointer.
    waitUntil(
        [&] {
            // The message being empty is not enough, because the window could outlast it. Both
            // have to be gone before the files are examined.
            if (!library.message().empty()) return false;
            for (Gtk::Window* top : Gtk::Window::list_toplevels())
                if (top != &window && top->get_mapped() && uicheck::buttonLabelled(*top, "Reset Settings"))
                    return false;
            return true;
        },
        "the message goes once the settings are reset");
    const nlohmann::json stored = road::storedJson(file);
    // is_object() comes first because value() raises an exception on anything but an object. The
    // default of false makes an absent key fail like a false one.
    require(stored.is_object() && stored.value("glyphmere.onboardingComplete", false),
            "the reset settings file holds this run's settings (it holds " + stored.dump() + ")");
    // The ending is added to the full file name, giving "defaults.json.backup"; replacing the
    // extension would look for another file.
    require(fileText(file.string() + ".backup") == brokenSettings,
            "the unreadable bytes are kept as the settings file's backup");
    require(!Defaults::standard().heldUnreadable(), "the settings are saved again after the reset");
    pass(
        "Reset Settings in the start-up message writes the settings again and keeps the old bytes as a "
        "backup");
}

// The preview size slider pushed to its low end with the keyboard: in the dark look its track
// still stands out from the panel behind it.
void sizeSliderTrack(Gtk::Window& window, LibraryWorkspaceView& workspace,
                     const std::filesystem::path& shots) {
    // The look is set straight in the settings, as this walk is about the slider and not about
    // choosing the appearance.
    Defaults::standard().set("appearance", "Dark");
    uicheck::settle();
    Gtk::Scale& slider = workspace.topControls().sizeSlider();
    // The click gives the slider the keyboard and moves it away from its low end, so that Home
    // afterwards has something to change.
    road::click(GTK_WIDGET(slider.gobj()), slider.get_width() * 0.6, slider.get_height() / 2.0);
    road::key(XK_Home);
    waitUntil([&] { return LibraryPreviewCommands::previewSize(Defaults::standard()) == 16; },
              "Home on the size slider sets 16 pt");
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, shots / "road-library-size-slider-dark.png");
    Gtk::Widget* trough = nullptr;
    // GTK builds the slider from inner widgets without a public accessor for the track, so it is
    // recognised by its CSS name among the direct children.
    for (Gtk::Widget* child = slider.get_first_child(); child; child = child->get_next_sibling())
        if (child->get_css_name() == "trough") trough = child;
    // The least width keeps the sampled area below from shrinking to nothing: a track just over 40
    // wide still leaves about 16 points to measure.
    require(trough && trough->get_width() > 40 && trough->get_height() > 0, "the slider has its track");
    // The track's right half, away from the knob at its left end, and the panel just above it.
    const double width = trough->get_width() / 2.0 - 4, height = trough->get_height();
    // For a track 200 wide this samples from x 100 to 196, stopping 4 short of the end. The panel
    // sample has the same width and runs from 10 to 6 above the track, which leaves a gap between
    // the two so that the track's edge does not colour the panel's mean.
    const auto track = uicheck::meanColor(*trough, trough->get_width() / 2.0, 0, width, height);
    const auto panel = uicheck::meanColor(*trough, trough->get_width() / 2.0, -10, width, 4);
    // The largest difference of a single channel counts, not the sum: a track at 0.30, 0.30, 0.32
    // over a panel at 0.15, 0.15, 0.16 gives 0.16 and passes the limit below.
    const double difference = std::max({std::abs(track.red - panel.red), std::abs(track.green - panel.green),
                                        std::abs(track.blue - panel.blue)});
    std::cout << "track " << track.red << " " << track.green << " " << track.blue << ", panel " << panel.red
              << " " << panel.green << " " << panel.blue << std::endl;
    require(difference > 0.12, "the track stands out from the panel at 16 pt in the dark look (by " +
                                   std::to_string(difference) + ")");
    pass("the size slider's track shows at 16 pt in the dark look");
}

// A folder of the temporary home holding copies of the files, made afresh.
std::filesystem::path folderOf(const std::string& name, const std::vector<std::filesystem::path>& files) {
    // Whatever stood under this name in the home is removed first, so a walk cannot pick up files
    // from an earlier use of it.
    const std::filesystem::path folder = Locations::home() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // copy_file raises an exception when the source cannot be read or the target exists, so two
    // sources with the same file name cannot be combined in one folder.
    for (const auto& file : files) std::filesystem::copy_file(file, folder / file.filename());
    return folder;
}

// The sidebar's "Add font folder" button and the folder typed into its chooser: waits until
// library.json lists the folder and the Library has read it. The program then says what it
// added and shows the folder on the settings window's Folders page: OK, and Ctrl+W in the
// settings window, lead back to the main window.
void addFontFolder(Gtk::Window& window, MainWindowContent& root, Library& library,
                   const std::filesystem::path& folder) {
    require(root.librarySidebar(), "the main window shows the Library sidebar");
    // The order from here on follows the program: the folder is stored, its fonts are read, then a
    // message and the settings window appear. Both are closed again at the end, so callers can
    // type into the main window straight away.
    road::click(GTK_WIDGET(root.librarySidebar()->addFolderButton().gobj()));
    road::acceptChooser(folder, "Add Folder");
    road::waitForStored(
        library.saveURL(),
        [&](const nlohmann::json& stored) {
            // Presence and type are tested before the array is searched, so a library.json without
            // folders counts as not yet stored. The path must match as written, letter for letter.
            return stored.contains("folders") && stored["folders"].is_array() &&
                   std::find(stored["folders"].begin(), stored["folders"].end(), folder.string()) !=
                       stored["folders"].end();
        },
        "the added folder " + folder.string());
    waitUntil([&] { return !library.loading(); }, "the Library reads the added folder");

    Gtk::Button* ok = nullptr;
    waitUntil(
        [&] {
            // The settings window is open at the same time and is excluded by its title, so that
            // the button found belongs to the message.
            for (Gtk::Window* top : Gtk::Window::list_toplevels())
                if (top != &window && top->get_mapped() && top->get_title() != "Glyphmere Settings")
                    if (Gtk::Button* button = uicheck::buttonLabelled(*top, "OK")) ok = button;
            return ok != nullptr;
        },
        "a message with its OK button about the added folder");
    // Only the last part of the path is expected, as in "Watching Fonts to add" for a folder of
    // that name in the home.
    require(library.message().starts_with("Watching " + folder.filename().string()),
            "the message says the folder is watched (it says \"" + library.message() + "\")");
    Gtk::Window& settings = uicheck::windowTitled("Glyphmere Settings");
    require(road::shownLabel(GTK_WIDGET(settings.gobj()), folder.string()) != nullptr,
            "the settings window's Folders page shows the added folder");
    road::click(GTK_WIDGET(ok->gobj()));
    waitUntil([&] { return library.message().empty(); }, "OK closes the message");
    // Keys go to whichever window has the focus, so the settings window is given it before Ctrl+W;
    // otherwise the shortcut could reach the main window.
    uicheck::focus(settings, "the settings window");
    road::key(XK_w, road::control);
    waitUntil([&] { return !settings.get_mapped(); }, "Ctrl+W closes the settings window");
    uicheck::focus(window, "the main window");
    uicheck::settle();
}

// "Add font folder" in the sidebar opens a chooser with a short title and the sentence above
// its files; Escape closes it and adds nothing. Opened again, the folder of a font typed into
// it is added, stored and its family shown in the grid.
void chooserTitle(Gtk::Window& window, MainWindowContent& root, Library& library,
                  const std::filesystem::path& shots) {
    require(root.librarySidebar(), "the main window shows the Library sidebar");
    // A copy from before the chooser opens, against which the list is compared after Escape.
    const auto folders = library.saved().folders;
    road::click(GTK_WIDGET(root.librarySidebar()->addFolderButton().gobj()));
    GtkWindow* shown = nullptr;
    waitUntil([&] { return (shown = road::shownChooser()) != nullptr; },
              "\"Add font folder\" opens a folder chooser");
    Gtk::Window* chooser = Glib::wrap(shown);
    uicheck::settle();
    uicheck::writeWindowScreenshot(*chooser, shots / "road-library-add-folder-chooser.png");
    require(chooser->get_title() == "Add Folder",
            "the chooser is titled \"Add Folder\" (it reads \"" + chooser->get_title() + "\")");
    Gtk::Label* message = nullptr;
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        // The sentence is found by the widget name the program gives it, not by its text. If that
        // name sits on something other than a label, the cast gives null and the requirement below
        // fails.
        if (widget.get_name() == "file-chooser-message") message = dynamic_cast<Gtk::Label*>(&widget);
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            find(*child);
    };
    find(*chooser);
    require(message && message->get_mapped() &&
                message->get_text().raw().starts_with("Add this folder and watch it live."),
            "the chooser says what to choose above its files");
    uicheck::focus(*chooser, "the folder chooser");
    road::key(XK_Escape);
    // The chooser goes once it has answered: look it up afresh each time.
    waitUntil([&] { return road::shownChooser() == nullptr; }, "Escape closes the chooser");
    uicheck::settle();
    // Checked after settling, so that a folder added with a short delay after closing would be
    // noticed too.
    require(library.saved().folders == folders, "a closed chooser adds no folder");
    pass("the folder chooser has a short title and its sentence in the window");

    uicheck::focus(window, "the main window");
    const std::filesystem::path folder = folderOf(
        "Fonts to add", {std::filesystem::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf"});
    addFontFolder(window, root, library, folder);
    pass("the folder typed into the chooser is stored in library.json");
    // The Library's list is checked before the grid is searched, which separates a font that was
    // not read from a card that was not shown.
    require(library.family("Glyphmere Extra") != nullptr, "the Library lists the added folder's family");
    FamilyCard& card = searchedCard(*root.libraryWorkspace(), "Glyphmere Extra");
    uicheck::writeWindowScreenshot(window, shots / "road-library-added-folder.png");
    require(card.familyName() == "Glyphmere Extra", "the grid shows the added folder's family");
    pass("the added folder's family is shown in the grid");
}

// The shown label under the widget whose text ends with the words, or null.
GtkWidget* shownLabelEndingWith(GtkWidget* root, const std::string& words) {
    // An unmapped widget ends the search on its branch, so labels on hidden pages are passed over.
    // Among shown labels the first one in tree order wins.
    if (!gtk_widget_get_mapped(root)) return nullptr;
    if (GTK_IS_LABEL(root) && std::string(gtk_label_get_text(GTK_LABEL(root))).ends_with(words)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = shownLabelEndingWith(child, words)) return found;
    return nullptr;
}

// The Live Folders page's list of the watched folders, in the shown settings window.
WatchedFoldersView* shownWatchedFolders(Gtk::Window& settings) {
    WatchedFoldersView* found = nullptr;
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        // Being mapped is required because a page that is not in front can exist in the same
        // window. The search stops at the first view that is shown.
        if (auto* view = dynamic_cast<WatchedFoldersView*>(&widget); view && view->get_mapped()) found = view;
        for (Gtk::Widget* child = widget.get_first_child(); child && !found;
             child = child->get_next_sibling())
            find(*child);
    };
    find(settings);
    return found;
}

// A folder of 200 files named as fonts that are none and one font, added through the sidebar's
// chooser: the message counts the 200 files that could not be read and says where they are
// listed; Settings › Live Folders lists them under a heading with their count, each by name and
// reason. A Duplicates scan counts them among the unreadable files.
void unreadableFilesAreCounted(Gtk::Window& window, MainWindowContent& root, Library& library,
                               const std::filesystem::path& shots) {
    // The one real font makes the two counts in the message differ, so the check can tell loaded
    // files from unreadable ones.
    const std::filesystem::path folder = folderOf(
        "Old drive", {std::filesystem::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf"});
    for (int i = 0; i < 200; ++i) {
        char name[32];
        // Three digits with leading zeros give names from "Lost 000.ttf" to "Lost 199.ttf", 12
        // characters each, so the buffer has room to spare. The row looked up later relies on this
        // pattern.
        std::snprintf(name, sizeof name, "Lost %03d.ttf", i);
        std::ofstream(folder / name, std::ios::binary) << "This is not a font.\n";
    }
    require(root.librarySidebar(), "the main window shows the Library sidebar");
    road::click(GTK_WIDGET(root.librarySidebar()->addFolderButton().gobj()));
    road::acceptChooser(folder, "Add Folder");
    // The steps of addFontFolder are not reused here because it closes the message and the
    // settings window, the two places this walk has to read.
    waitUntil([&] { return library.message().starts_with("Watching Old drive"); },
              "the message about the added folder");
    waitUntil([&] { return !library.loading(); }, "the Library reads the added folder");
    // Kept as a copy once loading has ended, so both searches and the failure text refer to the
    // same wording.
    const std::string said = library.message();
    require(said.find("Loaded 1 new font files") != std::string::npos &&
                said.find("200 files could not be read and are listed in Settings \u203a Live Folders") !=
                    std::string::npos,
            "the message counts the font loaded and the 200 files that could not be read, and says where "
            "they are listed (it says \"" +
                said + "\")");
    pass("adding a folder says how many of its files could not be read and where they are listed");

    Gtk::Window& settings = uicheck::windowTitled("Glyphmere Settings");
    WatchedFoldersView* folders = nullptr;
    // Adding the folder has already opened this window on its page, so nothing is clicked here;
    // the walk only waits for the view to be shown.
    waitUntil([&] { return (folders = shownWatchedFolders(settings)) != nullptr; },
              "Settings shows the Live Folders page");
    waitUntil([&] { return folders->shownUnreadable().size() == 200; },
              "Live Folders lists the 200 files that could not be read (it lists " +
                  std::to_string(folders ? folders->shownUnreadable().size() : 0) + ")");
    // The heading is looked for inside the list itself, and the count is compared in full, so
    // "1200 files" or a bare "200" would fail.
    require(
        folders->unreadableList().get_mapped() &&
            road::shownLabel(GTK_WIDGET(folders->unreadableList().gobj()), "Files that could not be read") &&
            folders->unreadableCount().get_mapped() && folders->unreadableCount().get_text() == "200 files",
        "the list of unreadable files has its heading and its count, \"200 files\" (it reads \"" +
            folders->unreadableCount().get_text() + "\")");
    // One row is looked up as a sample; the number of rows was checked above. It ties the file
    // name and the reason together in a single label.
    require(road::shownLabel(GTK_WIDGET(folders->unreadableList().gobj()),
                             "Lost 000.ttf \u2014 not a font file") != nullptr,
            "each unreadable file is listed by its name with the reason");
    uicheck::settle();
    uicheck::writeWindowScreenshot(settings, shots / "road-library-unreadable-files.png");
    pass("Live Folders lists the unreadable files under a heading with their count");

    Gtk::Button* ok = nullptr;
    waitUntil(
        [&] {
            // The settings window stays open until the message is dealt with, so it is excluded
            // here by its pointer, beside the main window.
            for (Gtk::Window* top : Gtk::Window::list_toplevels())
                if (top != &window && top->get_mapped() && top != &settings)
                    if (Gtk::Button* button = uicheck::buttonLabelled(*top, "OK")) ok = button;
            return ok != nullptr;
        },
        "the message's OK button");
    road::click(GTK_WIDGET(ok->gobj()));
    waitUntil([&] { return library.message().empty(); }, "OK closes the message");
    uicheck::focus(settings, "the settings window");
    road::key(XK_w, road::control);
    waitUntil([&] { return !settings.get_mapped(); }, "Ctrl+W closes the settings window");
    uicheck::focus(window, "the main window");

    LibraryHeader& header = root.libraryWorkspace()->header();
    GtkWidget* toolsMenu = GTK_WIDGET(header.toolsMenu().gobj());
    road::chooseMenuItem(toolsMenu, "Font files");
    road::clickButton(road::shownMenuItem(toolsMenu, "Duplicates\u2026"),
                      "the menu item \"Duplicates\u2026\"");
    GtkWidget* scan = nullptr;
    Gtk::Window* tools = nullptr;
    waitUntil(
        [&] {
            // The tool's window is recognised by the label of its scan button. The button around
            // that label and the window are stored together, as the steps below need both.
            for (Gtk::Window* top : Gtk::Window::list_toplevels())
                if (top != &window && top->get_mapped())
                    if (GtkWidget* label = road::shownLabel(GTK_WIDGET(top->gobj()), "Scan font files")) {
                        scan = gtk_widget_get_ancestor(label, GTK_TYPE_BUTTON);
                        tools = top;
                    }
            return scan != nullptr;
        },
        "the Duplicates tool with its scan button");
    road::keyboardTo(scan);
    road::clickButton(scan, "\"Scan font files\"");
    GtkWidget* count = nullptr;
    waitUntil(
        [&] {
            // The count must be there and the "Scanning…" text gone, so that a number still rising
            // during the scan is not taken for the result.
            count = shownLabelEndingWith(GTK_WIDGET(tools->gobj()), " unreadable files or folders");
            return count && !road::shownLabel(GTK_WIDGET(tools->gobj()), "Scanning\u2026");
        },
        "the Duplicates scan ends with its count of unreadable files");
    const std::string counted = gtk_label_get_text(GTK_LABEL(count));
    // The "; " in front pins the start of the number: a count such as 1200 would also end in "200
    // unreadable files or folders".
    require(counted.ends_with("; 200 unreadable files or folders"),
            "the Duplicates scan counts the folder's 200 unreadable files (it reads \"" + counted + "\")");
    pass("the Duplicates scan counts the files that could not be read");
}

// A font copied into a watched folder while the program runs: its card appears without a
// refresh, and library.json keeps the folder and names the font's face as the last import.
void fontCopiedIntoAWatchedFolder(Gtk::Window& window, MainWindowContent& root, Library& library,
                                  const std::filesystem::path& shots) {
    const std::filesystem::path unlisted = GLYPHMERE_UNLISTED_FONTS;
    const std::filesystem::path folder = folderOf("Live type", {unlisted / "GlyphmereExtra-Regular.ttf"});
    addFontFolder(window, root, library, folder);
    // The second family has to be absent at this point, otherwise its later appearance would not
    // prove that the watcher noticed the new file.
    require(library.family("Glyphmere Extra") && !library.family("Glyphmere Echo"),
            "the Library lists the watched folder's one family");
    // Copied as a file manager does: a temporary name, renamed into place once written.
    std::filesystem::copy_file(unlisted / "GlyphmereEcho-Regular.ttf",
                               folder / ".GlyphmereEcho-Regular.part");
    // Renaming within one folder puts the finished file in place in a single step, so under its
    // .ttf name the font is complete from the first moment the Library can see it.
    std::filesystem::rename(folder / ".GlyphmereEcho-Regular.part", folder / "GlyphmereEcho-Regular.ttf");
    // Waits for the end of loading as well, since the search that follows works on the catalogue
    // the load leaves behind.
    waitUntil([&] { return library.family("Glyphmere Echo") != nullptr && !library.loading(); },
              "the font copied into the watched folder joins the Library");
    FamilyCard& card = searchedCard(*root.libraryWorkspace(), "Glyphmere Echo");
    uicheck::writeWindowScreenshot(window, shots / "road-library-live-folder.png");
    require(card.familyName() == "Glyphmere Echo", "the grid shows the copied font's card");
    road::waitForStored(
        library.saveURL(),
        [&](const nlohmann::json& stored) {
            // Compared with an array of exactly this folder, so a second entry or a duplicate
            // fails. This assumes a home in which no other folder has been added.
            return stored.value("folders", nlohmann::json::array()) ==
                   nlohmann::json::array({folder.string()});
        },
        "the watched folder");
    // The file is read again because the wait above hands its contents only to the predicate, and
    // the failure text wants to show them.
    const nlohmann::json stored = road::storedJson(library.saveURL());
    require(stored.value("folders", nlohmann::json::array()) == nlohmann::json::array({folder.string()}),
            "library.json keeps the one watched folder (it holds " + stored.dump() + ")");
    pass("a font copied into a watched folder shows its card and library.json keeps the folder");
}

// A card whose face lacks the characters of its sample (Noto Sans Symbols2 has no letter) says
// so instead of drawing the sample in a fallback face; a face that has them draws it.
void previewsInTheirOwnFace(LibraryWorkspaceView& workspace, const std::filesystem::path& shots) {
    struct Case {
        std::string family;
        // States what is expected of the face; the walk does not measure it. An entry is right
        // only while the installed font really has, or really lacks, the characters of its sample.
        bool covers;
    };
    for (const Case& c : {Case{"Noto Sans Symbols2", false}, Case{"DejaVu Sans", true}}) {
        FamilyCard& card = searchedCard(workspace, c.family);
        // A card can be without a preview widget or keep one hidden, and both count as not drawn.
        const bool drawn = card.preview() && card.preview()->get_mapped();
        GtkWidget* note = shownLabelEndingWith(GTK_WIDGET(card.gobj()), " missing preview characters");
        const std::string shown =
            std::string("(its sample is ") + (drawn ? "drawn" : "not drawn") + ", its note " +
            (note ? "reads \"" + std::string(gtk_label_get_text(GTK_LABEL(note))) + "\"" : "is not shown") +
            ")";
        if (!c.covers) {
            road::writeScreenScreenshot(shots / "road-library-missing-preview.png");
            // Both halves are needed: a card that shows the note and still draws the sample in
            // another face would otherwise pass.
            require(!drawn && note, "the card of " + c.family +
                                        ", whose face lacks its sample's characters, says so instead of "
                                        "drawing the sample in another face " +
                                        shown);
        } else {
            require(drawn && !note,
                    "the card of " + c.family + ", whose face has them, draws its sample " + shown);
        }
    }
    pass("a face without the sample's characters says so on its card; one with them draws the sample");
}

// The categories whose rows the sidebar's list shows whole.
int shownCategories(LibrarySidebarView& sidebar) {
    int shown = 0;
    for (Category category : CategoryInfo::allCases) {
        // Null when the category has no shown label in the sidebar; the scroller is then null as
        // well and the category is not counted.
        GtkWidget* label = road::shownLabel(GTK_WIDGET(sidebar.gobj()), std::string(rawName(category)));
        GtkWidget* scroller = label ? gtk_widget_get_ancestor(label, GTK_TYPE_SCROLLED_WINDOW) : nullptr;
        graphene_rect_t bounds;
        // Measured inside the scrolled list. In a list 400 high, a label at y 390 with a height of
        // 20 reaches 410 and is not counted.
        if (scroller && gtk_widget_compute_bounds(label, scroller, &bounds) && bounds.origin.y >= 0 &&
            bounds.origin.y + bounds.size.height <= gtk_widget_get_height(scroller))
            ++shown;
    }
    return shown;
}

// At its first size, 1240 × 850, the sidebar shows the categories; a 900 × 600 request gives the
// main window its least width, 980, and the page title is whole in it.
void smallWindow(Gtk::ApplicationWindow& window, LibraryWorkspaceView& workspace, LibrarySidebarView& sidebar,
                 const std::filesystem::path& shots) {
    uicheck::settle();
    // Must come before any resizing and needs a window just opened, because it checks the size the
    // program chooses itself.
    require(window.get_width() == 1240 && window.get_height() == 850, "the main window opens at 1240 x 850");
    uicheck::writeWindowScreenshot(window, shots / "road-library-first-size.png");
    require(shownCategories(sidebar) > 1,
            "at 1240 x 850 the sidebar shows more than one category (it shows " +
                std::to_string(shownCategories(sidebar)) + ")");
    // Narrower than its least width: the window stops at 980 points, no wider.
    window.set_default_size(900, 600);
    // The result is kept instead of failing at once, so that the widgets with the largest least
    // widths can be printed before the requirement ends the run.
    const bool sized =
        uicheck::waitFor([&] { return window.get_width() == 980 && window.get_height() == 600; });
    if (!sized)
        std::cout << "wider than 980 points:\n"
                  << road::largestMinimums(GTK_WIDGET(window.gobj()), GTK_ORIENTATION_HORIZONTAL, 980 - 200);
    require(sized, "a 900 x 600 request gives the main window its least width, 980 x 600 (it is " +
                       std::to_string(window.get_width()) + " x " + std::to_string(window.get_height()) +
                       ")");
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, shots / "road-library-small-window.png");
    Gtk::Label& title = workspace.header().plainTitle();
    require(title.get_mapped() && title.get_text() == "All Fonts", "the page title reads \"All Fonts\"");
    // Pango reports whether the text was really cut, not whether cutting is allowed, so a label
    // set to shorten its text passes as long as it fits.
    require(!pango_layout_is_ellipsized(title.get_layout()->gobj()), "the page title is whole at 980 points");
    pass("a 900 x 600 request leaves the main window at its least width with its page title whole");
}

// From an emptied catalogue, the sidebar's refresh button reads the fonts again: the first frame
// that draws cards already shows the status line and the sidebar counts of that catalogue.
void countsWithTheFirstCards(Gtk::Window& window, MainWindowContent& root, Library& library) {
    // Watches for a single moment: the first painted frame that has cards. The catalogue is
    // emptied first so that such a frame lies ahead, then a callback after each paint notes what
    // the texts said in that frame. Checking after the reload would miss counts that arrive a
    // frame late.
    LibraryWorkspaceView& workspace = *root.libraryWorkspace();
    require(root.librarySidebar(), "the main window shows the Library sidebar");
    LibrarySidebarView& sidebar = *root.librarySidebar();
    LibraryFamilyGrid& grid = workspace.catalog().grid();
    // Emptied directly in the Library and not through the window, as no font is to be removed; the
    // refresh button reads them in again.
    library.setFamilies({});
    LibraryCatalogView& catalog = workspace.catalog();
    if (!uicheck::waitFor([&] {
            return catalog.visibleState() != "grid" && workspace.statusText().raw().starts_with("0 families");
        }))
        uicheck::fail("an emptied catalogue shows no card and counts no family (it shows \"" +
                      std::string(catalog.visibleState()) + "\", the status line reads \"" +
                      workspace.statusText().raw() + "\")");
    uicheck::settle();
    // The sidebar's text for an empty catalogue is the reference: a frame with cards that still
    // shows it has a stale count.
    const std::string emptyCount = sidebar.countText("All Fonts");
    int frames = 0;
    std::string first;
    auto clock = window.get_frame_clock();
    require(static_cast<bool>(clock), "the main window has a frame clock");
    // Records one frame only. Paints without cards are skipped, and once `first` is filled the
    // callback returns early, so later frames cannot replace what the first one showed.
    std::function<void()> afterPaint = [&] {
        if (!first.empty() || catalog.visibleState() != "grid" || grid.visibleCards().empty()) return;
        ++frames;
        first = "status \"" + workspace.statusText().raw() + "\", All Fonts \"" +
                sidebar.countText("All Fonts") + "\", Serif \"" + sidebar.countText("Serif") + "\"";
        // Three signs of a late count: a status line still at zero, a sidebar text unchanged from
        // the empty state, or one that differs from the Library's filtered list. With 57 families
        // and a sidebar still reading the old count, the text is marked FAULT.
        if (workspace.statusText().raw().starts_with("0 ") || sidebar.countText("All Fonts") == emptyCount ||
            sidebar.countText("All Fonts") != std::to_string(library.filtered().size()))
            first = "FAULT " + first;
    };
    // The plus sign turns the lambda into the plain function pointer GLib needs, and the swapped
    // connection passes it the address of `afterPaint` first. That is a local object, so the
    // handler has to be disconnected before this function returns.
    const gulong painted =
        g_signal_connect_swapped(clock->gobj(), "after-paint",
                                 G_CALLBACK(+[](std::function<void()>* work) { (*work)(); }), &afterPaint);
    road::click(GTK_WIDGET(sidebar.refreshButton().gobj()));
    // Loading may end before a frame with cards is painted, or after it, so both are waited for.
    waitUntil([&] { return frames > 0 && !library.loading(); },
              "the refresh button reads the fonts again and a frame draws their cards");
    g_signal_handler_disconnect(clock->gobj(), painted);
    std::cout << "the first frame with cards: " << first << std::endl;
    require(!first.starts_with("FAULT"), "the first frame with cards shows their counts (" + first + ")");
    pass("the status line and the sidebar counts arrive with the first cards");
}

// The pixels a widget draws, as the window shows it: ARGB, row after row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const {
        // Rows follow each other without padding: in a widget 100 wide, the pixel at x 5, y 2 is
        // element 205. There is no bounds check, so x and y must stay below width and height.
        return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};
Pixels widgetPixels(Gtk::Widget& widget) {
    auto paintable = Gtk::WidgetPaintable::create(widget);
    Pixels pixels{widget.get_width(), widget.get_height(), {}};
    cairo_surface_t* surface = uicheck::renderedSurface(GDK_PAINTABLE(paintable->gobj()), pixels.width,
                                                        pixels.height, CAIRO_FORMAT_ARGB32);
    // Cairo asks for a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows in the surface are `stride` bytes apart, which can be more than width times 4.
        // Copying row by row drops any padding, and that is what the index in at() relies on.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        pixels.argb.insert(pixels.argb.end(), row, row + pixels.width);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// A WOFF 1 and a WOFF 2 copy of a TrueType serif, their folder added through the sidebar's
// chooser and found by a typed search, draw the same glyphs in their cards as the TrueType
// file, and filter by their facts like it.
void webFontsInTheGrid(Gtk::Window& window, MainWindowContent& root, Library& library,
                       const std::filesystem::path& shots) {
    LibraryWorkspaceView& workspace = *root.libraryWorkspace();
    const std::filesystem::path unlisted = GLYPHMERE_UNLISTED_FONTS;
    const std::filesystem::path folder = folderOf(
        "Web fonts", {unlisted / "GlyphmereWeb-Regular.ttf", unlisted / "GlyphmereWebOne-Regular.woff",
                      unlisted / "GlyphmereWebTwo-Regular.woff2"});
    // The three files are added together, so they go through the same load and the cards can be
    // compared within one layout.
    addFontFolder(window, root, library, folder);
    require(library.family("Glyphmere Web") && library.family("Glyphmere Web One") &&
                library.family("Glyphmere Web Two"),
            "the Library lists the web fonts of the added folder");
    LibraryCatalogView& catalog = workspace.catalog();
    road::typeOver(GTK_WIDGET(workspace.searchField().gobj()), "Glyphmere Web");
    road::key(XK_Return);
    const std::vector<std::string> names = {"Glyphmere Web", "Glyphmere Web One", "Glyphmere Web Two"};
    // The list must equal these three names in this order, so a fourth match or a face that was
    // left out fails here, before any pixels are compared.
    waitUntil(
        [&] { return catalog.filteredFamilies() == names && catalog.grid().visibleCards().size() == 3; },
        "a search for \"Glyphmere Web\" shows the TrueType, WOFF and WOFF 2 cards");
    // A short specimen sets the three cards side by side, each wholly on screen.
    road::typeOver(GTK_WIDGET(workspace.topControls().previewField().gobj()), "Rag");
    road::key(XK_Return);
    waitUntil(
        [&] { return catalog.grid().geometry().columns >= 3 && catalog.grid().visibleCards().size() == 3; },
        "a short preview text shows the three cards in one row");
    // Moves the pointer off the cards, so that no hover look on one of them enters the comparison.
    road::moveTo(road::screenPoint(GTK_WIDGET(workspace.searchField().gobj())));
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, shots / "road-library-web-fonts.png");
    std::map<std::string, Pixels> drawn;
    for (FamilyCard* card : catalog.grid().visibleCards())
        drawn[card->familyName()] = widgetPixels(card->previewArea());
    // A reference into the map, which stays valid while the loop below looks up the other entries,
    // as std::map does not move its elements.
    const Pixels& plain = drawn["Glyphmere Web"];
    // Ink: pixels that differ from the paper at the preview's corner.
    std::size_t ink = 0;
    for (std::uint32_t pixel : plain.argb) ink += pixel != plain.argb.front();
    // Three blank previews would be equal to one another, so the comparison below means something
    // only when the reference card has visible ink.
    require(ink > 200, "the TrueType card draws its specimen (" + std::to_string(ink) + " pixels of ink)");
    // The row shares its width out: one card may be a point wider than the others.
    for (const auto& [name, format] :
         {std::pair{"Glyphmere Web One", "WOFF"}, std::pair{"Glyphmere Web Two", "WOFF 2"}}) {
        const Pixels& pixels = drawn[name];
        // Height must agree exactly, while the width may differ by up to two pixels to allow for
        // the shared row.
        require(pixels.height == plain.height && std::abs(pixels.width - plain.width) <= 2,
                std::string("the ") + format + " card's preview has the TrueType card's size");
        std::size_t differing = 0;
        // Compares the columns both previews have: with widths of 301 and 300, the first 300. The
        // glyphs therefore have to start at the same place in each card.
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < std::min(plain.width, pixels.width); ++x)
                differing += pixels.at(x, y) != plain.at(x, y);
        require(differing == 0, std::string("the ") + format +
                                    " card draws the glyphs of the TrueType file (" +
                                    std::to_string(differing) + " pixels differ)");
    }
    pass("WOFF and WOFF 2 cards draw their own glyphs, those of the TrueType file");

    // Their facts: a glyph count filter above the fixture's keeps all three or none.
    const int glyphs = library.family("Glyphmere Web")->faces.front().facts.glyphCount;
    // Facts are compared as a whole, so any field that the web font reader fills differently
    // fails, not just the glyph count used below.
    for (const char* name : {"Glyphmere Web One", "Glyphmere Web Two"})
        require(
            library.family(name)->faces.front().facts == library.family("Glyphmere Web")->faces.front().facts,
            std::string(name) + " has the facts of the TrueType face");
    LibraryHeader& header = workspace.header();
    road::click(GTK_WIDGET(header.filterButton().gobj()));
    waitUntil([&] { return header.filterPopover().get_mapped(); }, "the advanced filters open on a click");
    uicheck::settle();
    AdvancedFiltersView& form = header.advancedFilters();
    // Tests the filter at its exact edge: a minimum equal to the count keeps the cards, one more
    // removes them. With 120 glyphs these would be 120 and 121. The search for the three names
    // stays in force all the while.
    road::typeOver(GTK_WIDGET(form.minimumGlyphsField().gobj()), std::to_string(glyphs));
    road::key(XK_Tab);
    waitUntil(
        [&] { return library.advanced().minimumGlyphs == glyphs && catalog.filteredFamilies() == names; },
        "a minimum glyph count of the fixture's keeps the three cards");
    road::typeOver(GTK_WIDGET(form.minimumGlyphsField().gobj()), std::to_string(glyphs + 1));
    road::key(XK_Tab);
    // The new minimum is part of the condition, so that an empty list counts only once the Library
    // has taken over the higher number.
    waitUntil(
        [&] { return library.advanced().minimumGlyphs == glyphs + 1 && catalog.filteredFamilies().empty(); },
        "one glyph more hides all three");
    pass("the web fonts filter by their glyph count like the TrueType face");
}

// What the first frame with cards showed, recorded as it was painted: each visible card's
// face and the faces its preview was set and typeset with.
struct FirstCards {
    std::vector<std::string> cards;  // "family: face / preview font / typeset face"
    std::vector<std::string> faults;
};
FirstCards& firstCards() {
    // A function-local static, made on first use and alive for the rest of the run: the paint hook
    // fills it early on, and the walk reads it much later.
    static FirstCards cards;
    return cards;
}

// Reports the face of the first run on the first line, which layout() sets for the given width if
// need be. No lines, no line object or no run give an empty name, which never equals a card's
// named face.
std::string typesetFace(BaselineTextView& view, int width) {
    const BaselineTextView::Lines& lines = view.layout(width);
    if (lines.lines.empty() || !lines.lines.front().line || !lines.lines.front().line->runs) return {};
    return postScriptName(
        static_cast<PangoLayoutRun*>(lines.lines.front().line->runs->data)->item->analysis.font);
}

// Watches every painted frame of the main window from before it is made, until one draws cards.
void watchFirstCards() {
    // GObject registers a class's signals when the class is first set up. No window exists yet at
    // this point, so without this reference the lookup below could find no "after-paint" signal.
    g_type_class_ref(GDK_TYPE_FRAME_CLOCK);
    // An emission hook sees the signal from all frame clocks, including those made later, so it
    // can be placed before there is a window to connect to. Returning TRUE keeps it installed,
    // FALSE removes it.
    g_signal_add_emission_hook(
        g_signal_lookup("after-paint", GDK_TYPE_FRAME_CLOCK), 0,
        +[](GSignalInvocationHint*, guint, const GValue* values, gpointer) -> gboolean {
            // Early frames can come before the delegate or its window exists, so each stage is
            // tested and the hook waits for another frame.
            AppDelegate* delegate = AppDelegate::shared();
            Gtk::Window* window = delegate ? delegate->window() : nullptr;
            // The first value is the clock that painted. Other windows have clocks of their own,
            // and their frames are let pass.
            if (!window || !window->get_frame_clock() ||
                window->get_frame_clock()->gobj() != g_value_get_object(&values[0]))
                return TRUE;
            auto* root = dynamic_cast<MainWindowContent*>(window->get_child());
            if (!root || !root->libraryWorkspace()) return TRUE;
            // Rows are bound a little beyond the screen; the cards there are not drawn yet.
            std::vector<FamilyCard*> cards = root->libraryWorkspace()->catalog().grid().visibleCards();
            std::erase_if(cards,
                          [](FamilyCard* card) { return !card->get_mapped() || card->get_width() <= 0; });
            if (cards.empty()) return TRUE;
            for (FamilyCard* card : cards) {
                FontPreviewWidget* preview = card->preview();
                const std::string font =
                    preview && preview->textView().font() ? preview->textView().font()->postScriptName() : "";
                // Looked at before the typeset face is read, which lays the preview out.
                const bool laidOut = preview && preview->textView().hasCachedLayout();
                const std::string typeset =
                    preview ? typesetFace(preview->textView(), preview->get_width()) : "";
                const std::string line =
                    card->familyName() + ": " + card->faceName() + " / " + font + " / " + typeset;
                firstCards().cards.push_back(line);
                // All cards are recorded, but these are the bad ones: the preview was not yet laid
                // out when the frame was painted, was given another font, or was typeset with a
                // fallback. "DejaVu Sans: DejaVuSans / DejaVuSans / DejaVuSerif" would be such a
                // line.
                if (!laidOut || font != card->faceName() || typeset != card->faceName())
                    firstCards().faults.push_back(line);
            }
            // Ends the watch, so the record holds the cards of one frame and later frames cannot
            // hide an early fault.
            return FALSE;
        },
        nullptr, nullptr);
}

// The first frame that shows cards shows each card's own face in its preview, typeset with
// exactly that face (the fonts and the catalogue are read on threads of their own meanwhile).
void firstCardsAtStart() {
    // Refers to the shared record and not to a copy, so cards noted while the wait is running
    // become visible here.
    const FirstCards& first = firstCards();
    // The Library's load may end before the window has drawn its cards.
    waitUntil([&] { return !first.cards.empty(); }, "a frame draws cards after the start");
    for (const std::string& card : first.cards) std::cout << "first frame card " << card << std::endl;
    std::string faults;
    // Gathers the faulty lines first, so one failure names all the cards concerned and not just
    // the first.
    for (const std::string& fault : first.faults) faults += "\n  " + fault;
    require(first.faults.empty(), "every card of the first frame drew its own face:" + faults);
    pass("the first frame's cards draw their own faces");
}

}  // namespace

// The walks by name, each with the code that runs it. Several count on a program that has just
// started: SmallWindow on the first window size, BackupSavedSearchOnANewComputer on a home without
// saved searches, FontCopiedIntoAWatchedFolder on no other watched folder. TypedWeightRange leaves
// its filters set, so the order matters if walks share a run.
const road::WalkSet libraryWalks{
    {{"TypedWeightRange",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          typedWeightRange(*delegate.window(), *services.library());
          // Taken after the walk, so the picture shows the state its last step left behind.
          uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-library-typed-weight-range.png");
      }},
     {"ArrowKeysThroughCards",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          // The content is looked up anew in each walk that takes the workspace, and required
          // before it is dereferenced, since the cast gives null for any other child.
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          arrowKeysMoveThroughCards(*delegate.window(), *root->libraryWorkspace(), *services.library(),
                                    shots);
      }},
     {"InspectorTabs",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          inspectorTabs(*root->libraryWorkspace(), *services.library(), shots);
      }},
     {"SizeSliderTrack",
      [](AppDelegate& delegate, AppServices&, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          sizeSliderTrack(*delegate.window(), *root->libraryWorkspace(), shots);
      }},
     {"ChooserTitle",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          chooserTitle(*delegate.window(), *root, *services.library(), shots);
      }},
     {"SmallWindow",
      [](AppDelegate& delegate, AppServices&, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          require(root->librarySidebar(), "the main window shows the Library sidebar");
          smallWindow(*delegate.window(), *root->libraryWorkspace(), *root->librarySidebar(), shots);
      }},
     {"PreviewsInTheirOwnFace",
      [](AppDelegate& delegate, AppServices&, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          previewsInTheirOwnFace(*root->libraryWorkspace(), shots);
      }},
     {"CountsWithTheFirstCards",
      [](AppDelegate& delegate, AppServices& services, const auto&) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          countsWithTheFirstCards(*delegate.window(), *root, *services.library());
      }},
     {"TooltipsOnHover",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          tooltipsOnHover(*root->libraryWorkspace(), *services.library(), shots);
      }},
     {"SearchFiltersTakeClicks",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          searchFiltersTakeClicks(*root->libraryWorkspace(), *services.library(), shots);
      }},
     {"BackupSavedSearchOnANewComputer",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          backupSavedSearchOnANewComputer(*delegate.window(), *root, *services.library(), shots);
      }},
     {"UnreadableFilesAreCounted",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          unreadableFilesAreCounted(*delegate.window(), *root, *services.library(), shots);
      }},
     {"FontCopiedIntoAWatchedFolder",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          fontCopiedIntoAWatchedFolder(*delegate.window(), *root, *services.library(), shots);
      }},
     {"WebFontsInTheGrid", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          webFontsInTheGrid(*delegate.window(), *root, *services.library(), shots);
      }}}};
// The first cards watched from the program's start.
const road::WalkSet firstCardsWalks{
    {{"FirstCardsAtStart", [](AppDelegate&, AppServices&, const auto&) { firstCardsAtStart(); }}},
    watchFirstCards};
// Settings the program cannot read, stored before it starts.
const road::WalkSet resetSettingsWalks{{{"ResetSettings",
                                         [](AppDelegate& delegate, AppServices& services, const auto& shots) {
                                             resetSettings(*delegate.window(), *services.library(), shots);
                                         }}},
                                       [] {
                                           // Writes the same constant that resetSettings compares
                                           // byte for byte, so the two cannot drift apart. The
                                           // directory is made first because a file stream does
                                           // not create one.
                                           const std::filesystem::path file = Defaults::standard().file();
                                           std::filesystem::create_directories(file.parent_path());
                                           std::ofstream(file, std::ios::binary) << brokenSettings;
                                       }};
