/*
 * Lays glyph records end to end as the glyf table and builds the loca index to match. The index
 * pass adds up sizes and checksums without copying glyph bytes; the append pass must get the same
 * records in the same order, or the offsets point at the wrong glyphs.
 */
#include "letterform/export/truetype/GlyfTable.hpp"

#include <cstdint>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

GlyphDataTables glyphDataTables(const std::vector<GlyphRecord>& glyphs) {
    GlyphDataTables tables;
    BigEndianWriter loca;
    loca.reserve(4 * (glyphs.size() + 1));
    for (const GlyphRecord& g : glyphs) {
        if (tables.glyfSize >= (std::size_t{1} << 32)) throw ExportError::valueOutOfRange("glyf table size");
        loca.uint32(static_cast<std::uint32_t>(tables.glyfSize));
        // Each record starts on a four-byte boundary, so the table's sum is the records' sums.
        tables.glyfChecksum += checksum(g.data);
        // Rounds up to four as padToFour does: 13 bytes advance the offset by 16, and an empty
        // record by 0, so its two loca offsets are equal.
        tables.glyfSize += (g.data.size() + 3) / 4 * 4;
    }
    if (tables.glyfSize >= (std::size_t{1} << 32)) throw ExportError::valueOutOfRange("glyf table size");
    loca.uint32(static_cast<std::uint32_t>(tables.glyfSize));
    tables.loca = loca.take();
    return tables;
}

void appendGlyf(BigEndianWriter& out, const std::vector<GlyphRecord>& glyphs) {
    for (const GlyphRecord& g : glyphs) {
        out.append(g.data);
        out.padToFour();
    }
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
