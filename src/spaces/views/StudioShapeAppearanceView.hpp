#pragma once
#include <gtkmm.h>

namespace glyphmere {

class StudioHexColorPicker;
class StudioNumericRow;
class TypeBoardEditorModel;

// "Selected shape": fill and stroke colours, stroke width, stroke opacity (while the stroke
// shows), fill opacity and corners of the selected imported shape. Built afresh after every
// change.
class StudioShapeAppearanceView : public Gtk::Box {
public:
    explicit StudioShapeAppearanceView(TypeBoardEditorModel& editor);

    StudioHexColorPicker& fill() { return *fill_; }
    StudioHexColorPicker& stroke() { return *stroke_; }
    StudioNumericRow& strokeWidth() { return *strokeWidth_; }
    // Only while the layer has a visible stroke, else nullptr.
    StudioNumericRow* strokeOpacity() { return strokeOpacity_; }
    StudioNumericRow& opacity() { return *opacity_; }
    StudioNumericRow& corners() { return *corners_; }

private:
    StudioHexColorPicker* fill_ = nullptr;
    StudioHexColorPicker* stroke_ = nullptr;
    StudioNumericRow* strokeWidth_ = nullptr;
    StudioNumericRow* strokeOpacity_ = nullptr;
    StudioNumericRow* opacity_ = nullptr;
    StudioNumericRow* corners_ = nullptr;
};

}  // namespace glyphmere
