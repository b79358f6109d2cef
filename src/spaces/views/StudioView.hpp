#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "platform/NotificationHub.hpp"
#include "spaces/browser/StudioRootModel.hpp"
#include "spaces/editor/StudioBinding.hpp"
#include "spaces/editor/StudioSpaceMenu.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "ui/NestContextMenu.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

class StudioEditorLibrary;
class StudioLibraryViews;
class StudioSpaceTransfers;
class StudioStore;
class TypeBoardEditor;
class WebFontAuditLibrary;

// The root of the Spaces workspace over StudioRootModel: the editor area (the store's error
// line, the status line with its "Undo", the loading, no-space and no-typeboard states or the
// board editor of the shown typeboard, a new one per typeboard id) and the navigation column of
// spaces and typeboards, which the host shows in its sidebar shell. The new-space prompt,
// the delete confirmations and the rename prompts are asynchronous windows. Canvas focus
// and the sidebar preference are the host's flags; a "GlyphmereCanvasFocus" notification
// that no mapped board editor answers ends canvas focus.
class StudioView : public Gtk::Box {
public:
    // Without an editor library the shown typeboard gets no board editor.
    StudioView(StudioStore& store, StudioEditorLibrary* editorLibrary, StudioShortlist shortlist,
               StudioBinding<bool> sidebarCollapsed, StudioBinding<bool> focusCanvas,
               Gtk::Widget& editorToolbar);
    ~StudioView() override;

    StudioRootModel& model() { return model_; }
    // The navigation column, for the host's sidebar shell.
    Gtk::Box& navigation() { return navigation_; }
    // The board editor, while one is shown.
    TypeBoardEditor* editor() const { return editor_.get(); }
    // The Library's side of the board editor's web font audit.
    void setWebFontAuditLibrary(WebFontAuditLibrary* library);
    // The Library's previews and pairing sheet for the board editors' inspector panels; none
    // shows plain text instead.
    void setLibraryViews(StudioLibraryViews* views);
    // Answers whether Spaces is the active workspace, for the board editors' menu commands.
    void setSpacesActive(std::function<bool()> active);
    // The Library's catalogue for a space's developer handoff and the setter of the Library's
    // message, which reports font collections.
    void setTransferLibrary(std::function<std::vector<DeveloperHandoff::CatalogFamily>()> catalog,
                            std::function<void(const std::string&)> setMessage);
    // Follows the host's canvas-focus flag after it changed elsewhere.
    void syncFocus();
    // Draws the state now (otherwise done on the next turn after a store change).
    void refresh();

    Gtk::Label& errorLine() { return error_; }
    Gtk::Box& statusLine() { return status_; }
    Gtk::Label& statusText() { return statusText_; }
    Gtk::Button& undoButton() { return undo_; }
    Gtk::Box& loadingState() { return loading_; }
    Gtk::Box& noSpaceState() { return noSpace_; }
    Gtk::Box& noBoardState() { return noBoard_; }
    Gtk::Button& newSpaceButton() { return newSpace_; }
    Gtk::Button& importSpaceButton() { return importSpace_; }
    Gtk::Button& createBoardButton() { return createBoard_; }
    Gtk::Button& navigationPlusButton() { return plus_; }
    Gtk::MenuButton& importMenu() { return importMenu_; }
    // The list of space and typeboard rows in the column; a row's widgets exist while it is on
    // screen.
    NestLazyRows& navigationRows() { return rows_; }
    // The space menu in the no-typeboard state or the board editor's row, while one shows.
    Gtk::MenuButton* spaceMenu() const { return spaceMenu_; }
    Glib::RefPtr<Gio::SimpleActionGroup> actions() const { return actions_; }
    // The new-space prompt while it is open.
    Gtk::Window* newSpacePrompt() const { return newSpacePrompt_.get(); }
    Gtk::Entry* newSpaceField() const { return newSpaceField_; }

private:
    struct Drawn;
    void scheduleRefresh();
    void refreshNavigation();
    // The rows drawn show the store's spaces and typeboards still: the typeboards compared by
    // address where they are the ones drawn, no rows made.
    bool navigationUnchanged() const;
    Gtk::Widget* navigationRow(unsigned index);
    Gtk::Widget* makeSpaceRow(const std::string& id, const std::string& displayName, bool current);
    Gtk::Widget* makeBoardRow(const std::string& space, const std::string& boardID,
                              const std::string& boardName, bool selected);
    Gtk::MenuButton* makeSpaceMenu(const DesignSpace& space);
    void updateSpaceMenu(const DesignSpace& space);
    void popUpMenu(Gtk::Widget& row, const Glib::RefPtr<Gio::Menu>& menu, double x, double y);
    void placeToolbar(Gtk::Box& into, bool first);
    void showContent(Gtk::Widget* content);
    // Shows the board editor of the typeboard: the one made for its id, or a new one.
    void followEditor(const DesignSpace& space, const TypeBoard& board);
    // Makes the board editor of a typeboard of a space: the one place an editor is created.
    // What a board editor over the typeboard takes from this view (its save, delete and project
    // hooks, its panels).
    struct EditorInputs;
    EditorInputs editorInputs(const DesignSpace& space, const TypeBoard& board);
    std::unique_ptr<TypeBoardEditor> makeEditor(const DesignSpace& space, const TypeBoard& board);
    // Seats the editor shown on the typeboard selected now, once what was typed on the one it
    // shows is committed.
    void reseatEditor();
    void retireEditor();
    void presentPrompts();
    void presentNewSpacePrompt();
    void closeNewSpacePrompt();
    void renameSpace(const std::string& id);
    void renameBoard(const std::string& space, const std::string& board);
    Gtk::Window* parentWindow();
    std::optional<std::string> currentSpaceID() const;
    void withSpace(const Glib::VariantBase& value, const std::function<void(const DesignSpace&)>& run);

