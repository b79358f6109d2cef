// The Library in the real main window, walked with real input: the advanced filters opened
// with the pointer, a weight range typed key by key and committed with Tab and Return, checked
// against the filter, the fields and the status line the window shows. Exits non-zero on the
// first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/window/MainWindowContent.hpp"
#include "library/Library.hpp"
#include "library/browse/AdvancedFilterForm.hpp"
#include "library/views/AdvancedFiltersView.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryTopControls.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "platform/Defaults.hpp"
#include "road/RoadMain.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"
#include "ui-checks/UiWidgets.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

void typedWeightRange(Gtk::ApplicationWindow& window, Library& library) {
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root && root->libraryWorkspace(), "the main window shows the Library");
    LibraryWorkspaceView& workspace = *root->libraryWorkspace();
    LibraryHeader& header = workspace.header();
    uicheck::settle();
    const std::string before = workspace.statusText();

    road::click(GTK_WIDGET(header.filterButton().gobj()));
    waitUntil([&] { return header.filterPopover().get_mapped(); }, "the advanced filters open on a click");
    AdvancedFiltersView& form = header.advancedFilters();
    uicheck::settle();

    road::typeOver(GTK_WIDGET(form.minimumWeightField().gobj()), "700");
    road::key(XK_Tab);
    waitUntil([&] { return library.advanced().minimumWeight == 700; },
              "a typed minimum weight of 700 filters");
    uicheck::settle();
    require(
        form.minimumWeightField().get_text().raw() == AdvancedFilterForm::numberText(700, false),
        "the field keeps 700 after Tab (it shows \"" + form.minimumWeightField().get_text().raw() + "\")");
    waitUntil([&] { return workspace.statusText().raw() != before; },
              "the status line follows the weight filter (it still reads \"" + before + "\")");
    pass("700 typed into the minimum weight and Tab filters and stays");

    road::typeOver(GTK_WIDGET(form.maximumWeightField().gobj()), "800");
    road::key(XK_Return);
    waitUntil([&] { return library.advanced().maximumWeight == 800; },
              "a typed maximum weight of 800 filters");
    uicheck::settle();
    require(library.advanced().minimumWeight == 700 &&
                form.maximumWeightField().get_text().raw() == AdvancedFilterForm::numberText(800, false),
            "the range reads 700 to 800 after Return");
    pass("800 typed into the maximum weight and Return keeps the range");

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
    if (!card || window.get_focus() != card) return "";
    return card->familyName();
}

// Tab from the search field until a card holds the focus, as a keyboard user reaches the grid.
void tabIntoCards(Gtk::Window& window, LibraryWorkspaceView& workspace) {
    road::click(GTK_WIDGET(workspace.searchField().gobj()));
    for (int i = 0; i < 80 && focusedFamily(window, workspace.catalog().grid()).empty(); ++i)
        road::key(XK_Tab);
    require(!focusedFamily(window, workspace.catalog().grid()).empty(), "Tab reaches a card of the grid");
}

