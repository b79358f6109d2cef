#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmere {

// An sRGB colour, components 0 to 1.
struct RgbColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const RgbColor&) const = default;
};

// The six accent palettes, in the order every list shows them.
enum class GlyphmerePalette { neutral, amber, ocean, forest, plum, rose };

inline constexpr std::array<GlyphmerePalette, 6> allPalettes{
    GlyphmerePalette::neutral, GlyphmerePalette::amber, GlyphmerePalette::ocean,
    GlyphmerePalette::forest,  GlyphmerePalette::plum,  GlyphmerePalette::rose};

std::string_view rawName(GlyphmerePalette palette);
// The palette with exactly this stored name (case-sensitive), or nothing.
std::optional<GlyphmerePalette> paletteFromRawName(std::string_view name);

namespace Palette {
// "Porcelain", "Turmeric", "Indigo", "Neem", "Jamun", "Rose".
std::string_view title(GlyphmerePalette palette);
// Six upper-case hexadecimal digits.
std::string_view lightAccent(GlyphmerePalette palette);
std::string_view darkAccent(GlyphmerePalette palette);
std::string_view lightSwatch(GlyphmerePalette palette);
RgbColor accent(GlyphmerePalette palette, bool dark);
// The chip colour: the dark accent when dark, else the light swatch.
RgbColor swatch(GlyphmerePalette palette, bool dark);
// A stored value; none or an unknown one gives neutral.
GlyphmerePalette resolve(const std::optional<std::string>& stored);
// Six hexadecimal digits to a colour; text that does not parse as a 32-bit hexadecimal
// number (empty, "#", any other character) gives opaque black. Bits above 23 are ignored.
RgbColor color(std::string_view hex);
}  // namespace Palette

}  // namespace glyphmere
