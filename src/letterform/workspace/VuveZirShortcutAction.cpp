/*
 * Turns key presses into glyph navigation and editor switching. monitorHandles judges from the
 * window and focus state whether a press may be looked at, resolve maps its text and modifiers to
 * an action, and the bridge's handle runs the matching callback. The bridge keeps no state of its
 * own between presses beyond the values set on it.
 */
#include "letterform/workspace/VuveZirShortcutAction.hpp"

#include <algorithm>
#include <cctype>

namespace glyphmere {

namespace VuveZirShortcuts {

const std::array<Binding, 4>& bindings() {
    static const std::array<Binding, 4> table = {{
        {VuveZirShortcutAction::previousGlyph, "Previous glyph", "\u2318[", "<Control>bracketleft"},
        {VuveZirShortcutAction::nextGlyph, "Next glyph", "\u2318]", "<Control>bracketright"},
        {VuveZirShortcutAction::vectorEditor, "Vector editor", "\u21E7\u23181", "<Control><Shift>1"},
        {VuveZirShortcutAction::sketchEditor, "Sketch editor", "\u21E7\u23182", "<Control><Shift>2"},
    }};
    return table;
}

std::optional<VuveZirShortcutAction> resolve(const std::optional<std::string>& key,
                                             const std::optional<std::string>& baseKey,
                                             VuveZirShortcutModifiers modifiers) {
    // The fields are shift, control, alt, super. Modifiers are compared as a whole, so Ctrl+Alt+[
    // matches nothing.
    const VuveZirShortcutModifiers command{false, true, false, false};
    const VuveZirShortcutModifiers commandShift{true, true, false, false};
    // The level-0 text is tried first because Shift usually changes the digit: key "!" with
    // baseKey "1" still gives vectorEditor.
    if (modifiers == commandShift && baseKey) {
        if (*baseKey == "1") return VuveZirShortcutAction::vectorEditor;
        if (*baseKey == "2") return VuveZirShortcutAction::sketchEditor;
    }
    if (!key) return std::nullopt;
    std::string lower = *key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (modifiers == command) {
        if (lower == "[") return VuveZirShortcutAction::previousGlyph;
        if (lower == "]") return VuveZirShortcutAction::nextGlyph;
    }
    // Covers layouts where the digit itself needs Shift: key "1" with baseKey "&" fails the first
    // test and is matched here.
    if (modifiers == commandShift) {
        if (lower == "1") return VuveZirShortcutAction::vectorEditor;
        if (lower == "2") return VuveZirShortcutAction::sketchEditor;
    }
    return std::nullopt;
}

// A single failing condition lets the key pass, so typing in a text field keeps its own use of
// these keys.
bool monitorHandles(const KeyContext& context) {
    return context.anchorInWindow && context.eventInAnchorWindow && context.windowActive &&
           !context.sheetAttached && !context.applicationModal && !context.focusInText;
}

}  // namespace VuveZirShortcuts

bool VuveZirShortcutBridge::handle(const std::optional<std::string>& key,
                                   const std::optional<std::string>& baseKey,
                                   VuveZirShortcutModifiers modifiers) const {
    if (characters.empty()) return false;
    const auto action = VuveZirShortcuts::resolve(key, baseKey, modifiers);
    // From here on the press is consumed, even when a callback is unset or there is nowhere to
    // move.
    if (!action) return false;
    switch (*action) {
        case VuveZirShortcutAction::sketchEditor:
            // Consumed even when Sketch is not available for the glyph.
            if (canSketch && onSelectMode) onSelectMode(false);
            return true;
        case VuveZirShortcutAction::vectorEditor:
            if (onSelectMode) onSelectMode(true);
            return true;
        case VuveZirShortcutAction::previousGlyph:
        case VuveZirShortcutAction::nextGlyph: {
            const auto found = std::find(characters.begin(), characters.end(), selectedCharacter);
            if (found == characters.end()) return true;
            const auto index = found - characters.begin();
            // The index is signed, so stepping back from 0 gives -1 and fails the range test. With
            // three characters, stepping on from 2 gives 3 and fails too: navigation stops at the
            // ends and does not wrap.
            const auto target = *action == VuveZirShortcutAction::previousGlyph ? index - 1 : index + 1;
            if (target >= 0 && target < static_cast<long>(characters.size()) && onSelectCharacter)
                onSelectCharacter(characters[static_cast<std::size_t>(target)]);
            return true;
        }
    }
    return false;
}

}  // namespace glyphmere
