/*
 * Fills the OS/2 fields from font-wide metrics and the drawn characters, then serialises them.
 * os2Fields checks the metrics first, narrows them, and asks unicodeRangeWords for the 128-bit
 * coverage mask. That function tests the drawn scalars against a fixed table that links each bit
 * to its Unicode blocks. The table is built once and only read afterwards.
 */
#include "letterform/export/truetype/Os2Table.hpp"

#include <vector>

#include "letterform/document/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Both ends are inclusive.
struct Range {
    std::uint32_t first, last;
};
// One bit can stand for several separate blocks; a drawn scalar in one of them is enough to set
// it.
struct RangeBit {
    int bit;
    std::vector<Range> ranges;
};

// The OS/2 ulUnicodeRange bits 0 to 122; bit 57 stands for everything beyond the BMP.
const std::vector<RangeBit>& unicodeRangeTable() {
    // Built on the first call and shared by later ones. Ranges of different bits may overlap:
    // U+10330 lies in bit 57's range as well as bit 86's, so both get set. The bit is stored with
    // its ranges, so the lookup does not depend on the order of the rows. Bits 123 to 127 have no
    // row and stay 0.
    static const std::vector<RangeBit> table = {
        {0, {{0x0000, 0x007F}}},
        {1, {{0x0080, 0x00FF}}},
        {2, {{0x0100, 0x017F}}},
        {3, {{0x0180, 0x024F}}},
        {4, {{0x0250, 0x02AF}, {0x1D00, 0x1DBF}}},
        {5, {{0x02B0, 0x02FF}, {0xA700, 0xA71F}}},
        {6, {{0x0300, 0x036F}, {0x1DC0, 0x1DFF}}},
        {7, {{0x0370, 0x03FF}}},
        {8, {{0x2C80, 0x2CFF}}},
        {9, {{0x0400, 0x052F}, {0x2DE0, 0x2DFF}, {0xA640, 0xA69F}}},
        {10, {{0x0530, 0x058F}}},
        {11, {{0x0590, 0x05FF}}},
        {12, {{0xA500, 0xA63F}}},
        {13, {{0x0600, 0x06FF}, {0x0750, 0x077F}}},
        {14, {{0x07C0, 0x07FF}}},
        {15, {{0x0900, 0x097F}}},
        {16, {{0x0980, 0x09FF}}},
        {17, {{0x0A00, 0x0A7F}}},
        {18, {{0x0A80, 0x0AFF}}},
        {19, {{0x0B00, 0x0B7F}}},
        {20, {{0x0B80, 0x0BFF}}},
        {21, {{0x0C00, 0x0C7F}}},
        {22, {{0x0C80, 0x0CFF}}},
        {23, {{0x0D00, 0x0D7F}}},
        {24, {{0x0E00, 0x0E7F}}},
        {25, {{0x0E80, 0x0EFF}}},
        {26, {{0x10A0, 0x10FF}, {0x2D00, 0x2D2F}}},
        {27, {{0x1B00, 0x1B7F}}},
        {28, {{0x1100, 0x11FF}}},
        {29, {{0x1E00, 0x1EFF}, {0x2C60, 0x2C7F}, {0xA720, 0xA7FF}}},
        {30, {{0x1F00, 0x1FFF}}},
        {31, {{0x2000, 0x206F}, {0x2E00, 0x2E7F}}},
        {32, {{0x2070, 0x209F}}},
        {33, {{0x20A0, 0x20CF}}},
        {34, {{0x20D0, 0x20FF}}},
        {35, {{0x2100, 0x214F}}},
        {36, {{0x2150, 0x218F}}},
        {37, {{0x2190, 0x21FF}, {0x27F0, 0x27FF}, {0x2900, 0x297F}, {0x2B00, 0x2BFF}}},
        {38, {{0x2200, 0x22FF}, {0x2A00, 0x2AFF}, {0x27C0, 0x27EF}, {0x2980, 0x29FF}}},
        {39, {{0x2300, 0x23FF}}},
        {40, {{0x2400, 0x243F}}},
        {41, {{0x2440, 0x245F}}},
        {42, {{0x2460, 0x24FF}}},
        {43, {{0x2500, 0x257F}}},
        {44, {{0x2580, 0x259F}}},
        {45, {{0x25A0, 0x25FF}}},
        {46, {{0x2600, 0x26FF}}},
        {47, {{0x2700, 0x27BF}}},
        {48, {{0x3000, 0x303F}}},
        {49, {{0x3040, 0x309F}}},
        {50, {{0x30A0, 0x30FF}, {0x31F0, 0x31FF}}},
        {51, {{0x3100, 0x312F}, {0x31A0, 0x31BF}}},
        {52, {{0x3130, 0x318F}}},
        {53, {{0xA840, 0xA87F}}},
        {54, {{0x3200, 0x32FF}}},
        {55, {{0x3300, 0x33FF}}},
        {56, {{0xAC00, 0xD7AF}}},
        {57, {{0x10000, 0x10FFFF}}},
        {58, {{0x10900, 0x1091F}}},
        {59, {{0x4E00, 0x9FFF}, {0x2E80, 0x2FFF}, {0x3400, 0x4DBF}, {0x20000, 0x2A6DF}, {0x3190, 0x319F}}},
        {60, {{0xE000, 0xF8FF}}},
        {61, {{0x31C0, 0x31EF}, {0xF900, 0xFAFF}, {0x2F800, 0x2FA1F}}},
        {62, {{0xFB00, 0xFB4F}}},
        {63, {{0xFB50, 0xFDFF}}},
        {64, {{0xFE20, 0xFE2F}}},
        {65, {{0xFE10, 0xFE1F}, {0xFE30, 0xFE4F}}},
        {66, {{0xFE50, 0xFE6F}}},
        {67, {{0xFE70, 0xFEFF}}},
        {68, {{0xFF00, 0xFFEF}}},
        {69, {{0xFFF0, 0xFFFF}}},
        {70, {{0x0F00, 0x0FFF}}},
        {71, {{0x0700, 0x074F}}},
        {72, {{0x0780, 0x07BF}}},
        {73, {{0x0D80, 0x0DFF}}},
        {74, {{0x1000, 0x109F}}},
        {75, {{0x1200, 0x139F}, {0x2D80, 0x2DDF}}},
        {76, {{0x13A0, 0x13FF}}},
        {77, {{0x1400, 0x167F}}},
        {78, {{0x1680, 0x169F}}},
        {79, {{0x16A0, 0x16FF}}},
        {80, {{0x1780, 0x17FF}, {0x19E0, 0x19FF}}},
        {81, {{0x1800, 0x18AF}}},
        {82, {{0x2800, 0x28FF}}},
        {83, {{0xA000, 0xA4CF}}},
        {84, {{0x1700, 0x177F}}},
        {85, {{0x10300, 0x1032F}}},
        {86, {{0x10330, 0x1034F}}},
        {87, {{0x10400, 0x1044F}}},
        {88, {{0x1D000, 0x1D24F}}},
        {89, {{0x1D400, 0x1D7FF}}},
        {90, {{0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD}}},
        {91, {{0xFE00, 0xFE0F}, {0xE0100, 0xE01EF}}},
        {92, {{0xE0000, 0xE007F}}},
        {93, {{0x1900, 0x194F}}},
        {94, {{0x1950, 0x197F}}},
        {95, {{0x1980, 0x19DF}}},
        {96, {{0x1A00, 0x1A1F}}},
        {97, {{0x2C00, 0x2C5F}}},
        {98, {{0x2D30, 0x2D7F}}},
        {99, {{0x4DC0, 0x4DFF}}},
        {100, {{0xA800, 0xA82F}}},
        {101, {{0x10000, 0x1013F}}},
        {102, {{0x10140, 0x1018F}}},
        {103, {{0x10380, 0x1039F}}},
        {104, {{0x103A0, 0x103DF}}},
        {105, {{0x10450, 0x1047F}}},
        {106, {{0x10480, 0x104AF}}},
        {107, {{0x10800, 0x1083F}}},
        {108, {{0x10A00, 0x10A5F}}},
        {109, {{0x1D300, 0x1D35F}}},
        {110, {{0x12000, 0x1247F}}},
        {111, {{0x1D360, 0x1D37F}}},
        {112, {{0x1B80, 0x1BBF}}},
        {113, {{0x1C00, 0x1C4F}}},
        {114, {{0x1C50, 0x1C7F}}},
        {115, {{0xA880, 0xA8DF}}},
        {116, {{0xA900, 0xA92F}}},
        {117, {{0xA930, 0xA95F}}},
        {118, {{0xAA00, 0xAA5F}}},
        {119, {{0x10190, 0x101CF}}},
        {120, {{0x101D0, 0x101FF}}},
        {121, {{0x102A0, 0x102DF}, {0x10280, 0x1029F}, {0x10920, 0x1093F}}},
        {122, {{0x1F030, 0x1F09F}, {0x1F000, 0x1F02F}}},
    };
    return table;
}

}  // namespace

