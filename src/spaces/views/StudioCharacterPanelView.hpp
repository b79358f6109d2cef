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
// kerning, tracking, case, underline and strikethrough (made as the disclosure first opens).
// Built afresh after every change.
class StudioCharacterPanelView : public Gtk::Box {
public:
    // expanded: the disclosure's open state, kept by the host across rebuilds.
    StudioCharacterPanelView(TypeBoardEditorModel& editor, bool& expanded);

    Gtk::Button& familyButton() { return family_; }
    NestPopup<std::string>& stylePopup() { return *style_; }
    StudioTypeNumberControl& sizeControl() { return *size_; }
    StudioTypeNumberControl& leadingControl() { return *leading_; }
    // The controls under "Spacing & decoration", made when first asked for.
    StudioTypeNumberControl& trackingControl() { return makeSpacing(), *tracking_; }
    NestPopup<std::string>& kerningPopup() { return makeSpacing(), *kerning_; }
    NestPopup<std::string>& casePopup() { return makeSpacing(), *case_; }
    StudioInspectorIcon& underlineButton() { return makeSpacing(), *underline_; }
    StudioInspectorIcon& strikethroughButton() { return makeSpacing(), *strikethrough_; }
    Gtk::Label& leadingStatus() { return makeSpacing(), *status_; }
    Gtk::Expander& spacing() { return *spacing_; }

private:
    // The content of "Spacing & decoration": made once, as it first opens.
    void makeSpacing();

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