void arrowKeysMoveThroughCards(Gtk::Window& window, LibraryWorkspaceView& workspace, Library& library,
                               const std::filesystem::path& shots) {
    LibraryCatalogView& catalog = workspace.catalog();
    LibraryFamilyGrid& grid = catalog.grid();
    uicheck::settle();
    waitUntil([&] { return catalog.visibleState() == "grid" && !grid.visibleCards().empty(); },
              "the Library shows its cards");
    // A short preview text sets the cards side by side.
    road::typeOver(GTK_WIDGET(workspace.topControls().previewField().gobj()), "Ag");
    road::key(XK_Return);
    waitUntil([&] { return grid.geometry().columns >= 2 && !grid.visibleCards().empty(); },
              "a short preview text shows several cards a row");
    uicheck::settle();
    const std::vector<std::string> families = catalog.filteredFamilies();
    const std::size_t columns = grid.geometry().columns;
    require(columns >= 2 && families.size() > 4 * columns,
            "the grid has several columns and rows (" + std::to_string(columns) + " columns, " +
                std::to_string(families.size()) + " families)");
    auto place = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(families.begin(), families.end(), name) - families.begin());
    };

    tabIntoCards(window, workspace);
    const std::size_t start = place(focusedFamily(window, grid));
    require(start + columns + 1 < families.size(), "Tab lands on a card with neighbours");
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
        waitUntil([&] { return focusedFamily(window, grid) == families[step.expected]; },
                  std::string(step.what) + " (the focus is on \"" + focusedFamily(window, grid) + "\")");
        FamilyCard* card = grid.focusedCard();
        require((card->get_state_flags() & Gtk::StateFlags::FOCUS_VISIBLE) == Gtk::StateFlags::FOCUS_VISIBLE,
                std::string(step.what) + " with the focus ring on the card");
    }
    road::key(XK_Right);
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, shots / "road-library-arrow-keys-grid.png");
    pass("the arrow keys move the focus through the cards of the grid, with its ring on the card");

    // Further down than the screen holds: the focused card is scrolled into view.
    const std::size_t deep = std::min(families.size() - 1, start + 1 + 6 * columns);
    for (int i = 0; i < 6; ++i) road::key(XK_Down);
    waitUntil([&] { return focusedFamily(window, grid) == families[deep]; },
              "six Downs reach the card six rows below");
    waitUntil(
        [&] {
            FamilyCard* card = grid.focusedCard();
            double x = 0, y = 0;
            return card && card->translate_coordinates(grid, 0, 0, x, y) && y >= 0 &&
                   y + card->get_height() <= grid.get_height();
        },
        "the focused card is scrolled into view");
    pass("the focus scrolls the grid to cards below the screen");

    road::key(XK_Return);
    waitUntil([&] { return library.detail() && library.detail()->name == families[deep]; },
              "Return opens the focused family's inspector");
    waitUntil(
        [&] {
            LibrarySheet* sheet = workspace.sheet("detail");
            return sheet && sheet->get_mapped();
        },
        "the inspector window is shown");
    pass("Return opens the inspector of the focused family");
    road::key(XK_Escape);
    waitUntil([&] { return !library.detail(); }, "Escape closes the inspector");

    road::click(GTK_WIDGET(workspace.topControls().listSegment().gobj()));
    waitUntil([&] { return grid.geometry().columns == 1 && !grid.visibleCards().empty(); },
              "the list shows one card per row");
    tabIntoCards(window, workspace);
    const std::size_t row = place(focusedFamily(window, grid));
    require(row + 1 < families.size(), "the list has a card below the focused one");
    road::key(XK_Down);
    waitUntil([&] { return focusedFamily(window, grid) == families[row + 1]; }, "Down moves down the list");
    road::key(XK_Up);
    waitUntil([&] { return focusedFamily(window, grid) == families[row]; }, "Up moves up the list");
    road::key(XK_Return);
    waitUntil([&] { return library.detail() && library.detail()->name == families[row]; },
              "Return opens the inspector from the list");
    pass("the arrow keys and Return work in the list too");
}

// Whether the widget lies wholly inside its window.
bool insideWindow(Gtk::Widget& widget) {
    auto* native = widget.get_native();
    auto* window = native ? dynamic_cast<Gtk::Widget*>(native) : nullptr;
    double x = 0, y = 0;
    if (!window || !widget.translate_coordinates(*window, 0, 0, x, y)) return false;
    return x >= 0 && y >= 0 && x + widget.get_width() <= window->get_width() &&
           y + widget.get_height() <= window->get_height();
}

void inspectorTabs(LibraryWorkspaceView& workspace, Library& library, const std::filesystem::path& shots) {
    LibraryCatalogView& catalog = workspace.catalog();
    uicheck::settle();
    road::typeOver(GTK_WIDGET(workspace.searchField().gobj()), "DejaVu Sans");
    road::key(XK_Return);
    waitUntil(
        [&] {
            const auto cards = catalog.grid().visibleCards();
            return !cards.empty() && cards.front()->familyName() == "DejaVu Sans";
        },
        "a search for DejaVu Sans shows its card first");
    uicheck::settle();
    FamilyCard& card = *catalog.grid().visibleCards().front();
    road::click(GTK_WIDGET(card.gobj()), card.get_width() / 2.0, 24);
    waitUntil([&] { return library.detail() && library.detail()->name == "DejaVu Sans"; },
              "a click on the card opens its inspector");
    DetailView* detail = nullptr;
    waitUntil(
        [&] {
            detail = dynamic_cast<DetailView*>(workspace.sheet("detail"));
            return detail && detail->get_mapped();
        },
        "the inspector window is shown");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*detail, shots / "road-library-inspector-tabs.png");

    std::vector<Gtk::Widget*> buttons;
    for (Gtk::Widget* child = detail->tabBar().get_first_child(); child; child = child->get_next_sibling())
        buttons.push_back(child);
    require(buttons.size() == DetailView::tabs().size(), "the inspector shows a button per tab");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string& tab = DetailView::tabs()[i];
        require(insideWindow(*buttons[i]), "the \"" + tab + "\" tab lies inside the inspector window");
        road::click(GTK_WIDGET(buttons[i]->gobj()));
        waitUntil([&] { return detail->tab() == tab; }, "a click on \"" + tab + "\" shows that tab");
    }
    pass("every inspector tab is in reach and opens on a click at the window's default size");

    road::click(GTK_WIDGET(buttons[6]->gobj()));
    waitUntil([&] { return detail->tab() == "OpenType"; }, "the OpenType tab shows");
    uicheck::settle();
    Gtk::Expander* catalogue = nullptr;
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
    auto inView = [&] {
        double x = 0, y = 0;
        return catalogue->translate_coordinates(*scroller, 0, 0, x, y) && y >= 0 &&
               y + catalogue->get_height() <= scroller->get_height();
    };
    for (int i = 0; i < 40 && !inView(); ++i) road::scroll(GTK_WIDGET(scroller->gobj()), 3);
    require(inView(), "the wheel scrolls the feature catalogue into view");
    road::click(GTK_WIDGET(catalogue->gobj()), 40, 10);
    waitUntil([&] { return catalogue->get_expanded() && catalogue->get_child(); },
              "a click opens the feature catalogue");
    auto* text = dynamic_cast<Gtk::Label*>(catalogue->get_child());
    require(text, "the feature catalogue is a text");
    const std::string shown = "\n" + text->get_text().raw() + "\n";
    for (const char* line : {"\nkern: Kerning\n", "\nliga: Standard Ligatures\n"})
        require(shown.find(line) != std::string::npos,
                std::string("the catalogue lists") + line + "(it shows \"" + shown + "\")");
    road::scroll(GTK_WIDGET(scroller->gobj()), 10);
    uicheck::settle();
    uicheck::writeWindowScreenshot(*detail, shots / "road-library-inspector-opentype.png");
    pass("the OpenType tab lists DejaVu Sans's layout features by name");
}

