#pragma once
#include <memory>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class StudioBoundTextView;
struct StudioTextCaret;
class TypeBoardEditorModel;

// "Text & proofing": the edited style's text (through its "Change Sample Text" binding), the
// proofing captions of the text object being edited and, under them, the alignment panel the
// caller makes. Built afresh after every change.
class StudioProofingPanelView : public Gtk::Box {
public:
    StudioProofingPanelView(TypeBoardEditorModel& editor, std::shared_ptr<StudioTextCaret> caret,
                            Gtk::Widget* alignmentPanel);

    StudioBoundTextView& textEditor() { return *text_; }
    const std::vector<Gtk::Label*>& captions() const { return captions_; }

private:
    StudioBoundTextView* text_ = nullptr;
    std::vector<Gtk::Label*> captions_;
};

}  // namespace glyphmere