// Fields not assigned here keep the defaults of Os2Fields. The weight class and the first and last
// character are taken over as given.
Os2Fields os2Fields(const FontSource& source, const FontWideValues& v, std::uint16_t weightClass) {
    // The five metrics are checked before the first cast, so a value outside -32768 to 32767
    // throws instead of wrapping into a plausible but false metric.
    for (long value : {v.averageAdvance, v.ascender, v.descender, v.xHeight, v.capHeight}) {
        if (!fitsInt16(value)) throw ExportError::valueOutOfRange("OS/2 metrics");
    }
    Os2Fields f;
    f.xAvgCharWidth = static_cast<std::int16_t>(v.averageAdvance);
    f.usWeightClass = weightClass;
    f.fsType = v.fsType;
    // Coverage comes from the drawn scalars, not from the character map, so a character that is
    // mapped but not drawn claims no block.
    f.ulUnicodeRange = unicodeRangeWords(source.drawnScalars);
    f.usFirstCharIndex = v.firstChar;
    f.usLastCharIndex = v.lastChar;
    f.sTypoAscender = static_cast<std::int16_t>(v.ascender);
    f.sTypoDescender = static_cast<std::int16_t>(v.descender);
    // The Windows metrics are unsigned, and a negative ascender would wrap to a huge height, so it
    // becomes 0.
    f.usWinAscent = static_cast<std::uint16_t>(v.ascender < 0 ? 0 : v.ascender);
    // The descent counts downwards: a descender of -200 gives 200, and one above the baseline
    // gives 0. Even -32768 fits, as 32768 is within the unsigned range.
    f.usWinDescent = static_cast<std::uint16_t>(v.descender > 0 ? 0 : -v.descender);
    f.sxHeight = static_cast<std::int16_t>(v.xHeight);
    f.sCapHeight = static_cast<std::int16_t>(v.capHeight);
    return f;
}

