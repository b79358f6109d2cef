/*
 * Converts palettes to their stored names and back; reading searches the names that writing
 * produces, so each spelling is kept in one place.
 */
#include "app/core/GlyphmerePalette.hpp"

namespace glyphmere {

std::string_view rawName(GlyphmerePalette palette) {
    switch (palette) {
        case GlyphmerePalette::neutral:
            return "neutral";
        case GlyphmerePalette::amber:
            return "amber";
        case GlyphmerePalette::ocean:
            return "ocean";
        case GlyphmerePalette::forest:
            return "forest";
        case GlyphmerePalette::plum:
            return "plum";
        case GlyphmerePalette::rose:
            return "rose";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "neutral";
}

template <>
std::optional<GlyphmerePalette> fromRawName<GlyphmerePalette>(std::string_view name) {
    for (GlyphmerePalette palette : allGlyphmerePalettes) {
        // The match is exact: "ocean" is found, "Ocean" is not, and resolve then gives neutral.
        if (rawName(palette) == name) return palette;
    }
    return std::nullopt;
}

GlyphmerePalette GlyphmerePaletteNames::resolve(std::optional<std::string_view> stored) {
    if (!stored) return GlyphmerePalette::neutral;
    return fromRawName<GlyphmerePalette>(*stored).value_or(GlyphmerePalette::neutral);
}

}  // namespace glyphmere
