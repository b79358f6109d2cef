#pragma once
#include <array>
#include <cstdint>

#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The 16.16 fixed value of a weight.
inline std::uint32_t fixedWeight(std::uint16_t weight) {
    return std::uint32_t{weight} << 16;
}

struct FvarAxis {
    const char* axisTag = "wght";
    std::uint32_t minValue = 0, defaultValue = 0, maxValue = 0;  // 16.16 fixed
    std::uint16_t flags = 0;
    std::uint16_t axisNameID = 256;
};

struct FvarInstance {
    std::uint16_t subfamilyNameID = 0;
    std::uint16_t flags = 0;
    std::uint32_t coordinate = 0;  // on the one axis, 16.16 fixed
};

// One axis and two named instances, no PostScript names.
struct FvarFields {
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::uint16_t axesArrayOffset = 16;
    std::uint16_t reserved = 2;
    std::uint16_t axisSize = 20;
    std::uint16_t instanceSize = 8;
    FvarAxis axis;
    std::array<FvarInstance, 2> instances;
};

Bytes fvarTable(const FvarFields& fields);
// One weight axis from weight0 (minimum and default) to weight1, two named instances.
Bytes fvarTable(std::uint16_t weight0, std::uint16_t weight1);

}  // namespace glyphmere::VuveZirTrueTypeExporter
