/*
 * Ties a check box, two colour buttons and two push buttons to the preview colour settings in
 * Defaults. A user's action goes through write(), which changes the settings and reports an Error;
 * the change signal of Defaults then leads to update(), which reads the settings back into the
 * controls. The updating_ flag marks that second direction, so that values set by update() are not
 * written again as if the user had chosen them.
 */
#include "library/views/PreviewColorsView.hpp"

#include <cmath>

#include "platform/Defaults.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

namespace {

namespace Settings = PreviewColorSettings;

Gdk::RGBA rgba(const Color& color) {
    Gdk::RGBA value;
    value.set_rgba(color.red, color.green, color.blue, 1.0);
    return value;
}

// Opacity is fixed at 1 in both conversions, so a stored colour's own alpha never reaches the
// pickers, nor a picker's alpha the settings.
Color color(const Gdk::RGBA& value) {
    return Color{value.get_red(), value.get_green(), value.get_blue(), 1.0};
}

}  // namespace

PreviewColorsView::PreviewColorsView(PreviewColorSettings::Values fallback,
                                     std::function<void(const std::string&)> onFailure)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      fallback_(std::move(fallback)),
      onFailure_(std::move(onFailure)) {
    set_name("preview-colors");
    set_margin(16);
    title_.add_css_class("heading");
    title_.set_halign(Gtk::Align::START);
    append(title_);
    enabled_.signal_toggled().connect([this] {
        // The toggled signal also fires when update() calls set_active() with a new state; without
        // this test that would start another write.
        if (updating_) return;
        const bool on = enabled_.get_active();
        write([on] { Settings::setEnabled(Defaults::standard(), on); });
    });
    append(enabled_);
    for (auto* picker : {&ink_, &paper_}) {
        picker->set_use_alpha(false);
        picker->signal_color_set().connect([this, picker] {
            if (updating_) return;
            const Color picked = color(picker->get_rgba());
            // Both pickers share this handler, and the address of the one that fired selects the
            // setting.
            const auto which = picker == &ink_ ? Settings::Picker::text : Settings::Picker::background;
            write([which, picked] { Settings::pick(Defaults::standard(), which, picked); });
        });
    }
    ink_.set_title("Text");
    paper_.set_title("Background");
    append(pickerRow("Text", ink_));
    append(pickerRow("Background", paper_));
    blackOnWhite_.signal_clicked().connect(
        [this] { write([] { Settings::blackOnWhite(Defaults::standard()); }); });
    reset_.signal_clicked().connect([this] { write([] { Settings::reset(Defaults::standard()); }); });
    buttons_.append(blackOnWhite_);
    buttons_.append(reset_);
    append(buttons_);
    // Other preferences pass through the same signal, so only the three keys shown here cause a
    // refresh.
    changed_ = Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == Settings::enabledKey || key == Settings::inkKey || key == Settings::paperKey) update();
    });
    update();
}

PreviewColorsView::~PreviewColorsView() {
    changed_.disconnect();
}

Gtk::Widget& PreviewColorsView::pickerRow(const std::string& title, Gtk::ColorButton& picker) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_halign(Gtk::Align::START);
    label->set_hexpand(true);
    row->append(*label);
    // A colour button has no text of its own, and the label beside it is a separate widget, so the
    // title is also given to assistive tools. The -1 ends the variable argument list.
    gtk_accessible_update_property(GTK_ACCESSIBLE(picker.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   title.c_str(), -1);
    row->append(picker);
    return *row;
}

void PreviewColorsView::update() {
    updating_ = true;
    const Defaults& defaults = Defaults::standard();
    enabled_.set_active(Settings::read(defaults, fallback_).enabled);
    ink_.set_rgba(rgba(Settings::ink(defaults, fallback_)));
    paper_.set_rgba(rgba(Settings::paper(defaults, fallback_)));
    updating_ = false;
}

// Runs the change at once. Only Error is caught here; other exceptions pass on to the caller.
void PreviewColorsView::write(const std::function<void()>& change) {
    try {
        change();
    } catch (const Error& error) {
        if (onFailure_) onFailure_(error.what());
        // The control already shows the value that could not be stored, so the stored one is read
        // back.
        update();
    }
}

}  // namespace glyphmere
