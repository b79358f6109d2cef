#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "app/shell/MainWindowRules.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

class AppServices;
class Library;
class LibrarySheet;
class LibrarySidebarView;
class LibraryWorkspaceView;
class WorkspaceSidebar;
class WorkspaceWindows;

// The main window's content, on the design system's canvas: the workspace the main window
// shows, either the Library (the workspace sidebar beside the Library's column) or the
// Spaces or Dizivadevu Vodazi editor slot. It carries out the main window's menu commands,
// posts the first-run tour and presents the help sheets (tour, About, shortcut reference).
// For services without a Library model the Library's place holds a plain view that names
// the workspace, and the menu commands are left to others.
class MainWindowContent : public Gtk::Box {
public:
    MainWindowContent(AppServices& services, WorkspaceWindows& windows);
    ~MainWindowContent() override;

    // The Library's column and the sidebar beside it; null without a Library model.
    LibraryWorkspaceView* libraryWorkspace() const { return libraryView_; }
    WorkspaceSidebar* sidebar() const { return sidebar_; }
    // The Library's navigation inside the sidebar.
    LibrarySidebarView* librarySidebar() const { return librarySidebar_; }
    MainWindowRules::ViewState viewState() const;

    // Carries out a menu command as an accepted "GlyphmereMenu" notification does.
    void runMenuCommand(const std::string& command);
    // Whether a "GlyphmereMenu" notification is acted on now: the application delegate
    // exists and its main window, which holds this content, is the key window.
    bool acceptsMenuCommands() const;

    // The sheet or alert shown for a kind: "guide" here, the Library's kinds in its
    // column; none when nothing shows.
    LibrarySheet* sheet(const std::string& kind) const;
    // Presents and removes sheets now instead of at the next idle turn.
    void syncSheets();

private:
    void followWorkspace();
    void storePreference(const std::string& key, bool value);
    void scheduleSync();
    void syncGuide();
    void onMapped();
    void showTourIfNeeded();
    void setGuide(std::optional<GlyphmereGuide> guide);
    void finishTour(std::optional<WorkspaceMode> open);
    bool darkLook() const;
    std::unique_ptr<LibrarySheet> buildGuide(Gtk::Window* parent);

    AppServices& services_;
    Library* library_ = nullptr;
    Gtk::ScrolledWindow scroller_;
    Gtk::Viewport viewport_{Glib::RefPtr<Gtk::Adjustment>(), Glib::RefPtr<Gtk::Adjustment>()};
    Gtk::Box body_{Gtk::Orientation::VERTICAL};
    Gtk::Stack workspaces_;
    WorkspaceSidebar* sidebar_ = nullptr;
    LibraryWorkspaceView* libraryView_ = nullptr;
    LibrarySidebarView* librarySidebar_ = nullptr;
    std::optional<GlyphmereGuide> guide_;

    std::string guideShown_;
    std::unique_ptr<LibrarySheet> guideSheet_;
    bool syncPending_ = false;
    std::vector<sigc::connection> connections_;
    NotificationHub::Observation menuObservation_;
};

}  // namespace glyphmere
