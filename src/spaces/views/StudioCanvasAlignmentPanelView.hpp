#pragma once
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class StudioInspectorIcon;
class TypeBoardEditorModel;

// "Align to canvas": six buttons that move the selected text frame, the note, and "Reset
// frame position" while the selected text has a stored position. Built afresh after every
// change.
class StudioCanvasAlignmentPanelView : public Gtk::Box {
public:
    explicit StudioCanvasAlignmentPanelView(TypeBoardEditorModel& editor);

    const std::vector<StudioInspectorIcon*>& alignmentButtons() const { return buttons_; }
    Gtk::Box& buttonRow() { return row_; }
    Gtk::Label& note() { return *note_; }
    // The reset button while it is shown, else nullptr.
    Gtk::Button* resetButton() const { return reset_; }

private:
    std::vector<StudioInspectorIcon*> buttons_;
    Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Label* note_ = nullptr;
    Gtk::Button* reset_ = nullptr;
};

}  // namespace glyphmere
