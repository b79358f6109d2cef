#include "letterform/export/truetype/PostTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

Bytes postTable(const PostFields& f) {
    BigEndianWriter w;
    w.uint32(f.version);
    w.uint32(f.italicAngle);
    w.int16(f.underlinePosition);
    w.int16(f.underlineThickness);
    for (std::uint32_t value :
         {f.isFixedPitch, f.minMemType42, f.maxMemType42, f.minMemType1, f.maxMemType1}) {
        w.uint32(value);
    }
    return w.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
