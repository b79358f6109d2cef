#pragma once
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The glyph data and its index: glyf holds each record's bytes padded to four, loca the
// long offsets of every glyph and the end.
struct GlyphDataTables {
    Bytes glyf;
    Bytes loca;
};

// Throws valueOutOfRange when glyf outgrows 32-bit offsets.
GlyphDataTables glyphDataTables(const std::vector<GlyphRecord>& glyphs);

}  // namespace glyphmere::VuveZirTrueTypeExporter
