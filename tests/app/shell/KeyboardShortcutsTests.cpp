/*
 * Checks the shortcut tables that give the program its GTK accelerators in place of the
 * Command-key originals. The menu table is searched by item and must give each key to one item,
 * apart from one named exception. The canvas and letterform tables are then compared with the
 * tables before them, so a new key has to be free in the menu first, then on the canvas. Keys are
 * compared as text, so the tables must spell the same key in the same way.
 */
#include <map>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "app/shell/KeyboardShortcuts.hpp"

namespace KeyboardShortcutsTests {

using namespace glyphmere;

TEST(KeyboardShortcuts, MapsCommandOptionShiftAndControl) {
    struct Case {
        const char* item;
        const char* original;
        std::vector<std::string> accelerators;
        // False for the plain mappings, so only the rows that moved to another key need to say so.
        bool adjusted = false;
    };
    // In the plain rows Command becomes Control, Option becomes Alt and Control becomes Super.
    // Control cannot stay itself, since Command has taken it: ⌃⌘S would otherwise shrink to
    // <Control>s.
    const Case cases[] = {
        {"settings", "⌘,", {"<Control>comma"}},
        {"collection", "⇧⌘N", {"<Control><Shift>n"}},
        {"studio.inspector.toggle", "⌥⌘I", {"<Control><Alt>i"}},
        {"toggleSidebar", "⌃⌘S", {"<Control><Super>s"}},
        {"action:toggleMainFullScreen", "⌃⌘F", {"<Control><Super>f"}},
        {"action:redo", "⇧⌘Z", {"<Control><Shift>z"}},
        {"studio.canvasFocus", "⌘.", {"<Control>period"}},
        // Collisions with desktop or text-field shortcuts move to the nearest free key.
        {"studio.inspector.typography", "⌥⌘T", {"<Control><Alt><Shift>t"}, true},
        {"studio.previousCanvas", "⌥⌘←", {"<Control><Alt>Page_Up"}, true},
        {"studio.nextCanvas", "⌥⌘→", {"<Control><Alt>Page_Down"}, true},
        {"shortcuts", "⌘/", {"<Control>question"}, true},
        {"larger", "⌘+", {"<Control>plus", "<Control>equal"}, true},
    };
    for (const Case& test : cases) {
        const KeyboardShortcut* found = nullptr;
        for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
            // The pointer is used after the loop, so table() has to return storage that outlives
            // it. With two rows for one item the last would win.
            if (shortcut.item == test.item) found = &shortcut;
        }
        // Stops the test here for an unknown item, before the lines below read through a null
        // pointer.
        ASSERT_NE(found, nullptr) << test.item;
        EXPECT_EQ(found->original, test.original) << test.item;
        EXPECT_EQ(found->accelerators, test.accelerators) << test.item;
        // A key that differs from the plain mapping says why.
        EXPECT_EQ(!found->note.empty(), test.adjusted) << test.item;
    }
    // An item without a key gives an empty list, not an error.
    EXPECT_TRUE(KeyboardShortcuts::acceleratorsFor("backup").empty());
    EXPECT_EQ(KeyboardShortcuts::acceleratorsFor("newWindow"), std::vector<std::string>{"<Control>n"});
}

TEST(KeyboardShortcuts, NoTwoItemsShareAKeyExceptTheWorkspaceBoundCommandZero) {
    // Collects the items of each accelerator in table order. An item that listed the same key
    // twice would appear twice and fail as well.
    std::map<std::string, std::vector<std::string>> owners;
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
        for (const std::string& accelerator : shortcut.accelerators)
            owners[accelerator].push_back(shortcut.item);
    }
    for (const auto& [accelerator, items] : owners) {
        if (accelerator == "<Control>0") {
            // The order counts: studio.canvas.fit has to stand before resetSize in the table.
            EXPECT_EQ(items, (std::vector<std::string>{"studio.canvas.fit", "resetSize"}));
        } else {
            // An entry exists only once an item has been pushed to it, so front() and back() are
            // valid in the message.
            EXPECT_EQ(items.size(), 1u)
                << accelerator << " belongs to " << items.front() << " and " << items.back();
        }
    }
}

TEST(KeyboardShortcuts, CanvasKeysAvoidMenuAndDesktopKeys) {
    // Only the presence of a key matters below, so a later item may replace an earlier one under
    // the same key.
    std::map<std::string, std::string> menu;
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
        for (const std::string& accelerator : shortcut.accelerators) menu[accelerator] = shortcut.item;
    }
    // Starts false so that the test also fails when no canvas row uses <Control>Up, not only when
    // that row lacks its note.
    bool reorders = false;
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::canvasTable()) {
        // Canvas rows carry exactly one key, which also makes front() valid on the next line.
        ASSERT_EQ(shortcut.accelerators.size(), 1u) << shortcut.title;
        const std::string& accelerator = shortcut.accelerators.front();
        EXPECT_EQ(menu.count(accelerator), 0u) << accelerator << " is a menu key";
        // Ctrl+Alt+arrows switch workspaces on common desktops.
        EXPECT_EQ(accelerator.find("<Control><Alt>"), std::string::npos) << accelerator;
        if (accelerator == "<Control>Up") reorders = !shortcut.note.empty();
    }
    EXPECT_TRUE(reorders) << "the section reorder keys say why they differ";
}

TEST(KeyboardShortcuts, LetterformKeysAreFreeOfMenuAndCanvasKeys) {
    // Gathers menu and canvas keys in one map, so a single lookup covers both.
    std::map<std::string, std::string> taken;
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
        for (const std::string& accelerator : shortcut.accelerators) taken[accelerator] = shortcut.item;
    }
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::canvasTable()) {
        for (const std::string& accelerator : shortcut.accelerators) taken[accelerator] = shortcut.item;
    }
    const auto& letterform = KeyboardShortcuts::letterformTable();
    ASSERT_EQ(letterform.size(), 4u);
    for (const KeyboardShortcut& shortcut : letterform) {
        ASSERT_EQ(shortcut.accelerators.size(), 1u) << shortcut.title;
        guint key = 0;
        GdkModifierType modifiers{};
        // GTK has to understand the spelling as well: a misspelt key name would pass the text
        // comparison below and never fire.
        EXPECT_TRUE(gtk_accelerator_parse(shortcut.accelerators.front().c_str(), &key, &modifiers))
            << shortcut.accelerators.front();
        // The text after << is evaluated only when the check fails. The key is then in the map, so
        // the lookup names its owner and adds nothing.
        EXPECT_EQ(taken.count(shortcut.accelerators.front()), 0u)
            << shortcut.accelerators.front() << " belongs to " << taken[shortcut.accelerators.front()];
    }
    EXPECT_EQ(letterform.front().accelerators.front(), "<Control>bracketleft");
}

}  // namespace KeyboardShortcutsTests
