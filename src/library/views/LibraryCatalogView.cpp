/*
 * Chooses among a loading page, a grid and an empty page, and refills the grid from the Library
 * and the stored preview preferences. Changes in either lead to schedule(), which posts at most
 * one update() at a time to the main loop. update() reads everything afresh, so the signal
 * handlers pass on no data, only the wish to return to the top. Menu commands arrive separately,
 * through the notification hub.
 */
#include "library/views/LibraryCatalogView.hpp"

#include <any>

#include "library/Library.hpp"
#include "library/preview/LibraryEmptyState.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "platform/Defaults.hpp"
#include "platform/MainContext.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// The card surface itself is the design system's "nest-card"; this is only the style-count
// label and the fixed frames of a card's quick actions, and the list's own background.
constexpr const char* libraryCatalogStyleSheet = R"(
.library-style-count { padding: 0 8px; min-height: 28px; border-radius: 8px;
  background: alpha(currentColor, 0.06); border: none; box-shadow: none; }
button.library-card-action { padding: 0; min-width: 30px; min-height: 30px; }
menubutton.library-card-action > button { padding: 0; min-width: 30px; min-height: 28px; }
listview.library-grid, listview.library-grid > row { background: transparent; padding: 0; }
.library-card:focus-visible { outline: 2px solid @nest_accent; outline-offset: -2px; }
)";

void installCatalogStyle() {
    static bool installed = false;
    installStyleSheet(installed, libraryCatalogStyleSheet);
}

}  // namespace

LibraryCatalogView::LibraryCatalogView(Library& library)
    : Gtk::Box(Gtk::Orientation::VERTICAL), library_(library) {
    installCatalogStyle();
    set_hexpand(true);
    set_vexpand(true);

    // Spins only while shown: a spinning spinner asks for every frame, also once its stack
    // page has been left.
    auto spinner = Gtk::make_managed<Gtk::Spinner>();
    spinner->signal_map().connect([spinner] { spinner->start(); });
    spinner->signal_unmap().connect([spinner] { spinner->stop(); });
    auto reading = Gtk::make_managed<Gtk::Label>("Reading your fonts…");
    loading_.append(*spinner);
    loading_.append(*reading);
    loading_.set_valign(Gtk::Align::CENTER);
    loading_.set_halign(Gtk::Align::CENTER);

    auto symbol = Gtk::make_managed<Gtk::Image>();
    symbol->set_from_icon_name("edit-find-symbolic");
    symbol->set_pixel_size(38);
    symbol->add_css_class("dim-label");
    emptyTitle_.add_css_class("title-2");
    emptyHint_.add_css_class("dim-label");
    emptyHint_.set_justify(Gtk::Justification::CENTER);
    emptyHint_.set_wrap(true);
    emptyHint_.set_max_width_chars(60);
    clearFilters_.set_label("Clear filters");
    clearFilters_.set_halign(Gtk::Align::CENTER);
    clearFilters_.signal_clicked().connect([this] { library_.clearFiltersPreservingSection(); });
    browseAll_.set_label("Browse all fonts");
    browseAll_.set_halign(Gtk::Align::CENTER);
    // The section is set first and the cached filtered catalogue emptied after it. The handler
    // doesn't call update() itself; the view follows through the model's change signal.
    browseAll_.signal_clicked().connect([this] {
        library_.setSelection("All Fonts");
        library_.setCachedFilteredCatalog(std::nullopt);
    });
    for (Gtk::Widget* widget :
         std::initializer_list<Gtk::Widget*>{symbol, &emptyTitle_, &emptyHint_, &clearFilters_, &browseAll_})
        empty_.append(*widget);
    empty_.set_valign(Gtk::Align::CENTER);
    empty_.set_halign(Gtk::Align::CENTER);
    empty_.set_margin(24);

    // The stack becomes the owner of the managed grid, so grid_ is a plain pointer that stays
    // valid as long as the stack holds that page.
    grid_ = Gtk::make_managed<LibraryFamilyGrid>();
    stack_.add(loading_, "loading");
    stack_.add(*grid_, "grid");
    stack_.add(empty_, "empty");
    stack_.set_vexpand(true);
    append(stack_);
    NestAccessible::showStackPage(stack_, "loading");

    // Model publications arrive in bursts; one update per main-loop turn, queued behind the work
    // already posted (a catalogue arriving) rather than behind the next frame, so that no
    // frame draws the grid as it was.
    auto schedule = [this] {
        // Three changes in one burst post one update: the first sets the flag and the other two
        // return here.
        if (pending_) return;
        pending_ = true;
        MainContext::post([this, alive = std::weak_ptr<char>(alive_)] {
            // The posted call can outlive the view. The weak pointer expires with alive_, so this
            // test has to come before any use of a member.
            if (alive.expired()) return;
            // Cleared before update() runs, so a change signalled during the update can post
            // another one instead of being lost.
            pending_ = false;
            update();
        });
    };
    modelConnection_ = library_.signalChanged().connect([this, schedule](LibraryProperty property) {
        switch (property) {
            case LibraryProperty::selection:
            case LibraryProperty::search:
            case LibraryProperty::tagQuery:
            case LibraryProperty::advanced:
            case LibraryProperty::source:
            case LibraryProperty::variableOnly:
            case LibraryProperty::writing:
            case LibraryProperty::requiredText:
            case LibraryProperty::requireCoverage:
                // These properties change which families are listed, so the old scroll position no
                // longer means anything. The flag stays set if other changes follow in the same
                // burst. Properties under default refresh the grid without moving it.
                toTop_ = true;
                break;
            // Nothing the grid shows depends on the workspace, which every typeboard made in
            // Spaces sets again.
            case LibraryProperty::workspace:
                return;
            default:
                break;
        }
        schedule();
    });
    // Defaults reports every key, so the ones that affect the cards are picked out here. A new
    // preference that the grid reads must be added to this list, or it will show only after some
    // other change.
    defaultsConnection_ = Defaults::standard().signalChanged().connect([schedule](const std::string& key) {
        if (key == "previewText" || key == "previewSize" || key == "adaptiveGridView" ||
            key == "customPreviewColors" || key == "previewInkHex" || key == "previewPaperHex")
            schedule();
    });
    menuObservation_ = NotificationHub::shared().observe("GlyphmereMenu", [this](const Notification& note) {
        // A hidden view ignores the command, as does one whose holder carries out commands itself;
        // this keeps one menu choice from being applied twice.
        if (!handlesMenuCommands || !get_mapped()) return;
        // The pointer form of any_cast gives null for a notification carrying another type, which
        // is then skipped instead of throwing.
        if (const auto* command = std::any_cast<std::string>(&note.object))
            LibraryPreviewCommands::apply(*command, Defaults::standard());
    });
    // Called directly, not posted, so the view already has its proper page when the constructor
    // returns.
    update();
}

