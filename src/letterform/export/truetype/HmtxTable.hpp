#pragma once
#include <cstdint>
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

struct LongHorMetric {
    std::uint16_t advanceWidth = 0;
    std::int16_t leftSideBearing = 0;
};

// One metric per glyph, no trailing side bearings.
struct HmtxFields {
    std::vector<LongHorMetric> hMetrics;
};

// Throws valueOutOfRange when an advance or side bearing does not fit.
HmtxFields hmtxFields(const std::vector<GlyphRecord>& glyphs);
Bytes hmtxTable(const HmtxFields& fields);
Bytes hmtxTable(const std::vector<GlyphRecord>& glyphs);

}  // namespace glyphmere::VuveZirTrueTypeExporter
