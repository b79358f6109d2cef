#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {

// The four window-wide keys of the Dizivadevu Vodazi editor.
enum class VuveZirShortcutAction { previousGlyph, nextGlyph, vectorEditor, sketchEditor };

// The modifiers a shortcut counts (Ctrl plays the part of Command, Alt of Option, Super of
// Control); Caps Lock, Num Lock and the rest are not among them.
struct VuveZirShortcutModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
    bool operator==(const VuveZirShortcutModifiers&) const = default;
};

namespace VuveZirShortcuts {

// One key of the table: its title, its keys as the menus write them and its accelerator.
struct Binding {
    VuveZirShortcutAction action;
    const char* title;
    const char* keys;
    const char* accelerator;
};
const std::array<Binding, 4>& bindings();

// The action of a key press, or none. key is the text the key produces (Shift applied);
// baseKey the text of the same hardware key at level 0, without any modifier. Ctrl+Shift
// on the key whose level-0 text is "1" or "2" switches editors whatever Shift makes of it.
std::optional<VuveZirShortcutAction> resolve(const std::optional<std::string>& key,
                                             const std::optional<std::string>& baseKey,
                                             VuveZirShortcutModifiers modifiers);

// Where a key press happened, as the window-wide monitor sees it.
struct KeyContext {
    bool anchorInWindow = false;  // the anchor still sits in a window
    bool eventInAnchorWindow = false;
    bool windowActive = false;
    bool sheetAttached = false;     // a modal window is transient for the anchor's window
    bool applicationModal = false;  // any modal window of the application is shown
    bool focusInText = false;       // the focus is in a text entry or text view
};
// Whether the monitor offers the key to the shortcuts; otherwise it passes unchanged.
bool monitorHandles(const KeyContext& context);

}  // namespace VuveZirShortcuts

// The shortcut values of the moment: the navigation order, the shown character, whether
// Sketch may be chosen, and what selecting does.
struct VuveZirShortcutBridge {
    std::vector<std::string> characters;
    std::string selectedCharacter;
    bool canSketch = true;
    std::function<void(const std::string&)> onSelectCharacter;
    std::function<void(bool vector)> onSelectMode;

    // Acts on a key press; true when the press is consumed. With no characters nothing is.
    bool handle(const std::optional<std::string>& key, const std::optional<std::string>& baseKey,
                VuveZirShortcutModifiers modifiers) const;
};

}  // namespace glyphmere
