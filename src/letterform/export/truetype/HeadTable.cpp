#include "letterform/export/truetype/HeadTable.hpp"

#include "letterform/export/truetype/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

HeadFields headFields(const FontRevision& revision, const FontWideValues& v) {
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
    BigEndianWriter w;
    w.uint32(f.version);
    w.uint32(f.fontRevision);
    w.uint32(f.checksumAdjustment);
    w.uint32(f.magicNumber);
    w.uint16(f.flags);
    w.uint16(f.unitsPerEm);
    for (std::uint64_t date : {f.created, f.modified}) {
        w.uint32(static_cast<std::uint32_t>(date >> 32));
        w.uint32(static_cast<std::uint32_t>(date));
    }
    w.int16(f.xMin);
    w.int16(f.yMin);
    w.int16(f.xMax);
    w.int16(f.yMax);
    w.uint16(f.macStyle);
    w.uint16(f.lowestRecPPEM);
    w.int16(f.fontDirectionHint);
    w.int16(f.indexToLocFormat);
    w.int16(f.glyphDataFormat);
    return w.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
