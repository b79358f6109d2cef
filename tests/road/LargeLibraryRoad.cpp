// The Library of thousands of families (the fixture fonts and 3,200 generated ones) in the real
// main window, walked with real input: a click in the middle of the grid's scroll bar, new
// searches, a cleared search, a search of a few families from the last rows and one of thousands
// after it, a smaller preview and the list view, each checked against the pixels the screen shows
// (every band of the grid's view holds drawn cards) and against the scroll position (a new search
// shows the top of its results). Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryTopControls.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "platform/Defaults.hpp"
#include "road/RoadMain.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// The bands of the grid's view, 60 pixels high, whose pixels all show the canvas behind the
// cards (the colour of the view's left padding): where the grid draws nothing. Empty when every
// band holds drawn cards.
std::string blankBands(LibraryFamilyGrid& grid) {
    uicheck::settle();
    uicheck::waitForFrame(GTK_WIDGET(grid.gobj()), "the grid");
    const road::ScreenPixels pixels = road::screenPixels(GTK_WIDGET(grid.gobj()));
    const int band = 60, margin = 20;
    std::string blank;
    for (int top = 0; top + band <= pixels.height; top += band) {
        const std::uint32_t canvas = pixels.at(4, top + band / 2);
        int drawn = 0;
        for (int y = top; y < top + band; ++y)
            for (int x = margin; x < pixels.width - margin; ++x) drawn += pixels.at(x, y) != canvas;
        if (drawn * 200 < band * (pixels.width - 2 * margin))
            blank += " " + std::to_string(top) + "-" + std::to_string(top + band);
    }
    return blank;
}

void requireDrawn(LibraryFamilyGrid& grid, const std::string& after, const std::filesystem::path& shot) {
    const std::string blank = blankBands(grid);
    if (!blank.empty()) road::writeScreenScreenshot(shot);
    require(blank.empty(), "after " + after + " every band of the grid shows cards (blank at" + blank +
                               "; the screen is in " + shot.string() + ")");
}

// Types the text into the search field over what it holds, and Return.
void search(LibraryWorkspaceView& workspace, const std::string& text) {
    road::typeOver(GTK_WIDGET(workspace.searchField().gobj()), text);
    road::key(XK_Return);
}

// The first card the grid's view shows.
std::string firstShownFamily(LibraryFamilyGrid& grid) {
    std::string first;
    double best = 1e9;
    for (FamilyCard* card : grid.visibleCards()) {
        double x = 0, y = 0;
        if (!card->get_mapped() || !card->translate_coordinates(grid, 0, 0, x, y)) continue;
        if (y + card->get_height() > 0 && y < best) {
            best = y;
            first = card->familyName();
        }
    }
    return first;
}

void requireTop(LibraryWorkspaceView& workspace, const std::string& after) {
    LibraryCatalogView& catalog = workspace.catalog();
    LibraryFamilyGrid& grid = catalog.grid();
    const std::string expected = catalog.filteredFamilies().front();
    waitUntil([&] { return firstShownFamily(grid) == expected; },
              "after " + after + " the grid shows the first result, " + expected + ", at the top (it shows " +
                  firstShownFamily(grid) + " first, the view scrolled by " +
                  std::to_string(grid.get_vadjustment()->get_value()) + ")");
    require(grid.get_vadjustment()->get_value() == 0,
            "after " + after + " the grid's view is at the top (scrolled by " +
                std::to_string(grid.get_vadjustment()->get_value()) + ")");
}

// A click at this share of the grid's scroll bar (0.5: its middle) moves the view there.
void clickScrollBar(LibraryFamilyGrid& grid, double share = 0.5) {
    Gtk::Scrollbar* bar = grid.get_vscrollbar();
    require(bar != nullptr, "the grid has a vertical scroll bar");
    auto adjustment = grid.get_vadjustment();
    const double before = adjustment->get_value();
    // Overlay scroll bars come up once the pointer moves over their place.
    const auto point =
        road::screenPoint(GTK_WIDGET(grid.gobj()), grid.get_width() - 4, grid.get_height() * share);
    road::moveTo({point.first - 8, point.second});
    road::moveTo(point);
    road::click(GTK_WIDGET(bar->gobj()), bar->get_width() / 2.0, bar->get_height() * share);
    waitUntil(
        [&] {
            const double range = adjustment->get_upper() - adjustment->get_page_size();
            return adjustment->get_value() != before && adjustment->get_value() > range * (share - 0.2);
        },
        "a click at " + std::to_string(static_cast<int>(share * 100)) +
            "% of the scroll bar moves the grid there (it is at " + std::to_string(adjustment->get_value()) +
            " of " + std::to_string(adjustment->get_upper()) + ")");
}

