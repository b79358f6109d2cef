#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/records/NameSetMap.hpp"

namespace glyphmere {

// What the Library header shows and offers, without a window: its title for a section key,
// the collection's count line and actions label, the filter button's look, the leading
// inset and the "Tools" menu's table.
namespace LibraryHeaderRules {

inline constexpr const char* collectionPrefix = "collection:";
inline constexpr int titleSize = 22;
inline constexpr int plainTitleMaximumWidth = 170;
inline constexpr int editableTitleMinimumWidth = 110;
inline constexpr int editableTitleMaximumWidth = 165;
inline constexpr int titleHeight = 30;
inline constexpr int rowHeight = 40;
inline constexpr int spacing = 12;
inline constexpr int horizontalMargin = 20;
inline constexpr int verticalMargin = 14;
// The sidebar reveal button's width and a gap: the room the collapsed sidebar needs.
inline constexpr int collapsedSidebarInset = 52 + 8;
inline constexpr int toolsMenuWidth = 85;
inline constexpr int searchMinimumWidth = 165;
inline constexpr int searchIdealWidth = 250;
inline constexpr int searchMaximumWidth = 350;

// The collection a section key names (the key without "collection:"), or none.
std::optional<std::string> collectionName(const std::string& selection);
// The plain title: the key with every "tag:" removed.
std::string plainTitle(const std::string& selection);
// "1 family", "0 families", "12 families".
std::string familyCount(std::size_t count);
// The count line of a collection: its member count, 0 when there is no such collection.
std::string collectionCount(const NameSetMap& collections, const std::string& name);
// "Actions for collection " + name.
std::string collectionActionsLabel(const std::string& name);

// The leading margin of the header row.
int leadingMargin(bool sidebarCollapsed);

// The advanced filter button's symbol: filled while the filter is active.
std::string filterSymbol(bool active);
// The accessibility value of a button that opens a popover.
std::string popoverValue(bool open);

// The targets of the "Tools" menu's items.
enum class ToolTarget {
    tool,               // Library.openTools(argument)
    metadataTable,      // the table view switch
    saveSearch,         // the save-search prompt
    selectVisible,      // Library.selectVisibleFamilies
    exportBackup,       // LibraryBackupTools export
    importBackup,       // LibraryBackupTools restore
    migrateData,        // StoreMigration.chooseSource
    importPreferences,  // StoreMigration.choosePreferences
    showBackups,        // the "Backups" folder in the file manager
};

struct ToolItem {
    std::string submenu;
    std::string title;
    ToolTarget target;
    std::string argument;  // the tool's tab for ToolTarget::tool
    // The action's name in the header's action group ("tools-tags" …).
    std::string action;
    bool operator==(const ToolItem&) const = default;
};

// The three submenus' items in menu order.
const std::vector<ToolItem>& toolItems();
// The submenus' titles in order.
std::vector<std::string> toolSubmenus();

// "Backups" beside "library.json".
std::filesystem::path backupsFolder(const std::filesystem::path& saveURL);

}  // namespace LibraryHeaderRules
}  // namespace glyphmere
