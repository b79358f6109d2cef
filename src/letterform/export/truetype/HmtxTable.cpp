/*
 * Converts glyph advances and left bearings to hmtx entries, and entries to bytes and back.
 * Writing and reading share the field list of LongHorMetric, so both sides agree on the layout.
 */
#include "letterform/export/truetype/HmtxTable.hpp"

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/FontWideValues.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

HmtxFields hmtxFields(const std::vector<GlyphRecord>& glyphs) {
    HmtxFields f;
    f.hMetrics.reserve(glyphs.size());
    for (const GlyphRecord& g : glyphs) {
        // Rejects a value before the casts below could wrap it; an advance of 65536 would become
        // 0.
        if (g.advanceWidth < 0 || g.advanceWidth > 65535 || !fitsInt16(g.leftSideBearing)) {
            throw ExportError::valueOutOfRange("glyph advance or side bearing");
        }
        f.hMetrics.push_back(
            {static_cast<std::uint16_t>(g.advanceWidth), static_cast<std::int16_t>(g.leftSideBearing)});
    }
    return f;
}

Bytes hmtxTable(const HmtxFields& f) {
    BigEndianWriter w;
    w.reserve(fieldsSize<LongHorMetric>() * f.hMetrics.size());
    for (const LongHorMetric& metric : f.hMetrics) writeFields(w, metric);
    return w.take();
}

std::optional<HmtxFields> readHmtxTable(std::span<const std::uint8_t> table, std::size_t numberOfHMetrics) {
    const std::size_t size = fieldsSize<LongHorMetric>();
    // An entry takes 4 bytes, so 3 metrics need exactly 12. A longer table, such as one with
    // trailing side bearings, is refused too.
    if (table.size() != size * numberOfHMetrics) return std::nullopt;
    HmtxFields f;
    f.hMetrics.reserve(numberOfHMetrics);
    // The size check puts each entry wholly inside the table, which is why the result is
    // dereferenced directly.
    for (std::size_t i = 0; i < numberOfHMetrics; ++i)
        f.hMetrics.push_back(*readFields<LongHorMetric>(table, size * i));
    return f;
}

Bytes hmtxTable(const std::vector<GlyphRecord>& glyphs) {
    return hmtxTable(hmtxFields(glyphs));
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