    StudioStore& store_;
    StudioEditorLibrary* editorLibrary_;
    StudioRootModel model_;
    StudioBinding<bool> sidebarCollapsed_;
    StudioBinding<bool> focusCanvas_;
    Gtk::Widget& editorToolbar_;
    WebFontAuditLibrary* auditLibrary_ = nullptr;
    StudioLibraryViews* libraryViews_ = nullptr;
    std::function<bool()> spacesActive_;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_;
    Glib::RefPtr<Gio::SimpleAction> importAction_;
    std::vector<Glib::RefPtr<Gio::SimpleAction>> blockedActions_;
    std::vector<StudioSpaceMenu::Item> importItems_;
    std::vector<StudioSpaceMenu::Item> spaceItems_;
    std::function<std::vector<DeveloperHandoff::CatalogFamily>()> catalog_;
    std::function<void(const std::string&)> setLibraryMessage_;
    Gtk::Window* collectionPrompt_ = nullptr;
    std::unique_ptr<StudioSpaceTransfers> transfers_;

    Gtk::Label error_;
    Gtk::Box status_;
    Gtk::Label statusText_;
    Gtk::Button undo_;
    Gtk::Box content_;
    Gtk::Box loading_;
    Gtk::Box loadingToolbar_;
    Gtk::Spinner spinner_;
    Gtk::Box noSpace_;
    Gtk::Box noSpaceToolbar_;
    Gtk::Box noSpaceButtons_;
    Gtk::Button newSpace_;
    Gtk::Button importSpace_;
    Gtk::Box noBoard_;
    Gtk::Box noBoardToolbar_;
    Gtk::Box noBoardMenu_;
    Gtk::Button createBoard_;
    Gtk::MenuButton* spaceMenu_ = nullptr;
    std::string spaceMenuID_;

    Gtk::Box navigation_;
    Gtk::Box heading_;
    Gtk::Button plus_;
    NestLazyRows rows_{8};
    // The rows' context menus, all in one popover of the list's.
    NestContextMenu contextMenu_{rows_};
    Gtk::MenuButton importMenu_;
    std::unique_ptr<Drawn> drawn_;

    std::unique_ptr<TypeBoardEditor> editor_;
    std::string editorSpace_;
    TypeBoard editorBoard_;  // the typeboard as last shown to the editor
    // An editor replaced while one of its own handlers ran: destroyed on the next turn.
    std::vector<std::unique_ptr<TypeBoardEditor>> retired_;

    std::unique_ptr<Gtk::Window> newSpacePrompt_;
    Gtk::Entry* newSpaceField_ = nullptr;
    bool askedDeleteSpace_ = false;
    bool askedDeleteBoard_ = false;

    sigc::connection pending_;
    sigc::connection navigationPending_;
    std::vector<sigc::connection> connections_;
    NotificationHub::Observation canvasFocus_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
