#pragma once
#include <string>

namespace glyphmere {

// One navigable object of a canvas: a section, a text element (by text id) or an imported
// layer or artwork (by its section id). Keyboard navigation and the accessibility elements
// walk the same ordered list of targets.
struct CanvasAccessibleTarget {
    enum class Kind { section, text, layer };
    Kind kind = Kind::section;
    std::string id;

    static CanvasAccessibleTarget section(std::string id) { return {Kind::section, std::move(id)}; }
    static CanvasAccessibleTarget text(std::string id) { return {Kind::text, std::move(id)}; }
    static CanvasAccessibleTarget layer(std::string id) { return {Kind::layer, std::move(id)}; }

    bool operator==(const CanvasAccessibleTarget&) const = default;
};

}  // namespace glyphmere