// The Library and Defaults can live longer than the view, and destroying a sigc::connection
// doesn't disconnect it. Without these calls a later change would run handlers holding a dangling
// pointer.
LibraryCatalogView::~LibraryCatalogView() {
    modelConnection_.disconnect();
    defaultsConnection_.disconnect();
}

// The names are copied, so the result stays usable when the Library rebuilds its filtered list.
std::vector<std::string> LibraryCatalogView::filteredFamilies() {
    std::vector<std::string> names;
    const auto& families = library_.filtered();
    names.reserve(families.size());
    for (const Family& family : families) names.push_back(family.name);
    return names;
}

// The order of the tests sets the page: loading, then empty, then grid. The two early returns
// leave toTop_ set, so after a search with no matches the next results still open at the top.
void LibraryCatalogView::update() {
    const Defaults& defaults = Defaults::standard();
    LibraryCardContext context;
    // The context carries plain pointers to the Library and to this view's actions, so neither may
    // go away while cards made from it are in use.
    context.library = &library_;
    context.actions = &actions_;
    context.previewText = LibraryPreviewCommands::previewText(defaults);
    context.size = LibraryPreviewCommands::previewSize(defaults);
    context.grid = LibraryPreviewCommands::grid(defaults);
    // The loading page needs both conditions. A reload while families are already known keeps
    // showing them instead of flashing the spinner.
    if (library_.loading() && library_.families().empty()) {
        NestAccessible::showStackPage(stack_, "loading");
        return;
    }
    auto families = filteredFamilies();
    if (families.empty()) {
        const bool filtersActive = library_.hasActiveFilters();
        const auto text =
            LibraryEmptyState::forSection(library_.selection(), filtersActive, library_.saved());
        emptyTitle_.set_text(text.title);
        emptyHint_.set_text(text.hint);
        // The buttons are independent: an active filter shows "Clear filters", a section other
        // than "All Fonts" shows "Browse all fonts", and both or neither can appear.
        clearFilters_.set_visible(filtersActive);
        browseAll_.set_visible(library_.selection() != "All Fonts");
        NestAccessible::showStackPage(stack_, "empty");
        return;
    }
    // The grid is filled and scrolled before its page is shown, so coming from another page
    // doesn't reveal the earlier families. The names are moved out here, so the vector must not be
    // read afterwards.
    grid_->show(std::move(families), context);
    if (toTop_) grid_->scrollToTop();
    toTop_ = false;
    NestAccessible::showStackPage(stack_, "grid");
}

}  // namespace glyphmere
