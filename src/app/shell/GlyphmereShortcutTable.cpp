/*
 * Builds the keyboard-shortcut reference and filters it for a search. A fixed table gives each
 * row's action and its keys in symbol notation; each row is then resolved to the text shown,
 * preferably from the live shortcut tables so that the reference follows them. The caller first
 * builds the groups with its accelerator labeller, then passes them to the search, which matches
 * against those finished key texts. Both steps return new groups and leave the fixed table and the
 * input untouched.
 */
#include "app/shell/GlyphmereShortcutTable.hpp"

#include <glib.h>

#include "app/shell/KeyboardShortcuts.hpp"

namespace glyphmere::GlyphmereShortcutTable {

namespace {

// A row as the reference defines it: the keys in the menu's own notation, and where the
// desktop's keys come from: the shortcut table's items (joined with " / "), a text of the
// canvas's own keys, or, with neither, the notation with the desktop's modifier names.
struct RowSpec {
    const char* action;
    // Also the fallback when an item cannot be resolved, so it is filled in for rows with items
    // too.
    const char* keys;
    // Must equal the item names in the shortcut tables exactly; a misspelt one silently shows the
    // notation instead.
    std::vector<std::string> items = {};
    // Wins over both items and notation when set, for keys that differ on the desktop by more than
    // modifier names.
    const char* desktop = nullptr;
};

struct GroupSpec {
    const char* title;
    const char* symbol;
    std::vector<RowSpec> rows;
};

// Groups and rows appear in the order written here.
const std::vector<GroupSpec>& specs() {
    static const std::vector<GroupSpec> table = {
        {"Workspaces",
         "view-grid-symbolic",
         {
             {"Open Library", "⌘1", {"library"}},
             {"Open Spaces", "⌘2", {"spaces"}},
             {"Open Dizivadevu Vodazi", "⌘3", {"vuveZir"}},
             {"Show or hide sidebar", "⌃⌘S", {"toggleSidebar"}},
         }},
        {"Library",
         "font-x-generic-symbolic",
         {
             {"Find fonts", "⌘F", {"find"}},
             {"List view", "⇧⌘L", {"list"}},
             {"Grid view", "⇧⌘G", {"grid"}},
             {"Larger or smaller preview", "⌘+ / ⌘−", {"larger", "smaller"}},
             {"Reset preview size", "⌘0", {"resetSize"}},
         }},
        {"Spaces",
         "view-paged-symbolic",
         {
             {"Previous or next canvas", "⌥⌘← / ⌥⌘→", {"studio.previousCanvas", "studio.nextCanvas"}},
             {"Fit canvas width", "⌘0", {"studio.canvas.fit"}},
             {"Show or hide inspector", "⌥⌘I", {"studio.inspector.toggle"}},
             {"Typography or Arrangement controls",
              "⌥⌘T / ⌥⌘A",
              {"studio.inspector.typography", "studio.inspector.arrangement"}},
             {"Full / slim / hidden / floating inspector",
              "⌥⌘1 / 2 / 3 / 4",
              {"studio.inspector.full", "studio.inspector.slim", "studio.inspector.hidden",
               "studio.inspector.floating"}},
             {"Enter or leave canvas focus", "⌘.", {"studio.canvasFocus"}},
             {"Select previous or next canvas object while focused", "← / → / ↑ / ↓"},
             // The canvas takes Ctrl with the arrows: Ctrl+Alt+arrows switch desktop workspaces.
             {"Reorder selected canvas section or layer", "⌘⌥↑ / ⌘⌥↓", {}, "Ctrl+↑ / Ctrl+↓"},
             {"Move selected imported layer (Shift moves 10 units)", "⌥arrow / ⇧⌥arrow"},
             {"Edit selected canvas text", "Return"},
             {"Swap A/B canvases", "⌘\\"},
         }},
        {"Dizivadevu Vodazi",
         "document-edit-symbolic",
         {
             {"Previous or next glyph", "⌘[ / ⌘]", {"letterform.0", "letterform.1"}},
             {"Vector or Sketch view", "⇧⌘1 / ⇧⌘2", {"letterform.2", "letterform.3"}},
             {"Vector tools: Select / Pen / Rectangle / Ellipse / Hand", "V / P / R / O / H"},
             {"Sketch tools: Pen / Eraser / Reshape", "P / E / V"},
             {"Nudge selected vector points", "← / → / ↑ / ↓"},
             {"Select previous or next contour or node", "⌥← / ⌥→"},
             {"Extend contour or node selection", "⇧⌥← / ⇧⌥→"},
             {"Duplicate selected vector paths", "⌘D"},
             {"Fit vector canvas", "⌘0"},
             {"Undo or redo the current glyph's artwork and spacing",
              "⌘Z / ⇧⌘Z",
              {"action:undo", "action:redo"}},
         }},
        {"Common",
         "input-keyboard-symbolic",
         {
             {"Undo or redo text or the active workspace", "⌘Z / ⇧⌘Z", {"action:undo", "action:redo"}},
             {"Cut / Copy / Paste text", "⌘X / ⌘C / ⌘V", {"action:cut", "action:copy", "action:paste"}},
             {"New font browser window", "⌘N", {"newWindow"}},
             {"New collection", "⇧⌘N", {"collection"}},
             {"Full screen for the active window", "⌃⌘F", {"action:toggleMainFullScreen"}},
             {"Close window (dock a popped-out editor)", "⌘W", {"action:close"}},
             {"Open Settings", "⌘,", {"settings"}},
         }},
    };
    return table;
}

// Searches the general table, then the canvas one, then the letterform one; the first match wins
// if a name occurs twice. Null means no table has the item.
const KeyboardShortcut* findItem(const std::string& item) {
    for (const auto* table : {&KeyboardShortcuts::table(), &KeyboardShortcuts::canvasTable(),
                              &KeyboardShortcuts::letterformTable()}) {
        for (const KeyboardShortcut& shortcut : *table)
            if (shortcut.item == item) return &shortcut;
    }
    return nullptr;
}

// Tries the fixed desktop text, then the items' accelerators, then the translated notation.
std::string shownKeys(const RowSpec& row, const AcceleratorLabel& label) {
    if (row.desktop) return row.desktop;
    if (row.items.empty()) return desktopKeys(row.keys);
    std::string shown;
    for (const std::string& item : row.items) {
        const KeyboardShortcut* shortcut = findItem(item);
        // An item the shortcut table no longer has: the notation still says the keys.
        if (shortcut == nullptr || shortcut->accelerators.empty()) return desktopKeys(row.keys);
        // An item may have several accelerators; the first one stands for it.
        shown += (shown.empty() ? "" : " / ") + label(shortcut->accelerators.front());
    }
    return shown;
}

std::string folded(std::string_view text) {
    // The length is passed because a string view need not end in a null character.
    gchar* result = g_utf8_casefold(text.data(), static_cast<gssize>(text.size()));
    std::string value = result ? result : "";
    g_free(result);
    return value;
}

std::string trimmed(std::string_view text) {
    const char* blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    // For "  ab " the first kept position is 2 and the last is 3, so 3 - 2 + 1 = 2 characters
    // remain.
    return std::string(text.substr(first, last - first + 1));
}

// The text is folded here but the query must arrive folded, which lets a search fold it once for
// all rows.
bool contains(const std::string& text, const std::string& foldedQuery) {
    return folded(text).find(foldedQuery) != std::string::npos;
}

}  // namespace

std::vector<GlyphmereShortcutGroup> groups(const AcceleratorLabel& label) {
    std::vector<GlyphmereShortcutGroup> result;
    for (const GroupSpec& spec : specs()) {
        GlyphmereShortcutGroup group{spec.title, spec.symbol, {}};
        for (const RowSpec& row : spec.rows) group.shortcuts.push_back({row.action, shownKeys(row, label)});
        result.push_back(std::move(group));
    }
    return result;
}

std::string desktopKeys(std::string_view keys) {
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"⌘", "Ctrl+"}, {"⌥", "Alt+"}, {"⇧", "Shift+"}, {"⌃", "Super+"}};
    std::string result;
    std::size_t at = 0;
    while (at < keys.size()) {
        bool replaced = false;
        for (const auto& [symbol, name] : names) {
            // The symbols take several bytes in UTF-8, so whole symbols are compared and skipped.
            // Near the end substr returns a shorter piece, which simply does not match.
            if (keys.substr(at, symbol.size()) == symbol) {
                result += name;
                at += symbol.size();
                replaced = true;
                break;
            }
        }
        // Other text is copied byte by byte; this keeps multi-byte characters such as arrows
        // intact, because their bytes pass through in order.
        if (!replaced) result += keys[at++];
    }
    return result;
}

