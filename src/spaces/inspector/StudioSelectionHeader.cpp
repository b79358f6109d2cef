/*
 * Supplies the choices at the top of the typography tab: the imported canvas's text layers, a chip
 * for each type role and the sentence about what an edit affects. Each roleChips call counts a
 * role's texts afresh, and activate later uses the count stored in the chip to decide between
 * selecting and adding the role.
 */
#include "spaces/inspector/StudioSelectionHeader.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/document/CanvasDragPayload.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/export/StudioRoleScope.hpp"

namespace glyphmere {

std::vector<StudioLayerOption> StudioSelectionHeader::layerOptions(const TypeBoardEditorModel& editor) {
    std::vector<StudioLayerOption> options;
    const TypeDirection& canvas = editor.direction();
    if (canvas.canvas != CanvasKind::imported || !canvas.importedLayout) return options;
    // A layer counts as a text layer when it carries a style; the others are left out of the
    // dropdown.
    for (const ImportedLayer& layer : canvas.importedLayout->layers)
        if (layer.style) options.push_back({layer.id, layer.name});
    return options;
}

std::string StudioSelectionHeader::selectedLayerID(const TypeBoardEditorModel& editor) {
    const std::optional<std::size_t> index = editor.importedLayerIndex();
    if (!index) return "";
    // Relies on importedLayerIndex giving an index only while the canvas has an imported layout.
    return editor.direction().importedLayout->layers[*index].id;
}

void StudioSelectionHeader::chooseLayer(TypeBoardEditorModel& editor, const std::string& id) {
    editor.editorSession().setSelectedSection(id);
}

std::string StudioSelectionHeader::roleMenuAccessibilityLabel(const TypeBoardEditorModel& editor) {
    return std::string("Type role: ") + rawName(editor.role());
}

std::vector<StudioRoleChip> StudioSelectionHeader::roleChips(const TypeBoardEditorModel& editor) {
    std::vector<StudioRoleChip> chips;
    const TypeDirection& canvas = editor.direction();
    for (TypeRole role : allTypeRoles) {
        StudioRoleChip chip;
        chip.role = role;
        chip.title = rawName(role);
        chip.count = StudioRoleScope::affectedTextCount(role, canvas);
        chip.current = role == editor.role();
        chip.dragString = CanvasDragPayload::roleString(canvas.id, role);
        if (chip.count > 0) {
            // Fractions are cut, not rounded, so a size of 17.9 reads "17".
            const double size = std::trunc(canvas.style(role).size);
            // Converting a double outside the integer's range is undefined, so the size is limited
            // first and a non-finite one shows as 0.
            const long long whole =
                std::isfinite(size) ? static_cast<long long>(std::clamp(size, -1e15, 1e15)) : 0;
            chip.status = std::to_string(chip.count) + "\u00D7 at " + std::to_string(whole);
            chip.tooltip = "Click to locate this role; drag to add another";
            chip.accessibilityLabel =
                "Select " + chip.title + ", " + std::to_string(chip.count) + " text objects";
        } else {
            chip.status = "Add";
            chip.tooltip = "Click to add this role at the end of the canvas, or drag to place it";
            chip.accessibilityLabel = "Add " + chip.title + " to canvas";
        }
        chips.push_back(std::move(chip));
    }
    return chips;
}

// Acts on the chip as it was built; a chip made before the canvas changed still carries the old
// count.
void StudioSelectionHeader::activate(TypeBoardEditorModel& editor, const StudioRoleChip& chip) {
    if (chip.locates())
        editor.selectRole(chip.role);
    else
        editor.addRole(chip.role, std::nullopt, false);
}

std::optional<std::string> StudioSelectionHeader::scopeExplanation(const TypeBoardEditorModel& editor) {
    if (editor.direction().canvas != CanvasKind::imported)
        return "Font, size and spacing change every use of this role. Text color changes canvas text; "
               "selected "
               "text content changes only that object.";
    // On an imported canvas the edit reaches a single layer, and only while a text layer is being
    // edited.
    if (editor.importedLayerIndex())
        return "Typography, color and text content change only this imported layer.";
    return std::nullopt;
}

}  // namespace glyphmere
