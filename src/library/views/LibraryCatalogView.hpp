#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Family.hpp"
#include "library/views/FamilyCard.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

class Library;
class LibraryFamilyGrid;

// The Library's catalogue: shows the filtered families as a grid or list of family cards
// after the stored preview preferences ("previewText", "previewSize", "adaptiveGridView"),
// or its loading and empty states, and carries out the Library's preview menu commands.
class LibraryCatalogView : public Gtk::Box {
public:
    explicit LibraryCatalogView(Library& library);
    ~LibraryCatalogView() override;

    // The names of the families to show: the Library's filtered catalogue (its section,
    // search, filters and sort), in its order.
    std::vector<std::string> filteredFamilies();
    // False when the view that holds it carries out the menu commands itself.
    bool handlesMenuCommands = true;
    // What the cards ask of the view that holds it beyond the model ("New collection").
    LibraryCardActions& actions() { return actions_; }
    LibraryFamilyGrid& grid() { return *grid_; }
    // Re-reads the model and the preferences.
    void update();
    // The state shown: "loading", "grid" or "empty".
    Glib::ustring visibleState() const { return stack_.get_visible_child_name(); }
    // The empty state's texts and buttons (for the checks).
    const Gtk::Label& emptyTitle() const { return emptyTitle_; }
    const Gtk::Label& emptyHint() const { return emptyHint_; }
    Gtk::Button& clearFiltersButton() { return clearFilters_; }
    Gtk::Button& browseAllButton() { return browseAll_; }

private:
    Library& library_;
    LibraryCardActions actions_;
    Gtk::Stack stack_;
    LibraryFamilyGrid* grid_ = nullptr;
    Gtk::Box loading_{Gtk::Orientation::VERTICAL, 12};
    Gtk::Box empty_{Gtk::Orientation::VERTICAL, 12};
    Gtk::Label emptyTitle_;
    Gtk::Label emptyHint_;
    Gtk::Button clearFilters_;
    Gtk::Button browseAll_;
    sigc::connection modelConnection_;
    sigc::connection defaultsConnection_;
    NotificationHub::Observation menuObservation_;
    bool pending_ = false;
    // A new search, filter or section since the last update: its results show from the top.
    bool toTop_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
