#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "platform/NotificationHub.hpp"
#include "spaces/editor/StudioBoardExports.hpp"
#include "spaces/editor/TypeBoardEditorCommands.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/views/CanvasWorkspaceView.hpp"
#include "spaces/views/StudioFloatingInspector.hpp"
#include "spaces/views/TypeBoardEditorInspector.hpp"
#include "spaces/views/TypeBoardEditorToolbar.hpp"
#include "spaces/views/TypeBoardRow.hpp"

namespace glyphmere {

class StudioInspectorPanels;
class TypographySummaryPopover;
class WebFontAuditLibrary;
class WebFontAuditView;

// The board editor of one typeboard: over its editor model, the header (the typeboard row
// with its menus and the toolbar row) and the content of the inspector mode in force: the
// docked inspector beside the board in a split view whose width is kept, the slim rail with
// its pop-over inspector, or the board alone (hidden, floating, canvas focus). It opens and
// closes the floating panel as the mode changes, asks the delete and artwork alerts through
// StudioPanels and presents the web font audit. Everything it shows is drawn again on the
// main loop's next turn after the session, the editor, the store or the Library changed.
// While it is mapped it answers the Spaces menu commands ("GlyphmereMenu") and the request to
// leave canvas focus ("GlyphmereCanvasFocus"); the typeboard row's menus run the "board"
// actions on it.
class TypeBoardEditor : public Gtk::Box {
public:
    // Makes the host of the inspector panels over the editor's model.
    using PanelsMaker = std::function<std::unique_ptr<StudioInspectorPanels>(TypeBoardEditorModel&)>;

    // With a panels maker the first inspector pane is made with its panels (otherwise they
    // come with mountInspectorPanels, which makes the panes again).
    TypeBoardEditor(StudioEditorLibrary& library, TypeBoard savedBoard, std::string projectName,
                    TypeBoardEditorModel::ProjectBoardsFunction projectBoards,
                    StudioBinding<bool> focusCanvas, StudioBinding<bool> sidebarCollapsed,
                    TypeBoardEditorModel::SaveFunction onSave, std::function<void()> onDelete,
                    Defaults* defaults = nullptr, const PanelsMaker& makePanels = {});
    ~TypeBoardEditor() override;

    TypeBoardEditorModel& model() { return *model_; }
    // The edited typeboard's id.
    const std::string& boardID() const { return boardID_; }
    // Commits what is typed and not yet committed on the typeboard shown (the field with the
    // keyboard, an inline text edit), as leaving it does.
    void commitPending();
    // Seats the editor on another typeboard, as a new editor over it would be: what was pending
    // on the typeboard shown is committed to it, its prompts, popovers, audit and floating
    // panel close, work posted for it expires, and the board, the inspector panes and the view
    // state are made afresh; the header and its menus are kept and drawn again. The docked
    // inspector is kept, and the board too when the typeboard is the same as the one shown but
    // for its ids, both looking as new ones would.
    void reseat(TypeBoard savedBoard, std::string projectName,
                TypeBoardEditorModel::ProjectBoardsFunction projectBoards,
                TypeBoardEditorModel::SaveFunction onSave, std::function<void()> onDelete,
                const PanelsMaker& makePanels);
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

    // Answers whether Spaces is the active workspace; without it menu commands are ignored.
    void setSpacesActive(std::function<bool()> active);
    TypeBoardEditorCommands& commands() { return *commands_; }
    // The editor leaves the screen for good (replaced, or its window closes): an open inline
    // text edit is committed, the floating panel closes and canvas focus ends.
    void disappear();

    Gtk::Box& header() { return header_; }
    TypeBoardRow& typeboardRow() { return *typeboardRow_; }
    // The "board" actions of the typeboard row's menus.
    Glib::RefPtr<Gio::SimpleActionGroup> boardActions() const { return boardActions_; }
    // Runs a "board" action by its name, with a text target for the restore and collection
    // entries; false when it is absent or off.
    bool activateBoardAction(const std::string& action,
                             const std::optional<std::string>& target = std::nullopt);
    // The rename and collection prompts while one is open.
    Gtk::Window* prompt() const { return prompt_; }
    TypeBoardEditorToolbar& toolbarRow() { return *row_; }
    CanvasWorkspaceView& workspace() { return *workspace_; }
    // The docked split view while the mode is expanded and focus is off.
    Gtk::Paned* splitView() const { return split_; }
    TypeBoardEditorInspector* dockedInspector() const { return docked_; }
    // The slim rail while the mode is slim and focus is off, its buttons and its pop-over.
    Gtk::Box* rail() const { return rail_; }
    Gtk::Button* railButton(const std::string& title) const;
    Gtk::Popover& railPopover() { return railPopover_; }
    StudioFloatingInspector& floatingInspector() { return floating_; }
    WebFontAuditView* webFontAudit() const { return audit_.get(); }
    // The typography summary while it was opened once.
    TypographySummaryPopover* fontSummaryPopover() const { return summary_.get(); }
    // Where the board exports reveal their packages and find the Figma plug-in.
    StudioBoardExports::Hooks& exportHooks() { return exportHooks_; }

private:
    void scheduleRefresh();
    // Runs the step on a later turn unless the editor goes or is seated elsewhere first.
    void later(std::function<void()> step);
    void mountPanels(const PanelsMaker& makePanels);
    // Takes the inspector panes and the board out of the content.
    void clearContent();
    void arrange();
    void detachWorkspace();
    Gtk::Widget* makeRail();
    TypeBoardEditorInspector* makeInspector();
    Gtk::Widget* floatingContent();
    void inspectorModeChanged(StudioInspectorMode mode);
    void restoreSplitWidth();
    void presentAlerts();
    void presentAudit();
    void presentSummary();
    void makeBoardActions();
    void addBoardAction(const std::string& name, std::function<void()> run, bool enabled = true);
    void renameWithPrompt();
    void createCollection(CollectionScope scope);
    void mapped();
    void unmapped();

    std::unique_ptr<TypeBoardEditorModel> model_;
    // Goes after every pane, whose panel makers it serves, and before the model.
    std::unique_ptr<StudioInspectorPanels> panelsHost_;
    std::string boardID_;
    TypeBoardEditorInspector::Panels panels_;
    WebFontAuditLibrary* auditLibrary_ = nullptr;
    std::unique_ptr<WebFontAuditView> audit_;
    std::vector<std::unique_ptr<WebFontAuditView>> closedAudits_;
    std::unique_ptr<TypographySummaryPopover> summary_;
    StudioBoardExports::Hooks exportHooks_;

    Gtk::Box header_;
    std::unique_ptr<TypeBoardRow> typeboardRow_;
    Gtk::Separator typeboardDivider_;
    std::unique_ptr<TypeBoardEditorToolbar> row_;
    Gtk::Box content_;
    std::unique_ptr<CanvasWorkspaceView> workspace_;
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
    Glib::RefPtr<Gio::SimpleActionGroup> boardActions_;
    std::unique_ptr<TypeBoardEditorCommands> commands_;
    std::function<bool()> spacesActive_;
    NotificationHub::Observation menuObservation_;
    NotificationHub::Observation focusObservation_;
    Gtk::Window* prompt_ = nullptr;
    // Cleared when the editor goes or is seated on another typeboard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
