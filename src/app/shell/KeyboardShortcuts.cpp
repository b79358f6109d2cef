#include "app/shell/KeyboardShortcuts.hpp"

#include <cctype>
#include <map>

namespace glyphmere::KeyboardShortcuts {

namespace {

std::string keyName(const std::string& key) {
    static const std::map<std::string, std::string> names = {
        {",", "comma"}, {".", "period"},    {"/", "slash"},      {"+", "plus"},
        {"-", "minus"}, {"\uF702", "Left"}, {"\uF703", "Right"},
    };
    auto found = names.find(key);
    return found != names.end() ? found->second : key;
}

std::string keySymbol(const std::string& key) {
    if (key == "\uF702") return "←";
    if (key == "\uF703") return "→";
    std::string shown = key;
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}

struct Adjustment {
    std::vector<std::string> accelerators;
    std::string note;
};

// Where the plain mapping collides, the nearest free key, and why.
const std::map<std::string, Adjustment>& adjustments() {
    static const std::map<std::string, Adjustment> table = {
        {"studio.inspector.typography",
         {{"<Control><Alt><Shift>t"}, "Ctrl+Alt+T opens a terminal on many desktops."}},
        {"studio.previousCanvas",
         {{"<Control><Alt>Page_Up"}, "Ctrl+Alt+Left switches workspaces on many desktops."}},
        {"studio.nextCanvas",
         {{"<Control><Alt>Page_Down"}, "Ctrl+Alt+Right switches workspaces on many desktops."}},
        {"shortcuts",
         {{"<Control>question"},
          "Ctrl+/ selects all text in text fields; Ctrl+? is the desktop's shortcuts key."}},
        {"larger",
         {{"<Control>plus", "<Control>equal"}, "Ctrl+= also works, as + needs Shift on many layouts."}},
    };
    return table;
}

std::string itemId(const MenuItemSpec& item) {
    return item.kind == MenuItemKind::command ? item.command : "action:" + item.action;
}

bool textHandles(const MenuItemSpec& item) {
    return item.kind == MenuItemKind::standard && (item.action == "cut" || item.action == "copy" ||
                                                   item.action == "paste" || item.action == "selectAll");
}

void collect(const std::vector<MenuItemSpec>& items, std::vector<KeyboardShortcut>& into) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemKind::submenu) {
            collect(item.items, into);
            continue;
        }
        if (item.kind == MenuItemKind::separator || item.key.empty()) continue;
        std::string id = itemId(item);
        bool seen = false;
        for (const KeyboardShortcut& existing : into) seen = seen || existing.item == id;
        if (seen) continue;  // "newWindow" stands in two menus with one shortcut
        KeyboardShortcut shortcut{id,
                                  item.title,
                                  originalText(item.key, item.modifiers),
                                  {mappedAccelerator(item.key, item.modifiers)},
                                  textHandles(item),
                                  {}};
        if (textHandles(item)) shortcut.note = "Text fields handle it themselves; the menu item shows it.";
        auto adjusted = adjustments().find(id);
        if (adjusted != adjustments().end()) {
            shortcut.accelerators = adjusted->second.accelerators;
            shortcut.note = adjusted->second.note;
        }
        into.push_back(std::move(shortcut));
    }
}

}  // namespace

std::string originalText(const std::string& key, KeyModifiers modifiers) {
    std::string prefix;
    switch (modifiers) {
        case KeyModifiers::command:
            prefix = "⌘";
            break;
        case KeyModifiers::commandShift:
            prefix = "⇧⌘";
            break;
        case KeyModifiers::commandOption:
            prefix = "⌥⌘";
            break;
        case KeyModifiers::commandControl:
            prefix = "⌃⌘";
            break;
    }
    return prefix + keySymbol(key);
}

std::string mappedAccelerator(const std::string& key, KeyModifiers modifiers) {
    std::string prefix;
    switch (modifiers) {
        case KeyModifiers::command:
            prefix = "<Control>";
            break;
        case KeyModifiers::commandShift:
            prefix = "<Control><Shift>";
            break;
        case KeyModifiers::commandOption:
            prefix = "<Control><Alt>";
            break;
        case KeyModifiers::commandControl:
            prefix = "<Control><Super>";
            break;
    }
    return prefix + keyName(key);
}

const std::vector<KeyboardShortcut>& table() {
    static const std::vector<KeyboardShortcut> shortcuts = [] {
        std::vector<KeyboardShortcut> result;
        for (const MenuSpec& menu : MenuBarLayout::menus()) collect(menu.items, result);
        return result;
    }();
    return shortcuts;
}

std::vector<std::string> acceleratorsFor(const std::string& item) {
    for (const KeyboardShortcut& shortcut : table()) {
        if (shortcut.item == item) return shortcut.accelerators;
    }
    return {};
}

}  // namespace glyphmere::KeyboardShortcuts
