/*
 * Turns section keys, counts and flags into the texts, symbols and sizes the header shows. Nothing
 * is kept between calls except constant tables, and the submenu titles are derived from the tool
 * table, so the two cannot disagree.
 */
#include "library/browse/LibraryHeaderRules.hpp"

namespace glyphmere::LibraryHeaderRules {

std::optional<std::string> collectionName(const std::string& selection) {
    const std::string prefix = collectionPrefix;
    // rfind limited to position 0 tests just the start of the key. "collection:Work" gives "Work",
    // and a bare "collection:" gives an empty name, not nullopt.
    if (selection.rfind(prefix, 0) != 0) return std::nullopt;
    return selection.substr(prefix.size());
}

// Copies the stretches between matches: "tag:a tag:b" becomes "a b". The result is not searched
// again, so "tatag:g:" ends as "tag:".
std::string plainTitle(const std::string& selection) {
    static const std::string tag = "tag:";
    std::string title;
    std::size_t start = 0;
    for (std::size_t found = selection.find(tag); found != std::string::npos;
         found = selection.find(tag, start)) {
        title.append(selection, start, found - start);
        start = found + tag.size();
    }
    // Adds what follows the last match, or the whole key when there was none. start may equal the
    // key's length, which append accepts as an empty piece.
    title.append(selection, start, std::string::npos);
    return title;
}

std::string familyCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " family" : " families");
}

std::string collectionCount(const NameSetMap& collections, const std::string& name) {
    // Counts the stored names, whether or not the catalogue has such families;
    // LibrarySidebarSnapshot counts only those it has, so the two numbers can differ.
    const std::optional<NameSetView> found = collections.find(name);
    return familyCount(found ? found->size() : 0);
}

std::string collectionActionsLabel(const std::string& name) {
    return "Actions for collection " + name;
}

int leadingMargin(bool sidebarCollapsed) {
    // Gives 20 with the sidebar open and 20 + 60 = 80 with it collapsed.
    return horizontalMargin + (sidebarCollapsed ? collapsedSidebarInset : 0);
}

std::string filterSymbol(bool active) {
    return active ? "line.3.horizontal.decrease.circle.fill" : "line.3.horizontal.decrease.circle";
}

std::string popoverValue(bool open) {
    return open ? "Open" : "Closed";
}

const std::vector<ToolItem>& toolItems() {
    // Built on the first call and then shared by reference. Items of one submenu must stay next to
    // each other, because toolSubmenus starts a title whenever the submenu changes.
    static const std::vector<ToolItem> items = {
        {"Organization", "Tags\u2026", ToolTarget::tool, "Tags", "tools-tags"},
        {"Organization", "Families\u2026", ToolTarget::tool, "Families", "tools-families"},
        {"Organization", "Metadata table", ToolTarget::metadataTable, "", "tools-metadata-table"},
        {"Organization", "Save current search\u2026", ToolTarget::saveSearch, "", "tools-save-search"},
        {"Organization", "Replace selection with visible", ToolTarget::selectVisible, "",
         "tools-select-visible"},
        {"Font files", "Duplicates\u2026", ToolTarget::tool, "Duplicates", "tools-duplicates"},
        {"Font files", "Font Health\u2026", ToolTarget::tool, "Font Health", "tools-font-health"},
        {"Font files", "Google Fonts\u2026", ToolTarget::tool, "Google Fonts", "tools-google-fonts"},
        {"Font files", "Activation\u2026", ToolTarget::tool, "Activation", "tools-activation"},
        {"Font files", "Folders\u2026", ToolTarget::tool, "Folders", "tools-folders"},
        {"Backup & migration", "Export library backup\u2026", ToolTarget::exportBackup, "",
         "tools-export-backup"},
        {"Backup & migration", "Import library backup\u2026", ToolTarget::importBackup, "",
         "tools-import-backup"},
        {"Backup & migration", "Migrate Quillnest data to Glyphmere\u2026", ToolTarget::migrateData, "",
         "tools-migrate-data"},
        {"Backup & migration", "Import earlier preferences\u2026", ToolTarget::importPreferences, "",
         "tools-import-preferences"},
        {"Backup & migration", "Show automatic backups", ToolTarget::showBackups, "", "tools-show-backups"},
    };
    return items;
}

std::vector<std::string> toolSubmenus() {
    std::vector<std::string> titles;
    for (const ToolItem& item : toolItems()) {
        // Compares with the previous title only, which folds the fifteen rows into three titles in
        // table order.
        if (titles.empty() || titles.back() != item.submenu) titles.push_back(item.submenu);
    }
    return titles;
}

std::filesystem::path backupsFolder(const std::filesystem::path& saveURL) {
    // Only forms the path and creates nothing: "/data/library.json" gives "/data/Backups".
    return saveURL.parent_path() / "Backups";
}

}  // namespace glyphmere::LibraryHeaderRules
