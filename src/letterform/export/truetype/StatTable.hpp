#pragma once
#include <array>
#include <cstdint>

#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// An axis value of format 1: one named position on the axis.
struct StatAxisValue {
    std::uint16_t format = 1;
    std::uint16_t axisIndex = 0;
    std::uint16_t flags = 0;  // 0x0002: elidable
    std::uint16_t valueNameID = 0;
    std::uint32_t value = 0;  // 16.16 fixed
};

// STAT version 1.2 with the one weight axis and its two named values.
struct StatFields {
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 2;
    std::uint16_t designAxisSize = 8;
    std::uint16_t elidedFallbackNameID = 2;
    const char* axisTag = "wght";
    std::uint16_t axisNameID = 256;
    std::uint16_t axisOrdering = 0;
    std::array<StatAxisValue, 2> axisValues;
};

Bytes statTable(const StatFields& fields);
// Weight0 named by name ID 257 (elidable when it is "Regular"), weight1 by 258.
Bytes statTable(std::uint16_t weight0, std::uint16_t weight1, bool defaultIsRegular);

}  // namespace glyphmere::VuveZirTrueTypeExporter
