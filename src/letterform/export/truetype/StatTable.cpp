#include "letterform/export/truetype/StatTable.hpp"

#include "letterform/export/truetype/FvarTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

Bytes statTable(const StatFields& f) {
    const std::uint16_t designAxisCount = 1;
    const auto valueCount = static_cast<std::uint16_t>(f.axisValues.size());
    const std::uint32_t designAxesOffset = 20;
    const std::uint32_t axisValueOffsetsOffset = designAxesOffset + f.designAxisSize * designAxisCount;
    const std::uint16_t axisValueSize = 12;
    BigEndianWriter w;
    w.uint16(f.majorVersion);
    w.uint16(f.minorVersion);
    w.uint16(f.designAxisSize);
    w.uint16(designAxisCount);
    w.uint32(designAxesOffset);
    w.uint16(valueCount);
    w.uint32(axisValueOffsetsOffset);
    w.uint16(f.elidedFallbackNameID);
    w.tag(f.axisTag);
    w.uint16(f.axisNameID);
    w.uint16(f.axisOrdering);
    // Each value's offset from the start of the offsets.
    for (std::uint16_t i = 0; i < valueCount; ++i)
        w.uint16(static_cast<std::uint16_t>(2 * valueCount + axisValueSize * i));
    for (const StatAxisValue& value : f.axisValues) {
        w.uint16(value.format);
        w.uint16(value.axisIndex);
        w.uint16(value.flags);
        w.uint16(value.valueNameID);
        w.uint32(value.value);
    }
    return w.take();
}

Bytes statTable(std::uint16_t weight0, std::uint16_t weight1, bool defaultIsRegular) {
    StatFields f;
    f.axisValues = {StatAxisValue{1, 0, static_cast<std::uint16_t>(defaultIsRegular ? 0x0002 : 0), 257,
                                  fixedWeight(weight0)},
                    StatAxisValue{1, 0, 0, 258, fixedWeight(weight1)}};
    return statTable(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
