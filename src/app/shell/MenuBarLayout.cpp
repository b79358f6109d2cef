#include "app/shell/MenuBarLayout.hpp"

#include <algorithm>

namespace glyphmere::MenuBarLayout {

namespace {

using M = KeyModifiers;

MenuItemSpec command(std::string title, std::string command, std::string key = {}, M modifiers = M::command) {
    return {MenuItemKind::command, std::move(title), std::move(command), {}, std::move(key), modifiers, {}};
}

MenuItemSpec standard(std::string title, std::string action, std::string key = {}, M modifiers = M::command) {
    return {MenuItemKind::standard, std::move(title), {}, std::move(action), std::move(key), modifiers, {}};
}

MenuItemSpec separator() {
    return {MenuItemKind::separator, {}, {}, {}, {}, M::command, {}};
}

MenuItemSpec submenu(std::string title, std::vector<MenuItemSpec> items) {
    return {MenuItemKind::submenu, std::move(title), {}, {}, {}, M::command, std::move(items)};
}

std::vector<MenuSpec> build() {
    const std::string leftArrow = "\uF702", rightArrow = "\uF703";
    return {
        {"Glyphmere",
         {
             command("About Glyphmere", "about"),
             command("Privacy & Permissions…", "privacy"),
             command("Settings…", "settings", ","),
             separator(),
             // The desktop has no hiding of applications: "Hide Glyphmere" minimises every
             // window of the program; "Hide Others" and "Show All" have no counterpart.
             standard("Hide Glyphmere", "hide", "h"),
             separator(),
             standard("Quit Glyphmere", "quit", "q"),
         }},
        {"File",
         {
             command("Add Font Folder…", "folder", "o"),
             command("New Font Browser Window", "newWindow", "n"),
             command("New Collection…", "collection", "n", M::commandShift),
             command("New Typeboard", "pair", "k"),
             separator(),
             command("Export Library Backup…", "backup"),
             command("Import Library Backup…", "restoreBackup"),
             command("Export Selected Fonts…", "export"),
             separator(),
             standard("Close", "close", "w"),
         }},
        {"Edit",
         {
             standard("Undo", "undo", "z"),
             standard("Redo", "redo", "z", M::commandShift),
             standard("Cut", "cut", "x"),
             standard("Copy", "copy", "c"),
             standard("Paste", "paste", "v"),
             standard("Select All", "selectAll", "a"),
             separator(),
             command("Find Fonts…", "find", "f"),
             command("Replace Selection with Visible", "select"),
             command("Deselect Families", "deselect"),
         }},
        {"Font",
         {
             command("Inspect Selected Family…", "inspect", "i"),
             command("Edit Tags…", "tagSelected", "t"),
             command("Edit Selected Families…", "familySelected"),
             command("Toggle Favorites", "favorite"),
             command("Compare Selected Families…", "compareSelected"),
             command("Copy Family Names", "copyNames"),
             separator(),
             command("Browse Google Fonts…", "Google Fonts"),
             command("Watched Folders…", "Folders"),
             command("Inspect Font Files…", "Font Health"),
             command("Find Duplicates…", "Duplicates"),
             command("Manage Families…", "Families"),
             command("Tag Backups…", "Tags"),
             command("Temporary Activations…", "Activation"),
         }},
        {"View",
         {
             submenu("Workspaces",
                     {
                         command("Library", "library", "1"),
                         command("Spaces", "spaces", "2"),
                         command("Dizivadevu Vodazi", "vuveZir", "3"),
                     }),
             separator(),
             command("Hide Sidebar", "toggleSidebar", "s", M::commandControl),
             separator(),
             submenu("Inspector",
                     {
                         command("Toggle Inspector", "studio.inspector.toggle", "i", M::commandOption),
                         command("Typography", "studio.inspector.typography", "t", M::commandOption),
                         command("Arrangement", "studio.inspector.arrangement", "a", M::commandOption),
                         separator(),
                         command("Full", "studio.inspector.full", "1", M::commandOption),
                         command("Slim", "studio.inspector.slim", "2", M::commandOption),
                         command("Hidden", "studio.inspector.hidden", "3", M::commandOption),
                         command("Floating", "studio.inspector.floating", "4", M::commandOption),
                     }),
             submenu("Canvas",
                     {
                         command("Focus Canvas", "studio.canvasFocus", "."),
                         command("Fit Canvas Width", "studio.canvas.fit", "0"),
                         separator(),
                         command("Previous Canvas", "studio.previousCanvas", leftArrow, M::commandOption),
                         command("Next Canvas", "studio.nextCanvas", rightArrow, M::commandOption),
                     }),
             separator(),
             submenu("Library View",
                     {
                         command("List", "list", "l", M::commandShift),
                         command("Grid", "grid", "g", M::commandShift),
                         separator(),
                         command("Larger Preview", "larger", "+"),
                         command("Smaller Preview", "smaller", "-"),
                         command("Reset Preview Size", "resetSize", "0"),
                         command("Preview Colors…", "colors"),
                         separator(),
                         command("Advanced Filters…", "filters"),
                         command("Clear Filters", "clearFilters"),
                         command("Show Shortlist…", "comparison"),
                         command("Refresh Fonts", "refresh", "r"),
                     }),
         }},
        {"Window",
         {
             command("Pop Out Spaces", "popSpaces"),
             command("Pop Out Dizivadevu Vodazi", "popVuveZir"),
             command("Dock Editor Window", "dockEditor"),
             command("New Font Browser Window", "newWindow"),
             separator(),
             standard("Minimize", "minimize", "m"),
             standard("Zoom", "zoom"),
             standard("Enter Full Screen", "toggleMainFullScreen", "f", M::commandControl),
             separator(),
             command("Dock Inspector to Main Window", "dockInspector"),
         }},
        {"Help",
         {
             command("Getting Started Tour…", "tour"),
             command("Keyboard Shortcuts…", "shortcuts", "/"),
             separator(),
             command("Send Feedback…", "feedback"),
             command("Report a Bug…", "bugReport"),
         }},
    };
}

void collect(const std::vector<MenuItemSpec>& items, std::vector<MenuItemSpec>& into) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemKind::command) into.push_back(item);
        if (item.kind == MenuItemKind::submenu) collect(item.items, into);
    }
}

}  // namespace

const std::vector<MenuSpec>& menus() {
    static const std::vector<MenuSpec> layout = build();
    return layout;
}

std::vector<MenuItemSpec> commandItems() {
    std::vector<MenuItemSpec> items;
    for (const MenuSpec& menu : menus()) collect(menu.items, items);
    return items;
}

std::vector<std::string> commands() {
    std::vector<std::string> result;
    for (const MenuItemSpec& item : commandItems()) {
        if (std::find(result.begin(), result.end(), item.command) == result.end())
            result.push_back(item.command);
    }
    return result;
}

}  // namespace glyphmere::MenuBarLayout
