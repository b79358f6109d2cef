/*
 * Works out which rows and panels the inspector shows and supplies the actions behind its canvas
 * name field and colour rows. The composition is a plain value computed from the editor's
 * selection, tab and current canvas, and building it changes nothing in the editor. Edits follow
 * one path: copy the board, change the current canvas in the copy, hand the copy back with
 * setBoard, then save under an undo name.
 */
#include "spaces/inspector/StudioInspectorComposition.hpp"

#include <algorithm>
#include <utility>

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {

StudioInspectorComposition StudioInspectorComposition::of(const TypeBoardEditorModel& editor) {
    using Item = StudioInspectorItem;
    StudioInspectorComposition c;
    const TypeDirection& canvas = editor.direction();
    const bool arrangement = editor.editorSession().inspectorTab() == StudioEditorSession::arrangementTab;
    const bool shape = editor.selectedImportedShapeIndex().has_value();
    const bool artwork = editor.selectedArtworkIndex().has_value();
    c.importedCanvas = canvas.canvas == CanvasKind::imported;
    c.importNotes = StudioInspector::importNotes(canvas.importWarnings);

    c.items = {Item::canvasName, Item::tabSwitch};
    if (c.importNotes) c.items.push_back(Item::importNotes);
    // Shape and artwork rows do not depend on the tab; each brings its own divider, so none is
    // left over when the row is absent.
    if (shape) c.items.insert(c.items.end(), {Item::shapeAppearance, Item::divider});
    if (artwork) c.items.insert(c.items.end(), {Item::artworkAppearance, Item::divider});
    c.items.push_back(arrangement ? Item::layoutSections : Item::typographyTab);
    c.items.push_back(Item::divider);
    if (arrangement) c.items.push_back(Item::objectGroup);
    c.items.push_back(Item::canvasGroup);

    const bool nonText = editor.importedNonTextSelected();
    // Three outcomes: text panels when neither a non-text layer nor artwork is selected, the
    // caption for a non-text layer that is neither shape nor artwork, and nothing otherwise, where
    // an appearance row is already present.
    if (!nonText && !artwork) {
        c.typography = StudioTypographyContent::textPanels;
        if (c.importedCanvas) {
            // The headline panel goes in first, so an imported canvas gets six panels and other
            // canvases five.
            c.textPanels.push_back(StudioTextPanel::headline);
            c.headline = editor.editingTitle();
        }
        c.textPanels.insert(c.textPanels.end(), {StudioTextPanel::character, StudioTextPanel::textColor,
                                                 StudioTextPanel::paragraph, StudioTextPanel::featuresGroup,
                                                 StudioTextPanel::proofingGroup});
    } else if (nonText && !shape && !artwork) {
        c.typography = StudioTypographyContent::selectLayerCaption;
    } else {
        c.typography = StudioTypographyContent::nothing;
    }
    return c;
}

bool StudioInspectorComposition::shows(StudioInspectorItem item) const {
    return std::find(items.begin(), items.end(), item) != items.end();
}

std::optional<StudioImportNotes> StudioInspector::importNotes(
    const std::optional<std::vector<std::string>>& warnings) {
    // A missing list and an empty one mean the same: no notes block.
    if (!warnings || warnings->empty()) return std::nullopt;
    const std::size_t n = warnings->size();
    StudioImportNotes notes;
    notes.title = "Import result (" + std::to_string(n) + (n == 1 ? " note)" : " notes)");
    notes.first = warnings->front();
    // A single note is already complete in `first`, so `all` stays unset. Notes "a" and "b" give
    // "a\nb", with no newline at the end.
    if (n > 1) {
        std::string all;
        for (std::size_t i = 0; i < n; ++i) {
            if (i) all += '\n';
            all += (*warnings)[i];
        }
        notes.all = std::move(all);
    }
    return notes;
}

std::string StudioInspector::canvasName(const TypeBoardEditorModel& editor) {
    // Checked before direction() is asked for, as there is no current canvas to name.
    if (editor.board().directions.empty()) return "";
    return editor.board().canvasName(editor.direction());
}

void StudioInspector::renameCanvas(TypeBoardEditorModel& editor, const std::string& text) {
    if (editor.board().directions.empty()) return;
    // The change is made on a copy, so the editor receives the new board in one call to setBoard.
    TypeBoard edited = editor.board();
    edited.directions[editor.directionIndex()].name = text;
    editor.setBoard(std::move(edited));
    editor.save("Rename Canvas");
}

StudioBinding<std::string> StudioInspector::colorBinding(TypeBoardEditorModel& editor,
                                                         std::string TypeDirection::*key,
                                                         std::string undoName) {
    // The member pointer tells which colour the row edits; only `ink` is redirected to an imported
    // text layer. Both lambdas look up the canvas and layer when called, so the binding follows
    // later selection changes. They hold the editor by reference, so it must outlive the binding.
    const bool textColor = key == &TypeDirection::ink;
    auto get = [&editor, key, textColor]() -> std::string {
        const TypeDirection& canvas = editor.direction();
        if (textColor && canvas.importedLayout)
            if (const std::optional<std::size_t> index = editor.importedLayerIndex())
                return canvas.importedLayout->layers[*index].color;
        // Used for the other colours, and for ink when there is no imported layout or no layer
        // index.
        return canvas.*key;
    };
    auto set = [&editor, key, textColor, undoName = std::move(undoName)](std::string value) {
        if (editor.board().directions.empty()) return;
        // With a non-text layer selected there is no text to colour, and going on could write the
        // canvas ink instead.
        if (textColor && editor.importedNonTextSelected()) return;
        TypeBoard edited = editor.board();
        TypeDirection& canvas = edited.directions[editor.directionIndex()];
        // Other colours get no index and so go to the canvas field, even on an imported canvas.
        const std::optional<std::size_t> index = textColor ? editor.importedLayerIndex() : std::nullopt;
        if (index) {
            if (canvas.importedLayout) canvas.importedLayout->layers[*index].color = std::move(value);
        } else {
            canvas.*key = std::move(value);
        }
        editor.setBoard(std::move(edited));
        editor.save(undoName);
    };
    return {get, set};
}

}  // namespace glyphmere
