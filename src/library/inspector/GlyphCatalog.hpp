#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontFile.hpp"

namespace glyphmere {

class Font;

// One glyph of a face as the glyph browser lists it.
struct GlyphEntry {
    std::uint16_t glyph = 0;
    // The lowest code point the font maps to this glyph; absent for an unmapped glyph.
    std::optional<char32_t> scalar;
    // The font's own name, or "glyph" and the number when it has none.
    std::string glyphName;

    int id() const { return glyph; }
    // "U+0041" (at least four upper-case hex digits) or "GID 12".
    std::string code() const;
    // The Unicode name of the scalar (mapped and named), else the glyph name.
    std::string title() const;
    // "Letters", "Marks", "Numbers", "Punctuation", "Symbols / other" or "Unmapped".
    std::string group() const;
    // The scalar's character as UTF-8; empty for an unmapped entry.
    std::string character() const;
    // Empty query; code, Unicode name or glyph name containing it without regard to case;
    // or the query being exactly the entry's character.
    bool matches(std::string_view query) const;

    bool operator==(const GlyphEntry&) const = default;
};

// The Unicode character name of a scalar (U_UNICODE_CHAR_NAME); empty when it has none.
std::string unicodeCharacterName(char32_t scalar);

// A glyph outline in points of a font at its size, y upwards.
struct GlyphOutline {
    enum class Kind { move, line, quadratic, cubic, close };
    struct Point {
        double x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Element {
        Kind kind = Kind::move;
        Point points[3];  // move/line: [0]; quadratic: control, end; cubic: two controls, end
    };
    struct Box {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        double width() const { return maxX - minX; }
        double height() const { return maxY - minY; }
    };
    std::vector<Element> elements;
    // The tight box of the outline itself (curve extrema, not control points).
    Box bounds;
    bool empty() const { return elements.empty(); }
};

// Reads glyph outlines of one font (its file, face, size and variation values) through a
// FreeType face of its own. Confined to one thread at a time.
class GlyphOutlineSource {
public:
    explicit GlyphOutlineSource(std::shared_ptr<const Font> font);
    ~GlyphOutlineSource();
    GlyphOutlineSource(const GlyphOutlineSource&) = delete;
    GlyphOutlineSource& operator=(const GlyphOutlineSource&) = delete;

    const std::shared_ptr<const Font>& font() const { return font_; }
    // Nothing for a glyph without an outline (no path or an empty one).
    std::optional<GlyphOutline> outline(std::uint32_t glyph);

private:
    struct Impl;
    std::shared_ptr<const Font> font_;
    std::unique_ptr<Impl> impl_;
};

// The glyph list of a face and one glyph's outline as a stand-alone SVG document.
namespace GlyphCatalog {

using CancellationTest = std::function<bool()>;

// Every glyph but glyph 0, mapped glyphs by code point then unmapped glyphs by number.
// The test is polled before the scan, every 1,024 code points of each populated plane,
// every 1,024 glyphs and before sorting; once it answers true the result is empty.
std::vector<GlyphEntry> entries(const FontFile& file, const CancellationTest& isCancelled);
std::vector<GlyphEntry> entries(const Font& font, const CancellationTest& isCancelled);
std::vector<GlyphEntry> entries(const Font& font, std::stop_token stop);

// The SVG document of a glyph's outline; nothing when it has none.
std::optional<std::string> svg(const Font& font, std::uint32_t glyph);
std::optional<std::string> svg(GlyphOutlineSource& source, std::uint32_t glyph);
std::optional<std::string> svg(const GlyphOutline& outline);

// The text a query is searched in (code, Unicode name, glyph name), for searching many
// entries with a query prepared once: matches(key, query) answers as entry.matches(query).
std::string searchText(const GlyphEntry& entry);
// Separates the fields of searchText; a query holding it is matched field by field.
inline constexpr char searchFieldSeparator = '\x1f';

}  // namespace GlyphCatalog
}  // namespace glyphmere
