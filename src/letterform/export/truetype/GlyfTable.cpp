#include "letterform/export/truetype/GlyfTable.hpp"

#include <cstdint>

#include "letterform/export/truetype/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

GlyphDataTables glyphDataTables(const std::vector<GlyphRecord>& glyphs) {
    BigEndianWriter glyf, loca;
    std::size_t glyfSize = 0;
    for (const GlyphRecord& g : glyphs) glyfSize += (g.data.size() + 3) / 4 * 4;
    glyf.reserve(glyfSize);
    loca.reserve(4 * (glyphs.size() + 1));
    for (const GlyphRecord& g : glyphs) {
        if (glyf.size() >= (std::size_t{1} << 32)) throw ExportError::valueOutOfRange("glyf table size");
        loca.uint32(static_cast<std::uint32_t>(glyf.size()));
        glyf.append(g.data);
        glyf.padToFour();
    }
    if (glyf.size() >= (std::size_t{1} << 32)) throw ExportError::valueOutOfRange("glyf table size");
    loca.uint32(static_cast<std::uint32_t>(glyf.size()));
    return {glyf.take(), loca.take()};
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
