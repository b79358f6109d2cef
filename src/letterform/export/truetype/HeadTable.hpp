#pragma once
#include <cstddef>
#include <cstdint>

#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/FontWideValues.hpp"
#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The date of created and modified: one fixed instant (1970-01-01 in the format's 1904
// epoch), never the time of the export, so the bytes stay deterministic; zero reads as a
// broken date.
inline constexpr std::uint64_t fixedFontDate = 2082844800u;

struct HeadFields {
    std::uint32_t version = 0x00010000;
    std::uint32_t fontRevision = 0x00010000;
    std::uint32_t checksumAdjustment = 0;
    std::uint32_t magicNumber = 0x5F0F3CF5;
    std::uint16_t flags = 0x000B;  // baseline and left side bearing at 0, integer scaling
    std::uint16_t unitsPerEm = 1000;
    std::uint64_t created = fixedFontDate;
    std::uint64_t modified = fixedFontDate;
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint16_t macStyle = 0;
    std::uint16_t lowestRecPPEM = 8;
    std::int16_t fontDirectionHint = 2;
    std::int16_t indexToLocFormat = 1;  // long loca offsets
    std::int16_t glyphDataFormat = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.fontRevision);
        io(f.checksumAdjustment);
        io(f.magicNumber);
        io(f.flags);
        io(f.unitsPerEm);
        io(f.created);
        io(f.modified);
        io(f.xMin);
        io(f.yMin);
        io(f.xMax);
        io(f.yMax);
        io(f.macStyle);
        io(f.lowestRecPPEM);
        io(f.fontDirectionHint);
        io(f.indexToLocFormat);
        io(f.glyphDataFormat);
    }
    bool operator==(const HeadFields&) const = default;
};

// Where checksumAdjustment sits in the head table; the builder sets it last.
inline std::size_t headChecksumAdjustmentOffset() {
    return fieldOffset(&HeadFields::checksumAdjustment);
}

// Throws valueOutOfRange when the font's bounds do not fit.
HeadFields headFields(const FontRevision& revision, const FontWideValues& wide);
Bytes headTable(const HeadFields& fields);

}  // namespace glyphmere::VuveZirTrueTypeExporter
