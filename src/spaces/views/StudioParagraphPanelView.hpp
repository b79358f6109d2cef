#pragma once
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class StudioInspectorIcon;
class StudioTypeNumberControl;
class TypeBoardEditorModel;

// The list formats on their own: a row of three buttons and the note under them.
class StudioListPanelView : public Gtk::Box {
public:
    explicit StudioListPanelView(TypeBoardEditorModel& editor);
    const std::vector<StudioInspectorIcon*>& formatButtons() const { return buttons_; }

private:
    std::vector<StudioInspectorIcon*> buttons_;
};

// The paragraph panel under its "Paragraph" disclosure: the four paragraph alignments, space
// after, first indent, word spacing and the list formats. Built afresh after every change.
class StudioParagraphPanelView : public Gtk::Box {
public:
    // expanded: the disclosure's open state, kept by the host across rebuilds.
    StudioParagraphPanelView(TypeBoardEditorModel& editor, bool& expanded);

    Gtk::Expander& disclosure() { return *disclosure_; }
    const std::vector<StudioInspectorIcon*>& alignmentButtons() const { return alignments_; }
    StudioTypeNumberControl& spaceAfter() { return *spaceAfter_; }
    StudioTypeNumberControl& firstIndent() { return *firstIndent_; }
    StudioTypeNumberControl& wordSpacing() { return *wordSpacing_; }
    StudioListPanelView& lists() { return *lists_; }

private:
    Gtk::Expander* disclosure_ = nullptr;
    std::vector<StudioInspectorIcon*> alignments_;
    StudioTypeNumberControl* spaceAfter_ = nullptr;
    StudioTypeNumberControl* firstIndent_ = nullptr;
    StudioTypeNumberControl* wordSpacing_ = nullptr;
    StudioListPanelView* lists_ = nullptr;
};

}  // namespace glyphmere
