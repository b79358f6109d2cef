/*
 * Gathers the extremes of the horizontal metrics over all glyphs, checks them against the widths
 * of their fields and writes the hhea table.
 */
#include "letterform/export/truetype/HheaTable.hpp"

#include <algorithm>

#include "letterform/document/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

HheaFields hheaFields(const std::vector<GlyphRecord>& glyphs, const FontWideValues& v) {
    long advanceMax = 0, minLsb = 0, minRsb = 0, maxExtent = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRecord& g = glyphs[i];
        // With advance 600, left bearing 50 and an outline 500 wide, the right bearing is 50 and
        // the extent 550.
        long rsb = g.advanceWidth - g.leftSideBearing - (g.xMax - g.xMin);
        long extent = g.leftSideBearing + (g.xMax - g.xMin);
        // The first glyph seeds the extremes; starting from 0 would report a smallest bearing of 0
        // where every glyph has 20. Without glyphs all four stay 0.
        if (i == 0) {
            advanceMax = g.advanceWidth;
            minLsb = g.leftSideBearing;
            minRsb = rsb;
            maxExtent = extent;
        } else {
            advanceMax = std::max(advanceMax, g.advanceWidth);
            minLsb = std::min(minLsb, g.leftSideBearing);
            minRsb = std::min(minRsb, rsb);
            maxExtent = std::max(maxExtent, extent);
        }
    }
    if (v.ascender >= 32768 || v.descender < -32768 || advanceMax >= 65536 || advanceMax < 0 ||
        !fitsInt16(minLsb) || !fitsInt16(minRsb) || !fitsInt16(maxExtent)) {
        throw ExportError::valueOutOfRange("horizontal font metrics");
    }
    HheaFields f;
    f.ascender = static_cast<std::int16_t>(v.ascender);
    f.descender = static_cast<std::int16_t>(v.descender);
    f.advanceWidthMax = static_cast<std::uint16_t>(advanceMax);
    f.minLeftSideBearing = static_cast<std::int16_t>(minLsb);
    f.minRightSideBearing = static_cast<std::int16_t>(minRsb);
    f.xMaxExtent = static_cast<std::int16_t>(maxExtent);
    // Equals the number of entries hmtxFields makes from the same glyphs; a reader needs it to
    // size hmtx.
    f.numberOfHMetrics = static_cast<std::uint16_t>(glyphs.size());
    return f;
}

Bytes hheaTable(const HheaFields& f) {
    return fieldBytes(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
