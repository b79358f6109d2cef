/*
 * Fills one scrolling column in the constructor from what Waterfall::rows returns: a dim caption
 * with the preview under it for each row, then a separator. No row is updated afterwards.
 */
#include "library/views/inspector/WaterfallView.hpp"

#include "library/inspector/Waterfall.hpp"
#include "library/views/FontPreviewWidget.hpp"

namespace glyphmere {

WaterfallView::WaterfallView(const std::string& faceName, const std::string& text,
                             const std::map<std::uint32_t, double>& axes,
                             const std::map<std::string, int>& features) {
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_vexpand(true);
    column_.set_margin(20);
    for (const Waterfall::Row& row : Waterfall::rows(faceName, text, axes, features)) {
        auto item = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
        auto label = Gtk::make_managed<Gtk::Label>(row.label);
        label->add_css_class("caption");
        label->add_css_class("dim-label");
        label->set_xalign(0);
        auto preview = Gtk::make_managed<FontPreviewWidget>();
        preview->set_hexpand(true);
        preview->setPreview(row.preview);
        item->append(*label);
        item->append(*preview);
        column_.append(*item);
        column_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
        // The widgets are managed, so the boxes they were appended to own them; previews_ only
        // borrows the pointers, which hold as long as the rows do.
        previews_.push_back(preview);
    }
    set_child(column_);
}

}  // namespace glyphmere