std::vector<GlyphmereShortcutGroup> visibleGroups(const std::vector<GlyphmereShortcutGroup>& groups,
                                                  std::string_view search) {
    const std::string query = trimmed(search);
    if (query.empty()) return groups;
    // Symbols are translated before folding: "⌘z" becomes "Ctrl+z", then "ctrl+z", which finds a
    // row showing "Ctrl+Z". Folding first would leave a capital C in the query and match nothing.
    const std::string foldedQuery = folded(desktopKeys(query));
    std::vector<GlyphmereShortcutGroup> result;
    for (const GlyphmereShortcutGroup& group : groups) {
        // A title match keeps every row, whatever the rows say. Searching "library" gives the
        // whole Library group, but from Workspaces just the row "Open Library".
        if (contains(group.title, foldedQuery)) {
            result.push_back(group);
            continue;
        }
        // Starts as a copy without rows, so the title and icon survive while the caller's group
        // stays unchanged.
        GlyphmereShortcutGroup shown{group.title, group.symbol, {}};
        for (const GlyphmereShortcut& row : group.shortcuts) {
            if (contains(row.action, foldedQuery) || contains(row.keys, foldedQuery))
                shown.shortcuts.push_back(row);
        }
        if (!shown.shortcuts.empty()) result.push_back(std::move(shown));
    }
    return result;
}

}  // namespace glyphmere::GlyphmereShortcutTable
