#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

class AppServices;
class FontBrowserLibrary;
class EditorHost;

// Owner of the editor hosts, the pop-out editor windows and the font browser windows.
// Each editor workspace has one host widget for the life of this object; a pop-out
// moves that same widget into its own window and docking moves it back, so the editor
// keeps its state. GTK cannot place windows: sizes are kept, positions are left to the
// window manager (a drop point is accepted and not used).
class WorkspaceWindows {
public:
    explicit WorkspaceWindows(AppServices& library);
    ~WorkspaceWindows();
    WorkspaceWindows(const WorkspaceWindows&) = delete;
    WorkspaceWindows& operator=(const WorkspaceWindows&) = delete;

    AppServices& library() const { return library_; }
    const std::set<WorkspaceMode>& detached() const { return detached_; }
    sigc::signal<void()>& signalDetachedChanged() { return detachedChanged_; }
    // A pop-out was docked: the main window that now shows it should come forward.
    sigc::signal<void()>& signalDocked() { return docked_; }
    VuveZirEditorSession& vuveZirSession() { return vuveZirSession_; }

    // A new font browser window on every call.
    void openBrowser(const std::string& scope = "All Fonts");
    void detach(WorkspaceMode mode, std::optional<std::pair<double, double>> at = std::nullopt);
    // Puts a pop-out's workspace back in the main window. Its window's sheets are closed first as
    // their Cancel closes them; one that holds typed text comes forward instead, and the
    // workspace stays in its window.
    void dock(WorkspaceMode mode);
    // The workspace of a pop-out editor window; nothing for every other window.
    std::optional<WorkspaceMode> mode(const Gtk::Window* window) const;
    bool isBrowser(const Gtk::Window* window) const;

    // The workspace's host, built on the first call and the same widget ever after.
    Gtk::Widget& host(WorkspaceMode mode);
    // Registers the main window's container of the workspace and, unless the workspace
    // is popped out, puts its host there; with `build` false only a host already built.
    void mount(WorkspaceMode mode, Gtk::Box& container, bool build = true);
    // The slot the main window shows for an editor workspace: the host, or a placeholder
    // while it is in its own window.
    Gtk::Widget* makeEditorSlot(WorkspaceMode mode);

    Gtk::Window* editorWindow(WorkspaceMode mode) const;
    std::vector<Gtk::Window*> browsers() const;
    // The close box of a window: a pop-out docks (as dock() does) instead of closing (false),
    // any other window may close (true).
    bool windowShouldClose(Gtk::Window& window);

    // What the browsers list: the services' font browser library, built on first use,
    // unless one is given.
    FontBrowserLibrary& browserLibrary();
    void setBrowserLibrary(FontBrowserLibrary* library) { browserLibrary_ = library; }

private:
    void place(WorkspaceMode mode, Gtk::Box& container);
    void release(WorkspaceMode mode);
    // dock() once the pop-out has no sheet.
    void putBack(WorkspaceMode mode);
    void addToApplication(Gtk::Window& window);

    AppServices& library_;
    std::set<WorkspaceMode> detached_;
    VuveZirEditorSession vuveZirSession_;
    std::map<WorkspaceMode, std::unique_ptr<EditorHost>> hosts_;
    std::map<WorkspaceMode, Gtk::Box*> containers_;
    std::map<WorkspaceMode, sigc::connection> containerWatch_;
    std::map<WorkspaceMode, std::unique_ptr<Gtk::Window>> editors_;
    std::vector<std::unique_ptr<Gtk::Window>> browsers_;
    std::unique_ptr<FontBrowserLibrary> ownBrowserLibrary_;
    FontBrowserLibrary* browserLibrary_ = nullptr;
    sigc::signal<void()> detachedChanged_;
    sigc::signal<void()> docked_;
    sigc::connection sheetsLeft_;
};

}  // namespace glyphmere
