/*
 * Lets GTK measure and paint text that a BaselineTextView lays out. A new preview goes through the
 * coordinator into the view, the view calls back when it needs display, and GTK then asks for a
 * height at some width and for a snapshot. Measuring and drawing use the same view, so
 * setFixedHeight gives its limit to both the view and the widget.
 */
#include "library/views/FontPreviewWidget.hpp"

#include <cmath>

namespace glyphmere {

void setAccessibleLabel(Gtk::Widget& widget, const std::string& label) {
    // The property list is variadic, so the -1 has to stay as its end mark.
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   label.c_str(), -1);
}

FontPreviewWidget::FontPreviewWidget() {
    set_can_target(false);  // clicks pass through to the card
    set_overflow(Gtk::Overflow::HIDDEN);
    view_.onNeedsDisplay = [this](bool sizeChanged) {
        // A fixed height does not depend on the text, so a repaint is then enough.
        if (sizeChanged && !fixedHeight_) queue_resize();
        queue_draw();
    };
}

FontPreview::Environment FontPreviewWidget::environment() {
    FontPreview::Environment result;
    auto settings = Gtk::Settings::get_default();
    const bool dark = settings && settings->property_gtk_application_prefer_dark_theme().get_value();
    result.appearance = dark ? "dark" : "light";
    return result;
}

void FontPreviewWidget::setPreview(const FontPreview& preview) {
    if (preview.update(view_, coordinator_, environment()))
        setAccessibleLabel(*this, view_.accessibilityLabel());
}

void FontPreviewWidget::setFixedHeight(std::optional<double> height) {
    if (height == fixedHeight_) return;
    fixedHeight_ = height;
    view_.setHeightLimit(height);
    // The view's callback skips the resize while a height is fixed, so it is requested here.
    queue_resize();
}

Gtk::SizeRequestMode FontPreviewWidget::get_request_mode_vfunc() const {
    return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
}

void FontPreviewWidget::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                      int& minimumBaseline, int& naturalBaseline) const {
    minimumBaseline = naturalBaseline = -1;
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // Asking for almost no width keeps long text from widening the parent.
        minimum = natural = 1;
        return;
    }
    if (fixedHeight_) {
        // Rounded up so the last partial pixel row has room: 40.2 becomes 41.
        minimum = natural = static_cast<int>(std::ceil(*fixedHeight_));
        return;
    }
    // Without a width, the height the text takes when nothing wraps: GTK requires it to be at
    // least the height at any width it may give (it probes with a very wide one).
    constexpr double unconstrained = 1 << 20;
    const auto size = FontPreview::sizeThatFits(view_, forSize > 0 ? double(forSize) : unconstrained);
    minimum = natural = size ? static_cast<int>(std::ceil(size->height)) : 1;
}

void FontPreviewWidget::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    const int width = get_width(), height = get_height();
    if (width <= 0 || height <= 0) return;
    auto cairo = snapshot->append_cairo(Gdk::Rectangle(0, 0, width, height));
    view_.draw(cairo->cobj(), width, height);
}

}  // namespace glyphmere