void gridStaysDrawn(Gtk::Window& window, LibraryWorkspaceView& workspace, Library& library,
                    const std::filesystem::path& shots) {
    LibraryCatalogView& catalog = workspace.catalog();
    LibraryFamilyGrid& grid = catalog.grid();
    waitUntil([&] { return catalog.visibleState() == "grid" && !grid.visibleCards().empty(); },
              "the Library shows its cards");
    const std::size_t all = library.filtered().size();
    require(all > 3000, "the Library lists more than 3,000 families (" + std::to_string(all) + ")");
    requireDrawn(grid, "the start", shots / "road-library-large-start.png");
    pass("the grid of " + std::to_string(all) + " families shows its cards");

    clickScrollBar(grid);
    requireDrawn(grid, "a click in the middle of the scroll bar", shots / "road-library-large-scrolled.png");
    pass("a click in the middle of the scroll bar shows the cards there");

    search(workspace, "Family 1");
    waitUntil(
        [&] {
            const std::size_t found = catalog.filteredFamilies().size();
            return library.search() == "Family 1" && found == 1000;
        },
        "a search for \"Family 1\" finds its thousand families, 1000 to 1999 (the search reads \"" +
            library.search() + "\", " + std::to_string(catalog.filteredFamilies().size()) + " found)");
    requireTop(workspace, "a new search");
    requireDrawn(grid, "a new search", shots / "road-library-large-search.png");
    pass("a new search shows the top of its results, drawn");

    clickScrollBar(grid);
    search(workspace, "Family 2005");
    waitUntil([&] { return catalog.filteredFamilies() == std::vector<std::string>{"Glyphmere Family 2005"}; },
              "a search for \"Family 2005\" finds that family");
    requireTop(workspace, "a search for one family");
    road::key(XK_a, road::control);
    road::key(XK_BackSpace);
    waitUntil([&] { return catalog.filteredFamilies().size() == all; },
              "Ctrl+A and BackSpace in the search field show every family again");
    requireTop(workspace, "the search is cleared");
    requireDrawn(grid, "Ctrl+A and BackSpace clear the search", shots / "road-library-large-cleared.png");
    uicheck::writeWindowScreenshot(window, shots / "road-library-large-cleared-window.png");
    pass("a cleared search shows the whole catalogue drawn from its top");

    // A search that keeps a few families while the view stands among the last rows removes the
    // row the list is anchored to; the next search's rows must still be drawn.
    clickScrollBar(grid, 0.98);
    search(workspace, "DejaVu");
    waitUntil([&] { return library.search() == "DejaVu" && catalog.filteredFamilies().size() < 10; },
              "a search for \"DejaVu\" finds the DejaVu families");
    search(workspace, "Glyphmere Family");
    waitUntil([&] { return catalog.filteredFamilies().size() == 3200; },
              "a search for \"Glyphmere Family\" after it finds the generated families");
    requireTop(workspace, "a search after one that left the last rows");
    requireDrawn(grid, "a search after one that left the last rows",
                 shots / "road-library-large-after-few.png");
    pass("a search after one that left the last rows shows its cards drawn");

    road::clearField(GTK_WIDGET(workspace.searchField().gobj()));
    waitUntil([&] { return catalog.filteredFamilies().size() == all; }, "an empty search shows every family");
    clickScrollBar(grid);
    const double size = LibraryPreviewCommands::previewSize(Defaults::standard());
    uicheck::focus(window, "the main window");
    road::key(XK_minus, road::control);
    waitUntil([&] { return LibraryPreviewCommands::previewSize(Defaults::standard()) == size - 4; },
              "Ctrl+minus makes the previews smaller");
    requireDrawn(grid, "Ctrl+minus", shots / "road-library-large-smaller.png");
    pass("Ctrl+minus redraws the cards where the grid stands");

    road::click(GTK_WIDGET(workspace.topControls().listSegment().gobj()));
    waitUntil(
        [&] { return grid.geometry().columns == 1 && !LibraryPreviewCommands::grid(Defaults::standard()); },
        "the list segment shows the list");
    requireDrawn(grid, "the switch to the list", shots / "road-library-large-list.png");
    search(workspace, "Glyphmere Family");
    waitUntil([&] { return catalog.filteredFamilies().size() == 3200; },
              "a search for \"Glyphmere Family\" finds the generated families");
    requireTop(workspace, "a new search in the list");
    clickScrollBar(grid);
    requireDrawn(grid, "a click in the list's scroll bar", shots / "road-library-large-list-scrolled.png");
    pass("the list shows its cards, a new search from its top, and after a click in its scroll bar");
}

}  // namespace

const road::WalkSet largeLibraryWalks{
    {{"GridStaysDrawn", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
          require(root && root->libraryWorkspace(), "the main window shows the Library");
          gridStaysDrawn(*delegate.window(), *root->libraryWorkspace(), *services.library(), shots);
      }}}};
