/*
 * Shows the tour as one set of widgets whose contents change from page to page. The constructor
 * builds the header, texts, markers and buttons, and show() then fills them from
 * GlyphmereTourRules for the page in index_. Back, Next and the default action all move by calling
 * show(), which keeps texts, markers, visible buttons and focus in step. Leaving the tour is up to
 * the owner: the class only calls dismiss_ or open_ and stores nothing itself.
 */
#include "app/window/GlyphmereTour.hpp"

#include "app/shell/GlyphmereTourRules.hpp"
#include "app/window/GlyphmereHelpStyle.hpp"

namespace glyphmere {

GlyphmereTour::GlyphmereTour(std::function<void()> dismiss, std::function<void(WorkspaceMode)> open)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), dismiss_(std::move(dismiss)), open_(std::move(open)) {
    installGlyphmereHelpStyle();
    set_name("glyphmere-onboarding");
    set_margin(32);
    // The margin of 32 on both sides is added to this request: 546 + 64 gives 610 across and 426 +
    // 64 gives 490 down.
    set_size_request(610 - 64, 490 - 64);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* brand = Gtk::make_managed<Gtk::Label>("Glyphmere");
    brand->add_css_class("heading");
    brand->add_css_class("dim-label");
    brand->set_hexpand(true);
    brand->set_halign(Gtk::Align::START);
    auto* skip = Gtk::make_managed<Gtk::Button>("Skip tour");
    skip->set_has_frame(false);
    skip->add_css_class("dim-label");
    skip->signal_clicked().connect([this] { this->skip(); });
    header->append(*brand);
    header->append(*skip);
    append(*header);

    symbol_.set_pixel_size(42);
    symbol_.set_size_request(88, 88);
    symbol_.set_halign(Gtk::Align::START);
    symbol_.set_margin_top(18);
    symbol_.add_css_class("glyphmere-symbol-tile");
    symbol_.add_css_class("large");
    gtk_accessible_update_state(GTK_ACCESSIBLE(symbol_.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    append(symbol_);
    label_.add_css_class("glyphmere-accent-text");
    label_.set_margin_top(26);
    title_.add_css_class("glyphmere-tour-title");
    title_.set_margin_top(8);
    body_.add_css_class("glyphmere-body-large");
    body_.add_css_class("dim-label");
    body_.set_wrap(true);
    body_.set_max_width_chars(100);
    body_.set_margin_top(14);
    // The three labels are appended in this order, so the loop also fixes their places from top to
    // bottom.
    for (Gtk::Label* text : {&label_, &title_, &body_}) {
        text->set_xalign(0);
        text->set_halign(Gtk::Align::START);
        append(*text);
    }
    auto* hint = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    hint->add_css_class("glyphmere-hint");
    hint->set_margin_top(24);
    auto* sparkle = Gtk::make_managed<Gtk::Image>();
    sparkle->set_from_icon_name("starred-symbolic");
    hint_.set_wrap(true);
    hint_.set_xalign(0);
    hint_.set_hexpand(true);
    hint->append(*sparkle);
    hint->append(hint_);
    append(*hint);

    // Takes up the spare height, so the footer stays at the bottom however long the page's text
    // is; the request keeps a gap of at least 24.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_vexpand(true);
    spacer->set_size_request(-1, 24);
    append(*spacer);

    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 7);
    for (int i = 0; i < GlyphmereTourRules::pageCount; ++i) {
        // markers_ has 4 elements and this index is unchecked, so pageCount must not be above 4. A
        // fifth page needs a larger array in the header first.
        Gtk::Box& marker = markers_[static_cast<std::size_t>(i)];
        marker.add_css_class("glyphmere-marker");
        marker.set_valign(Gtk::Align::CENTER);
        gtk_accessible_update_property(GTK_ACCESSIBLE(marker.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       GlyphmereTourRules::markerLabel(i).c_str(), -1);
        footer->append(marker);
    }
    // Every button exists once; a page shows the ones it has.
    auto add = [this](const std::string& label, std::function<void()> action, bool prominent) {
        auto* button = Gtk::make_managed<Gtk::Button>(label);
        if (prominent) button->add_css_class("glyphmere-prominent");
        button->signal_clicked().connect(std::move(action));
        actions_.append(*button);
        return button;
    };
    back_ = add(
        "Back", [this] { show(GlyphmereTourRules::back(index_)); }, false);
    next_ = add(
        "Next", [this] { show(GlyphmereTourRules::next(index_)); }, true);
    auto opener = [this](WorkspaceMode mode) {
        // The mode is captured by value because the returned function runs on a later click, long
        // after opener() has returned.
        return [this, mode] {
            if (open_) open_(mode);
        };
    };
    browse_ = add("Browse fonts", opener(WorkspaceMode::library), true);
    spaces_ = add("Open Spaces", opener(WorkspaceMode::spaces), false);
    draw_ = add("Draw a letter", opener(WorkspaceMode::vuveZir), false);
    actions_.set_hexpand(true);
    actions_.set_halign(Gtk::Align::END);
    footer->append(actions_);
    append(*footer);
    // Has to come last: show() uses all five button pointers, which are null until the calls above
    // have set them.
    show(0);
}

void GlyphmereTour::show(int index) {
    // An index outside the tour lands on its nearest end, so -1 shows page 0 and pageCount shows
    // the last page.
    index_ = std::clamp(index, 0, GlyphmereTourRules::pageCount - 1);
    const GlyphmereTourPage& page = GlyphmereTourRules::page(index_);
    symbol_.set_from_icon_name(std::string(page.symbol));
    label_.set_text(std::string(page.label));
    title_.set_text(std::string(page.title));
    body_.set_text(std::string(page.body));
    hint_.set_text(std::string(page.hint));
    for (int i = 0; i < GlyphmereTourRules::pageCount; ++i) {
        Gtk::Box& marker = markers_[static_cast<std::size_t>(i)];
        // Widths are set again for all markers on every change, since the marker of the page just
        // left must lose its current width and class too.
        marker.set_size_request(GlyphmereTourRules::markerWidth(i, index_), 7);
        if (i == index_) {
            marker.add_css_class("current");
        } else {
            marker.remove_css_class("current");
        }
    }
    // Next and the three opening buttons exclude each other. Visibility is set before the focus
    // moves below, because a hidden button cannot take the focus.
    const bool last = GlyphmereTourRules::isLastPage(index_);
    back_->set_visible(GlyphmereTourRules::showsBack(index_));
    next_->set_visible(!last);
    for (Gtk::Button* button : {browse_, spaces_, draw_}) button->set_visible(last);
    (last ? browse_ : next_)->grab_focus();
}

// The rules return two optional parts: a page to move to and a workspace to open. Using them here
// keeps Return working whichever button has the focus.
void GlyphmereTour::activateDefault() {
    const auto action = GlyphmereTourRules::defaultAction(index_);
    if (action.nextIndex) show(*action.nextIndex);
    if (action.open && open_) open_(*action.open);
}

// Only reports the wish to leave. The owner's callback decides what is stored and removes the
// sheet.
void GlyphmereTour::skip() {
    if (dismiss_) dismiss_();
}

// Gives the width requested in show(), not the one allocated on screen. A marker number outside
// the array makes at() throw std::out_of_range.
int GlyphmereTour::markerWidth(int marker) const {
    int width = 0, height = 0;
    markers_.at(static_cast<std::size_t>(marker)).get_size_request(width, height);
    return width;
}

}  // namespace glyphmere
