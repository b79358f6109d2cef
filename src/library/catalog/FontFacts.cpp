/*
 * Gathers what the catalogue wants to know of a face into one plain value, taken from an open
 * Font. The OS/2 bytes are parsed apart from the Font, so that part works on a bare string. The
 * other facts come from the Font's own queries, with lengths divided by its size so that faces can
 * be compared. A weight set on a variation axis replaces the table's, and the PANOSE queries use
 * the stored bytes alone.
 */
#include "library/catalog/FontFacts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace glyphmere {

namespace {

// Zero and anything above 1000 become 400; 1000 itself stays, 1001 does not.
int checkedWeight(long value) {
    return (value == 0 || value > 1000) ? 400 : static_cast<int>(value);
}

}  // namespace

FontFactsOS2 readOS2Facts(const std::optional<std::string>& table) {
    FontFactsOS2 facts;
    if (!table) return facts;
    const std::string& bytes = *table;
    facts.weight = bytes.size() >= 6 ? checkedWeight(*OpenType::u16(bytes, 4)) : 400;
    facts.widthClass = OpenType::u16(bytes, 6).value_or(5);
    // All ten PANOSE bytes or none: a table of 41 bytes leaves the vector empty, which both PANOSE
    // queries answer as unknown or false.
    if (bytes.size() >= 42) facts.panose.assign(bytes.begin() + 32, bytes.begin() + 42);
    return facts;
}

FontFacts FontFacts::read(const Font& font) {
    FontFacts facts;
    const auto os2View = font.table(fourCharacterTag("OS/2"));
    const FontFactsOS2 os2 =
        readOS2Facts(os2View ? std::optional<std::string>(std::string(*os2View)) : std::nullopt);
    facts.weight = os2.weight;
    facts.widthClass = os2.widthClass;
    facts.panose = os2.panose;

    // A named instance (or requested axes) carries its own weight, which the shared OS/2
    // table of a variable font does not tell.
    const auto values = font.variationValues();
    auto wght = values.find(fourCharacterTag("wght"));
    if (wght != values.end() && (font.file().namedInstance() >= 0 || font.axes().contains(wght->first))) {
        facts.weight = checkedWeight(std::lround(wght->second));
    }

    const double s = std::max(font.size(), 1.0);
    double total = 0;
    bool complete = true;
    constexpr std::u32string_view sample = U"HOnoxam0123";
    for (char32_t scalar : sample) {
        auto glyph = font.glyph(scalar);
        // One absent character voids the average, so the ratio is 0 and not a mean over fewer
        // letters. With all 11 present, advances totalling 66 at size 12 give 66 / 11 / 12 = 0.5.
        if (!glyph || *glyph == 0) {
            complete = false;
            break;
        }
        total += font.advance(*glyph);
    }
    facts.averageAdvanceRatio = complete ? total / static_cast<double>(sample.size()) / s : 0;

    const std::vector<std::uint32_t> tables = font.tableTags();
    // The binary search needs the tags in ascending numeric order.
    auto has = [&](const char(&tag)[5]) {
        return std::binary_search(tables.begin(), tables.end(), fourCharacterTag(tag));
    };
    const std::uint32_t traits = font.symbolicTraits();
    facts.italic = traits & FontTraits::italic;
    facts.glyphCount = font.glyphCount();
    facts.foundry = font.name(8);
    facts.features = OpenType::tags(font);
    facts.xHeightRatio = font.xHeight() / s;
    facts.capHeightRatio = font.capHeight() / s;
    facts.ascenderRatio = font.ascent() / s;
    facts.descenderRatio = std::abs(font.descent()) / s;
    facts.variable = !font.variationAxes().empty();
    facts.color = has("COLR") || has("CBDT") || has("sbix") || has("SVG ");
    facts.bitmap = has("EBDT") || has("CBDT") || has("sbix");
    facts.monospace = traits & FontTraits::monospace;
    return facts;
}

// A contrast of 0 or 1 gives nothing; 6 in a face of family kind 2 gives 6.
std::optional<int> FontFacts::panoseContrast() const {
    if (panose.size() != 10 || panose[0] != 2 || panose[4] < 2) return std::nullopt;
    return panose[4];
}

bool FontFacts::panoseIndicatesHighContrast() const {
    return panose.size() == 10 && panose[0] == 2 && panose[4] > 7;
}

}  // namespace glyphmere
