#pragma once
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The glyph data's index and sums: glyf is each record's bytes padded to four, written
// straight into the font by `appendGlyf`; loca holds the long offsets of every glyph and the end.
struct GlyphDataTables {
    std::size_t glyfSize = 0;
    std::uint32_t glyfChecksum = 0;
    Bytes loca;
};

// Throws valueOutOfRange when glyf outgrows 32-bit offsets.
GlyphDataTables glyphDataTables(const std::vector<GlyphRecord>& glyphs);
// Appends the glyf table's bytes, from a four-byte boundary.
void appendGlyf(BigEndianWriter& out, const std::vector<GlyphRecord>& glyphs);

}  // namespace glyphmere::VuveZirTrueTypeExporter
