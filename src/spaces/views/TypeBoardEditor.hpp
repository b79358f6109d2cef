#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/views/CanvasWorkspaceView.hpp"
#include "spaces/views/StudioFloatingInspector.hpp"
#include "spaces/views/TypeBoardEditorInspector.hpp"
#include "spaces/views/TypeBoardEditorToolbar.hpp"

namespace glyphmere {

class StudioInspectorPanels;
class WebFontAuditLibrary;
class WebFontAuditView;

// The board editor of one typeboard: over its editor model, the header (the typeboard
// toolbar's slot and the toolbar row) and the content of the inspector mode in force: the
// docked inspector beside the board in a split view whose width is kept, the slim rail with
// its pop-over inspector, or the board alone (hidden, floating, canvas focus). It opens and
// closes the floating panel as the mode changes, asks the delete and artwork alerts through
// StudioPanels and presents the web font audit. Everything it shows is drawn again on the
// main loop's next turn after the session, the editor, the store or the Library changed.
class TypeBoardEditor : public Gtk::Box {
public:
    TypeBoardEditor(StudioEditorLibrary& library, TypeBoard savedBoard, std::string projectName,
                    std::vector<TypeBoard> projectBoards, StudioBinding<bool> focusCanvas,
                    StudioBinding<bool> sidebarCollapsed, TypeBoardEditorModel::SaveFunction onSave,
                    std::function<void()> onDelete, Defaults* defaults = nullptr);
    ~TypeBoardEditor() override;

    TypeBoardEditorModel& model() { return *model_; }
    // The edited typeboard's id: another typeboard gets another editor.
    const std::string& boardID() const { return boardID_; }
    // The typeboard as stored, after a change from outside (undo, redo, another view).
    void setSavedBoard(const TypeBoard& board);
    // The inspector panels other views provide, mounted in every inspector pane made after.
    void setInspectorPanels(TypeBoardEditorInspector::Panels panels);
    // Keeps the host of the typography, arrangement and appearance panels for the editor's
    // life: its panels are mounted in every pane made after, and each pane is attached to it.
    void mountInspectorPanels(std::unique_ptr<StudioInspectorPanels> host);
    StudioInspectorPanels* inspectorPanels() const { return panelsHost_.get(); }
    // The Library's side of the web font audit; none leaves the audit closed.
    void setWebFontAuditLibrary(WebFontAuditLibrary* library) { auditLibrary_ = library; }
    // Draws everything now (otherwise done on the next turn after a change).
    void refresh();

    Gtk::Box& header() { return header_; }
    // Where the typeboard toolbar goes; hidden with its divider while empty.
    Gtk::Box& boardToolbarSlot() { return boardToolbar_; }
    TypeBoardEditorToolbar& toolbarRow() { return *row_; }
    CanvasWorkspaceView& workspace() { return workspace_; }
    // The docked split view while the mode is expanded and focus is off.
    Gtk::Paned* splitView() const { return split_; }
    TypeBoardEditorInspector* dockedInspector() const { return docked_; }
    // The slim rail while the mode is slim and focus is off, its buttons and its pop-over.
    Gtk::Box* rail() const { return rail_; }
    Gtk::Button* railButton(const std::string& title) const;
    Gtk::Popover& railPopover() { return railPopover_; }
    StudioFloatingInspector& floatingInspector() { return floating_; }
    WebFontAuditView* webFontAudit() const { return audit_.get(); }

private:
    void scheduleRefresh();
    void arrange();
    void detachWorkspace();
    Gtk::Widget* makeRail();
    TypeBoardEditorInspector* makeInspector();
    Gtk::Widget* floatingContent();
    void inspectorModeChanged(StudioInspectorMode mode);
    void restoreSplitWidth();
    void presentAlerts();
    void presentAudit();

    std::unique_ptr<TypeBoardEditorModel> model_;
    // Goes after every pane, whose panel makers it serves, and before the model.
    std::unique_ptr<StudioInspectorPanels> panelsHost_;
    std::string boardID_;
    TypeBoardEditorInspector::Panels panels_;
    WebFontAuditLibrary* auditLibrary_ = nullptr;
    std::unique_ptr<WebFontAuditView> audit_;
    std::vector<std::unique_ptr<WebFontAuditView>> closedAudits_;

    Gtk::Box header_;
    Gtk::Box boardToolbar_;
    Gtk::Separator boardToolbarDivider_;
    std::unique_ptr<TypeBoardEditorToolbar> row_;
    Gtk::Box content_;
    CanvasWorkspaceView workspace_;
    StudioFloatingInspector floating_;
    Gtk::Popover railPopover_;

    bool arranged_ = false;
    StudioInspectorMode arrangedMode_ = StudioInspectorMode::expanded;
    bool arrangedFocus_ = false;
    Gtk::Paned* split_ = nullptr;
    TypeBoardEditorInspector* docked_ = nullptr;
    Gtk::Box* rail_ = nullptr;
    std::vector<std::pair<std::string, Gtk::Button*>> railButtons_;
    TypeBoardEditorInspector* popoverInspector_ = nullptr;
    bool restoringSplit_ = false;
    bool askedDelete_ = false;
    bool askedArtwork_ = false;

    sigc::connection pending_;
    sigc::connection splitRestore_;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
