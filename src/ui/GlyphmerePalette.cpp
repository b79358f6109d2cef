/*
 * Holds the names, titles and hex colours of the icon palettes and turns them into values the
 * program can use. The tables run parallel and are indexed by the palette's numeric value.
 * accent() and swatch() pick a string for the light or dark variant and pass it to color(), while
 * resolve() maps a stored name back to a palette.
 */
#include "ui/GlyphmerePalette.hpp"

#include <cstdint>

#include "platform/RawName.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<GlyphmerePalette, 6> paletteNames{{
    {GlyphmerePalette::neutral, "neutral"},
    {GlyphmerePalette::amber, "amber"},
    {GlyphmerePalette::ocean, "ocean"},
    {GlyphmerePalette::forest, "forest"},
    {GlyphmerePalette::plum, "plum"},
    {GlyphmerePalette::rose, "rose"},
}};
// This checks the name table only. The tables below must follow the same order by hand, and a list
// that is too short would still compile, with empty strings at its end.
static_assert(coversCasesInOrder(paletteNames));
constexpr std::array<std::string_view, 6> titles{"Porcelain", "Turmeric", "Indigo", "Neem", "Jamun", "Rose"};
constexpr std::array<std::string_view, 6> lightAccents{"505968", "704C00", "25528B",
                                                       "215D43", "68467D", "8C3C4D"};
constexpr std::array<std::string_view, 6> darkAccents{"BAC6D8", "E6BA58", "8EB8EF",
                                                      "91CFA5", "CBA8DF", "EBA2B0"};
constexpr std::array<std::string_view, 6> lightSwatches{"505968", "D9A625", "4A5CA5",
                                                        "438A61", "925A9C", "C85872"};

// There is no range check: the value must be one of the six cases, 0 to 5.
std::size_t position(GlyphmerePalette palette) {
    return static_cast<std::size_t>(palette);
}

// Takes hex digits in either case after at most one plus sign; "1F" gives 1 * 16 + 15 = 31. Empty
// text, other characters and values beyond 32 bits give nothing.
std::optional<std::uint32_t> parseHex(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checking after every digit keeps the 64-bit value from wrapping, however long the text
        // is.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string_view rawName(GlyphmerePalette palette) {
    return rawNameIn(paletteNames, palette);
}

std::optional<GlyphmerePalette> paletteFromRawName(std::string_view name) {
    return fromRawNameIn(paletteNames, name);
}

namespace Palette {

std::string_view title(GlyphmerePalette palette) {
    return titles[position(palette)];
}
std::string_view lightAccent(GlyphmerePalette palette) {
    return lightAccents[position(palette)];
}
std::string_view darkAccent(GlyphmerePalette palette) {
    return darkAccents[position(palette)];
}
std::string_view lightSwatch(GlyphmerePalette palette) {
    return lightSwatches[position(palette)];
}

RgbColor accent(GlyphmerePalette palette, bool dark) {
    return color(dark ? darkAccent(palette) : lightAccent(palette));
}

// Differs from accent() in the light variant only; both share the dark table.
RgbColor swatch(GlyphmerePalette palette, bool dark) {
    return color(dark ? darkAccent(palette) : lightSwatch(palette));
}

GlyphmerePalette resolve(const std::optional<std::string>& stored) {
    if (!stored) return GlyphmerePalette::neutral;
    return paletteFromRawName(*stored).value_or(GlyphmerePalette::neutral);
}

// "D9A625" splits into 217, 166 and 37, about 0.85, 0.65 and 0.15. Unreadable text becomes opaque
// black, and bits above the lowest 24 are ignored.
RgbColor color(std::string_view hex) {
    std::uint32_t value = parseHex(hex).value_or(0);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1.0};
}

}  // namespace Palette
}  // namespace glyphmere
