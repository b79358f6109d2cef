/*
 * Checks the table of keyboard shortcuts that a user can read and search: its groups, the key text
 * of chosen rows, and what a search leaves visible. The table is built with a labeller, a function
 * that turns an accelerator into display text; gtkLabel supplies GTK's own wording, and one test
 * passes accelerators through unchanged. Searches run over the finished table, so they can match
 * the labels as displayed.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "app/shell/GlyphmereShortcutTable.hpp"
#include "app/shell/KeyboardShortcuts.hpp"
#include "spaces/canvas/CanvasController.hpp"

namespace GlyphmereShortcutTableTests {

using namespace glyphmere;

namespace {

// An accelerator GTK cannot parse comes back with a question mark in front, so it stands out in a
// failed comparison instead of giving a blank label.
std::string gtkLabel(const std::string& accelerator) {
    guint key = 0;
    GdkModifierType modifiers{};
    if (!gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers)) return "?" + accelerator;
    // GTK hands over ownership of the label, so it is copied into a std::string first and then
    // released with g_free.
    gchar* label = gtk_accelerator_get_label(key, modifiers);
    std::string text = label;
    g_free(label);
    return text;
}

const std::vector<GlyphmereShortcutGroup>& table() {
    // Built once, at the first call, and then shared by the tests through a const reference; GTK
    // is not asked for labels during static initialisation.
    static const auto groups = GlyphmereShortcutTable::groups(gtkLabel);
    return groups;
}

// "Group: action, action | Group: …" for what a search shows.
std::string shown(std::string_view search) {
    std::string text;
    // Each action ends in a semicolon and groups are parted by a bar, so one match reads "Library:
    // Reset preview size;". A search without matches gives an empty text.
    for (const GlyphmereShortcutGroup& group : GlyphmereShortcutTable::visibleGroups(table(), search)) {
        text += (text.empty() ? "" : " | ") + group.title + ":";
        for (const GlyphmereShortcut& row : group.shortcuts) text += " " + row.action + ";";
    }
    return text;
}

std::size_t rows(const std::vector<GlyphmereShortcutGroup>& groups) {
    std::size_t count = 0;
    for (const auto& group : groups) count += group.shortcuts.size();
    return count;
}

}  // namespace

TEST(GlyphmereShortcutTable, ThirtySevenRowsInFiveGroupsWithTheDesktopsKeys) {
    // Asserted and not merely expected, because the loop below indexes five groups.
    ASSERT_EQ(table().size(), 5u);
    EXPECT_EQ(rows(table()), 37u);
    const std::vector<std::string> titles = {"Workspaces", "Library", "Spaces", "Dizivadevu Vodazi",
                                             "Common"};
    for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(table()[i].title, titles[i]);
    struct Case {
        const char* action;
        const char* keys;
    };
    // Menu keys as GTK labels them (collisions already moved by the shortcut table); keys the
    // canvases handle keep their text with the desktop's modifier names.
    const Case cases[] = {
        {"Open Library", "Ctrl+1"},
        {"Show or hide sidebar", "Ctrl+Super+S"},
        {"Larger or smaller preview", "Ctrl++ / Ctrl+-"},
        {"Previous or next canvas", "Ctrl+Alt+Page Up / Ctrl+Alt+Page Down"},
        {"Typography or Arrangement controls", "Shift+Ctrl+Alt+T / Ctrl+Alt+A"},
        {"Full / slim / hidden / floating inspector", "Ctrl+Alt+1 / Ctrl+Alt+2 / Ctrl+Alt+3 / Ctrl+Alt+4"},
        {"Reorder selected canvas section or layer", "Ctrl+↑ / Ctrl+↓"},
        {"Move selected imported layer (Shift moves 10 units)", "Alt+arrow / Shift+Alt+arrow"},
        {"Edit selected canvas text", "Return"},
        {"Swap A/B canvases", "Ctrl+\\"},
        {"Previous or next glyph", "Ctrl+[ / Ctrl+]"},
        {"Vector or Sketch view", "Shift+Ctrl+1 / Shift+Ctrl+2"},
        {"Vector tools: Select / Pen / Rectangle / Ellipse / Hand", "V / P / R / O / H"},
        {"Extend contour or node selection", "Shift+Alt+← / Shift+Alt+→"},
        {"Fit vector canvas", "Ctrl+0"},
        {"Cut / Copy / Paste text", "Ctrl+X / Ctrl+C / Ctrl+V"},
        {"Full screen for the active window", "Ctrl+Super+F"},
        {"Close window (dock a popped-out editor)", "Ctrl+W"},
        {"Open Settings", "Ctrl+,"},
    };
    for (const Case& test : cases) {
        const GlyphmereShortcut* found = nullptr;
        // The loops do not stop at a match, so if two rows shared an action the later one would be
        // compared. The pointer stays valid because table() returns a reference to a static
        // object.
        for (const auto& group : table())
            for (const auto& row : group.shortcuts)
                if (row.action == test.action) found = &row;
        ASSERT_NE(found, nullptr) << test.action;
        EXPECT_EQ(found->keys, test.keys) << test.action;
    }
    // No key text still carries the other platform's modifier symbols.
    for (const auto& group : table())
        for (const auto& row : group.shortcuts)
            for (const char* symbol : {"⌘", "⌥", "⇧", "⌃"})
                EXPECT_EQ(row.keys.find(symbol), std::string::npos) << row.keys;
    // The reorder row follows the canvas's own binding.
    EXPECT_EQ(CanvasController::keyBindings()[1].accelerator, "<Control>Up");
}

TEST(GlyphmereShortcutTable, SearchShowsWholeGroupsByTitleAndRowsByActionOrKeys) {
    struct Case {
        const char* search;
        std::string expected;
    };
    const std::string spaces =
        "Spaces: Previous or next canvas; Fit canvas width; Show or hide inspector; Typography or "
        "Arrangement "
        "controls; Full / slim / hidden / floating inspector; Enter or leave canvas focus; Select previous "
        "or "
        "next canvas object while focused; Reorder selected canvas section or layer; Move selected imported "
        "layer (Shift moves 10 units); Edit selected canvas text; Swap A/B canvases;";
    const std::string workspaces =
        "Workspaces: Open Library; Open Spaces; Open Dizivadevu Vodazi; Show or hide sidebar;";
    // A title match shows the group whole, and matching is by substring without regard to case:
    // spaces is also part of Workspaces, so both groups appear complete. LIBRARY matches the
    // Library title, and in Workspaces just the row Open Library.
    const Case cases[] = {
        {"spaces", workspaces + " | " + spaces},
        {"Ctrl+0",
         "Library: Reset preview size; | Spaces: Fit canvas width; | Dizivadevu Vodazi: Fit vector canvas;"},
        // The menu's own notation reads as the desktop's keys.
        {"⌘0",
         "Library: Reset preview size; | Spaces: Fit canvas width; | Dizivadevu Vodazi: Fit vector canvas;"},
        {"LIBRARY",
         "Workspaces: Open Library; | Library: Find fonts; List view; Grid view; Larger or smaller preview; "
         "Reset preview size;"},
        {"canvas",
         "Spaces: Previous or next canvas; Fit canvas width; Enter or leave canvas focus; Select previous or "
         "next "
         "canvas object while focused; Reorder selected canvas section or layer; Edit selected canvas text; "
         "Swap A/B canvases; | Dizivadevu Vodazi: Fit vector canvas;"},
        {"zebra crossing", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(shown(test.search), test.expected) << test.search;
    // Blank searches show everything.
    for (const char* blank : {"", "   ", "\n\t "}) {
        EXPECT_EQ(GlyphmereShortcutTable::visibleGroups(table(), blank), table()) << "[" << blank << "]";
    }
    // Surrounding white space is trimmed.
    EXPECT_EQ(shown("  ctrl+0 \n"), shown("Ctrl+0"));
}

TEST(GlyphmereShortcutTable, DesktopKeysNameTheModifiers) {
    // Modifier symbols are replaced where they stand: ⌘ becomes Ctrl, ⌥ Alt, ⇧ Shift and ⌃ Super.
    // Their order is kept, so ⌃⌘F gives Super+Ctrl+F, whereas GTK's label for the full screen row
    // reads Ctrl+Super+F.
    EXPECT_EQ(GlyphmereShortcutTable::desktopKeys("⌘⌥↑ / ⇧⌥arrow / ⌃⌘F"),
              "Ctrl+Alt+↑ / Shift+Alt+arrow / Super+Ctrl+F");
    EXPECT_EQ(GlyphmereShortcutTable::desktopKeys("Return"), "Return");
}

TEST(GlyphmereShortcutTable, MenuRowsTakeTheAcceleratorsOfTheShortcutTable) {
    // With a labeller that returns its input, the rows show the bare accelerators, and the
    // expectations do not depend on GTK's wording.
    const auto raw =
        GlyphmereShortcutTable::groups([](const std::string& accelerator) { return accelerator; });
    EXPECT_EQ(raw[0].shortcuts[0].keys, "<Control>1");
    // A row with two keys has each accelerator labelled and the parts joined with a slash.
    EXPECT_EQ(raw[3].shortcuts[0].keys, "<Control>bracketleft / <Control>bracketright");
    EXPECT_EQ(raw[4].shortcuts[0].keys, "<Control>z / <Control><Shift>z");
    // Canvas keys do not go through the labeller.
    EXPECT_EQ(raw[2].shortcuts[9].keys, "Return");
}

}  // namespace GlyphmereShortcutTableTests
