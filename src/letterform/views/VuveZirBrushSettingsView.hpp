#pragma once
#include <gtkmm.h>

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The help card on drawing with a pen tablet.
class VuveZirInputHelp : public Gtk::Box {
public:
    static constexpr const char* note =
        "Glyphmere does not pair Bluetooth or USB hardware itself. With Pressure enabled, reported pressure "
        "changes the round pen's thickness. Reported tilt is retained with the stroke, although the current "
        "round nib does not rotate with tilt.";
    VuveZirInputHelp();
    ~VuveZirInputHelp() override;
};

// The pen settings of the Sketch canvas: nib, width, smoothing and pressure, all written
// straight into the editor session, the tablet status with its help popover, and how the
// current tool is used.
class VuveZirBrushSettingsView : public Gtk::Box {
public:
    explicit VuveZirBrushSettingsView(VuveZirWorkspaceRoot& root);
    ~VuveZirBrushSettingsView() override;

    void sync();
    Gtk::DropDown& nibMenu() { return nib_; }
    Gtk::Label& widthLabel() { return widthLabel_; }
    Gtk::Scale& widthSlider() { return width_; }
    Gtk::Label& widthValue() { return widthValue_; }
    Gtk::DropDown& smoothingMenu() { return smoothing_; }
    Gtk::Switch& pressureSwitch() { return pressure_; }
    Gtk::Button& tabletButton() { return tablet_; }
    Gtk::Label& tabletLabel() { return tabletLabel_; }
    Gtk::Label& toolHelp() { return help_; }
    Gtk::Popover& inputHelpPopover() { return helpPopover_; }

private:
    VuveZirWorkspaceRoot& root_;
    bool updating_ = false;
    Gtk::DropDown nib_;
    Gtk::Label widthLabel_;
    Gtk::Scale width_;
    Gtk::Label widthValue_;
    Gtk::DropDown smoothing_;
    Gtk::Switch pressure_;
    Gtk::Button tablet_;
    Gtk::Image tabletIcon_;
    Gtk::Label tabletLabel_;
    Gtk::Label help_;
    Gtk::Popover helpPopover_;
    VuveZirInputHelp inputHelp_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