// The settings file the ResetSettings walk starts with: not JSON, kept as it is until reset.
const std::string brokenSettings = "{\"appearance\": \"Dark\", ";

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The start-up message about the unreadable settings file offers the reset: a click on
// "Reset Settings" writes the file again from this run's settings, the unreadable bytes kept
// as its backup, and the message goes.
void resetSettings(Gtk::Window& window, LibraryModelServices& services, const std::filesystem::path& shots) {
    Library& library = services.model();
    const std::filesystem::path file = Defaults::standard().file();
    require(fileText(file) == brokenSettings, "the unreadable settings file is kept as it is at start");
    // The shell says it once at launch; the stand-in services keep what the shell says, where
    // the program's own services hand it to the Library, which shows it.
    require(services.message().find("\"defaults.json\" could not be read") != std::string::npos,
            "the shell says the settings file could not be read (it says \"" + services.message() + "\")");
    library.setMessage(services.message());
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
            if (!library.message().empty()) return false;
            for (Gtk::Window* top : Gtk::Window::list_toplevels())
                if (top != &window && top->get_mapped() && uicheck::buttonLabelled(*top, "Reset Settings"))
                    return false;
            return true;
        },
        "the message goes once the settings are reset");
    const nlohmann::json stored = road::storedJson(file);
    require(stored.is_object() && stored.value("glyphmere.onboardingComplete", false),
            "the reset settings file holds this run's settings (it holds " + stored.dump() + ")");
    require(fileText(file.string() + ".backup") == brokenSettings,
            "the unreadable bytes are kept as the settings file's backup");
    require(!Defaults::standard().heldUnreadable(), "the settings are saved again after the reset");
    pass(
        "Reset Settings in the start-up message writes the settings again and keeps the old bytes as a "
        "backup");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[2]) == "ResetSettings") {
        const std::filesystem::path file = Defaults::standard().file();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << brokenSettings;
    }
    return road::runWalk(
        argc, argv,
        {{"TypedWeightRange",
          [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
              typedWeightRange(*delegate.window(), services.model());
              uicheck::writeWindowScreenshot(*delegate.window(),
                                             shots / "road-library-typed-weight-range.png");
          }},
         {"ArrowKeysThroughCards",
          [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
              auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
              require(root && root->libraryWorkspace(), "the main window shows the Library");
              arrowKeysMoveThroughCards(*delegate.window(), *root->libraryWorkspace(), services.model(),
                                        shots);
          }},
         {"InspectorTabs",
          [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
              auto* root = dynamic_cast<MainWindowContent*>(delegate.window()->get_child());
              require(root && root->libraryWorkspace(), "the main window shows the Library");
              inspectorTabs(*root->libraryWorkspace(), services.model(), shots);
          }},
         {"ResetSettings", [](AppDelegate& delegate, LibraryModelServices& services, const auto& shots) {
              resetSettings(*delegate.window(), services, shots);
          }}});
}
