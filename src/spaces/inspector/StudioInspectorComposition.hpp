#pragma once
#include <optional>
#include <string>
#include <vector>

#include "spaces/document/TypeDirection.hpp"
#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The rows of the board editor's inspector pane, top to bottom.
enum class StudioInspectorItem {
    canvasName,
    tabSwitch,
    importNotes,
    shapeAppearance,
    artworkAppearance,
    typographyTab,
    layoutSections,
    divider,
    objectGroup,
    canvasGroup,
};

// The panels of the typography tab under its selection header, in order.
enum class StudioTextPanel { headline, character, textColor, paragraph, featuresGroup, proofingGroup };

// What the typography tab shows under its selection header and divider.
enum class StudioTypographyContent { textPanels, selectLayerCaption, nothing };

// The block of notes an import left on its canvas.
struct StudioImportNotes {
    std::string title;               // "Import result (1 note)"
    std::string first;               // the first note
    std::optional<std::string> all;  // every note, one a line: only with more than one
    bool operator==(const StudioImportNotes&) const = default;
};

// What the inspector shows for the editor's current state; worked out again on every change.
struct StudioInspectorComposition {
    std::vector<StudioInspectorItem> items;
    bool importedCanvas = false;
    StudioTypographyContent typography = StudioTypographyContent::textPanels;
    std::vector<StudioTextPanel> textPanels;  // when typography is textPanels
    std::optional<std::string> headline;      // the edited text layer's name, imported canvases
    std::optional<StudioImportNotes> importNotes;

    static StudioInspectorComposition of(const TypeBoardEditorModel& editor);
    bool shows(StudioInspectorItem item) const;
};

namespace StudioInspector {

inline constexpr const char* selectLayerCaption = "Select a text layer to edit typography.";

// "Import result (" + count + " note" / " notes" + ")"; nullopt for no notes.
std::optional<StudioImportNotes> importNotes(const std::optional<std::vector<std::string>>& warnings);
// The canvas name field's text: the display name of the current canvas.
std::string canvasName(const TypeBoardEditorModel& editor);
// The field committed: its text becomes the current canvas's name, saved as one undo step
// "Rename Canvas".
void renameCanvas(TypeBoardEditorModel& editor, const std::string& text);
// A colour row bound to one colour field of the current canvas, saved under undoName. The
// text colour (ink) of an imported canvas is the edited text layer's colour, and is not
// written while no text layer is edited.
StudioBinding<std::string> colorBinding(TypeBoardEditorModel& editor, std::string TypeDirection::*key,
                                        std::string undoName);

}  // namespace StudioInspector

}  // namespace glyphmere
