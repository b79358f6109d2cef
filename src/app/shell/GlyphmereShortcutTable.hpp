#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere {

// One row of the keyboard-shortcut reference: what the keys do and the keys as shown.
struct GlyphmereShortcut {
    std::string action;
    std::string keys;
    bool operator==(const GlyphmereShortcut&) const = default;
};

struct GlyphmereShortcutGroup {
    std::string title;
    std::string symbol;  // icon name
    std::vector<GlyphmereShortcut> shortcuts;
    bool operator==(const GlyphmereShortcutGroup&) const = default;
};

// The reference's fixed table of 37 rows in five groups and its search. The keys of menu
// items come from the one shortcut table (KeyboardShortcuts) as accelerator labels; keys a
// canvas handles itself keep their text with ⌘ → Ctrl, ⌥ → Alt, ⇧ → Shift and ⌃ → Super.
namespace GlyphmereShortcutTable {

// Turns a GTK accelerator ("<Control>0") into its label ("Ctrl+0"); the view passes GTK's.
using AcceleratorLabel = std::function<std::string(const std::string& accelerator)>;

std::vector<GlyphmereShortcutGroup> groups(const AcceleratorLabel& label);

// ⌘ ⌥ ⇧ ⌃ written as "Ctrl+", "Alt+", "Shift+" and "Super+"; other text is kept.
std::string desktopKeys(std::string_view keys);

// The groups a search shows: all for a blank search; a group whose title contains the
// query whole; otherwise its rows whose action or keys contain it, the group hidden when
// none does. Case is ignored, and the query's ⌘ ⌥ ⇧ ⌃ read as the desktop's modifiers.
std::vector<GlyphmereShortcutGroup> visibleGroups(const std::vector<GlyphmereShortcutGroup>& groups,
                                                  std::string_view search);

}  // namespace GlyphmereShortcutTable
}  // namespace glyphmere
