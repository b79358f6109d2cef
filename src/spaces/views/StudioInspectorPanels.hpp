#pragma once
#include <memory>

#include <gtkmm.h>

#include "platform/TypeRole.hpp"
#include "spaces/views/TypeBoardEditorInspector.hpp"

namespace glyphmere {

class StudioFontPickerView;
struct StudioTextCaret;
class StudioLibraryViews;
class TypeBoardEditor;
class TypeBoardEditorModel;

// The typography, arrangement, canvas and appearance panels of the board editor's inspector
// and the font picker they share. The picker lives in one popover kept on the pane, so it stays open while
// the pane rebuilds its panels: shown while the session's showFontPicker is set, pointing at
// the family button, and clearing the flag when it closes. Outlives the pane it attaches to.
// Main thread only.
class StudioInspectorPanels {
public:
    // views: the Library's previews and pairing sheet; nullptr shows plain text instead.
    StudioInspectorPanels(TypeBoardEditorModel& editor, StudioLibraryViews* views);
    ~StudioInspectorPanels();
    StudioInspectorPanels(const StudioInspectorPanels&) = delete;
    StudioInspectorPanels& operator=(const StudioInspectorPanels&) = delete;

    // The panel makers of this host, over the others given.
    TypeBoardEditorInspector::Panels panels(TypeBoardEditorInspector::Panels others = {});
    // Anchors the picker on a pane made with panels(), taking it from the pane it was on.
    void attach(TypeBoardEditorInspector& inspector);
    // The editor model was seated on another typeboard (the host and its pane kept): the
    // picker closes and is made again, the groups start closed.
    void reseated();

    Gtk::Popover& fontPickerPopover() { return popover_; }
    // Made the first time it is asked for or shown: a board editor whose picker never opens
    // lists no faces.
    StudioFontPickerView& fontPicker();
    // The family button of the character panel shown now, or nullptr.
    Gtk::Button* familyButton() const { return familyButton_; }

    // The pairing entry: sets the target role and presents the "Pair a font" sheet over the
    // window for the edited style's face; choosing applies the pairing.
    void requestPairing(TypeRole role, Gtk::Window* parent);
    // Presents the sheet for the editor's pairingTargetRole while showPairingSuggestions is
    // set; closing it clears the flag.
    void presentPairingSuggestions(Gtk::Window* parent);

private:
    // Syncs the picker after each change of the model's session.
    void followSession();
    void syncPopover();
    void pointAtFamilyButton();

    TypeBoardEditorModel& editor_;
    StudioLibraryViews* views_;
    Gtk::Popover popover_;
    std::unique_ptr<StudioFontPickerView> picker_;
    TypeBoardEditorInspector* inspector_ = nullptr;
    Gtk::Button* familyButton_ = nullptr;
    sigc::connection familyGone_;
    sigc::connection inspectorGone_;
    std::shared_ptr<StudioTextCaret> sampleCaret_;
    std::shared_ptr<StudioTextCaret> notesCaret_;
    bool characterExpanded_ = false;
    bool paragraphExpanded_ = false;
    bool syncing_ = false;
    sigc::connection sessionChanged_;
    sigc::connection libraryChanged_;
    sigc::connection pendingSync_;
    sigc::connection pendingFocus_;
};

// Gives a board editor its own panels host over the Library's views.
void mountInspectorPanels(TypeBoardEditor& editor, StudioLibraryViews* views);

}  // namespace glyphmere
