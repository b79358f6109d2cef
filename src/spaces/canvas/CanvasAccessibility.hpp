#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasAccessibleTarget.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

// A custom action of an accessible canvas object and the keys that perform it while the
// object has the focus.
struct CanvasAccessibilityAction {
    std::string name;
    std::string keys;
    bool operator==(const CanvasAccessibilityAction&) const = default;
};

// One accessible object of a canvas, kept between rebuilds while its target stays listed.
struct CanvasAccessibilityItem {
    // Capability bits: the groups of custom actions.
    static constexpr int editText = 1;
    static constexpr int arrange = 2;
    static constexpr int nudge = 4;

    CanvasAccessibleTarget target;
    bool button = false;  // an editable canvas's object; a preview's is a label
    bool selected = false;
    std::string label;
    std::optional<std::string> value;
    std::string identifier;
    CanvasRect rect;   // in canvas points
    CanvasRect frame;  // in view points
    std::string help;
    int actionCapabilities = -1;  // -1: no action list installed yet
    // Replaced only when the capabilities change.
    std::shared_ptr<const std::vector<CanvasAccessibilityAction>> actions;

    // The value, then the actions with their keys: what a toolkit without custom actions
    // announces as the description.
    std::string description() const;
};

}  // namespace glyphmere
