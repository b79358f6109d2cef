#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"
#include "letterform/export/truetype/SfntFields.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

struct LongHorMetric {
    std::uint16_t advanceWidth = 0;
    std::int16_t leftSideBearing = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.advanceWidth);
        io(f.leftSideBearing);
    }
    bool operator==(const LongHorMetric&) const = default;
};

// One metric per glyph, no trailing side bearings.
struct HmtxFields {
    std::vector<LongHorMetric> hMetrics;
    bool operator==(const HmtxFields&) const = default;
};

// Throws valueOutOfRange when an advance or side bearing does not fit.
HmtxFields hmtxFields(const std::vector<GlyphRecord>& glyphs);
Bytes hmtxTable(const HmtxFields& fields);
// The table of numberOfHMetrics metrics; nothing when it holds other than that.
std::optional<HmtxFields> readHmtxTable(std::span<const std::uint8_t> table, std::size_t numberOfHMetrics);
Bytes hmtxTable(const std::vector<GlyphRecord>& glyphs);

}  // namespace glyphmere::VuveZirTrueTypeExporter
