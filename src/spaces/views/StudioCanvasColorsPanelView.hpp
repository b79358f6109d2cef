#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class StudioBoundTextView;
class StudioHexColorPicker;
struct StudioTextCaret;
class TypeBoardEditorModel;

// The "Canvas" group: the canvas's colour rows under "Colors" and its notes under "Canvas
// notes", each notes change saved as "Edit Typeboard". Built afresh after every change.
class StudioCanvasColorsPanelView : public Gtk::Box {
public:
    StudioCanvasColorsPanelView(TypeBoardEditorModel& editor, std::shared_ptr<StudioTextCaret> notesCaret);

    // The colour row of a title ("Text", "Background", "Accent"), or nullptr when not shown.
    StudioHexColorPicker* row(const std::string& title) const;
    StudioBoundTextView& notes() { return *notes_; }

private:
    std::vector<std::pair<std::string, StudioHexColorPicker*>> rows_;
    StudioBoundTextView* notes_ = nullptr;
};

}  // namespace glyphmere
