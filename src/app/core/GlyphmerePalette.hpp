#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The accent palettes; each also names one design of the application icon.
enum class GlyphmerePalette { neutral, amber, ocean, forest, plum, rose };

inline constexpr std::array<GlyphmerePalette, 6> allGlyphmerePalettes = {
    GlyphmerePalette::neutral, GlyphmerePalette::amber, GlyphmerePalette::ocean,
    GlyphmerePalette::forest,  GlyphmerePalette::plum,  GlyphmerePalette::rose};

std::string_view rawName(GlyphmerePalette palette);
template <>
std::optional<GlyphmerePalette> fromRawName<GlyphmerePalette>(std::string_view name);

namespace GlyphmerePaletteNames {
// The stored palette, or neutral when nothing or an unknown name is stored.
GlyphmerePalette resolve(std::optional<std::string_view> stored);
}  // namespace GlyphmerePaletteNames

}  // namespace glyphmere
