/*
 * Checks three layers of the shortcut code with tables of cases built from plain values, with no
 * window or real key event. Resolving turns key text, base key and modifiers into an action or
 * nothing. The bridge resolves the same input, then calls one of its two callbacks or neither, and
 * reports whether the key was consumed. The monitor's predicate is checked apart from both, as it
 * looks at window and focus state and not at the key.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/workspace/VuveZirShortcutAction.hpp"

namespace VuveZirShortcutTests {

using namespace glyphmere;

namespace {

using Keys = VuveZirShortcutModifiers;
using Action = VuveZirShortcutAction;
// The flags are positional: Shift, Ctrl, Alt, Super. The Ctrl+Alt and Ctrl+Super rows below depend
// on the same order, so reordering the fields would change what the rows test without a compile
// error.
constexpr Keys ctrl{false, true, false, false};
constexpr Keys ctrlShift{true, true, false, false};

// Keeps a missing key apart from an empty one. The null check has to come first, because building
// a std::string from a null pointer is undefined.
std::optional<std::string> text(const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// The base key wins when present, so "!" on base "1" with Ctrl+Shift is the vector editor; without
// a base key the text itself decides. Extra modifiers cancel a match: adding Alt to that same key
// resolves to nothing.
TEST(VuveZirShortcuts, ResolvesOnlyTheFourKeysWithExactlyTheirModifiers) {
    struct Case {
        const char* key;
        const char* baseKey;
        Keys modifiers;
        std::optional<Action> expected;
    };
    const Case cases[] = {
        {"[", "[", ctrl, Action::previousGlyph},
        {"]", "]", ctrl, Action::nextGlyph},
        // The hardware key decides before the text Shift makes of it.
        {"!", "1", ctrlShift, Action::vectorEditor},
        {"@", "2", ctrlShift, Action::sketchEditor},
        {"\"", "2", ctrlShift, Action::sketchEditor},
        {"1", nullptr, ctrlShift, Action::vectorEditor},
        {"2", nullptr, ctrlShift, Action::sketchEditor},
        {"[", "[", Keys{false, true, true, false}, std::nullopt},  // Ctrl+Alt+[
        {"[", "[", Keys{false, true, false, true}, std::nullopt},  // Ctrl+Super+[
        {"{", "[", ctrlShift, std::nullopt},
        {"[", "[", Keys{}, std::nullopt},
        {"1", "1", ctrl, std::nullopt},
        {"!", "1", Keys{true, true, true, false}, std::nullopt},
        {"3", "3", ctrlShift, std::nullopt},
        {nullptr, nullptr, ctrl, std::nullopt},
        {nullptr, "1", ctrlShift, Action::vectorEditor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VuveZirShortcuts::resolve(text(c.key), text(c.baseKey), c.modifiers), c.expected)
            << (c.key ? c.key : "(none)") << " on " << (c.baseKey ? c.baseKey : "(none)");
    }
}

// Being consumed and having an effect are separate results. Next on "C", the last character, and a
// refused sketch are consumed with no callback, while an empty character list leaves even the
// vector key unconsumed.
TEST(VuveZirShortcuts, TheBridgeStepsWithoutWrappingAndConsumesWhatItResolves) {
    struct Case {
        const char* name;
        std::vector<std::string> characters;
        std::string selected;
        bool canSketch;
        const char* key;
        const char* baseKey;
        Keys modifiers;
        bool consumed;
        // In both expected results nullopt means that the callback must not run. For the mode,
        // true is vector and false is sketch, so a plain bool could not tell sketch from no call.
        std::optional<std::string> chosen;
        std::optional<bool> mode;
    };
    const std::vector<std::string> abc{"A", "B", "C"};
    const Case cases[] = {
        {"next", abc, "A", true, "]", "]", ctrl, true, "B", std::nullopt},
        {"previous", abc, "B", true, "[", "[", ctrl, true, "A", std::nullopt},
        {"next on the last", abc, "C", true, "]", "]", ctrl, true, std::nullopt, std::nullopt},
        {"previous on the first", abc, "A", true, "[", "[", ctrl, true, std::nullopt, std::nullopt},
        {"outside the sequence", abc, "Z", true, "[", "[", ctrl, true, std::nullopt, std::nullopt},
        {"vector", abc, "A", false, "!", "1", ctrlShift, true, std::nullopt, true},
        {"sketch", abc, "A", true, "@", "2", ctrlShift, true, std::nullopt, false},
        {"sketch refused", abc, "A", false, "@", "2", ctrlShift, true, std::nullopt, std::nullopt},
        {"not a shortcut", abc, "A", true, "[", "[", Keys{false, true, true, false}, false, std::nullopt,
         std::nullopt},
        {"no characters", {}, "A", true, "]", "]", ctrl, false, std::nullopt, std::nullopt},
        {"no characters, vector", {}, "A", true, "!", "1", ctrlShift, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a callback result cannot carry over, and declared before the
        // bridge, whose callbacks write to them by reference.
        std::optional<std::string> chosen;
        std::optional<bool> mode;
        VuveZirShortcutBridge bridge{c.characters, c.selected, c.canSketch,
                                     [&](const std::string& character) { chosen = character; },
                                     [&](bool vector) { mode = vector; }};
        EXPECT_EQ(bridge.handle(text(c.key), text(c.baseKey), c.modifiers), c.consumed) << c.name;
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(mode, c.mode) << c.name;
    }
}

TEST(VuveZirShortcuts, TheMonitorPassesKeysOutsideItsActiveWindowTextAndModals) {
    // The one context that passes: the three required conditions hold and the three blocking ones
    // are off. Each case below departs from it in a single field, so a failure points at one
    // condition.
    const VuveZirShortcuts::KeyContext open{true, true, true, false, false, false};
    EXPECT_TRUE(VuveZirShortcuts::monitorHandles(open));
    struct Case {
        const char* name;
        // A pointer to member lets a row name the field to change.
        bool VuveZirShortcuts::KeyContext::*field;
        bool value;
    };
    const Case cases[] = {
        {"anchor out of a window", &VuveZirShortcuts::KeyContext::anchorInWindow, false},
        {"another window's key", &VuveZirShortcuts::KeyContext::eventInAnchorWindow, false},
        {"window not active", &VuveZirShortcuts::KeyContext::windowActive, false},
        {"sheet attached", &VuveZirShortcuts::KeyContext::sheetAttached, true},
        {"modal window", &VuveZirShortcuts::KeyContext::applicationModal, true},
        {"focus in text", &VuveZirShortcuts::KeyContext::focusInText, true},
    };
    for (const Case& c : cases) {
        VuveZirShortcuts::KeyContext context = open;
        context.*(c.field) = c.value;
        EXPECT_FALSE(VuveZirShortcuts::monitorHandles(context)) << c.name;
    }
}

}  // namespace VuveZirShortcutTests
