#pragma once
#include <array>
#include <cstdint>
#include <set>

#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/FontWideValues.hpp"
#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// OS/2 version 4.
struct Os2Fields {
    std::uint16_t version = 4;
    std::int16_t xAvgCharWidth = 0;
    std::uint16_t usWeightClass = 400;
    std::uint16_t usWidthClass = 5;
    std::uint16_t fsType = 0;
    std::int16_t ySubscriptXSize = 650;
    std::int16_t ySubscriptYSize = 600;
    std::int16_t ySubscriptXOffset = 0;
    std::int16_t ySubscriptYOffset = 75;
    std::int16_t ySuperscriptXSize = 650;
    std::int16_t ySuperscriptYSize = 600;
    std::int16_t ySuperscriptXOffset = 0;
    std::int16_t ySuperscriptYOffset = 350;
    std::int16_t yStrikeoutSize = 50;
    std::int16_t yStrikeoutPosition = 300;
    std::int16_t sFamilyClass = 0;
    std::array<std::uint8_t, 10> panose{};
    std::array<std::uint32_t, 4> ulUnicodeRange{};
    Tag achVendID = tag("qnst");
    std::uint16_t fsSelection = 0x0040;  // REGULAR
    std::uint16_t usFirstCharIndex = 0xFFFF;
    std::uint16_t usLastCharIndex = 0xFFFF;
    std::int16_t sTypoAscender = 0;
    std::int16_t sTypoDescender = 0;
    std::int16_t sTypoLineGap = 0;
    std::uint16_t usWinAscent = 0;
    std::uint16_t usWinDescent = 0;
    std::array<std::uint32_t, 2> ulCodePageRange{};
    std::int16_t sxHeight = 0;
    std::int16_t sCapHeight = 0;
    std::uint16_t usDefaultChar = 0;
    std::uint16_t usBreakChar = 0x20;
    std::uint16_t usMaxContext = 1;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.xAvgCharWidth);
        io(f.usWeightClass);
        io(f.usWidthClass);
        io(f.fsType);
        io(f.ySubscriptXSize);
        io(f.ySubscriptYSize);
        io(f.ySubscriptXOffset);
        io(f.ySubscriptYOffset);
        io(f.ySuperscriptXSize);
        io(f.ySuperscriptYSize);
        io(f.ySuperscriptXOffset);
        io(f.ySuperscriptYOffset);
        io(f.yStrikeoutSize);
        io(f.yStrikeoutPosition);
        io(f.sFamilyClass);
        io(f.panose);
        io(f.ulUnicodeRange);
        io(f.achVendID);
        io(f.fsSelection);
        io(f.usFirstCharIndex);
        io(f.usLastCharIndex);
        io(f.sTypoAscender);
        io(f.sTypoDescender);
        io(f.sTypoLineGap);
        io(f.usWinAscent);
        io(f.usWinDescent);
        io(f.ulCodePageRange);
        io(f.sxHeight);
        io(f.sCapHeight);
        io(f.usDefaultChar);
        io(f.usBreakChar);
        io(f.usMaxContext);
    }
    bool operator==(const Os2Fields&) const = default;
};

// Throws valueOutOfRange when a metric does not fit its field.
Os2Fields os2Fields(const FontSource& source, const FontWideValues& wide, std::uint16_t weightClass);
Bytes os2Table(const Os2Fields& fields);

// The ulUnicodeRange words of the scalars.
std::array<std::uint32_t, 4> unicodeRangeWords(const std::set<std::uint32_t>& scalars);

}  // namespace glyphmere::VuveZirTrueTypeExporter
