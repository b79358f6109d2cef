#pragma once
#include <functional>

#include <gtkmm.h>

#include "app/window/WorkspaceSidebar.hpp"
#include "library/browse/WorkspaceMode.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

class WorkspaceWindows;
class StudioView;
class VuveZirView;
class LibraryStudioEditorLibrary;
class LibraryStudioViews;
class LibraryWebFontAuditLibrary;

// The drag handle at the start of an editor's toolbar: dragging it past its window's
// edge pops the workspace out.
class TearOffGrip : public Gtk::DrawingArea {
public:
    TearOffGrip();
    // Called on each drag motion outside the window (no screen position exists here).
    std::function<void()> onDetach;

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    double startX_ = 0, startY_ = 0;
};

// An editor workspace's host: the sidebar beside the workspace's own view, which shows
// the editor toolbar (grip and "View" menu) among its controls. The same host is
// shown docked or in the pop-out window. Without a Library model behind the services a
// plain stand-in view takes the workspace view's place.
class EditorHost : public Gtk::Box {
public:
    EditorHost(WorkspaceWindows& windows, WorkspaceMode mode);
    ~EditorHost() override;

    WorkspaceMode mode() const { return mode_; }
    // The stand-in's own text, kept across pop-out and docking.
    Gtk::Entry& notes() { return notes_; }
    // The workspace views, when the services have a Library.
    StudioView* studioView() const { return studio_.get(); }
    VuveZirView* vuveZirView() const { return vuveZir_.get(); }
    // The canvas focus flag of Spaces, owned here so it survives pop-out and docking.
    bool focusCanvas() const { return focusCanvas_; }
    void setFocusCanvas(bool focus);
    // The last font dropped on the editor, or empty.
    const std::string& droppedFont() const { return droppedFont_; }
    Gtk::MenuButton& viewMenu() { return view_; }
    WorkspaceSidebar& sidebar() { return sidebar_; }
    Glib::RefPtr<Gio::Menu> viewMenuModel() const { return menu_; }

private:
    void rebuildMenu();
    void updateReveal();

    WorkspaceWindows& windows_;
    WorkspaceMode mode_;
    void menuCommand(const Notification& note);

    WorkspaceSidebar sidebar_;
    Gtk::Box body_;
    Gtk::Box toolbar_;
    TearOffGrip grip_;
    Gtk::MenuButton view_;
    Glib::RefPtr<Gio::Menu> menu_;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_;
    Glib::RefPtr<Gio::SimpleAction> focusEditor_, showCharacters_, showMetrics_;
    Gtk::Box editor_;
    Gtk::Label title_;
    Gtk::Label dropLabel_;
    Gtk::Entry notes_;
    std::string droppedFont_;
    bool focusCanvas_ = false;
    // Outlives the Spaces view, whose audit sheet reads it.
    std::unique_ptr<LibraryWebFontAuditLibrary> webFontAudit_;
    std::unique_ptr<LibraryStudioEditorLibrary> studioEditor_;
    std::unique_ptr<LibraryStudioViews> studioViews_;
    std::unique_ptr<StudioView> studio_;
    std::unique_ptr<VuveZirView> vuveZir_;
    std::vector<sigc::connection> connections_;
    NotificationHub::Observation menuObservation_;
};

}  // namespace glyphmere
