#pragma once
#include <string>
#include <vector>

#include "app/shell/MenuCommands.hpp"

namespace glyphmere {

// One item of the menu bar.
struct MenuItemSpec {
    MenuItemKind kind = MenuItemKind::command;
    std::string title;
    std::string command;  // command items: the command string
    std::string action;   // standard items: "hide", "quit", "close", "undo", "redo", "cut", "copy",
                          // "paste", "selectAll", "minimize", "zoom", "toggleMainFullScreen"
    std::string key;      // key equivalent; empty for none ("\uF702"/"\uF703": left/right arrow)
    KeyModifiers modifiers = KeyModifiers::command;
    std::vector<MenuItemSpec> items;  // submenus
    bool operator==(const MenuItemSpec&) const = default;
};

struct MenuSpec {
    std::string title;  // "Glyphmere", "File", "Edit", "Font", "View", "Window", "Help"
    std::vector<MenuItemSpec> items;
    bool operator==(const MenuSpec&) const = default;
};

// Where the commands of the menu command table stand in the menus; titles and keys come
// from the table.
namespace MenuBarLayout {

// The whole menu bar, in order.
const std::vector<MenuSpec>& menus();

// Every command string of the menu bar, each once, in menu order.
std::vector<std::string> commands();

// The command items (submenus flattened), in menu order; a command that stands in two
// menus appears twice.
std::vector<MenuItemSpec> commandItems();

}  // namespace MenuBarLayout
}  // namespace glyphmere
