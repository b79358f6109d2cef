#pragma once
#include <cstdint>
#include <vector>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The values head, hhea and OS/2 share, in font units, before their range checks.
struct FontWideValues {
    long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    long ascender = 0, descender = 0;
    long averageAdvance = 0;  // over the glyphs with an advance
    std::uint16_t firstChar = 0xFFFF, lastChar = 0xFFFF;
    long xHeight = 0, capHeight = 0;  // 0 without "x" or "H"
    std::uint16_t fsType = 0;
};

FontWideValues fontWideValues(const FontSource& source, const std::vector<GlyphRecord>& glyphs,
                              const CharacterMap& cmap);

// Whether the value fits a signed 16-bit field.
inline bool fitsInt16(long long value) {
    return value >= -32768 && value <= 32767;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
