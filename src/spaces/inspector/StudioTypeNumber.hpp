#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

// The rules of the inspector's number field bound to one number in a closed range: the
// draft the field shows, commits that clamp, steps, presets and "Automatic". The binding is
// written only with finite numbers inside the range: on a commit that changes the value, on
// every step (also at a bound) and on a preset. Typing alone never writes. Main thread only.
class StudioTypeNumber {
public:
    StudioTypeNumber(std::string title, std::string icon, StudioBinding<double> value, double lower,
                     double upper, std::string unit = "px", double step = 1, std::vector<double> presets = {},
                     std::function<void()> autoAction = {});

    const std::string& title() const { return title_; }
    const std::string& icon() const { return icon_; }
    const std::string& unit() const { return unit_; }
    double lower() const { return lower_; }
    double upper() const { return upper_; }
    double step() const { return step_; }
    bool hasAutomatic() const { return static_cast<bool>(autoAction_); }
    const std::string& draft() const { return draft_; }
    bool focused() const { return focused_; }
    double value() const;

    // Numbers shown and read in this locale (the user's current one when empty).
    void setLocale(std::string locale) { locale_ = std::move(locale); }
    std::string formatted(double number) const;
    // The clamped number: min(max(n, lower), upper).
    double clamped(double number) const;

    // The field's text: the value again on showing and after a change from elsewhere.
    void refreshDraft();
    void edit(std::string text) { draft_ = std::move(text); }
    void setFocused(bool focused) { focused_ = focused; }
    // Return or loss of focus.
    void commit();
    // A stepper press or an arrow key: commits typed text first while focused.
    void increment(double delta);
    void stepUp() { increment(step_); }
    void stepDown() { increment(-step_); }
    // Escape: the value again.
    void escape() { refreshDraft(); }

    // The menu: the presets inside the range in the given order, each labelled with its
    // number and the unit; disabled with neither presets nor "Automatic".
    std::vector<double> shownPresets() const;
    std::string presetLabel(double preset) const;
    bool menuEnabled() const { return !presets_.empty() || autoAction_; }
    void choosePreset(double preset);
    void chooseAutomatic();

private:
    void write(double number);

    std::string title_;
    std::string icon_;
    StudioBinding<double> value_;
    double lower_;
    double upper_;
    std::string unit_;
    double step_;
    std::vector<double> presets_;
    std::function<void()> autoAction_;
    std::string locale_;
    std::string draft_;
    bool focused_ = false;
};

}  // namespace glyphmere
