#pragma once
#include <functional>
#include <vector>

#include <gtkmm.h>

#include "app/shell/GlyphmereShortcutTable.hpp"

namespace glyphmere {

// The searchable list of the program's keyboard shortcuts: a sheet of 650 × 580 with a
// "Done" footer, or embedded (the settings page) without footer, padding or fixed size.
class GlyphmereShortcutReference : public Gtk::Box {
public:
    GlyphmereShortcutReference(std::function<void()> dismiss, bool embedded);

    Gtk::SearchEntry& searchField() { return search_; }
    void setSearch(const std::string& text);
    // The groups shown for the current search.
    const std::vector<GlyphmereShortcutGroup>& visibleGroups() const { return visible_; }
    // "Done" as the default action; none when embedded.
    Gtk::Button* doneButton() { return done_; }
    void activateDefault();

private:
    void rebuild();

    std::function<void()> dismiss_;
    bool embedded_;
    std::vector<GlyphmereShortcutGroup> groups_;
    std::vector<GlyphmereShortcutGroup> visible_;
    Gtk::SearchEntry search_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box list_{Gtk::Orientation::VERTICAL, 22};
    Gtk::Button* done_ = nullptr;
};

}  // namespace glyphmere
