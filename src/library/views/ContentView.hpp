#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include "app/shell/LibraryWindowRules.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

class Library;
class LibraryContentView;
class LibrarySheet;
class WorkspaceSidebar;
class WorkspaceWindows;

// The main window's root: the Library workspace (workspace sidebar, top area, the grid or
// list of families and the status line) or the Spaces or Dizivadevu Vodazi editor slot, on
// the design system's canvas. It carries out the Library window's menu commands, feeds the
// preview text to the required-characters filter, posts the first-run tour, and presents
// the Library's sheets and alerts from the model's flags and its own view state.
class ContentView : public Gtk::Box {
public:
    ContentView(Library& library, WorkspaceWindows& windows);
    ~ContentView() override;

    Library& library() { return library_; }
    LibraryContentView& content() { return *content_; }
    WorkspaceSidebar& sidebar() { return *sidebar_; }
    Gtk::Widget& libraryWorkspace() { return *workspace_; }
    Gtk::SearchEntry& searchField() { return *search_; }
    Glib::ustring statusText() const;
    const LibraryWindowRules::ViewState& viewState() const { return state_; }
    bool showDiscovery() const { return showDiscovery_; }
    void setShowDiscovery(bool show);
    const std::string& collectionName() const { return collectionName_; }

    // Carries out a menu command as an accepted "GlyphmereMenu" notification does.
    void runMenuCommand(const std::string& command);
    // Whether a "GlyphmereMenu" notification is acted on now: the application delegate
    // exists and its main window, which holds this view, is the key window.
    bool acceptsMenuCommands() const;

    // The sheet or alert shown for a kind ("tools", "compare", "typeboard", "discovery",
    // "detail", "guide", "colors", "collection", "message"), or none.
    LibrarySheet* sheet(const std::string& kind) const;
    // Presents and removes sheets now instead of at the next idle turn.
    void syncSheets();

private:
    // Stores a user preference; a failure is reported through the Library's message.
    void storePreference(const std::string& key, nlohmann::json value);
    Gtk::Widget& makeTopArea();
    Gtk::Widget& makeStatusLine();
    void scheduleUpdate();
    void update();
    void scheduleSync();
    void onMapped();
    void showTourIfNeeded();
    void setGuide(std::optional<GlyphmereGuide> guide);
    void finishTour(std::optional<WorkspaceMode> open);
    bool darkLook() const;
    std::unique_ptr<LibrarySheet> buildSheet(const std::string& kind, Gtk::Window* parent);

    Library& library_;
    WorkspaceWindows& windows_;
    LibraryWindowRules::ViewState state_;
    bool showDiscovery_ = false;
    std::string collectionName_;

    Gtk::Box* workspace_ = nullptr;
    WorkspaceSidebar* sidebar_ = nullptr;
    LibraryContentView* content_ = nullptr;
    Gtk::Label* title_ = nullptr;
    Gtk::SearchEntry* search_ = nullptr;
    Gtk::Entry* previewField_ = nullptr;
    Gtk::Scale* sizeScale_ = nullptr;
    Gtk::DrawingArea* dot_ = nullptr;
    Gtk::Label* status_ = nullptr;

    struct Presented {
        std::string identity;
        std::unique_ptr<LibrarySheet> window;
    };
    std::map<std::string, Presented> sheets_;
    bool updatePending_ = false;
    bool syncPending_ = false;
    std::vector<sigc::connection> connections_;
    NotificationHub::Observation menuObservation_;
};

}  // namespace glyphmere
