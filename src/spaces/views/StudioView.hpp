#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "platform/NotificationHub.hpp"
#include "spaces/editor/StudioBinding.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/CanvasZoomControllers.hpp"

namespace glyphmere {

class StudioEditorLibrary;
class StudioLibraryViews;
class StudioStore;
struct TypeBoard;
class TypeBoardEditor;
class WebFontAuditLibrary;
class WebFontAuditView;
struct TypeDirection;

// A flag owned by the caller: read, and written back, through two functions.
struct FlagBinding {
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// The axis and feature settings saved for a face.
struct SavedFaceSettings {
    std::map<std::int64_t, double> axes;
    std::map<std::string, std::int64_t> features;
};
// The saved settings of the face with a PostScript name.
using SavedFaceSettingsLookup = std::function<SavedFaceSettings(const std::string& postScriptName)>;

// The Spaces workspace's view: the editor controls handed in by the window, the spaces
// and typeboards of the store, and the focused typeboard. Given the Library's editor services
// it shows the board editor of the focused typeboard (a new one for another typeboard);
// without them, the focused canvas alone, drawn at a zoom that pinches and Ctrl+scroll
// change, with its selection, taking dropped fonts, with the settings saved for the face, as
// the undoable edit "Drop Font". Canvas focus is the caller's flag; a "GlyphmereCanvasFocus"
// notification ends it.
class StudioView : public Gtk::Box {
public:
    StudioView(StudioStore& store, SavedFaceSettingsLookup savedSettings, FlagBinding focusCanvas,
               Gtk::Widget& editorToolbar);
    ~StudioView() override;

    // Shows the board editor of the focused typeboard over the Library's services; the
    // sidebar binding is the host's.
    void setEditorLibrary(StudioEditorLibrary* library, StudioBinding<bool> sidebarCollapsed);
    // The Library's previews and pairing sheet for the inspector panels of every board
    // editor made after; none shows plain text instead.
    void setLibraryViews(StudioLibraryViews* views) { libraryViews_ = views; }
    // The board editor, while one is shown.
    TypeBoardEditor* editor() const { return editor_.get(); }
    // The focused canvas's view: the board editor's current canvas while it shows one.
    CanvasNativeView& canvas();
    Gtk::ScrolledWindow& canvasScroller();
    CanvasZoomControllers& zoomInput();
    // The board editor's chosen zoom (0: fit width) while it shows; else the canvas's zoom.
    double zoom() const;
    // Multiplies the zoom by a factor, held within the zoom limits.
    void zoomBy(double factor);
    Gtk::ToggleButton& focusButton() { return focus_; }
    Gtk::ListBox& boards() { return boards_; }
    // Names the fonts of the shown canvas that are not installed; hidden when none are.
    Gtk::Label& missingFonts();
    // Applies a dropped font to a text element of the focused canvas; false when it does
    // not apply or the store refused the edit.
    bool dropFont(const std::string& postScriptName, const CanvasElement& element);
    // Follows the caller's flag after it changed elsewhere.
    void syncFocus();
    // Offers "Web-font performance for shown canvases…" for the focused typeboard with all
    // its canvases, over the Library the caller adapts; none hides the command.
    void setWebFontAuditLibrary(WebFontAuditLibrary* library);
    Gtk::Button& webFontAuditButton() { return audit_; }
    // Presents the audit sheet; the shown one, if any.
    void openWebFontAudit();
    WebFontAuditView* webFontAudit() const;

private:
    struct Focused {
        std::string space;
        const TypeBoard* board = nullptr;
        const TypeDirection* canvas = nullptr;
    };
    Focused focused() const;
    void rebuild();
    void rebuildBoards();
    void showCanvas();
    // Makes the board editor follow the focused typeboard: a new editor for another one.
    void followEditor();

    StudioStore& store_;
    SavedFaceSettingsLookup savedSettings_;
    FlagBinding focusCanvas_;
    Gtk::Box header_;
    Gtk::Label title_;
    Gtk::ToggleButton focus_;
    Gtk::Label missingFonts_;
    Gtk::Button audit_;
    WebFontAuditLibrary* auditLibrary_ = nullptr;
    std::unique_ptr<WebFontAuditView> auditView_;
    Gtk::Box body_;
    Gtk::ScrolledWindow boardScroller_;
    Gtk::ListBox boards_;
    Gtk::ScrolledWindow canvasScroller_;
    CanvasNativeView canvas_;
    std::unique_ptr<CanvasZoomControllers> zoomInput_;
    double zoom_ = 1;
    std::optional<std::string> selectedSection_;
    std::optional<std::string> selectedText_;
    std::vector<std::pair<std::string, std::string>> boardRows_;
    bool updating_ = false;
    std::vector<sigc::connection> connections_;
    NotificationHub::Observation canvasFocus_;
    StudioEditorLibrary* editorLibrary_ = nullptr;
    StudioLibraryViews* libraryViews_ = nullptr;
    StudioBinding<bool> sidebarCollapsed_;
    std::unique_ptr<TypeBoardEditor> editor_;
    // An editor replaced while one of its own handlers ran: destroyed on the next turn.
    std::unique_ptr<TypeBoardEditor> retiredEditor_;
    sigc::connection follow_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
