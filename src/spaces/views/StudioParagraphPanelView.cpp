/*
 * Builds the paragraph controls and the list buttons from the model as it stands at construction.
 * Nothing here listens to the model, so a change shows only once the panel is built again. Clicks
 * go to the StudioParagraphPanel functions with the model, which must outlive these widgets. The
 * children are managed by their containers, and the pointers kept in members are borrowed.
 */
#include "spaces/views/StudioParagraphPanelView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioParagraphPanel.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

StudioListPanelView::StudioListPanelView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6) {
    StudioInspectorStyle::install();
    set_name("spaces-list-panel");
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    for (StudioListFormat format : allListFormats) {
        // The third argument marks the current choice in the alignment row below. Here it is
        // always false, so no format is shown as chosen.
        auto* button = Gtk::make_managed<StudioInspectorIcon>(
            rawName(format), ListFormat::icon(format), false,
            [&editor, format] { StudioParagraphPanel::applyListFormat(editor, format); });
        buttons_.push_back(button);
        row->append(*button);
    }
    append(*row);
    Gtk::Label* note = StudioInspectorStyle::caption(StudioParagraphPanel::listNote);
    // caption() gives the larger style class, which is taken off so that the smaller one applies
    // alone.
    note->remove_css_class("studio-caption");
    note->add_css_class("studio-caption2");
    note->set_wrap(true);
    note->set_max_width_chars(40);
    append(*note);
}

// expanded is held by reference in a handler, so the host's flag must outlive this panel.
StudioParagraphPanelView::StudioParagraphPanelView(TypeBoardEditorModel& editor, bool& expanded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0) {
    StudioInspectorStyle::install();
    set_name("spaces-paragraph-panel");
    disclosure_ = Gtk::make_managed<Gtk::Expander>();
    auto* title = Gtk::make_managed<Gtk::Label>("Paragraph");
    title->add_css_class("studio-disclosure-title");
    disclosure_->set_label_widget(*title);
    NestAccessible::labelledBy(*disclosure_, *title);
    // Restored before the handler is connected, so only later changes are written to the host's
    // flag.
    disclosure_->set_expanded(expanded);
    disclosure_->property_expanded().signal_changed().connect(
        [this, &expanded] { expanded = disclosure_->get_expanded(); });

    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    content->set_margin_top(6);
    content->append(*StudioInspectorStyle::caption("Text alignment"));
    auto* alignments = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    // Read once: the button whose option equals it is marked, and the others are not.
    const TextAlignmentOption shown = StudioParagraphPanel::shownAlignment(editor.style());
    for (TextAlignmentOption option : allTextAlignmentOptions) {
        auto* button = Gtk::make_managed<StudioInspectorIcon>(
            StudioParagraphPanel::alignmentTitle(option), StudioParagraphPanel::alignmentIcon(option),
            option == shown, [&editor, option] { StudioParagraphPanel::align(editor, option); });
        alignments_.push_back(button);
        alignments->append(*button);
    }
    content->append(*alignments);
    auto* spacing = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // Both number controls get the same width: 208 across, less the gap of 8, gives 100 each.
    spacing->set_homogeneous(true);
    spaceAfter_ = Gtk::make_managed<StudioTypeNumberControl>(StudioParagraphPanel::spaceAfterNumber(editor));
    firstIndent_ =
        Gtk::make_managed<StudioTypeNumberControl>(StudioParagraphPanel::firstIndentNumber(editor));
    spacing->append(*spaceAfter_);
    spacing->append(*firstIndent_);
    content->append(*spacing);
    wordSpacing_ =
        Gtk::make_managed<StudioTypeNumberControl>(StudioParagraphPanel::wordSpacingNumber(editor));
    content->append(*wordSpacing_);
    content->append(*Gtk::make_managed<Gtk::Separator>());
    content->append(*StudioInspectorStyle::caption("Lists"));
    lists_ = Gtk::make_managed<StudioListPanelView>(editor);
    content->append(*lists_);
    disclosure_->set_child(*content);
    append(*disclosure_);
}

}  // namespace glyphmere
