#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include "library/preview/LibraryWorkspaceRules.hpp"

namespace glyphmere {

class Library;
class LibraryCatalogView;
class LibraryHeader;
class LibrarySheet;
class LibraryTopControls;
class MetadataTable;

// The Library workspace's column: the header (title, tool menus, popovers, search), the
// top controls (preview text and size, filters), the catalogue and the status line. It feeds the preview text
// to the required-characters filter and presents the Library's sheets and alerts from the model's flags and
// its own view state. The menu commands are run by the window that holds it, which hands back the view state
// they changed.
class LibraryWorkspaceView : public Gtk::Box {
public:
    // darkLook answers whether the window shows the dark look (the status dot's ink).
    LibraryWorkspaceView(Library& library, std::function<bool()> darkLook);
    ~LibraryWorkspaceView() override;

    Library& library() { return library_; }
    LibraryCatalogView& catalog() { return *catalog_; }
    LibraryTopControls& topControls() { return *controls_; }
    // The table view shown instead of the cards while metadataView is on; made when first shown.
    bool metadataView() const { return metadataView_; }
    void setMetadataView(bool show);
    MetadataTable* metadataTable() const { return table_; }
    bool showTagFilters() const;
    void setShowTagFilters(bool show);
    // A font browser window on a scope, installed by the window that holds the view.
    std::function<void(const std::string&)> openBrowser;
    // The header's "Tools" items that the window holding the view carries out: the Library
    // tools on a tab (Library::openTools when empty), the data migration and the import of the
    // earlier preferences (nothing happens while they are empty).
    std::function<void(const std::string&)> openTools;
    std::function<void()> migrateData;
    std::function<void()> importPreferences;
    // The display name of the space a typeboard request for the space id would go to.
    std::function<std::string(const std::optional<std::string>& spaceID)> typeboardDestination;

    // The prompts of the saved searches and collections (they close themselves).
    Gtk::Window* saveSearch();
    Gtk::Window* renameCollection(const std::string& name);
    Gtk::Window* confirmDeleteCollection(const std::string& name);
    void createContextualTypeboard();
    // Shows the "New collection" alert.
    void showNewCollection();
    LibraryHeader& header() { return *header_; }
    // The header's search field.
    Gtk::Entry& searchField();
    Glib::ustring statusText() const;
    const LibraryWorkspaceRules::ViewState& viewState() const { return state_; }
    // Takes the view state a menu command left: focuses the search field when it was just
    // asked for, opens or closes the preview colours popover and presents or removes the
    // sheets at the next idle turn.
    void setViewState(const LibraryWorkspaceRules::ViewState& state);
    bool showDiscovery() const { return showDiscovery_; }
    void setShowDiscovery(bool show);
    const std::string& collectionName() const { return collectionName_; }
    // The window holding the view was mapped: the stored preview text reaches the filter
    // and the sheets the state asks for are presented.
    void windowMapped();

    // The sheet or alert shown for a kind ("tools", "compare", "typeboard", "discovery",
    // "detail", "collection", "message"), or none.
    LibrarySheet* sheet(const std::string& kind) const;
    // Presents and removes sheets now instead of at the next idle turn.
    void syncSheets();
    void scheduleSync();

private:
    // Stores a user preference; a failure is reported through the Library's message.
    void storePreference(const std::string& key, nlohmann::json value);
    Gtk::Widget& makeHeader();
    Gtk::Widget& makeStatusLine();
    void scheduleUpdate();
    void update();
    std::unique_ptr<LibrarySheet> buildSheet(const std::string& kind, Gtk::Window* parent);

    Library& library_;
    std::function<bool()> darkLook_;
    LibraryWorkspaceRules::ViewState state_;
    bool showDiscovery_ = false;
    std::string collectionName_;

    LibraryCatalogView* catalog_ = nullptr;
    LibraryTopControls* controls_ = nullptr;
    Gtk::Stack* content_ = nullptr;
    MetadataTable* table_ = nullptr;
    bool metadataView_ = false;
    LibraryHeader* header_ = nullptr;
    Gtk::DrawingArea* dot_ = nullptr;
    Gtk::Label* status_ = nullptr;

    struct Presented {
        std::string identity;
        std::unique_ptr<LibrarySheet> window;
    };
    std::map<std::string, Presented> sheets_;
    bool updatePending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    bool syncPending_ = false;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
