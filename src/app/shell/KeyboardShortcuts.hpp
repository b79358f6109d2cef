#pragma once
#include <string>
#include <vector>

#include "app/shell/MenuCommands.hpp"

namespace glyphmere {

// One keyboard shortcut of the menu bar and the desktop accelerators it becomes.
struct KeyboardShortcut {
    std::string item;                       // command string, or "action:" + standard action
    std::string title;                      // the menu item's title
    std::string original;                   // the shortcut as the menu defines it ("⇧⌘N")
    std::vector<std::string> accelerators;  // GTK accelerators; the first is the one shown
    bool handledByText = false;             // the focused text field handles it itself
    std::string note;                       // why it differs from the plain mapping
    bool operator==(const KeyboardShortcut&) const = default;
};

// The one mapping of the menu bar's shortcuts to the desktop, read from the menu command
// table: ⌘ becomes Ctrl, ⌥ Alt, ⇧ Shift, and ⌃ Super (⌃ only ever comes with ⌘ here, which
// already took Ctrl). Where that collides with another shortcut or a common desktop one, the
// table names the nearest free key and the reason. The keyboard-shortcut reference shows
// this table.
namespace KeyboardShortcuts {

const std::vector<KeyboardShortcut>& table();

// The accelerators of a command string or "action:" item; empty when it has none.
std::vector<std::string> acceleratorsFor(const std::string& item);

// The shortcut text of a menu key and mask ("⌃⌘S", "⌥⌘←").
std::string originalText(const std::string& key, KeyModifiers modifiers);

// The plain mapping of a key and mask to a GTK accelerator ("<Control><Shift>n").
std::string mappedAccelerator(const std::string& key, KeyModifiers modifiers);

// The keys of the Spaces canvas, which no menu item carries (items "canvas.<n>"); their
// help texts name the keys shown here.
const std::vector<KeyboardShortcut>& canvasTable();

// The window-wide keys of the Dizivadevu Vodazi editor (items "letterform.<n>"), which no
// menu item carries either.
const std::vector<KeyboardShortcut>& letterformTable();

}  // namespace KeyboardShortcuts
}  // namespace glyphmere
