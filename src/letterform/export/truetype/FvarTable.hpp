/*
 * Describes the fvar table of a variable font with a single weight axis. Each struct passes its
 * members to io in file order, so the order of those calls is the byte layout, and FvarFields
 * nests the axis and instances behind its header.
 */
#pragma once
#include <array>
#include <cstdint>

#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The 16.16 fixed value of a weight.
inline std::uint32_t fixedWeight(std::uint16_t weight) {
    // Widened before the shift, as 16 bits could not hold the result: 400 becomes 0x01900000.
    return std::uint32_t{weight} << 16;
}

// Takes 20 bytes, 4 + 3 * 4 + 2 * 2, which axisSize must match.
struct FvarAxis {
    Tag axisTag = tag("wght");
    std::uint32_t minValue = 0, defaultValue = 0, maxValue = 0;  // 16.16 fixed
    std::uint16_t flags = 0;
    std::uint16_t axisNameID = 256;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.axisTag);
        io(f.minValue);
        io(f.defaultValue);
        io(f.maxValue);
        io(f.flags);
        io(f.axisNameID);
    }
    bool operator==(const FvarAxis&) const = default;
};

struct FvarInstance {
    std::uint16_t subfamilyNameID = 0;
    std::uint16_t flags = 0;
    std::uint32_t coordinate = 0;  // on the one axis, 16.16 fixed

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.subfamilyNameID);
        io(f.flags);
        io(f.coordinate);
    }
    bool operator==(const FvarInstance&) const = default;
};

// One axis and two named instances, no PostScript names.
struct FvarFields {
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    // The eight 16-bit header fields take 16 bytes, so the axis follows directly.
    std::uint16_t axesArrayOffset = 16;
    std::uint16_t reserved = 2;
    std::uint16_t axisCount = 1;
    std::uint16_t axisSize = 20;
    std::uint16_t instanceCount = 2;
    // 2 + 2 + 4 bytes; the optional PostScript name ID would make it 10.
    std::uint16_t instanceSize = 8;
    FvarAxis axis;
    std::array<FvarInstance, 2> instances;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.majorVersion);
        io(f.minorVersion);
        io(f.axesArrayOffset);
        io(f.reserved);
        io(f.axisCount);
        io(f.axisSize);
        io(f.instanceCount);
        io(f.instanceSize);
        io(f.axis);
        io(f.instances);
    }
    bool operator==(const FvarFields&) const = default;
};

Bytes fvarTable(const FvarFields& fields);
// One weight axis from weight0 (minimum and default) to weight1, two named instances.
Bytes fvarTable(std::uint16_t weight0, std::uint16_t weight1);

}  // namespace glyphmere::VuveZirTrueTypeExporter
