#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// A glyph's one tuple variation: an embedded peak at the upper master, its own point
// numbers (all points), the packed x and y deltas.
struct GlyphVariationFields {
    std::uint16_t tupleVariationCount = 1;
    std::uint16_t dataOffset = 10;
    std::uint16_t tupleIndex = 0xA000;  // EMBEDDED_PEAK_TUPLE | PRIVATE_POINT_NUMBERS
    std::uint16_t peak = 0x4000;        // 1.0 in 2.14 fixed
    std::uint8_t pointNumbers = 0;      // every point
    Bytes xDeltas;
    Bytes yDeltas;
};

// gvar version 1.0 on one axis with long offsets and no shared tuples; glyphs that do
// not move have no data.
struct GvarFields {
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::uint16_t axisCount = 1;
    std::uint16_t sharedTupleCount = 0;
    std::uint16_t flags = 1;  // long offsets
    std::vector<std::optional<GlyphVariationFields>> glyphs;
};

// Per glyph the deltas of every point and the four phantom points from the default to the
// upper master; throws when the masters differ in glyph or point count or a value does
// not fit.
GvarFields gvarFields(const std::vector<GlyphRecord>& defaultGlyphs,
                      const std::vector<GlyphRecord>& upperGlyphs);
Bytes gvarTable(const GvarFields& fields);
Bytes gvarTable(const std::vector<GlyphRecord>& defaultGlyphs, const std::vector<GlyphRecord>& upperGlyphs);
// Runs of 64 values: zeros, bytes or words.
Bytes packedDeltas(const std::vector<long>& deltas);

}  // namespace glyphmere::VuveZirTrueTypeExporter
