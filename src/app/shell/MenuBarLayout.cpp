/*
 * Turns a fixed arrangement of ids into the finished menu bar. The arrangement says which item
 * stands where; build() walks it from top to bottom, looks each command and standard item up in
 * the menu command table and copies its title and key. One set of already placed ids is passed
 * through the whole walk, so that a key is shown once. The result is kept for the rest of the run,
 * and commandItems() and commands() are flat lists derived from it on each call.
 */
#include "app/shell/MenuBarLayout.hpp"

#include <algorithm>
#include <set>

namespace glyphmere::MenuBarLayout {

namespace {

// A place in the menus: a command or standard item named by its id, a separator or a submenu.
struct Place {
    MenuItemKind kind;
    std::string id;  // command string, standard action name or submenu title
    // A vector of the type still being defined is allowed here, which lets a submenu hold places
    // of its own; the other kinds leave it empty.
    std::vector<Place> items;
};

// The id has to match a table entry of kind command, which supplies the title and the key.
Place command(std::string id) {
    return {MenuItemKind::command, std::move(id), {}};
}

// Standard items are looked up apart from the commands, through findStandard, so the action has to
// be the id of a standard entry.
Place standard(std::string action) {
    return {MenuItemKind::standard, std::move(action), {}};
}

// Carries no id and takes no part in the table lookup.
Place separator() {
    return {MenuItemKind::separator, {}, {}};
}

// The title travels in the id field and is shown as it stands, since submenus are not looked up in
// the table.
Place submenu(std::string title, std::vector<Place> items) {
    return {MenuItemKind::submenu, std::move(title), std::move(items)};
}

struct Menu {
    std::string title;
    std::vector<Place> items;
};

// The order decides more than looks: places are resolved from top to bottom, so moving an item
// that stands twice can move its key to the other menu. A new id needs an entry in the command
// table as well, or its item ends up with an empty title and no key.
const std::vector<Menu>& arrangement() {
    static const std::vector<Menu> menus = {
        {"Glyphmere",
         {
             command("about"),
             command("privacy"),
             command("settings"),
             separator(),
             // The desktop has no hiding of applications: "Hide Glyphmere" minimises every
             // window of the program; "Hide Others" and "Show All" have no counterpart.
             standard("hide"),
             separator(),
             standard("quit"),
         }},
        {"File",
         {
             command("folder"),
             command("newWindow"),
             command("collection"),
             command("pair"),
             separator(),
             command("backup"),
             command("restoreBackup"),
             command("export"),
             separator(),
             standard("close"),
         }},
        {"Edit",
         {
             standard("undo"),
             standard("redo"),
             standard("cut"),
             standard("copy"),
             standard("paste"),
             standard("selectAll"),
             separator(),
             command("find"),
             command("select"),
             command("deselect"),
         }},
        {"Font",
         {
             command("inspect"),
             command("tagSelected"),
             command("familySelected"),
             command("favorite"),
             command("compareSelected"),
             command("copyNames"),
             separator(),
             command("Google Fonts"),
             command("Folders"),
             command("Font Health"),
             command("Duplicates"),
             command("Families"),
             command("Tags"),
             command("Activation"),
         }},
        {"View",
         {
             submenu("Workspaces",
                     {
                         command("library"),
                         command("spaces"),
                         command("vuveZir"),
                     }),
             separator(),
             command("toggleSidebar"),
             separator(),
             submenu("Inspector",
                     {
                         command("studio.inspector.toggle"),
                         command("studio.inspector.typography"),
                         command("studio.inspector.arrangement"),
                         separator(),
                         command("studio.inspector.full"),
                         command("studio.inspector.slim"),
                         command("studio.inspector.hidden"),
                         command("studio.inspector.floating"),
                     }),
             submenu("Canvas",
                     {
                         command("studio.canvasFocus"),
                         command("studio.canvas.fit"),
                         separator(),
                         command("studio.previousCanvas"),
                         command("studio.nextCanvas"),
                     }),
             separator(),
             submenu("Library View",
                     {
                         command("list"),
                         command("grid"),
                         separator(),
                         command("larger"),
                         command("smaller"),
                         command("resetSize"),
                         command("colors"),
                         separator(),
                         command("filters"),
                         command("clearFilters"),
                         command("comparison"),
                         command("refresh"),
                     }),
         }},
        {"Window",
         {
             command("popSpaces"),
             command("popVuveZir"),
             command("dockEditor"),
             command("newWindow"),
             separator(),
             standard("minimize"),
             standard("zoom"),
             standard("toggleMainFullScreen"),
             separator(),
             command("dockInspector"),
         }},
        {"Help",
         {
             command("tour"),
             command("shortcuts"),
             separator(),
             command("feedback"),
             command("bugReport"),
         }},
    };
    return menus;
}

// A command's key shows at its first place only ("newWindow" stands in two menus).
std::vector<MenuItemSpec> items(const std::vector<Place>& places, std::set<std::string>& placed) {
    std::vector<MenuItemSpec> result;
    for (const Place& place : places) {
        MenuItemSpec item;
        item.kind = place.kind;
        if (place.kind == MenuItemKind::submenu) {
            item.title = place.id;
            // The same set goes down into the submenu, so a key shown inside it counts as placed
            // for the items and menus that follow.
            item.items = items(place.items, placed);
        } else if (place.kind != MenuItemKind::separator) {
            // The kind picks the lookup, and the same test picks whether the id goes into
            // item.command or item.action. The id is stored even when the lookup returns null;
            // title and key then stay empty. The local pointer hides the command() helper within
            // this block.
            const MenuCommand* command = place.kind == MenuItemKind::command
                                             ? MenuCommands::find(place.id)
                                             : MenuCommands::findStandard(place.id);
            (place.kind == MenuItemKind::command ? item.command : item.action) = place.id;
            if (command) {
                item.title = command->title;
                // insert reports true when the itemId is new to the set. For "newWindow", File
                // comes first and gets the key "n"; under Window the insert fails, so that item
                // has its title but an empty key and the default modifiers.
                if (placed.insert(command->itemId()).second) {
                    item.key = command->shortcut.key;
                    item.modifiers = command->shortcut.modifiers;
                }
            }
        }
        result.push_back(std::move(item));
    }
    return result;
}

std::vector<MenuSpec> build() {
    std::vector<MenuSpec> menus;
    // Shared by all menus of the bar; a set per menu would show the key of "newWindow" twice.
    std::set<std::string> placed;
    for (const Menu& menu : arrangement()) menus.push_back({menu.title, items(menu.items, placed)});
    return menus;
}

// Walks depth first, so a submenu's commands land where the submenu stands. Separators, standard
// items and the submenu's own entry are left out.
void collect(const std::vector<MenuItemSpec>& items, std::vector<MenuItemSpec>& into) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemKind::command) into.push_back(item);
        if (item.kind == MenuItemKind::submenu) collect(item.items, into);
    }
}

}  // namespace

const std::vector<MenuSpec>& menus() {
    // Built on the first call, which also builds the command table through the lookups. Later
    // calls return the same object, so references to it stay valid while the program runs.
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
        // A linear search instead of a set keeps the menu order: a repeated command stays at its
        // first place, as "newWindow" does under File.
        if (std::find(result.begin(), result.end(), item.command) == result.end())
            result.push_back(item.command);
    }
    return result;
}

}  // namespace glyphmere::MenuBarLayout
