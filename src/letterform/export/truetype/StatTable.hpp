#pragma once
#include <array>
#include <cstdint>

#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// An axis value of format 1: one named position on the axis.
struct StatAxisValue {
    std::uint16_t format = 1;
    std::uint16_t axisIndex = 0;
    std::uint16_t flags = 0;  // 0x0002: elidable
    std::uint16_t valueNameID = 0;
    std::uint32_t value = 0;  // 16.16 fixed

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.format);
        io(f.axisIndex);
        io(f.flags);
        io(f.valueNameID);
        io(f.value);
    }
    bool operator==(const StatAxisValue&) const = default;
};

// STAT version 1.2 with the one weight axis and its two named values: the header, the
// design axis record, the offsets of the values (from the start of the offsets) and the
// values.
struct StatFields {
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 2;
    std::uint16_t designAxisSize = 8;
    std::uint16_t designAxisCount = 1;
    std::uint32_t designAxesOffset = 20;
    std::uint16_t axisValueCount = 2;
    std::uint32_t offsetToAxisValueOffsets = 28;
    std::uint16_t elidedFallbackNameID = 2;
    Tag axisTag = tag("wght");
    std::uint16_t axisNameID = 256;
    std::uint16_t axisOrdering = 0;
    std::array<std::uint16_t, 2> axisValueOffsets{4, 16};
    std::array<StatAxisValue, 2> axisValues;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.majorVersion);
        io(f.minorVersion);
        io(f.designAxisSize);
        io(f.designAxisCount);
        io(f.designAxesOffset);
        io(f.axisValueCount);
        io(f.offsetToAxisValueOffsets);
        io(f.elidedFallbackNameID);
        io(f.axisTag);
        io(f.axisNameID);
        io(f.axisOrdering);
        io(f.axisValueOffsets);
        io(f.axisValues);
    }
    bool operator==(const StatFields&) const = default;
};

Bytes statTable(const StatFields& fields);
// Weight0 named by name ID 257 (elidable when it is "Regular"), weight1 by 258.
Bytes statTable(std::uint16_t weight0, std::uint16_t weight1, bool defaultIsRegular);

}  // namespace glyphmere::VuveZirTrueTypeExporter
