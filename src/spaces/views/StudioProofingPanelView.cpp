/*
 * Stacks the edited style's text, its proofing captions and an optional alignment panel, reading
 * the heading and captions once at construction. Only the text stays bound to the model, so new
 * captions need a new panel.
 */
#include "spaces/views/StudioProofingPanelView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioProofingPanel.hpp"
#include "spaces/views/StudioBoundTextView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"

namespace glyphmere {

StudioProofingPanelView::StudioProofingPanelView(TypeBoardEditorModel& editor,
                                                 std::shared_ptr<StudioTextCaret> caret,
                                                 Gtk::Widget* alignmentPanel)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10) {
    StudioInspectorStyle::install();
    set_name("spaces-proofing-panel");
    namespace Proofing = StudioProofingPanel;
    append(*StudioInspectorStyle::caption(Proofing::heading(editor), false, true));
    // The caret is shared with the host, which passes the same one to the next panel after a
    // rebuild.
    text_ =
        Gtk::make_managed<StudioBoundTextView>(editor.styleBinding(&TypeStyle::text), 100, std::move(caret));
    append(*text_);
    append(*Gtk::make_managed<Gtk::Separator>());
    append(*StudioInspectorStyle::caption("Proofing", false, true));
    for (const Proofing::Caption& line : Proofing::captions(editor)) {
        Gtk::Label* label = StudioInspectorStyle::caption(line.text, !line.warning);
        label->set_wrap(true);
        label->set_xalign(0);
        // A warning is wrapped in a row with an icon, while a plain caption is appended directly.
        if (line.warning) {
            label->add_css_class("studio-warning");
            auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
            Gtk::Image* icon = StudioInspectorStyle::symbol("exclamationmark.triangle", 12);
            icon->add_css_class("studio-warning");
            row->append(*icon);
            row->append(*label);
            append(*row);
        } else {
            append(*label);
        }
        // Both kinds are recorded, so captions_ keeps the order of Proofing::captions().
        captions_.push_back(label);
    }
    // With a null panel the separator is left out too. Otherwise this box becomes its parent.
    if (alignmentPanel) {
        append(*Gtk::make_managed<Gtk::Separator>());
        append(*alignmentPanel);
    }
}

}  // namespace glyphmere
