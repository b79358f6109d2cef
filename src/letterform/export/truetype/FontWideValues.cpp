/*
 * Derives bounds, line extents, average advance and character limits from the glyph records, the
 * character map and the source's proportions, which are scaled by 1000 to font units.
 */
#include "letterform/export/truetype/FontWideValues.hpp"

#include <algorithm>

#include "letterform/export/truetype/SfntNumbers.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
long rounded(double value) {
    return static_cast<long>(roundHalfAway(value));
}
}  // namespace

FontWideValues fontWideValues(const FontSource& source, const std::vector<GlyphRecord>& glyphs,
                              const CharacterMap& cmap) {
    FontWideValues values;
    // Starting from the first glyph instead of zeros lets a yMin above 0 or a yMax below 0
    // survive.
    if (!glyphs.empty()) {
        values.xMin = glyphs[0].xMin;
        values.yMin = glyphs[0].yMin;
        values.xMax = glyphs[0].xMax;
        values.yMax = glyphs[0].yMax;
    }
    long long advanceSum = 0, advanceCount = 0;
    for (const GlyphRecord& g : glyphs) {
        values.xMin = std::min(values.xMin, g.xMin);
        values.yMin = std::min(values.yMin, g.yMin);
        values.xMax = std::max(values.xMax, g.xMax);
        values.yMax = std::max(values.yMax, g.yMax);
        // Glyphs without an advance stay out of the average: 0, 500 and 601 give 1101 / 2 = 550,
        // truncated.
        if (g.advanceWidth >= 1) {
            advanceSum += g.advanceWidth;
            ++advanceCount;
        }
    }
    // A baseline of 0.18 gives 820 and -180; a glyph reaching 900 raises the ascender to 900.
    values.ascender = std::max(rounded((1.0 - source.baseline) * 1000.0), values.yMax);
    values.descender = std::min(-rounded(source.baseline * 1000.0), values.yMin);
    values.averageAdvance = advanceCount == 0 ? 0 : static_cast<long>(advanceSum / advanceCount);
    bool beyondBmp = false;
    bool anyBmp = false;
    std::uint32_t first = 0xFFFF, last = 0;
    for (const auto& [scalar, glyph] : cmap) {
        (void)glyph;
        if (scalar >= 0x10000) {
            beyondBmp = true;
            continue;
        }
        // The first and last scalars seen count as lowest and highest, so the map must iterate in
        // ascending order.
        if (!anyBmp) first = scalar;
        anyBmp = true;
        last = scalar;
    }
    values.firstChar = anyBmp ? static_cast<std::uint16_t>(first) : 0xFFFF;
    // One scalar beyond the BMP is enough to make this 0xFFFF.
    values.lastChar = (anyBmp && !beyondBmp) ? static_cast<std::uint16_t>(last) : 0xFFFF;
    values.xHeight = cmap.count(0x78) ? rounded((source.xHeight - source.baseline) * 1000.0) : 0;
    values.capHeight = cmap.count(0x48) ? rounded((source.capHeight - source.baseline) * 1000.0) : 0;
    values.fsType = source.derivative ? 2 : 0;
    return values;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
