/*
 * Maps each nib style to its stored raw name, its title and its symbol name. One table serves both
 * writing and reading of raw names, while titles and symbols are only looked up by style.
 */
#include "letterform/document/VuveZirNibStyle.hpp"

#include "letterform/document/VuveZirCoding.hpp"

namespace glyphmere {

namespace {

// JSON holds these raw names; the titles below can change without touching stored data.
constexpr RawNames<VuveZirNibStyle, 3> nibStyleNames{{
    {VuveZirNibStyle::round, "round"},
    {VuveZirNibStyle::marker, "marker"},
    {VuveZirNibStyle::outline, "outline"},
}};
static_assert(coversCasesInOrder(nibStyleNames));

}  // namespace

std::string_view rawName(VuveZirNibStyle style) {
    return rawNameIn(nibStyleNames, style);
}

std::string_view title(VuveZirNibStyle style) {
    switch (style) {
        case VuveZirNibStyle::round:
            return "Round";
        case VuveZirNibStyle::marker:
            return "Marker";
        case VuveZirNibStyle::outline:
            return "Outline";
    }
    // Only a value outside the enum gets here, and it is shown as round, as in systemImage().
    return "Round";
}

std::string_view systemImage(VuveZirNibStyle style) {
    switch (style) {
        case VuveZirNibStyle::round:
            return "pencil.tip";
        case VuveZirNibStyle::marker:
            return "highlighter";
        case VuveZirNibStyle::outline:
            return "circle.dotted";
    }
    return "pencil.tip";
}

template <>
std::optional<VuveZirNibStyle> fromRawName<VuveZirNibStyle>(std::string_view text) {
    return fromRawNameIn(nibStyleNames, text);
}

void to_json(Json& json, VuveZirNibStyle style) {
    json = std::string(rawName(style));
}

// An unknown name is an error and does not fall back to round. The name must match a table entry,
// so the title "Round" is not a substitute for "round".
void from_json(const Json& json, VuveZirNibStyle& style) {
    std::string name = VuveZirCoding::text(json, "nibStyle");
    auto parsed = fromRawName<VuveZirNibStyle>(name);
    if (!parsed) VuveZirCoding::fail("The nib style \"" + name + "\" is not known.");
    style = *parsed;
}

}  // namespace glyphmere
