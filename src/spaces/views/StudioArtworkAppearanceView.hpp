#pragma once
#include <gtkmm.h>

namespace glyphmere {

class StudioNumericRow;
class TypeBoardEditorModel;

// "Selected artwork": its width (the height follows), opacity, placement above the canvas
// content and removal. Built afresh after every change.
class StudioArtworkAppearanceView : public Gtk::Box {
public:
    explicit StudioArtworkAppearanceView(TypeBoardEditorModel& editor);

    StudioNumericRow& width() { return *width_; }
    Gtk::Scale& opacity() { return opacity_; }
    Gtk::Label& percent() { return percent_; }
    Gtk::CheckButton& inFront() { return front_; }
    Gtk::Button& removeButton() { return remove_; }

private:
    StudioNumericRow* width_ = nullptr;
    Gtk::Box opacityRow_;
    Gtk::Scale opacity_;
    Gtk::Label percent_;
    Gtk::CheckButton front_;
    Gtk::Button remove_;
    bool updating_ = false;
};

}  // namespace glyphmere
