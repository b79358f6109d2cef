/*
 * Shows whether a face covers the characters of a text, with CoverageBadge making the comparison.
 * CoverageView works this out once, when built, and has no way to follow a later text;
 * MissingPreviewNote is built without a result and takes a new one at each follow().
 */
#include "library/views/inspector/CoverageView.hpp"

#include "library/inspector/CoverageBadge.hpp"

namespace glyphmere {

CoverageView::CoverageView(const std::string& text, const CharacterSet& coverage)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 5) {
    const CoverageBadge badge = CoverageBadge::of(text, coverage);
    set_halign(Gtk::Align::START);
    headline_.set_text(badge.headline);
    headline_.set_xalign(0);
    if (badge.missingCount > 0) {
        icon_.set_from_icon_name("dialog-warning-symbolic");
        row_.add_css_class("warning");
    } else {
        icon_.set_from_icon_name("emblem-ok-symbolic");
        row_.add_css_class("dim-label");
    }
    row_.append(icon_);
    row_.append(headline_);
    append(row_);
    // Tested again here because the list must be appended after row_; with nothing missing, the
    // footnote follows the headline directly.
    if (badge.missingCount > 0) {
        auto list = Gtk::make_managed<Gtk::Label>(badge.list);
        list->add_css_class("caption");
        list->add_css_class("monospace");
        list->set_selectable(true);
        list->set_wrap(true);
        list->set_xalign(0);
        append(*list);
    }
    auto footnote = Gtk::make_managed<Gtk::Label>(CoverageBadge::footnote);
    footnote->add_css_class("caption");
    footnote->add_css_class("dim-label");
    footnote->set_xalign(0);
    append(*footnote);
}

MissingPreviewNote::MissingPreviewNote() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6) {
    add_css_class("warning");
    set_valign(Gtk::Align::CENTER);
    set_halign(Gtk::Align::START);
    icon_.set_from_icon_name("dialog-warning-symbolic");
    headline_.set_xalign(0);
    headline_.set_ellipsize(Pango::EllipsizeMode::END);
    append(icon_);
    append(headline_);
    // Stays hidden until follow() finds a missing character.
    set_visible(false);
}

bool MissingPreviewNote::follow(const std::string& text, const CharacterSet& coverage) {
    const CoverageBadge badge = CoverageBadge::of(text, coverage);
    const bool missing = badge.missingCount > 0;
    // With nothing missing, the label keeps its earlier headline behind the hidden note, so
    // headline() describes the last text only when follow() returned true.
    if (missing) headline_.set_text(badge.headline);
    set_visible(missing);
    return missing;
}

}  // namespace glyphmere
