/*
 * Fills the head table from the revision and the font-wide bounds, leaving the other fields at
 * their defaults, and writes it through fieldBytes.
 */
#include "letterform/export/truetype/HeadTable.hpp"

#include "letterform/document/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

HeadFields headFields(const FontRevision& revision, const FontWideValues& v) {
    // Checked first, so the int16 casts below cannot change a bound.
    for (long value : {v.xMin, v.yMin, v.xMax, v.yMax}) {
        if (!fitsInt16(value)) throw ExportError::valueOutOfRange("global font bounds");
    }
    HeadFields f;
    f.fontRevision = revision.headRevision;
    f.xMin = static_cast<std::int16_t>(v.xMin);
    f.yMin = static_cast<std::int16_t>(v.yMin);
    f.xMax = static_cast<std::int16_t>(v.xMax);
    f.yMax = static_cast<std::int16_t>(v.yMax);
    return f;
}

Bytes headTable(const HeadFields& f) {
    return fieldBytes(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