// The metric limits are enforced in os2Fields; fields filled in by other means get no such check
// here.
Bytes os2Table(const Os2Fields& f) {
    return fieldBytes(f);
}

// Bit b goes to word b / 32 at position b % 32. For U+0041, U+0416 and U+1D400, bits 0 and 9 make
// word 0 equal 0x201, bit 57 sets position 25 of word 1, and bit 89 sets position 25 of word 2. A
// set bit means that at least one character of the block is drawn, not that the block is complete.
std::array<std::uint32_t, 4> unicodeRangeWords(const std::set<std::uint32_t>& scalars) {
    std::array<std::uint32_t, 4> words{0, 0, 0, 0};
    if (scalars.empty()) return words;
    for (const RangeBit& entry : unicodeRangeTable()) {
        for (const Range& range : entry.ranges) {
            // The set is ordered, so this finds the smallest drawn scalar not below the range, and
            // the range is hit exactly when that scalar is not past its end. With U+0041 and
            // U+0416 drawn, the range 0x80 to 0xFF finds U+0416, which is too high, and its bit
            // stays clear.
            auto it = scalars.lower_bound(range.first);
            if (it != scalars.end() && *it <= range.last) {
                // The shifted 1 is unsigned and 32 bits wide, so position 31 is valid too.
                words[entry.bit / 32] |= std::uint32_t{1} << (entry.bit % 32);
                // Further ranges of this row would only set the same bit again.
                break;
            }
        }
    }
    return words;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
