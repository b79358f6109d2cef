#pragma once
#include <functional>
#include <string>

#include <gtkmm.h>

#include "ui/NestControls.hpp"

namespace glyphmere {

class StudioTypeNumberControl;
class StudioInspectorIcon;
class TypeBoardEditorModel;

// The character panel over the edited style: the family button (which shows the font picker),
// the style pop-up, Size and Leading, and under "Spacing & decoration" the leading status,
// kerning, tracking, case, underline and strikethrough. Built afresh after every change.
class StudioCharacterPanelView : public Gtk::Box {
public:
    // expanded: the disclosure's open state, kept by the host across rebuilds.
    StudioCharacterPanelView(TypeBoardEditorModel& editor, bool& expanded);

    Gtk::Button& familyButton() { return family_; }
    NestPopup<std::string>& stylePopup() { return *style_; }
    StudioTypeNumberControl& sizeControl() { return *size_; }
    StudioTypeNumberControl& leadingControl() { return *leading_; }
    StudioTypeNumberControl& trackingControl() { return *tracking_; }
    NestPopup<std::string>& kerningPopup() { return *kerning_; }
    NestPopup<std::string>& casePopup() { return *case_; }
    StudioInspectorIcon& underlineButton() { return *underline_; }
    StudioInspectorIcon& strikethroughButton() { return *strikethrough_; }
    Gtk::Label& leadingStatus() { return *status_; }
    Gtk::Expander& spacing() { return *spacing_; }

private:
    TypeBoardEditorModel& editor_;
    Gtk::Button family_;
    NestPopup<std::string>* style_ = nullptr;
    StudioTypeNumberControl* size_ = nullptr;
    StudioTypeNumberControl* leading_ = nullptr;
    StudioTypeNumberControl* tracking_ = nullptr;
    NestPopup<std::string>* kerning_ = nullptr;
    NestPopup<std::string>* case_ = nullptr;
    StudioInspectorIcon* underline_ = nullptr;
    StudioInspectorIcon* strikethrough_ = nullptr;
    Gtk::Label* status_ = nullptr;
    Gtk::Expander* spacing_ = nullptr;
};

}  // namespace glyphmere
