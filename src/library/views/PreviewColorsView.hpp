#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/browse/PreviewColorSettings.hpp"

namespace glyphmere {

// The preview colours panel over the three stored preferences: "Use custom colors", the
// "Text" and "Background" pickers without opacity and the "Black on white" and "Reset"
// buttons. It keeps nothing itself and shows every write to the keys, whoever made it. A
// failed write is handed to onFailure.
class PreviewColorsView : public Gtk::Box {
public:
    explicit PreviewColorsView(PreviewColorSettings::Values fallback = {},
                               std::function<void(const std::string&)> onFailure = nullptr);
    ~PreviewColorsView() override;

    void update();
    Gtk::CheckButton& enabledToggle() { return enabled_; }
    Gtk::ColorButton& textPicker() { return ink_; }
    Gtk::ColorButton& backgroundPicker() { return paper_; }
    Gtk::Button& blackOnWhiteButton() { return blackOnWhite_; }
    Gtk::Button& resetButton() { return reset_; }

private:
    void write(const std::function<void()>& change);
    Gtk::Widget& pickerRow(const std::string& title, Gtk::ColorButton& picker);

    PreviewColorSettings::Values fallback_;
    std::function<void(const std::string&)> onFailure_;
    bool updating_ = false;
    Gtk::Label title_{"Preview colors"};
    Gtk::CheckButton enabled_{"Use custom colors"};
    Gtk::ColorButton ink_;
    Gtk::ColorButton paper_;
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Button blackOnWhite_{"Black on white"};
    Gtk::Button reset_{"Reset"};
    sigc::connection changed_;
};

}  // namespace glyphmere
