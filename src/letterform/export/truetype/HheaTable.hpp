#pragma once
#include <cstdint>
#include <vector>

#include "letterform/export/truetype/FontWideValues.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

struct HheaFields {
    std::uint32_t version = 0x00010000;
    std::int16_t ascender = 0;
    std::int16_t descender = 0;
    std::int16_t lineGap = 0;
    std::uint16_t advanceWidthMax = 0;
    std::int16_t minLeftSideBearing = 0;
    std::int16_t minRightSideBearing = 0;
    std::int16_t xMaxExtent = 0;
    std::int16_t caretSlopeRise = 1;
    std::int16_t caretSlopeRun = 0;
    std::int16_t caretOffset = 0;
    std::int16_t metricDataFormat = 0;
    std::uint16_t numberOfHMetrics = 0;  // every glyph has its own
};

// Throws valueOutOfRange when a metric does not fit its field.
HheaFields hheaFields(const std::vector<GlyphRecord>& glyphs, const FontWideValues& wide);
Bytes hheaTable(const HheaFields& fields);

}  // namespace glyphmere::VuveZirTrueTypeExporter
