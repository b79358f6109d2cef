// Each table the exporter writes, byte for byte: a small fields struct in, the exact bytes
// out, and the same struct read back from them.
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/FvarTable.hpp"
#include "letterform/export/truetype/HeadTable.hpp"
#include "letterform/export/truetype/HheaTable.hpp"
#include "letterform/export/truetype/HmtxTable.hpp"
#include "letterform/export/truetype/KernTable.hpp"
#include "letterform/export/truetype/MaxpTable.hpp"
#include "letterform/export/truetype/NameTable.hpp"
#include "letterform/export/truetype/Os2Table.hpp"
#include "letterform/export/truetype/PostTable.hpp"
#include "letterform/export/truetype/SfntFields.hpp"
#include "letterform/export/truetype/StatTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {
namespace TableBytesTests {

namespace {

// The bytes of hex digits; spaces and line breaks between them are left out.
Bytes hex(std::string_view digits) {
    Bytes bytes;
    // The first digit of a pair waits here, and -1 means none is waiting. For "4F" the 4 is kept,
    // then F gives 15 and the byte pushed is 4 << 4 | 15 = 0x4F. Digits must therefore come in
    // pairs.
    int high = -1;
    for (char c : digits) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // Letters of either case work through toupper, but nothing rejects other characters: the
        // text must hold hex digits and white space alone.
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    return bytes;
}

TEST(TrueTypeTableBytes, Head) {
    // Fields not set here keep the struct's defaults, so the expected bytes pin those too.
    // Negative values are two's complement: -50 is FFCE and -200 is FF38.
    HeadFields head;
    head.fontRevision = 0x00018000;
    head.xMin = -50;
    head.yMin = -200;
    head.xMax = 1000;
    head.yMax = 800;
    const Bytes bytes =
        hex("00010000 00018000 00000000 5F0F3CF5 000B 03E8"
            "00000000 7C25B080 00000000 7C25B080"
            "FFCE FF38 03E8 0320 0000 0008 0002 0001 0000");
    EXPECT_EQ(headTable(head), bytes);
    EXPECT_EQ(readFields<HeadFields>(bytes), head);
    // The adjustment follows two four-byte fields, the version and the revision.
    EXPECT_EQ(headChecksumAdjustmentOffset(), 8u);
    // A table that ends early must give no struct at all, not one with a default in place of the
    // missing field.
    EXPECT_EQ(readFields<HeadFields>(Bytes(bytes.begin(), bytes.end() - 1)), std::nullopt)
        << "one byte short";
}

TEST(TrueTypeTableBytes, Hhea) {
    HheaFields hhea;
    hhea.ascender = 800;
    hhea.descender = -200;
    hhea.advanceWidthMax = 1200;
    hhea.minLeftSideBearing = -30;
    hhea.minRightSideBearing = -40;
    hhea.xMaxExtent = 1100;
    hhea.numberOfHMetrics = 5;
    const Bytes bytes =
        hex("00010000 0320 FF38 0000 04B0 FFE2 FFD8 044C 0001 0000 0000"
            "0000 0000 0000 0000 0000 0005");
    EXPECT_EQ(hheaTable(hhea), bytes);
    EXPECT_EQ(readFields<HheaFields>(bytes), hhea);
}

TEST(TrueTypeTableBytes, Maxp) {
    MaxpFields maxp;
    maxp.numGlyphs = 5;
    maxp.maxPoints = 40;
    maxp.maxContours = 3;
    // 40 points and 3 contours are 0028 and 0003. The later 0002 is a default of the struct, since
    // the test never sets it.
    const Bytes bytes = hex("00010000 0005 0028 0003 0000 0000 0002 0000 0000 0000 0000 0000 0000 0000 0000");
    EXPECT_EQ(maxpTable(maxp), bytes);
    EXPECT_EQ(readFields<MaxpFields>(bytes), maxp);
}

TEST(TrueTypeTableBytes, Post) {
    // postTable takes no input here, so these bytes come from defaults alone; FF9C is -100 and
    // 0032 is 50.
    const Bytes bytes = hex("00030000 00000000 FF9C 0032 00000000 00000000 00000000 00000000 00000000");
    EXPECT_EQ(postTable(), bytes);
    EXPECT_EQ(readFields<PostFields>(bytes), PostFields{});
}

TEST(TrueTypeTableBytes, Os2) {
    Os2Fields os2;
    os2.xAvgCharWidth = 500;
    os2.usWeightClass = 700;
    os2.fsType = 2;
    os2.panose[0] = 2;
    os2.ulUnicodeRange = {3, 0, 0, 0};
    os2.usFirstCharIndex = 0;
    os2.usLastCharIndex = 0xA0;
    os2.sTypoAscender = 800;
    os2.sTypoDescender = -200;
    os2.usWinAscent = 800;
    os2.usWinDescent = 200;
    os2.sxHeight = 390;
    os2.sCapHeight = 600;
    const Bytes bytes =
        hex("0004 01F4 02BC 0005 0002 028A 0258 0000 004B 028A 0258 0000 015E 0032 012C 0000"
            "02 00 00 00 00 00 00 00 00 00"
            "00000003 00000000 00000000 00000000"
            "716E7374 0040 0000 00A0 0320 FF38 0000 0320 00C8"
            "00000000 00000000 0186 0258 0000 0020 0001");
    EXPECT_EQ(os2Table(os2), bytes);
    EXPECT_EQ(readFields<Os2Fields>(bytes), os2);
}

TEST(TrueTypeTableBytes, Hmtx) {
    // The table stores no count, so the reader takes it from its caller. Three metrics of four
    // bytes fill the 12 bytes exactly; asking for four would need 16, and the reader returns
    // nothing.
    const HmtxFields hmtx{{{600, 50}, {0, 0}, {300, -20}}};
    const Bytes bytes = hex("0258 0032 0000 0000 012C FFEC");
    EXPECT_EQ(hmtxTable(hmtx), bytes);
    EXPECT_EQ(readHmtxTable(bytes, 3), hmtx);
    EXPECT_EQ(readHmtxTable(bytes, 4), std::nullopt) << "hhea counts another number of metrics";
}

TEST(TrueTypeTableBytes, CmapSubtablesAndEncodingRecords) {
    const CharacterMap map = {{0x41, 3}, {0x42, 4}, {0x43, 5}, {0x45, 6}, {0x1F600, 7}};
    const CmapFormat4Fields format4 = cmapFormat4Fields(map);
    // The gap at 0x44 splits the letters into two segments, and 0x1F600 is absent because it does
    // not fit in 16 bits. A delta is the glyph minus the character, modulo 65536: 3 - 0x41 = -62
    // is 0xFFC2. The closing segment takes 0xFFFF + 1 to glyph 0 by the same wrap.
    EXPECT_EQ(format4.segments,
              (std::vector<CmapSegment>{{0x41, 0x43, 0xFFC2}, {0x45, 0x45, 0xFFC1}, {0xFFFF, 0xFFFF, 1}}));
    // The length 0x28 is 40: 14 bytes of header, two of padding after the ends, and four arrays of
    // three 16-bit values.
    const Bytes four =
        hex("0004 0028 0000 0006 0004 0001 0002"
            "0043 0045 FFFF 0000 0041 0045 FFFF FFC2 FFC1 0001 0000 0000 0000");
    EXPECT_EQ(cmapFormat4(format4), four);
    EXPECT_EQ(readCmapFormat4(four), format4);

    const CmapFormat12Fields format12 = cmapFormat12Fields(map);
    EXPECT_EQ(format12.groups,
              (std::vector<CmapGroup>{{0x41, 0x43, 3}, {0x45, 0x45, 6}, {0x1F600, 0x1F600, 7}}));
    // Each group holds its first glyph, not a delta. The length 0x34 is 52, a 16-byte header and
    // three groups of 12.
    const Bytes twelve =
        hex("000C 0000 00000034 00000000 00000003"
            "00000041 00000043 00000003 00000045 00000045 00000006 0001F600 0001F600 00000007");
    EXPECT_EQ(cmapFormat12(format12), twelve);
    EXPECT_EQ(readCmapFormat12(twelve), format12);

    // Unicode full repertoire and Windows full repertoire share the format 12 subtable.
    Bytes table = hex("0000 0003 0000 0004 00000044 0003 0001 0000001C 0003 000A 00000044");
    // The order of these two inserts must match the offsets above. The header and three 8-byte
    // records take 28 bytes, so format 4 starts at 0x1C; its 40 bytes put format 12 at 68, or
    // 0x44.
    table.insert(table.end(), four.begin(), four.end());
    table.insert(table.end(), twelve.begin(), twelve.end());
    EXPECT_EQ(cmapTable(map), table);
    EXPECT_EQ(readCmapEncodingRecords(table),
              (std::vector<CmapEncodingRecord>{{0, 4, 0x44}, {3, 1, 0x1C}, {3, 10, 0x44}}));
    EXPECT_EQ(readCmapFormat4(table, 0x1C), format4);
    EXPECT_EQ(readCmapFormat12(table, 0x44), format12);
    EXPECT_EQ(readCmapFormat12(table, 0x1C), std::nullopt) << "a format 4 subtable there";
}

TEST(TrueTypeTableBytes, Name) {
    NameTableFields name;
    name.records = {{3, 1, 0x0409, 1, hex("0041")}, {3, 1, 0x0409, 2, hex("0042 0064")}};
    // Storage starts at 0x1E = 30, after 6 bytes of header and two 12-byte records. Each record
    // ends with a length and an offset into storage, so the second string is 4 bytes long at
    // offset 2.
    const Bytes bytes =
        hex("0000 0002 001E"
            "0003 0001 0409 0001 0002 0000"
            "0003 0001 0409 0002 0004 0002"
            "0041 0042 0064");
    EXPECT_EQ(nameTable(name), bytes);
    EXPECT_EQ(readNameTable(bytes), name);
    EXPECT_EQ(readNameTable(Bytes(bytes.begin(), bytes.end() - 1)), std::nullopt) << "a string cut short";
}

TEST(TrueTypeTableBytes, Kern) {
    KernFields kern;
    kern.pairs = {{3, 4, -30}, {3, 5, 20}};
    // The subtable length 0x1A is 26: 14 bytes of header and two pairs of 6. With two pairs the
    // search range is 12, its selector 1 and the remainder 0.
    const Bytes bytes = hex("0000 0001 0000 001A 0001 0002 000C 0001 0000 0003 0004 FFE2 0003 0005 0014");
    EXPECT_EQ(kernTable(kern), bytes);
    EXPECT_EQ(readKernTable(bytes), kern);
}

TEST(TrueTypeTableBytes, FvarOfTwoWeights) {
    FvarFields fvar;
    // Weights are 16.16 fixed point: 400 is 0x0190, so 0x01900000. The default equals the minimum,
    // which makes the lighter end the default.
    fvar.axis.minValue = fvar.axis.defaultValue = 0x01900000;
    fvar.axis.maxValue = 0x02BC0000;
    fvar.instances = {FvarInstance{257, 0, 0x01900000}, FvarInstance{258, 0, 0x02BC0000}};
    const Bytes bytes =
        hex("0001 0000 0010 0002 0001 0014 0002 0008"
            "77676874 01900000 01900000 02BC0000 0000 0100"
            "0101 0000 01900000 0102 0000 02BC0000");
    // The overload that takes two weights must give the same bytes as the one that takes the
    // fields.
    EXPECT_EQ(fvarTable(400, 700), bytes);
    EXPECT_EQ(fvarTable(fvar), bytes);
    EXPECT_EQ(readFields<FvarFields>(bytes), fvar);
}

TEST(TrueTypeTableBytes, StatOfTwoWeights) {
    StatFields stat;
    stat.axisValues = {StatAxisValue{1, 0, 0x0002, 257, 0x01900000}, StatAxisValue{1, 0, 0, 258, 0x02BC0000}};
    // The axis record sits at 0x14 = 20 and the offset array 8 bytes later at 0x1C. Offsets to the
    // values count from that array: two offsets take 4 bytes, and the first 12-byte value puts the
    // second at 0x10.
    const Bytes bytes =
        hex("0001 0002 0008 0001 00000014 0002 0000001C 0002"
            "77676874 0100 0000"
            "0004 0010"
            "0001 0000 0002 0101 01900000 0001 0000 0000 0102 02BC0000");
    EXPECT_EQ(statTable(400, 700, true), bytes);
    EXPECT_EQ(statTable(stat), bytes);
    EXPECT_EQ(readFields<StatFields>(bytes), stat);
}

TEST(TrueTypeTableBytes, OffsetTableAndTableRecord) {
    // For 10 tables the largest power of two within the count is 8, so the search range is 8 × 16
    // = 128 (0x80), the selector 3 and the remainder 160 - 128 = 32 (0x20).
    const OffsetTableFields header = offsetTableFields(10);
    const Bytes head = hex("00010000 000A 0080 0003 0020");
    EXPECT_EQ(fieldBytes(header), head);
    EXPECT_EQ(readFields<OffsetTableFields>(head), header);

    const TableRecord record{tag("OS/2"), 0x12345678, 172, 96};
    const Bytes bytes = hex("4F532F32 12345678 000000AC 00000060");
    EXPECT_EQ(fieldBytes(record), bytes);
    EXPECT_EQ(readFields<TableRecord>(bytes), record);
    EXPECT_EQ(fieldsSize<TableRecord>(), 16u);
}

}  // namespace
}  // namespace TableBytesTests

}  // namespace glyphmere::VuveZirTrueTypeExporter
