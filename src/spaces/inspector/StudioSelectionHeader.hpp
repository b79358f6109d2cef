#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "spaces/document/TypeRole.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// One text layer the "Layer" dropdown offers.
struct StudioLayerOption {
    std::string id;
    std::string name;
    bool operator==(const StudioLayerOption&) const = default;
};

// A type-role chip of "Add text roles": how many texts of the canvas the role has, and what a
// click and a drag do with it.
struct StudioRoleChip {
    TypeRole role = TypeRole::display;
    std::string title;      // the role's stored name
    std::size_t count = 0;  // texts of the role on the current canvas
    std::string status;     // "2× at 17", or "Add"
    std::string tooltip;
    std::string accessibilityLabel;
    std::string dragString;  // <canvas id>|role|<role>
    bool current = false;    // the session's role: tinted with the accent
    bool locates() const { return count > 0; }
    bool operator==(const StudioRoleChip&) const = default;
};

// The top of the typography tab: what the text panels edit and the choice of it.
namespace StudioSelectionHeader {

inline constexpr const char* scopeIdentifier = "spaces-editing-scope";
inline constexpr const char* chipsHint =
    "Double-click text on the canvas to edit it in place. Press Ctrl+Return to finish or Escape to cancel.";
inline constexpr const char* addHint =
    "Click Add to place a missing role at the end. Click an existing role to select it; drag a role to "
    "choose "
    "its position.";

// The text layers of the current imported canvas, in layout order.
std::vector<StudioLayerOption> layerOptions(const TypeBoardEditorModel& editor);
// The id of the edited text layer, or "" when none.
std::string selectedLayerID(const TypeBoardEditorModel& editor);
// Choosing a layer selects it; nothing is saved.
void chooseLayer(TypeBoardEditorModel& editor, const std::string& id);

// "Type role: " and the session's role.
std::string roleMenuAccessibilityLabel(const TypeBoardEditorModel& editor);
// One chip per role, in role order.
std::vector<StudioRoleChip> roleChips(const TypeBoardEditorModel& editor);
// A click: locates a role that has texts, adds a missing one at the end.
void activate(TypeBoardEditorModel& editor, const StudioRoleChip& chip);

// The explanation under the scope sentence in the scope popover, or nullopt when there is
// none (an imported canvas on which no text layer is edited).
std::optional<std::string> scopeExplanation(const TypeBoardEditorModel& editor);

}  // namespace StudioSelectionHeader

}  // namespace glyphmere
