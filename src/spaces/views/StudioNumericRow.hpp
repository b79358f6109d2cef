#pragma once
#include <optional>
#include <string>

#include <gtkmm.h>

#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

// A labelled number field with a slider over a range. The field shows and reads numbers in
// the user's locale with up to `fractionDigits` digits and writes through the binding (whose
// setter clamps); Return ends the editing. The slider writes its own value, always inside the
// range. Two layouts: the generic row (the title, the field and the unit over the slider) and
// the compact row of the shape controls (all on one line; no slider without a slider label).
class StudioNumericRow : public Gtk::Box {
public:
    struct Layout {
        bool compact = false;
        int fieldWidth = 65;
        int fractionDigits = 2;
        std::optional<std::string> sliderLabel;  // compact rows: the slider's accessible label
        std::string fieldLabel;                  // the field's accessible label; the title when empty
    };

    StudioNumericRow(const std::string& title, StudioBinding<double> value, double lower, double upper,
                     const std::string& unit, Layout layout);
    StudioNumericRow(const std::string& title, StudioBinding<double> value, double lower, double upper,
                     const std::string& unit);

    // The bound value again.
    void refresh();
    Gtk::Entry& field() { return field_; }
    Gtk::Scale* slider() { return slider_; }

private:
    void commit();

    StudioBinding<double> value_;
    double lower_;
    double upper_;
    Layout layout_;
    Gtk::Entry field_;
    Gtk::Scale* slider_ = nullptr;
    bool updating_ = false;
};

// TypeBoardEditor.numeric(_:value:range:unit:): the generic row, its field clamping into the
// range and ignoring values that are not finite.
StudioNumericRow* numericRow(const std::string& title, StudioBinding<double> value, double lower,
                             double upper, const std::string& unit);

}  // namespace glyphmere
