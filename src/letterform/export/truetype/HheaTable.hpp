/*
 * Holds the hhea table as plain values with one list of its fields for serialising. hheaFields
 * derives the values from the glyphs and hheaTable turns them into bytes.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "letterform/export/truetype/FontWideValues.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"
#include "letterform/export/truetype/SfntFields.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

struct HheaFields {
    std::uint32_t version = 0x00010000;
    std::int16_t ascender = 0;
    std::int16_t descender = 0;
    std::int16_t lineGap = 0;
    std::uint16_t advanceWidthMax = 0;
    std::int16_t minLeftSideBearing = 0;
    std::int16_t minRightSideBearing = 0;
    std::int16_t xMaxExtent = 0;
    // A rise of 1 with a run of 0 describes an upright caret.
    std::int16_t caretSlopeRise = 1;
    std::int16_t caretSlopeRun = 0;
    std::int16_t caretOffset = 0;
    // Stays zero but must be listed in fields, since its 8 bytes keep the later fields at their
    // places.
    std::array<std::int16_t, 4> reserved{};
    std::int16_t metricDataFormat = 0;
    std::uint16_t numberOfHMetrics = 0;  // every glyph has its own

    // The order of the calls is the byte order of the table, so a new or moved line shifts what
    // follows. Self is deduced, which lets one list serve const and mutable objects.
    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.ascender);
        io(f.descender);
        io(f.lineGap);
        io(f.advanceWidthMax);
        io(f.minLeftSideBearing);
        io(f.minRightSideBearing);
        io(f.xMaxExtent);
        io(f.caretSlopeRise);
        io(f.caretSlopeRun);
        io(f.caretOffset);
        io(f.reserved);
        io(f.metricDataFormat);
        io(f.numberOfHMetrics);
    }
    bool operator==(const HheaFields&) const = default;
};

// Throws valueOutOfRange when a metric does not fit its field.
HheaFields hheaFields(const std::vector<GlyphRecord>& glyphs, const FontWideValues& wide);
Bytes hheaTable(const HheaFields& fields);

}  // namespace glyphmere::VuveZirTrueTypeExporter
