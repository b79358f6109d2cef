/*
 * Turns three sources of key definitions into rows of one shape: the menu commands, the canvas
 * bindings and the letterform bindings. Menu rows pass through shortcutOf, which works out the
 * shown text and the GTK accelerator from key and modifiers; the other two sources bring both
 * ready-made. Each table is built at its first call and then kept, so a later change in a source
 * would not reach it. acceleratorsFor searches the menu table alone.
 */
#include "app/shell/KeyboardShortcuts.hpp"

#include <cctype>
#include <map>

#include "letterform/workspace/VuveZirShortcutAction.hpp"
#include "spaces/canvas/CanvasController.hpp"

namespace glyphmere::KeyboardShortcuts {

namespace {

// GTK accelerators name punctuation and arrow keys by word, not by character. A key without an
// entry passes through unchanged, which suits letters and digits; another punctuation key needs
// its name added here.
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
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes outside ASCII have where char is signed. "n" becomes "N", and "," stays as it
    // is.
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}

KeyboardShortcut shortcutOf(const MenuCommand& command) {
    const MenuShortcut& key = command.shortcut;
    KeyboardShortcut shortcut{command.itemId(),
                              command.title,
                              originalText(key.key, key.modifiers),
                              {mappedAccelerator(key.key, key.modifiers)},
                              key.handledByText,
                              key.note};
    // Fills in a reason only where the command table gives none, so a note written there wins.
    if (key.handledByText && key.note.empty())
        shortcut.note = "Text fields handle it themselves; the menu item shows it.";
    // The table's own accelerators replace the plain mapping and are not added to it. A command
    // that should keep the mapped key as well must list it itself.
    if (!key.accelerators.empty()) shortcut.accelerators = key.accelerators;
    return shortcut;
}

}  // namespace

std::string originalText(const std::string& key, KeyModifiers modifiers) {
    std::string prefix;
    // A modifier value without a case leaves the prefix empty, and the key would appear bare. A
    // new value needs a case here and in mappedAccelerator.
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
    // The key keeps its case here, unlike in originalText: "n" with commandShift gives
    // "<Control><Shift>n", and "," with command gives "<Control>comma".
    return prefix + keyName(key);
}

const std::vector<KeyboardShortcut>& table() {
    static const std::vector<KeyboardShortcut> shortcuts = [] {
        std::vector<KeyboardShortcut> result;
        for (const MenuCommand& command : MenuCommands::table()) {
            // Commands without a key get no row, so acceleratorsFor answers an empty list for
            // them, just as for an unknown item.
            if (!command.shortcut.key.empty()) result.push_back(shortcutOf(command));
        }
        return result;
    }();
    return shortcuts;
}

const std::vector<KeyboardShortcut>& canvasTable() {
    static const std::vector<KeyboardShortcut> shortcuts = [] {
        std::vector<KeyboardShortcut> result;
        const auto& bindings = CanvasController::keyBindings();
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const CanvasKeyBinding& binding = bindings[i];
            // The item is numbered by position, from "canvas.0". Inserting a binding renumbers
            // those after it, so the number is no lasting identifier.
            result.push_back({"canvas." + std::to_string(i),
                              binding.title,
                              binding.keys,
                              {binding.accelerator},
                              false,
                              binding.note});
        }
        return result;
    }();
    return shortcuts;
}

const std::vector<KeyboardShortcut>& letterformTable() {
    static const std::vector<KeyboardShortcut> shortcuts = [] {
        std::vector<KeyboardShortcut> result;
        for (std::size_t i = 0; i < VuveZirShortcuts::bindings().size(); ++i) {
            const VuveZirShortcuts::Binding& binding = VuveZirShortcuts::bindings()[i];
            // Numbered by position like the canvas keys; the note is left empty in each row.
            result.push_back({"letterform." + std::to_string(i),
                              binding.title,
                              binding.keys,
                              {binding.accelerator},
                              false,
                              ""});
        }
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
