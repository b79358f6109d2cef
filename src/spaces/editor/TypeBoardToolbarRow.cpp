/*
 * Takes a snapshot of the board editor's state and turns it into the texts, ticks and enabled
 * flags of the toolbar row. The inspector mode gives the layout menu, the board's canvases give
 * the chips and visibility rows, and the current canvas gives the format and width choices. The
 * A/B partner and the zoom fill the rest. The editor is read through a const reference, so a later
 * change shows once the row is computed again.
 */
#include "spaces/editor/TypeBoardToolbarRow.hpp"

#include "spaces/editor/CanvasWorkspace.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {

TypeBoardToolbarRow TypeBoardToolbarRow::of(const TypeBoardEditorModel& editor) {
    TypeBoardToolbarRow row;
    const TypeBoard& board = editor.board();
    const TypeDirection& current = editor.direction();
    const StudioInspectorMode mode = editor.inspectorMode();

    row.layoutHelp = std::string("Inspector layout: ") + title(mode) +
                     ". Choose full, slim, hidden, floating, or canvas focus.";
    row.layoutAccessibilityLabel = std::string("Inspector layout: ") + title(mode);
    for (StudioInspectorMode m : allStudioInspectorModes)
        row.layoutModes.push_back({(m == mode ? "\u2713 " : "") + std::string(title(m)), true});

    for (const TypeDirection& canvas : board.directions) {
        Chip chip;
        chip.id = canvas.id;
        chip.name = board.canvasName(canvas);
        chip.selected = canvas.id == current.id;
        const bool shown = editor.shownCanvasIDs.contains(canvas.id);
        // The current canvas counts as visible even when its id is not in the shown set, and being
        // edited wins over being shown: a canvas that is both reads "Editing".
        chip.marked = chip.selected || shown;
        chip.help = "Edit and show " + chip.name;
        chip.value = chip.selected ? "Editing" : shown ? "Shown" : "Hidden";
        row.chips.push_back(std::move(chip));
    }

    row.canvasHelp = current.canvasDisplayName() + " \u00B7 " +
                     CanvasWorkspaceTexts::truncated(current.width) + " " + current.canvasUnitLabel() +
                     ". Change format or width.";
    for (CanvasKind kind : allCanvasKinds) {
        if (kind == CanvasKind::imported) {
            if (current.importedLayout) {
                // The label is asked of a copy switched to the imported kind, so a canvas that has
                // an imported layout but now uses another format still gets the imported name, and
                // the editor's canvas stays untouched.
                TypeDirection imported = current;
                imported.canvas = CanvasKind::imported;
                row.formats.push_back({kind, imported.canvasDisplayName()});
            }
            continue;
        }
        row.formats.push_back({kind, rawName(kind)});
    }
    if (current.canvas != CanvasKind::imported)
        row.widths = {
            {"Mobile (390)", 390}, {"Tablet (768)", 768}, {"Desktop (1200)", 1200}, {"Canvas (960)", 960}};

    const std::size_t visible = editor.visibleDirections().size();
    row.canvasesLabel = editor.abID ? "A/B" : "Canvases";
    row.canvasesHelp = std::to_string(visible) + " shown. Choose visible canvases and A/B comparison.";
    // With one canvas visible and no A/B partner there is nothing left to narrow, so the entry is
    // off. A set partner keeps it on whatever the visible count.
    row.only = {"Only " + board.canvasName(current), !(visible == 1 && !editor.abID)};
    row.showEvery = {"Show every canvas", !editor.showingAllCanvases()};
    for (const TypeDirection& canvas : board.directions) {
        const bool isCurrent = canvas.id == current.id;
        const bool on = isCurrent || editor.shownCanvasIDs.contains(canvas.id);
        // The current canvas is ticked but disabled, so it cannot be hidden from this menu.
        row.canvasRows.push_back({canvas.id, {(on ? "\u2713 " : "") + board.canvasName(canvas), !isCurrent}});
    }
    row.quickABEnabled = board.directions.size() >= 2;
    for (const TypeDirection* candidate : editor.abCandidates())
        row.abCandidates.push_back({candidate->id, {board.canvasName(*candidate), true}});
    row.swapShown = editor.abID.has_value();

    row.zoomLabel = CanvasWorkspaceTexts::zoomText(editor.zoom);
    // Zoom 0 marks the fit choice and is not a scale; the presets below are real factors, such as
    // 0.25 for 25%.
    row.zoomChoices.push_back({"Fit width of visible canvases", 0});
    for (double preset : {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0})
        row.zoomChoices.push_back({CanvasWorkspaceTexts::truncated(preset * 100) + "%", preset});
    return row;
}

}  // namespace glyphmere
