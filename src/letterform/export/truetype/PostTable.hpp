#pragma once
#include <cstdint>

#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// post version 3.0: no glyph names.
struct PostFields {
    std::uint32_t version = 0x00030000;
    std::uint32_t italicAngle = 0;  // 16.16 fixed
    std::int16_t underlinePosition = -100;
    std::int16_t underlineThickness = 50;
    std::uint32_t isFixedPitch = 0;
    std::uint32_t minMemType42 = 0;
    std::uint32_t maxMemType42 = 0;
    std::uint32_t minMemType1 = 0;
    std::uint32_t maxMemType1 = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.italicAngle);
        io(f.underlinePosition);
        io(f.underlineThickness);
        io(f.isFixedPitch);
        io(f.minMemType42);
        io(f.maxMemType42);
        io(f.minMemType1);
        io(f.maxMemType1);
    }
    bool operator==(const PostFields&) const = default;
};

Bytes postTable(const PostFields& fields = {});

}  // namespace glyphmere::VuveZirTrueTypeExporter
