/*
 * Splits the library's search into tokens and keeps one button for each. A search change schedules
 * a single idle update(), which parses the text again and rebuilds the row only if the raw tokens
 * differ. Pressing a chip just sets a new search, and the chips follow by that same path. The
 * vectors chips_ and buttons_ run in parallel and are refilled together.
 */
#include "library/views/SearchTokenChips.hpp"

#include "library/Library.hpp"
#include "library/browse/FontSearchQuery.hpp"
#include "library/views/LibrarySearchRules.hpp"
#include "library/views/LibraryToolStyle.hpp"

namespace glyphmere {

SearchTokenChips::SearchTokenChips(Library& library) : library_(library) {
    installLibraryToolStyle();
    set_name("library-search-chips");
    // EXTERNAL lets a long row scroll sideways without showing a scroll bar.
    set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    set_margin_bottom(10);
    row_.set_valign(Gtk::Align::CENTER);
    set_child(row_);
    changed_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::search) scheduleUpdate();
    });
    update();
}

SearchTokenChips::~SearchTokenChips() {
    changed_.disconnect();
}

// When a token occurs twice, the first of its buttons is returned; a text without a chip gives
// null.
Gtk::Button* SearchTokenChips::chip(const std::string& raw) const {
    for (std::size_t i = 0; i < chips_.size(); ++i)
        if (chips_[i] == raw) return buttons_[i];
    return nullptr;
}

void SearchTokenChips::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    std::weak_ptr<char> alive = alive_;
    // Waiting for the idle turn also means a pressed chip is not removed while its own clicked
    // signal is still running.
    Glib::signal_idle().connect_once([this, alive] {
        if (!alive.expired()) update();
    });
}

void SearchTokenChips::update() {
    updatePending_ = false;
    const FontSearchQuery query(library_.search());
    std::vector<std::string> raws;
    for (const auto& token : query.tokens) raws.push_back(token.raw);
    set_visible(!raws.empty());
    // An edit that leaves the token list as it was, such as one in the free text, keeps the
    // existing buttons.
    if (raws == chips_) return;
    chips_ = raws;
    // These are bare pointers to managed widgets owned by the row, so they are dropped before the
    // widgets are removed.
    buttons_.clear();
    while (Gtk::Widget* child = row_.get_first_child()) row_.remove(*child);
    for (const auto& token : query.tokens) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->add_css_class("flat");
        button->add_css_class("library-search-chip");
        button->add_css_class(token.excluded ? "nest-exclusion" : "nest-accent");
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
        auto* label = Gtk::make_managed<Gtk::Label>(token.raw);
        label->add_css_class("caption");
        content->append(*label);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name("window-close-symbolic");
        icon->set_pixel_size(10);
        content->append(*icon);
        button->set_child(*content);
        button->set_tooltip_text("Remove search filter " + token.raw);
        setAccessibleLabel(*button, LibrarySearchRules::chipLabel(token.raw, token.excluded));
        // The token text is copied because query ends with this call, while the search is read at
        // the click, so later edits to it are kept.
        button->signal_clicked().connect([this, raw = token.raw] {
            library_.setSearch(FontSearchQuery::removing(raw, library_.search()));
        });
        row_.append(*button);
        buttons_.push_back(button);
    }
}

}  // namespace glyphmere
