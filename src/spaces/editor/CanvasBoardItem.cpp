/*
 * Supplies what the board shows for one canvas: its header row, its frame size and the callbacks
 * of its interactive preview. Whether the canvas is the one being edited decides the header
 * wording, the selection passed on and which editing callbacks exist. The callbacks act on the
 * editor they were built with, and those that change view state directly call viewStateChanged()
 * after their changes.
 */
#include "spaces/editor/CanvasBoardItem.hpp"

#include <algorithm>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/editor/CanvasWorkspace.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::CanvasBoardItem {

CanvasSize frameSize(const CanvasPlan& plan, double scale) {
    // The lower bound of 1 keeps a tiny zoom from producing an empty frame.
    return {std::max(scale * plan.artboardSize.width, 1.0), std::max(scale * plan.artboardSize.height, 1.0)};
}

bool frameActive(const TypeBoardEditorModel& editor, const std::string& canvasID) {
    return CanvasBoardLayout::frameControlsAreActive(canvasID, editor.board().selectedDirection,
                                                     editor.frameCanvasID);
}

CanvasBoardHeader header(const TypeBoardEditorModel& editor, const TypeDirection& canvas,
                         const CanvasPlan& plan, double scale) {
    CanvasBoardHeader h;
    h.editing = canvas.id == editor.direction().id;
    h.name = editor.board().canvasName(canvas);
    h.nameHelp = h.name + (h.editing ? " (editing)" : " (click to edit)");
    h.nameAccessibilityLabel = h.name + (h.editing ? ", Editing" : ", Click to edit");
    h.hideText = "Hide " + h.name;
    h.width = frameSize(plan, scale).width;
    // The thresholds use the drawn width before the lower bound of 1 is applied. An artboard 1200
    // wide at scale 0.2 draws 240 points, enough for the trailing action but not the size text; at
    // 0.25 it draws 300 and shows both.
    const double drawn = scale * plan.artboardSize.width;
    if (drawn >= sizeTextWidth)
        h.sizeText = CanvasWorkspaceTexts::truncated(plan.artboardSize.width) + " \u00D7 " +
                     CanvasWorkspaceTexts::truncated(plan.artboardSize.height);
    if (drawn >= trailingActionWidth) {
        if (!h.editing)
            h.trailing = CanvasBoardHeader::Trailing::hide;
        else if (editor.visibleDirections().size() >= 2)
            h.trailing = CanvasBoardHeader::Trailing::onlyThis;
    }
    return h;
}

CanvasPreview preview(TypeBoardEditorModel& editor, const TypeDirection& canvas, const CanvasPlan& plan,
                      double scale) {
    // The callbacks hold this reference, so the editor must outlive the preview. The canvas id is
    // copied instead, because `canvas` may be gone by the time a callback runs.
    TypeBoardEditorModel& e = editor;
    const std::string id = canvas.id;
    const bool editing = id == e.direction().id;
    CanvasPreview p;
    p.plan = plan;
    p.zoom = scale;
    // Other canvases get no selection, so the editor's current section isn't highlighted on them.
    if (editing) {
        p.directionID = id;
        p.selectedSection = e.selectedSection();
        p.selectedTextID = e.selectedTextID();
    }
    p.onSelect = [&e](const std::string& section) {
        // Choosing a section ends the frame selection. The text selection is cleared as well, so
        // that the section alone is selected when the arrangement tab opens.
        e.frameCanvasID.reset();
        StudioEditorSession& session = e.editorSession();
        session.setSelectedSection(section);
        session.setSelectedTextID(std::nullopt);
        session.setInspectorTab(StudioEditorSession::arrangementTab);
        e.viewStateChanged();
    };
    p.onMove = [&e](const std::string& moved, const std::string& target, bool before) {
        e.moveSection(moved, target, before);
    };
    p.onImportArtwork = [&e, id](const std::filesystem::path& file, CanvasPoint point) {
        e.importArtwork(file, id, point);
        e.viewStateChanged();
    };
    p.onTextSelect = [&e](const CanvasElement& element) {
        e.frameCanvasID.reset();
        e.selectText(element);
        e.viewStateChanged();
    };
    p.acceptsFont = [&e](const std::string& name) {
        // A font is accepted only if the library has that face and the studio's reading isn't
        // blocked.
        return e.library().hasFace(name) && !e.library().studio().readBlocked();
    };
    p.onDropFont = [&e, id](const std::string& name, const CanvasElement& element) {
        // The result is kept so that the view is refreshed whether or not the drop was applied.
        const bool applied = e.dropFont(name, element, id);
        e.viewStateChanged();
        return applied;
    };
    // From here on the callbacks are for the edited canvas only; on others they stay empty, so
    // code that calls them must check first.
    if (!editing) return p;
    p.onAddRole = [&e](TypeRole role, const std::optional<std::string>& target, bool before) {
        e.addRole(role, target, before);
    };
    // Layer translation through this callback exists only for imported canvases, while artwork can
    // be moved on either kind.
    if (canvas.canvas == CanvasKind::imported)
        p.onTranslate = [&e](const std::string& layer, double dx, double dy) { e.moveLayer(layer, dx, dy); };
    p.onArtworkTranslate = [&e](const std::string& layer, double dx, double dy) {
        e.moveLayer(layer, dx, dy);
    };
    p.onTextEdit = [&e, id](const CanvasElement& element, const std::string& text) {
        e.editText(element, text, id);
    };
    return p;
}

}  // namespace glyphmere::CanvasBoardItem
