/*
 * These tests check the functions that turn contours, names, kerning and weights into table bytes,
 * and the verifier that reads a finished font back. Many call one table function and read fields
 * at fixed offsets; others build a whole font through the font helper, which surrounds the shared
 * control glyphs with fixed names, revision and weight, and then pull tables out of it by tag.
 * Refusals pass through exportErrorOf, which turns a thrown ExportError into a value to compare.
 * Fonts stay in memory, so the verifier test can spoil copies of one good font and see which fault
 * is reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/FontVerifier.hpp"
#include "letterform/export/truetype/FvarTable.hpp"
#include "letterform/export/truetype/GvarTable.hpp"
#include "letterform/export/truetype/KernTable.hpp"
#include "letterform/export/truetype/Naming.hpp"
#include "letterform/export/truetype/Os2Table.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"
#include "letterform/export/truetype/StatTable.hpp"
#include "support/TrueTypeFixtures.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {
namespace TablesTests {

namespace {

// Runs f and hands back the ExportError it throws. If nothing is thrown, the recorded failure
// fails the test whatever the comparison says, and the returned error only lets it run on.
// Exceptions of other types pass through.
template <class F>
ExportError exportErrorOf(F&& f) {
    try {
        f();
    } catch (const ExportError& error) {
        return error;
    }
    ADD_FAILURE() << "no ExportError thrown";
    return ExportError::invalidProject();
}

// Since the names, revision and weight are constants here, two calls with equal arguments can be
// compared byte for byte.
Bytes font(const FontSource& s, const std::vector<GlyphRecord>& glyphs, const CharacterMap& cmap,
           std::optional<std::string> style = std::nullopt, std::vector<NameRecordText> extra = {}) {
    return buildFont({.source = s,
                      .familyName = "Family",
                      .postScriptName = "Family-PS",
                      .revision = {0x00010000, "Version 1.000", "0000000000000000"},
                      .glyphs = glyphs,
                      .cmap = cmap,
                      .weightClass = 400,
                      .extraTables = {},
                      .variableStyleName = style,
                      .extraNames = extra});
}

TEST(VuveZirTrueTypeTables, ErrorMessagesAreCompleteSentences) {
    EXPECT_STREQ(
        ExportError::openContours("A").what(),
        "Close the open vector contours in A before exporting the font. SVG can preserve open paths.");
    EXPECT_STREQ(ExportError::characterMissingAfterValidation("é").what(),
                 "The generated font did not retain its mapping for é.");
    EXPECT_STREQ(ExportError::malformedFont("required tables or checksum are missing").what(),
                 "The generated font is malformed: required tables or checksum are missing");
    // Equality needs both the kind of error and its detail to match: two kinds with the same "A"
    // differ, and so do two characters under one kind.
    EXPECT_FALSE(ExportError::invalidProject() == ExportError::noDrawnCharacters());
    EXPECT_FALSE(ExportError::openContours("A") == ExportError::openContours("B"));
    EXPECT_FALSE(ExportError::openContours("A") == ExportError::glyphTooComplex("A"));
    EXPECT_TRUE(ExportError::valueOutOfRange("xMin") == ExportError::valueOutOfRange("xMin"));
}

TEST(VuveZirTrueTypeTables, RoundingGoesHalfAwayFromZero) {
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and taking the floor would
    // give 1, because the sum itself rounds up. 1e20 is beyond 64-bit integers, so a detour
    // through one would fail. As -0.0 equals 0.0, the sign of a zero goes unchecked.
    for (double v : {0.5, -0.5, 1.5, -2.5, 0.49999999999999994, -0.49999999999999994, 2.4999999999999996,
                     8.06, -7.5, 1e15 + 0.5, 1e20, -0.0, 0.0}) {
        EXPECT_EQ(roundHalfAway(v), std::round(v)) << v;
    }
}

TEST(VuveZirTrueTypeTables, NotdefEncodesAsTheHollowBox) {
    GlyphRecord notdef = notdefGlyph();
    // 41 bytes are 10 of header, 4 for two contour ends, 2 for the instruction length, 8 flags, 10
    // bytes of x and 7 of y.
    ASSERT_EQ(notdef.data.size(), 41u);
    EXPECT_EQ(notdef.advanceWidth, 600);
    EXPECT_EQ(notdef.leftSideBearing, 50);
    EXPECT_EQ(std::vector<long>({notdef.xMin, notdef.yMin, notdef.xMax, notdef.yMax}),
              std::vector<long>({50, -40, 550, 700}));
    const Bytes& d = notdef.data;
    EXPECT_EQ(readInt16(d, 0), 2);
    // Ends are indices of last points: 3 and 7 mean two contours of four points, the outer box and
    // the hole.
    EXPECT_EQ(readUInt16(d, 10), 3);
    EXPECT_EQ(readUInt16(d, 12), 7);
    EXPECT_EQ(readUInt16(d, 14), 0);
    // Steps x 50, 500, 0, -500, 70, 360, 0, -360 and y 700, 0, -740, 0, 70, 0, 600, 0: a step of
    // 0 takes no byte, one up to 255 one byte with its sign in the flag, a longer one two.
    EXPECT_EQ(Bytes(d.begin() + 16, d.begin() + 24), Bytes({0x53, 0x21, 0x11, 0x21, 0x37, 0x21, 0x11, 0x21}));
    // Two-byte steps are signed and big-endian: 500 is 01 F4 and -500 is FE 0C. The x steps of 0
    // leave nothing here; their flags say so.
    EXPECT_EQ(Bytes(d.begin() + 24, d.begin() + 34),
              Bytes({50, 0x01, 0xF4, 0xFE, 0x0C, 70, 0x01, 0x68, 0xFE, 0x98}));
    EXPECT_EQ(Bytes(d.begin() + 34, d.end()), Bytes({0x02, 0xBC, 0xFD, 0x1C, 70, 0x02, 0x58}));
}

TEST(VuveZirTrueTypeTables, RunsOfOneFlagAreWrittenOnce) {
    // A staircase of 40 points with steps of +10, +10: one flag repeated 39 times after the first.
    TTContour stairs;
    // These 39 points run from (0, 0) to (380, 380), so after the first point 38 equal steps
    // follow. The fortieth point, added below, steps by -380 and +120 and needs a flag of its own.
    for (int i = 0; i < 39; ++i) stairs.push_back({10 * i, 10 * i});
    stairs.push_back({0, 500});
    const GlyphRecord r = glyphRecord({stairs}, 500, false);
    const Bytes& d = r.data;
    ASSERT_GE(d.size(), 18u);
    EXPECT_EQ(readUInt16(d, 10), 39);                           // the one contour's last point
    EXPECT_EQ(readUInt16(d, 12), 0);                            // no instructions
    EXPECT_EQ(d[14], 0x41 | 0x10 | 0x20);                       // the first point: both steps 0
    EXPECT_EQ(d[15], 0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x08);  // short positive steps, repeated
    // The repeat count that follows leaves out the flag itself, so 37 stands for 38 points.
    EXPECT_EQ(d[16], 37);                                       // 38 points in all
    EXPECT_EQ(d[17], 0x01 | 0x04 | 0x20);  // the last: x -380 in two bytes, y +120 in one
    // The first 18 bytes are header, contour end, instruction length and four flag bytes. Then
    // come the x steps, 38 single bytes and one pair, and the y steps, 38 single bytes and one
    // more.
    EXPECT_EQ(d.size(), 18u + 38 + 2 + 38 + 1);
}

TEST(VuveZirTrueTypeTables, ContourCleaningAndRangeErrors) {
    // The first contour loses its doubled start and the closing point that repeats it, which
    // leaves a triangle. The second has two distinct points once cleaned, encloses nothing and is
    // dropped whole.
    GlyphRecord r =
        glyphRecord({{{0, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 0}}, {{0, 0}, {100, 0}, {0, 0}}}, 500, true);
    ASSERT_EQ(r.contours.size(), 1u);
    EXPECT_EQ(r.contours[0], TTContour({{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(r.pointCount, 3);

    // A glyph whose contours all vanish is not an error: it has no data and a zero box but keeps
    // its advance, as a space needs.
    GlyphRecord empty = glyphRecord({{{5, 5}, {5, 5}}}, 420, false);
    EXPECT_TRUE(empty.data.empty());
    EXPECT_EQ(empty.advanceWidth, 420);
    EXPECT_EQ(empty.xMin, 0);
    EXPECT_EQ(empty.leftSideBearing, 0);

    // Coordinates are signed 16-bit, from -32768 to 32767, and the error names the side of the box
    // that left that range.
    EXPECT_EQ(exportErrorOf([] {
                  glyphRecord({{{-40000, 0}, {0, 10}, {10, 0}}}, 0, false);
              }),
              ExportError::valueOutOfRange("xMin"));
    EXPECT_EQ(exportErrorOf([] {
                  glyphRecord({{{0, 0}, {10, 40000}, {20, 0}}}, 0, false);
              }),
              ExportError::valueOutOfRange("yMax"));
    // Each coordinate fits here, but the step from -30000 to 30000 is 60000, and outlines store
    // steps. A check on the box alone would let this through.
    EXPECT_EQ(exportErrorOf([] {
                  glyphRecord({{{-30000, 0}, {30000, 10}, {0, 20}}}, 0, false);
              }),
              ExportError::valueOutOfRange("x coordinate delta"));
}

TEST(VuveZirTrueTypeTables, CircleAndCapsuleShapes) {
    TTContour c = circle(360, 320, 8.06, true, 12);
    ASSERT_EQ(c.size(), 12u);
    // The first point lies to the right of the centre: 360 + 8.06 = 368.06 rounds to 368.
    EXPECT_EQ(c[0], TTPoint({368, 320}));
    EXPECT_LT(doubledArea(c), 0);  // clockwise
    EXPECT_GT(doubledArea(circle(0, 0, 10, false, 12)), 0);
    // The centres are only 0.4 units apart, too close for a capsule, so the caller must handle an
    // empty result.
    EXPECT_FALSE(segment(0, 0, 0.4, 0, 5, 5).has_value());
    auto capsule = segment(0, 0, 100, 0, 10, 20);
    ASSERT_TRUE(capsule);
    // The two radii are 10 and 20, so the sides spread from one end to the other. The corners run
    // clockwise, as the circle above does.
    EXPECT_EQ(*capsule, TTContour({{0, 10}, {100, 20}, {100, -20}, {0, -10}}));
}

TEST(VuveZirTrueTypeTables, DensePenInputBudget) {
    // 700 + 500 samples exceed the budget of 1000, so the strokes share it as 584 + 416. The next
    // case adds up to exactly 1000 and is left alone.
    EXPECT_EQ(sampleBudgets({700, 500}), std::vector<std::size_t>({584, 416}));
    EXPECT_EQ(sampleBudgets({600, 400}), std::vector<std::size_t>({600, 400}));
    // Both ends are kept and the rest spread evenly: the middle of 0 to 3 is 1.5, which becomes 2.
    // With room for one sample, the first stays.
    EXPECT_EQ(resampledIndices(4, 3), std::vector<std::size_t>({0, 2, 3}));
    EXPECT_EQ(resampledIndices(5, 1), std::vector<std::size_t>({0}));
    // With as many strokes as the budget has samples, the shares must still add up to the budget
    // and not pass it.
    std::vector<std::size_t> many(1000, 2);
    std::size_t total = 0;
    for (std::size_t b : sampleBudgets(many)) total += b;
    EXPECT_EQ(total, 1000u);
}

TEST(VuveZirTrueTypeTables, DirectoryLayoutAndChecksums) {
    FontSource s;
    s.projectID = "id";
    Bytes plain = font(s, test::controlGlyphs(), test::controlMap());
    EXPECT_EQ(readUInt16(plain, 4), 10);
    EXPECT_EQ(readUInt16(plain, 6), 128);
    EXPECT_EQ(readUInt16(plain, 8), 3);
    EXPECT_EQ(readUInt16(plain, 10), 32);
    // A directory entry is tag, checksum, offset and length, four bytes each, so + 8 reads the
    // offset. The first table starts right after the directory, at 12 + 10 × 16 = 172.
    EXPECT_EQ(readUInt32(plain, 12 + 8), 172u);  // OS/2 first
    std::vector<std::string> tags;
    for (int i = 0; i < 10; ++i) {
        std::string tag(plain.begin() + 12 + 16 * i, plain.begin() + 16 + 16 * i);
        tags.push_back(tag);
        // Tables start on four-byte boundaries, whatever the length of the one before.
        EXPECT_EQ(readUInt32(plain, 12 + 16 * i + 8) % 4, 0u);
    }
    EXPECT_EQ(tags, std::vector<std::string>(
                        {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}));
    // The adjustment in head is chosen so that the words of the whole file add up to this
    // constant, whatever the tables hold.
    EXPECT_EQ(checksum(plain), 0xB1B0AFBAu);
    EXPECT_EQ(tableData("head", plain)->size(), 54u);
    Bytes loca = *tableData("loca", plain);
    // Five offsets serve four glyphs: each glyph runs from its own offset to the next, and the
    // last offset is the size of glyf. Two equal offsets mark an empty glyph.
    EXPECT_EQ(loca.size(), 4u * 5);
    EXPECT_EQ(readUInt32(loca, 4), readUInt32(loca, 8));  // .null is empty
    EXPECT_EQ(readUInt32(loca, 16), tableData("glyf", plain)->size());
    // Average advance ignores .null: (600 + 300 + 300) / 3.
    EXPECT_EQ(readInt16(*tableData("OS/2", plain), 2), 400);
    Bytes os2 = *tableData("OS/2", plain);
    EXPECT_EQ(readInt16(os2, 68), 820);   // ascender
    EXPECT_EQ(readInt16(os2, 70), -180);  // descender
    EXPECT_EQ(readInt16(os2, 86), 0);     // no "x"
    EXPECT_EQ(Bytes(plain.begin(), plain.end()),
              font(s, test::controlGlyphs(), test::controlMap()));  // deterministic

    s.kerning = {{"A", "B", -30}};
    // Both letters of the pair must be mapped, or the pair would be dropped and no kern table
    // written. Here they share glyph 3.
    CharacterMap cmap = test::controlMap();
    cmap[0x41] = 3;
    cmap[0x42] = 3;
    Bytes kerned = font(s, test::controlGlyphs(), cmap);
    // The eleventh table moves the rest: the remainder of the search is 176 - 128 = 48 and the
    // first table starts at 12 + 176 = 188. The kern table is 18 bytes of headers and one pair of
    // 6.
    EXPECT_EQ(readUInt16(kerned, 4), 11);
    EXPECT_EQ(readUInt16(kerned, 10), 48);
    EXPECT_EQ(readUInt32(kerned, 12 + 8), 188u);
    EXPECT_EQ(tableData("kern", kerned)->size(), 24u);
}

TEST(VuveZirTrueTypeTables, CharacterMapSubtables) {
    CharacterMap cmap = {{0x41, 3}, {0x42, 4}, {0x43, 5}, {0x45, 6}};
    Bytes f4 = cmapFormat4(cmap);
    EXPECT_EQ(f4.size(), 40u);
    EXPECT_EQ(readUInt16(f4, 6), 6);
    EXPECT_EQ(readUInt16(f4, 8), 4);
    EXPECT_EQ(readUInt16(f4, 10), 1);
    EXPECT_EQ(readUInt16(f4, 12), 2);
    EXPECT_EQ(readUInt16(f4, 14), 0x43);  // ends
    EXPECT_EQ(readUInt16(f4, 16), 0x45);
    EXPECT_EQ(readUInt16(f4, 18), 0xFFFF);
    EXPECT_EQ(readUInt16(f4, 28), 0xFFC2);  // deltas
    EXPECT_EQ(readUInt16(f4, 30), 0xFFC1);
    EXPECT_EQ(readUInt16(f4, 32), 1);
    Bytes f12 = cmapFormat12(cmap);
    EXPECT_EQ(readUInt32(f12, 12), 2u);
    EXPECT_EQ(std::vector<std::uint32_t>({readUInt32(f12, 16), readUInt32(f12, 20), readUInt32(f12, 24),
                                          readUInt32(f12, 28), readUInt32(f12, 32), readUInt32(f12, 36)}),
              std::vector<std::uint32_t>({0x41, 0x43, 3, 0x45, 0x45, 6}));

    FontSource s;
    CharacterMap emoji = test::controlMap();
    emoji[0x1F600] = 3;
    Bytes f = font(s, test::controlGlyphs(), emoji);
    // The field is 16 bits wide, so a last character above it is written as 0xFFFF. The lookup
    // still finds the emoji, and an unmapped character gives no value, not glyph 0.
    EXPECT_EQ(readUInt16(*tableData("OS/2", f), 66), 0xFFFF);
    EXPECT_EQ(glyphID(0x1F600, f), std::optional<std::uint16_t>(3));
    EXPECT_EQ(glyphID(0x41, f), std::nullopt);
}

TEST(VuveZirTrueTypeTables, NameRecords) {
    FontSource s;
    s.projectID = "5f111111-2222-4333-8444-555555555555";
    Bytes f = font(s, test::controlGlyphs(), test::controlMap());
    Bytes name = *tableData("name", f);
    EXPECT_EQ(readUInt16(name, 2), 6);
    // Six records of 12 bytes after a 6-byte header put the strings at 78. A record holds
    // platform, encoding, language, name ID, length and offset, which is why the loop reads from
    // 6, 8, 10 and 12.
    EXPECT_EQ(readUInt16(name, 4), 78);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(readUInt16(name, 6 + 12 * i), 3);
        EXPECT_EQ(readUInt16(name, 8 + 12 * i), 1);
        EXPECT_EQ(readUInt16(name, 10 + 12 * i), 0x0409);
        EXPECT_EQ(readUInt16(name, 12 + 12 * i), i + 1);
    }
    EXPECT_EQ(readUInt16(name, 16), 0);  // first string at offset 0

    s.derivative = true;
    s.sourcePostScriptNames = {"A", "B"};
    s.distributionNotice = "Notice";
    // The family name holds a character beyond 16 bits. The names built from it, IDs 1, 4 and 16,
    // go under encoding 10 and the rest stay under 1; records sort by encoding before ID, so those
    // three come last.
    Bytes remix = nameTable(s, "Fam 😀", "Fam", {0x00010000, "Version 1.000", "F"}, std::string("Bold"),
                            {{256, "Weight"}, {257, "Light"}, {258, "Bold"}});
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < readUInt16(remix, 2); ++i) {
        order.emplace_back(readUInt16(remix, 8 + 12 * i), readUInt16(remix, 12 + 12 * i));
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 2},
                                                       {1, 3},
                                                       {1, 5},
                                                       {1, 6},
                                                       {1, 10},
                                                       {1, 13},
                                                       {1, 17},
                                                       {1, 256},
                                                       {1, 257},
                                                       {1, 258},
                                                       {10, 1},
                                                       {10, 4},
                                                       {10, 16}}));
    // ID 1 on encoding 10 holds the surrogate pair.
    std::size_t storage = readUInt16(remix, 4);
    // Ten records of encoding 1 come first, so index 10 is the family name. Its offset plus its
    // length, less 4, is where its last character starts: the emoji as two 16-bit units.
    std::size_t record = 6 + 12 * 10;
    std::size_t at = storage + readUInt16(remix, record + 10) + readUInt16(remix, record + 8) - 4;
    EXPECT_EQ(readUInt16(remix, at), 0xD83D);
    EXPECT_EQ(readUInt16(remix, at + 2), 0xDE00);
}

TEST(VuveZirTrueTypeTables, KerningTableHeader) {
    FontSource s;
    CharacterMap cmap = {{0x41, 4}, {0x42, 5}, {0x43, 6}};
    // The pairs with é and Z are dropped, as the map has neither, which leaves three. They are
    // sorted by left and then right glyph: (4, 5), (4, 6), (6, 4).
    s.kerning = {{"C", "A", 10}, {"A", "B", -20}, {"A", "C", 5}, {"é", "A", 4}, {"Z", "A", 3}};
    Bytes kern = *kerningTable(s, cmap);
    EXPECT_EQ(readUInt16(kern, 10), 3);
    // For three pairs of 6 bytes the search covers two, 12 bytes with selector 1, and 18 - 12 = 6
    // remain.
    EXPECT_EQ(readUInt16(kern, 12), 12);
    EXPECT_EQ(readUInt16(kern, 14), 1);
    EXPECT_EQ(readUInt16(kern, 16), 6);
    EXPECT_EQ(readUInt16(kern, 18), 4);
    EXPECT_EQ(readUInt16(kern, 20), 5);
    EXPECT_EQ(readInt16(kern, 22), -20);
    EXPECT_EQ(readUInt16(kern, 30), 6);  // (C, A) last
    s.kerning = {{"Z", "A", 3}};
    // When no pair survives there is no table at all, not an empty one.
    EXPECT_FALSE(kerningTable(s, cmap).has_value());
}

TEST(VuveZirTrueTypeTables, UnicodeRangeWords) {
    using W = std::array<std::uint32_t, 4>;
    EXPECT_EQ(unicodeRangeWords({}), (W{0, 0, 0, 0}));
    EXPECT_EQ(unicodeRangeWords({0x41, 0xE9}), (W{3, 0, 0, 0}));
    // The four words form one field of 128 bits, lowest first. The emoji sets bit 57, which is bit
    // 25 of the second word: 1 << 25 = 0x02000000.
    EXPECT_EQ(unicodeRangeWords({0x41, 0xE9, 0x1F600}), (W{3, 0x02000000, 0, 0}));
    EXPECT_EQ(unicodeRangeWords({0x410})[0], 1u << 9);
    EXPECT_EQ(unicodeRangeWords({0x3042})[1], 1u << 17);
}

TEST(VuveZirTrueTypeTables, VariationTables) {
    Bytes fvar = fvarTable(400, 700);
    // 52 bytes are 16 of header, a 20-byte axis and two instances of 8. The three reads below are
    // the axis minimum, default and maximum, and the default sits at the lighter weight.
    ASSERT_EQ(fvar.size(), 52u);
    EXPECT_EQ(readUInt32(fvar, 20), 400u << 16);
    EXPECT_EQ(readUInt32(fvar, 24), 400u << 16);
    EXPECT_EQ(readUInt32(fvar, 28), 700u << 16);
    ASSERT_EQ(statTable(400, 700, true).size(), 56u);
    // The last argument decides the flags of the first weight's value, at offset 36: 2 marks its
    // name as one that may be left out, and 0 does not.
    EXPECT_EQ(readUInt16(statTable(400, 700, true), 36), 2);
    EXPECT_EQ(readUInt16(statTable(400, 700, false), 36), 0);

    // A run starts with a control byte whose low six bits hold its length less one, so 64 is the
    // longest run: 0x80 | 63 = 0xBF. The sixty-fifth zero opens a second run, 0x80.
    EXPECT_EQ(packedDeltas(std::vector<long>(64, 0)), Bytes({0xBF}));
    EXPECT_EQ(packedDeltas(std::vector<long>(65, 0)), Bytes({0xBF, 0x80}));
    // 200 does not fit in a signed byte, so both values of this run are written as 16-bit words,
    // marked by 0x40. The next pair fits and takes one byte each.
    EXPECT_EQ(packedDeltas({1, 200}), Bytes({0x41, 0x00, 0x01, 0x00, 0xC8}));
    EXPECT_EQ(packedDeltas({1, -2}), Bytes({0x01, 0x01, 0xFE}));
    EXPECT_TRUE(packedDeltas({}).empty());
    EXPECT_EQ(exportErrorOf([] { packedDeltas({40000}); }),
              ExportError::valueOutOfRange("gvar coordinate delta"));

    std::vector<GlyphRecord> a = test::controlGlyphs(), b = test::controlGlyphs();
    Bytes still = gvarTable(a, b);
    // Equal masters leave the 20-byte header and five offsets, with no data for any glyph.
    EXPECT_EQ(still.size(), 20u + 4 * 5);
    // Only the advance of glyph 3 changes, with its outline as before, and that must still produce
    // data. The offset where glyph 3 starts remains 0, while the one where it ends moves on.
    b[3].advanceWidth = 340;
    Bytes moved = gvarTable(a, b);
    EXPECT_EQ(readUInt32(moved, 20 + 4 * 3), 0u);
    EXPECT_GT(readUInt32(moved, 20 + 4 * 4), 0u);
    b.pop_back();
    EXPECT_EQ(exportErrorOf([&] { gvarTable(a, b); }),
              ExportError::malformedFont("variable glyph count differs"));
}

TEST(VuveZirTrueTypeTables, VerifierFindsTheFirstFault) {
    FontSource s;
    Bytes good = font(s, test::controlGlyphs(), test::controlMap());
    Bytes otto = good;
    otto[0] = 'O', otto[1] = 'T', otto[2] = 'T', otto[3] = 'O';
    EXPECT_EQ(exportErrorOf([&] { verifyDirectoryAndChecksums(otto); }),
              ExportError::malformedFont("wrong sfnt flavor"));
    Bytes adjusted = good;
    std::size_t head = 0;
    // Finds where head starts by walking the ten directory entries, so that the bytes spoiled
    // below really lie inside that table.
    for (int i = 0; i < 10; ++i) {
        if (std::string(good.begin() + 12 + 16 * i, good.begin() + 16 + 16 * i) == "head") {
            head = readUInt32(good, 12 + 16 * i + 8);
        }
    }
    // Byte 8 of head is in the checksum adjustment. Changing it upsets the sum over the file,
    // while the change at byte 20 is reported against head's own checksum.
    adjusted[head + 8] ^= 0xFF;
    EXPECT_EQ(exportErrorOf([&] { verifyDirectoryAndChecksums(adjusted); }),
              ExportError::malformedFont("required tables or checksum are missing"));
    Bytes flipped = good;
    flipped[head + 20] ^= 0x01;  // inside head, not in the adjustment
    EXPECT_EQ(exportErrorOf([&] { verifyDirectoryAndChecksums(flipped); }),
              ExportError::malformedFont("head checksum mismatch"));
    // "Family" is plain text, so ID 1 was written under the ordinary encoding. Naming it as a
    // supplementary one must fail, although the font itself is in order.
    EXPECT_EQ(
        exportErrorOf([&] { verifyNameRecords(good, {1}); }),
        ExportError::malformedFont("a supplementary name was not labeled with the full-repertoire encoding"));
    MetricExpectations e;
    e.mappedScalars = {0x20};
    verifyMetricTables(good, e);  // last character index at least 160
    // The font was built from a source not marked derivative, so the same tables that passed above
    // must fail once a derivative is expected.
    e.derivative = true;
    EXPECT_EQ(
        exportErrorOf([&] { verifyMetricTables(good, e); }),
        ExportError::malformedFont("OS/2 coverage, metrics, or embedding permissions were not preserved"));
    CharacterMap broken = test::controlMap();
    // Carriage return now leads to glyph 3, the glyph of another control character. The font still
    // builds, so it takes the verifier to notice.
    broken[0x0D] = 3;
    EXPECT_EQ(exportErrorOf([&] { verifyRequiredControlGlyphs(font(s, test::controlGlyphs(), broken)); }),
              ExportError::malformedFont(
                  "the required .null, CR, and space glyph mappings or advances are invalid"));
}

TEST(VuveZirTrueTypeTables, NamesAndFileNames) {
    std::string fp = "0123456789ABCDEF";
    std::string id = "5f111111-2222-4333-8444-555555555555";
    // A family name is the cleaned name, the first eight characters of the ID in capitals, a
    // hyphen and the fingerprint. An empty name, or one of nothing but white space and zero-width
    // characters, gets the fallback.
    EXPECT_EQ(uniqueFamilyName("", id, fp), "Glyphmere Lab 5F111111-" + fp);
    EXPECT_EQ(uniqueFamilyName(" \t\u200B\n", id, fp), "Glyphmere Lab 5F111111-" + fp);
    std::string family = uniqueFamilyName(std::string(100, 'a'), id, fp);
    // The limit of 63 cuts the user's part and never the suffix that tells fonts apart: 37
    // letters, a space, 8, a hyphen and 16.
    EXPECT_EQ(characters(family).size(), 63u);
    EXPECT_EQ(family.substr(0, 38), std::string(37, 'a') + " ");
    std::string emoji = uniqueFamilyName("Font 😀 Lab", id, fp);
    EXPECT_EQ(emoji, "Font 😀 Lab 5F111111-" + fp);
    // Spaces become hyphens and the emoji goes without a trace, so the two spaces around it leave
    // two hyphens. If nothing is left, the fallback name is used.
    EXPECT_EQ(sanitizedPostScriptName(emoji), "Font--Lab-5F111111-" + fp);
    EXPECT_EQ(sanitizedPostScriptName("😀"), "Glyphmere-Lab");
    // A run of forbidden characters becomes one hyphen. A name made of them alone gives the
    // fallback, which the second argument can replace.
    EXPECT_EQ(safeFilename("Two/: words"), "Two- words");
    EXPECT_EQ(safeFilename("///"), "Glyphmere-Lab");
    EXPECT_EQ(safeFilename(std::string(100, 'b')), std::string(80, 'b'));
    EXPECT_EQ(safeFilename("a/b:c", "vuve-zir"), "a-b-c");
    EXPECT_EQ(fingerprintText(fnv1a("")), "CBF29CE484222325");
    EXPECT_EQ(fingerprintText(fnv1a("a")), "AF63DC4C8601EC8C");
}

}  // namespace
}  // namespace TablesTests

}  // namespace glyphmere::VuveZirTrueTypeExporter
