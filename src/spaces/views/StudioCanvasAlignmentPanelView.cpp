/*
 * Shows one icon button per canvas alignment, a note and, when the editor calls for it, a reset
 * button. Whether there is an element to align is looked up once and decides both the row's
 * sensitivity and the note's wording. Clicks go straight to the panel functions with the editor,
 * which must outlive the view.
 */
#include "spaces/views/StudioCanvasAlignmentPanelView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioParagraphPanel.hpp"
#include "spaces/views/StudioInspectorControls.hpp"

namespace glyphmere {

StudioCanvasAlignmentPanelView::StudioCanvasAlignmentPanelView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8) {
    StudioInspectorStyle::install();
    set_name("spaces-canvas-alignment");
    namespace Panel = StudioCanvasAlignmentPanel;
    auto* title = Gtk::make_managed<Gtk::Label>(Panel::title);
    title->add_css_class("studio-disclosure-title");
    title->add_css_class("studio-semibold");
    title->set_xalign(0);
    append(*title);
    const bool hasElement = Panel::alignmentElement(editor).has_value();
    for (StudioCanvasAlignment alignment : allCanvasAlignments) {
        auto* button = Gtk::make_managed<StudioInspectorIcon>(
            Panel::buttonTitle(alignment), CanvasAlignment::icon(alignment), false,
            [&editor, alignment] { Panel::alignElement(editor, alignment); });
        // Borrowed pointers in the order of allCanvasAlignments; the row owns the buttons.
        buttons_.push_back(button);
        row_.append(*button);
    }
    row_.set_sensitive(hasElement);
    append(row_);
    note_ = StudioInspectorStyle::caption(hasElement ? Panel::movesNote : Panel::selectNote);
    // Swaps one caption class for the other, so the rules of both don't mix on this label.
    note_->remove_css_class("studio-caption");
    note_->add_css_class("studio-caption2");
    note_->set_wrap(true);
    // Caps the natural width, so a long note wraps instead of widening the panel.
    note_->set_max_width_chars(40);
    append(*note_);
    // Checked once at construction; when false, reset_ stays null.
    if (Panel::showsReset(editor)) {
        reset_ = Gtk::make_managed<Gtk::Button>(Panel::resetTitle);
        reset_->add_css_class("studio-caption");
        reset_->set_halign(Gtk::Align::START);
        reset_->signal_clicked().connect([&editor] { Panel::resetFramePosition(editor); });
        append(*reset_);
    }
}

}  // namespace glyphmere
