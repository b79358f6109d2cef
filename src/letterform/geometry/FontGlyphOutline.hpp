// Glyph outlines read back from fonts by FreeType, as paths.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "letterform/geometry/GraphicsPath.hpp"

struct FT_Outline_;

namespace glyphmere {

// The path of a FreeType outline with its points multiplied by `scale`, every contour
// closed; none when FreeType cannot decompose it or it has no contour.
std::optional<GraphicsPath> freeTypeOutlinePath(const FT_Outline_& outline, double scale);

// A character's glyph in font bytes, as FreeType reads it unscaled and unhinted, at 1,000
// units per em with y up.
struct FontGlyphOutline {
    bool fontOpened = false;           // the bytes open as a face with units per em
    std::optional<GraphicsPath> path;  // none when the character has no outline
};
FontGlyphOutline fontGlyphOutline(const std::vector<std::uint8_t>& font, char32_t character);

}  // namespace glyphmere
