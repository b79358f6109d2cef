/*
 * Shows a scrolled list whose rows are built when the list view binds them, so a long list need
 * not build all its rows at once. setCount() puts one key per row into the model, and binding asks
 * buildRow for the row at that position.
 */
#include "library/views/LibraryLazyRows.hpp"

#include <string>
#include <vector>

namespace glyphmere {

LibraryLazyRows::LibraryLazyRows(int spacing) : spacing_(spacing) {
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* holder = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
        holder->set_margin_bottom(spacing_);
        item->set_child(*holder);
        item->set_activatable(false);
    });
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* holder = dynamic_cast<Gtk::Box*>(item->get_child());
        // List items are recycled, so the holder is emptied before it gets the row of its new
        // position.
        if (!holder) return;
        while (Gtk::Widget* child = holder->get_first_child()) holder->remove(*child);
        if (!buildRow) return;
        if (Gtk::Widget* row = buildRow(item->get_position())) holder->append(*row);
    });
    factory->signal_unbind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
        if (auto* holder = dynamic_cast<Gtk::Box*>(item->get_child()))
            while (Gtk::Widget* child = holder->get_first_child()) holder->remove(*child);
    });
    list_.set_model(Gtk::NoSelection::create(rows_));
    list_.set_factory(factory);
    list_.add_css_class("library-lazy-rows");
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_overlay_scrolling(false);
    set_vexpand(true);
    set_child(list_);
}

void LibraryLazyRows::setCount(unsigned count) {
    std::vector<Glib::ustring> keys;
    keys.reserve(count);
    for (unsigned index = 0; index < count; ++index) keys.emplace_back(std::to_string(index));
    // One splice replaces the old keys, so an unchanged count still replaces the items; a count of
    // 0 empties the list.
    rows_->splice(0, rows_->get_n_items(), keys);
}

}  // namespace glyphmere
