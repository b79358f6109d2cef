#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/shell/MenuValidation.hpp"

namespace glyphmere {

class AppServices;
class Defaults;
class ShellWindows;
class VuveZirEditMenuBridge;

// The key-equivalent modifiers of a menu item as the menu bar defines them; the keyboard
// mapping turns them into desktop accelerators.
enum class KeyModifiers { command, commandShift, commandOption, commandControl };

enum class MenuItemKind {
    command,   // sends its command string to the delegate's routing
    standard,  // a fixed action of the application or of the focused window or text
    separator,
    submenu,
};

// What decides, before a command's own rule, whether it can be chosen at all.
enum class MenuGate {
    none,       // the command's own rule alone
    keyWindow,  // the program is active and its key window shows no sheet
    workspace,  // the program is active, the key (or main) window shows no sheet, and the key
                // window is the main window, a pop-out editor or the floating inspector
};

// What a standard item does; the window side carries it out.
enum class StandardAction {
    none,
    hide,
    quit,
    close,
    undo,
    redo,
    cut,
    copy,
    paste,
    selectAll,
    minimize,
    zoom,
    toggleFullScreen,
};

// A key equivalent as the menu defines it and, where the plain desktop mapping collides,
// the keys taken instead and why.
struct MenuShortcut {
    std::string key{};  // empty for none ("\uF702"/"\uF703": left/right arrow)
    KeyModifiers modifiers = KeyModifiers::command;
    std::vector<std::string> accelerators{};  // GTK accelerators; empty: the plain mapping
    std::string note{};
    bool handledByText = false;  // the focused text field handles it itself
};

// What a command's rules read, taken afresh for every validation.
struct MenuScope {
    const MenuContext& context;
    WorkspaceMode workspace;  // the key window's
    AppServices& services;
    const Defaults& defaults;
    const VuveZirEditMenuBridge& bridge;
};

// What a command's action works with.
struct MenuRun {
    const std::string& command;
    const MenuContext& context;
    WorkspaceMode workspace;  // the key window's
    AppServices& services;
    ShellWindows& windows;
    const std::vector<std::string>& selected;
};

// One command of the menu bar: its title and key, when it can be chosen, what its item
// shows as the state changes, and what it does.
struct MenuCommand {
    MenuItemKind kind = MenuItemKind::command;  // command or standard
    std::string id{};                           // the command string, or the standard action's name
    std::string title{};                        // the title the item is made with
    MenuShortcut shortcut{};
    MenuGate gate = MenuGate::workspace;
    bool (*enabled)(const MenuScope&) = nullptr;              // none: enabled within the gate
    std::string (*currentTitle)(const MenuScope&) = nullptr;  // a title that follows the state
    bool (*checked)(const MenuScope&) = nullptr;              // an item with a check mark
    void (*run)(const MenuRun&) = nullptr;                    // command items
    StandardAction standard = StandardAction::none;           // standard items

    // The command string, or "action:" + the standard action's name.
    std::string itemId() const { return kind == MenuItemKind::standard ? "action:" + id : id; }
};

namespace MenuCommands {

// Every command and standard item of the menu bar, once, in the order of their first place
// in the menus. The menu bar layout, validation, routing and the keyboard mapping read it.
const std::vector<MenuCommand>& table();

// The command with this command string; none for another string.
const MenuCommand* find(const std::string& command);
// The standard item with this action name ("undo", "toggleMainFullScreen").
const MenuCommand* findStandard(const std::string& action);

}  // namespace MenuCommands
}  // namespace glyphmere
