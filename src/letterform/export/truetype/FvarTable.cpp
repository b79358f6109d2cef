#include "letterform/export/truetype/FvarTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

Bytes fvarTable(const FvarFields& f) {
    BigEndianWriter w;
    w.uint16(f.majorVersion);
    w.uint16(f.minorVersion);
    w.uint16(f.axesArrayOffset);
    w.uint16(f.reserved);
    w.uint16(1);  // axisCount
    w.uint16(f.axisSize);
    w.uint16(static_cast<std::uint16_t>(f.instances.size()));
    w.uint16(f.instanceSize);
    w.tag(f.axis.axisTag);
    w.uint32(f.axis.minValue);
    w.uint32(f.axis.defaultValue);
    w.uint32(f.axis.maxValue);
    w.uint16(f.axis.flags);
    w.uint16(f.axis.axisNameID);
    for (const FvarInstance& instance : f.instances) {
        w.uint16(instance.subfamilyNameID);
        w.uint16(instance.flags);
        w.uint32(instance.coordinate);
    }
    return w.take();
}

Bytes fvarTable(std::uint16_t weight0, std::uint16_t weight1) {
    FvarFields f;
    f.axis.minValue = fixedWeight(weight0);
    f.axis.defaultValue = fixedWeight(weight0);
    f.axis.maxValue = fixedWeight(weight1);
    f.instances = {FvarInstance{257, 0, fixedWeight(weight0)}, FvarInstance{258, 0, fixedWeight(weight1)}};
    return fvarTable(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
