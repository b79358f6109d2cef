/*
 * Lists a colour picker for each row the panel model supplies, followed by a text editor for the
 * canvas notes. Every control gets a binding made from the editor, so edits are written through it
 * without handlers here.
 */
#include "spaces/views/StudioCanvasColorsPanelView.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioCanvasColorsPanel.hpp"
#include "spaces/inspector/StudioInspectorComposition.hpp"
#include "spaces/views/StudioBoundTextView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"

namespace glyphmere {

StudioCanvasColorsPanelView::StudioCanvasColorsPanelView(TypeBoardEditorModel& editor,
                                                         std::shared_ptr<StudioTextCaret> notesCaret)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8) {
    StudioInspectorStyle::install();
    set_name("spaces-canvas-colors");
    namespace Colors = StudioCanvasColorsPanel;
    append(*StudioInspectorStyle::caption(Colors::colorsHeading, false, true));
    for (const Colors::Row& row : Colors::rows(editor)) {
        auto* picker = Gtk::make_managed<StudioHexColorPicker>(
            row.title, StudioInspector::colorBinding(editor, row.key, row.undoName));
        append(*picker);
        // The title is kept as the lookup key for row(); the picker itself belongs to the box.
        rows_.emplace_back(row.title, picker);
    }
    append(*Gtk::make_managed<Gtk::Separator>());
    append(*StudioInspectorStyle::caption(Colors::notesHeading, false, true));
    // The caller should keep its own reference to the caret: only then does the typing position
    // survive this view. With a null caret the editor makes a private one.
    notes_ = Gtk::make_managed<StudioBoundTextView>(editor.directionBinding(&TypeDirection::notes), 75,
                                                    std::move(notesCaret));
    notes_->set_name("spaces-canvas-notes");
    append(*notes_);
}

// Matches the exact title and returns the first hit, should two rows share one.
StudioHexColorPicker* StudioCanvasColorsPanelView::row(const std::string& title) const {
    for (const auto& [rowTitle, picker] : rows_)
        if (rowTitle == title) return picker;
    return nullptr;
}

}  // namespace glyphmere
