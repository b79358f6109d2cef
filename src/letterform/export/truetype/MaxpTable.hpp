/*
 * Describes the maxp table as a plain struct whose fields template fixes the binary layout, with
 * one function to derive it from glyph records and others to turn it into bytes.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"
#include "letterform/export/truetype/SfntFields.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// maxp version 1.0 of a font of simple glyphs without instructions.
struct MaxpFields {
    // 16.16 fixed point, the only 32-bit field here.
    std::uint32_t version = 0x00010000;
    std::uint16_t numGlyphs = 0;
    std::uint16_t maxPoints = 0;
    std::uint16_t maxContours = 0;
    std::uint16_t maxCompositePoints = 0;
    std::uint16_t maxCompositeContours = 0;
    // 2 declares the twilight zone besides the glyph zone, even though maxTwilightPoints is 0.
    std::uint16_t maxZones = 2;
    std::uint16_t maxTwilightPoints = 0;
    std::uint16_t maxStorage = 0;
    std::uint16_t maxFunctionDefs = 0;
    std::uint16_t maxInstructionDefs = 0;
    std::uint16_t maxStackElements = 0;
    std::uint16_t maxSizeOfInstructions = 0;
    std::uint16_t maxComponentElements = 0;
    std::uint16_t maxComponentDepth = 0;

    // The call order is the byte order: one 32-bit value, then fourteen 16-bit ones, 32 bytes in
    // total. Moving or omitting a call shifts what follows it.
    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.numGlyphs);
        io(f.maxPoints);
        io(f.maxContours);
        io(f.maxCompositePoints);
        io(f.maxCompositeContours);
        io(f.maxZones);
        io(f.maxTwilightPoints);
        io(f.maxStorage);
        io(f.maxFunctionDefs);
        io(f.maxInstructionDefs);
        io(f.maxStackElements);
        io(f.maxSizeOfInstructions);
        io(f.maxComponentElements);
        io(f.maxComponentDepth);
    }
    bool operator==(const MaxpFields&) const = default;
};

// Throws valueOutOfRange when a glyph's profile does not fit.
MaxpFields maxpFields(const std::vector<GlyphRecord>& glyphs);
Bytes maxpTable(const MaxpFields& fields);
// Goes through maxpFields, so it throws under the same conditions.
Bytes maxpTable(const std::vector<GlyphRecord>& glyphs);

}  // namespace glyphmere::VuveZirTrueTypeExporter
