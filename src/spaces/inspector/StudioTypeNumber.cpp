/*
 * Keeps a text draft beside a bound number and carries values between them. A commit parses the
 * draft, clamps the result and writes it through the binding, while refreshing formats the bound
 * number back into text. Steps and presets write the number first and then rebuild the draft from
 * it.
 */
#include "spaces/inspector/StudioTypeNumber.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "spaces/inspector/StudioNumberText.hpp"

namespace glyphmere {

// Bounds given in reverse are swapped: 10 and 2 become the range 2 to 10, which clamped() relies
// on.
StudioTypeNumber::StudioTypeNumber(std::string title, std::string icon, StudioBinding<double> value,
                                   double lower, double upper, std::string unit, double step,
                                   std::vector<double> presets, std::function<void()> autoAction)
    : title_(std::move(title)),
      icon_(std::move(icon)),
      value_(std::move(value)),
      lower_(std::min(lower, upper)),
      upper_(std::max(lower, upper)),
      unit_(std::move(unit)),
      step_(step),
      presets_(std::move(presets)),
      autoAction_(std::move(autoAction)) {
    refreshDraft();
}

double StudioTypeNumber::value() const {
    // A binding without a getter reads as the lower bound.
    return value_.get ? value_.get() : lower_;
}

std::string StudioTypeNumber::formatted(double number) const {
    return StudioNumberText::format(number, locale_);
}

double StudioTypeNumber::clamped(double number) const {
    return std::min(std::max(number, lower_), upper_);
}

void StudioTypeNumber::refreshDraft() {
    draft_ = formatted(value());
}

void StudioTypeNumber::write(double number) {
    if (!std::isfinite(number)) return;
    if (value_.set) value_.set(number);
}

void StudioTypeNumber::commit() {
    const std::optional<double> typed = StudioNumberText::parse(draft_, locale_);
    if (!typed || !std::isfinite(*typed)) {
        refreshDraft();
        return;
    }
    const double c = clamped(*typed);
    // With a range of 0 to 100 and a value of 100, typing 120 writes nothing and only turns the
    // draft back into 100.
    if (c != value()) write(c);
    draft_ = formatted(c);
}

void StudioTypeNumber::increment(double delta) {
    // Typed text counts first: a value of 10, a draft of 20 and a delta of 1 give 21, not 11.
    if (focused_) commit();
    const double next = clamped(value() + delta);
    write(next);
    draft_ = formatted(next);
}

std::vector<double> StudioTypeNumber::shownPresets() const {
    std::vector<double> shown;
    for (double preset : presets_)
        if (preset >= lower_ && preset <= upper_) shown.push_back(preset);
    return shown;
}

std::string StudioTypeNumber::presetLabel(double preset) const {
    return formatted(preset) + " " + unit_;
}

void StudioTypeNumber::choosePreset(double preset) {
    write(preset);
    draft_ = formatted(preset);
}

void StudioTypeNumber::chooseAutomatic() {
    if (autoAction_) autoAction_();
}

}  // namespace glyphmere
