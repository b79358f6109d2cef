/*
 * Ties a number field and an optional slider to one bound value. refresh() copies the value into
 * both. The field writes back on Return or when it loses the focus, the slider as it moves, and
 * updating_ keeps refresh() from being taken for a user's move. A slider move does not touch the
 * field: its text follows at the next refresh().
 */
#include "spaces/views/StudioNumericRow.hpp"

#include <cmath>

#include "spaces/inspector/StudioNumberText.hpp"
#include "spaces/inspector/StudioShapeAppearance.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {
namespace {

// Rounds before formatting: 12.3456 with 2 digits becomes 1234.56, then 1235, then 12.35.
std::string shown(double value, int digits) {
    const double factor = std::pow(10.0, digits);
    return StudioNumberText::format(std::round(value * factor) / factor);
}

}  // namespace

StudioNumericRow::StudioNumericRow(const std::string& title, StudioBinding<double> value, double lower,
                                   double upper, const std::string& unit)
    : StudioNumericRow(title, std::move(value), lower, upper, unit, Layout{}) {}

StudioNumericRow::StudioNumericRow(const std::string& title, StudioBinding<double> value, double lower,
                                   double upper, const std::string& unit, Layout layout)
    : Gtk::Box(layout.compact ? Gtk::Orientation::HORIZONTAL : Gtk::Orientation::VERTICAL,
               layout.compact ? 7 : 4),
      value_(std::move(value)),
      lower_(lower),
      upper_(upper),
      layout_(std::move(layout)) {
    StudioInspectorStyle::install();
    set_halign(Gtk::Align::FILL);
    field_.set_alignment(1);
    field_.set_size_request(layout_.fieldWidth, -1);
    field_.set_width_chars(4);
    field_.set_max_width_chars(6);
    NestAccessible::setLabel(field_, layout_.fieldLabel.empty() ? title : layout_.fieldLabel);
    field_.signal_activate().connect([this] {
        commit();
        if (Gtk::Root* root = field_.get_root()) root->unset_focus();
    });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] {
        // During a suspension, losing the focus leaves the typed text unwritten.
        if (!StudioInspectorStyle::CommitSuspension::active()) commit();
    });
    field_.add_controller(focus);

    // A generic row always gets a slider, and its layout branch below appends it without a test.
    const bool hasSlider = !layout_.compact || layout_.sliderLabel.has_value();
    if (hasSlider) {
        slider_ = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
        // GTK refuses a range whose end lies below its start, so bounds of 10 and 5 become 10 to
        // 10.
        slider_->set_range(lower_, std::max(upper_, lower_));
        slider_->set_draw_value(false);
        slider_->set_hexpand(true);
        NestAccessible::setLabel(*slider_, layout_.sliderLabel.value_or(title));
        // Connected after set_range(), which may move the slider's value from 0 to the lower
        // bound; that move must not reach the binding.
        slider_->signal_value_changed().connect([this] {
            if (!updating_ && value_.set) value_.set(slider_->get_value());
        });
    }
    Gtk::Label* titleLabel = StudioInspectorStyle::caption(title, false);
    Gtk::Label* unitLabel = unit.empty() ? nullptr : StudioInspectorStyle::caption(unit);
    if (layout_.compact) {
        append(*titleLabel);
        if (slider_) {
            append(*slider_);
        } else {
            auto* spacer = Gtk::make_managed<Gtk::Box>();
            spacer->set_hexpand(true);
            spacer->set_size_request(4, -1);
            append(*spacer);
        }
        append(field_);
        if (unitLabel) append(*unitLabel);
    } else {
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        line->append(*titleLabel);
        auto* spacer = Gtk::make_managed<Gtk::Box>();
        spacer->set_hexpand(true);
        line->append(*spacer);
        line->append(field_);
        if (unitLabel) line->append(*unitLabel);
        append(*line);
        append(*slider_);
    }
    refresh();
}

// The slider holds values to its range: with 0 to 100 and a bound 150, the field shows 150 and the
// slider rests at 100. updating_ keeps that 100 from being written back. A binding without a
// getter shows 0.
void StudioNumericRow::refresh() {
    updating_ = true;
    const double v = value_.get ? value_.get() : 0;
    field_.set_text(shown(v, layout_.fractionDigits));
    if (slider_) slider_->set_value(v);
    updating_ = false;
}

// Text that does not parse writes nothing, and the refresh puts the bound value back. After a
// write it shows what the setter kept, which may differ from what was typed.
void StudioNumericRow::commit() {
    const std::optional<double> typed = StudioNumberText::parse(field_.get_text());
    if (typed && value_.set) value_.set(*typed);
    refresh();
}

StudioNumericRow* numericRow(const std::string& title, StudioBinding<double> value, double lower,
                             double upper, const std::string& unit) {
    // The row does not clamp typed numbers itself, so the binding is wrapped before it is handed
    // over.
    return Gtk::make_managed<StudioNumericRow>(
        title, StudioShapeAppearance::clampedField(std::move(value), lower, upper), lower, upper, unit);
}

}  // namespace glyphmere
