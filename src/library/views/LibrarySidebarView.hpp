#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "ui/NestContextMenu.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

class Library;
class NestEditableName;

// What the sidebar asks of the window that holds it.
struct LibrarySidebarActions {
    std::function<void()> newCollection;
    std::function<void()> saveSearch;
    std::function<void(const std::string&)> renameCollection;
    std::function<void(const std::string&)> deleteCollection;
    // A font browser window on a section key.
    std::function<void(const std::string&)> openBrowser;
    std::function<void()> openSettings;
};

// The Library's navigation in the workspace sidebar: the sections, shortlist and Google
// Fonts, the categories, scripts and tags with their family counts, the saved searches
// and collections, the folder buttons and the footer (settings, appearance, refresh). The
// counts come from one snapshot per model change. The collections are a list of their own
// that builds only the rows on screen and scrolls past a dozen or so.
class LibrarySidebarView : public Gtk::Box {
public:
    LibrarySidebarView(Library& library, LibrarySidebarActions actions);
    ~LibrarySidebarView() override;

    // Re-reads the model now instead of at the next idle turn.
    void update();
    const LibrarySidebarSnapshot& snapshot() const { return snapshot_; }
    // How many snapshots were built (one per evaluation).
    std::size_t snapshotCount() const { return snapshotCount_; }

    // The row of a section key ("All Fonts", a category, "tag:" + path), or null.
    Gtk::Button* sectionRow(const std::string& key) const;
    Gtk::Button& writingRow(WritingSystem system);
    // The count a section or script row shows.
    std::string countText(const std::string& key) const;
    std::string countText(WritingSystem system) const;
    Gtk::Button& shortlistButton() { return shortlist_; }
    Gtk::Button& googleFontsButton() { return googleFonts_; }
    Gtk::Button& addFolderButton() { return addFolder_; }
    Gtk::Button& liveFoldersButton() { return liveFolders_; }
    Gtk::Button& settingsButton() { return settings_; }
    Gtk::Button& refreshButton() { return refresh_; }
    NestDropdown<std::string>& appearanceDropdown() { return *appearance_; }
    SidebarSection& section(const std::string& key) const { return *sections_.at(key); }

    // The tag, saved-search and collection rows in order, and their empty hints. A collection's
    // row widgets exist while its row is on screen.
    const std::vector<std::string>& tagRows() const { return tagNames_; }
    const std::vector<std::string>& savedSearchRows() const { return searchNames_; }
    const NameSet& collectionRows() const { return snapshot_.collections; }
    Gtk::Button* savedSearchRow(const std::string& name) const;
    Gtk::Button* collectionOpenButton(const std::string& name) const;
    NestEditableName* collectionName(const std::string& name) const;
    Gtk::Widget* collectionRow(const std::string& name) const;
    std::string collectionCount(const std::string& name) const;
    const Gtk::Label& savedSearchHint() const { return searchHint_; }
    const Gtk::Label& collectionHint() const { return collectionHint_; }
    // The menu of a tag, saved search or collection row, as its context menu shows it.
    Glib::RefPtr<Gio::Menu> tagMenu(const std::string& path) const;
    Glib::RefPtr<Gio::Menu> collectionMenu(const std::string& name) const;
    // Runs an item of those menus ("include-tag", "exclude-tag", "delete-search",
    // "open-window", "rename-collection", "delete-collection") with its name.
    void activate(const std::string& action, const std::string& name);

private:
    struct Row {
        Gtk::Button* button = nullptr;
        Gtk::Label* count = nullptr;
    };
    Gtk::Button& navRow(Gtk::Box& into, const std::string& label, const std::string& icon,
                        const std::string& key, int indent = 0);
    void scheduleUpdate();
    void rebuildTags();
    void rebuildSearches();
    void rebuildCollections();
    Gtk::Widget* collectionRowWidget(unsigned index);
    void showCollectionState(const std::string& name);
    void setSelected(Gtk::Widget& widget, bool selected);

    Library& library_;
    LibrarySidebarActions actions_;
    LibrarySidebarSnapshot snapshot_;
    std::size_t snapshotCount_ = 0;
    Glib::RefPtr<Gio::SimpleActionGroup> group_;

    Gtk::ScrolledWindow scroll_;
    Gtk::Box list_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box categories_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box languages_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box tags_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box searches_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box collections_{Gtk::Orientation::VERTICAL, 6};
    NestLazyRows collectionList_{6};
    Gtk::Label searchHint_;
    Gtk::Label collectionHint_;
    Gtk::Button shortlist_;
    Gtk::Label shortlistCount_;
    Gtk::Button googleFonts_;
    Gtk::Button addFolder_;
    Gtk::Button liveFolders_;
    Gtk::Label liveFoldersLabel_;
    Gtk::Box footer_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button settings_;
    std::unique_ptr<NestDropdown<std::string>> appearance_;
    Gtk::Button refresh_;
    std::map<std::string, SidebarSection*> sections_;

    std::map<std::string, Row> rows_;
    std::map<WritingSystem, Row> writingRows_;
    std::vector<std::string> tagNames_;
    std::vector<std::string> searchNames_;
    // Whether the collection list shows the snapshot's collections (by their index there).
    bool listedCollections_ = false;
    std::map<std::string, Gtk::Button*> searchRows_;
    struct CollectionRow {
        Gtk::Box* row = nullptr;
        Gtk::Button* open = nullptr;
        NestEditableName* name = nullptr;
        Gtk::Label* count = nullptr;
    };
    std::map<std::string, CollectionRow> collectionRows_;

    bool updatePending_ = false;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    // The rows' context menus, all in one popover of the sidebar's.
    NestContextMenu contextMenu_{*this};
};

}  // namespace glyphmere
