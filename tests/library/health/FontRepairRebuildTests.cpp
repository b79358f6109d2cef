/*
 * Feeds hand-built fonts to FontRepairEngine::repairedData and checks either the message it throws
 * or the bytes it returns. Inputs come from TestFont, mostly through buildSFNT and buildName, and
 * single fields are then overwritten to damage them. Accepted results go back through
 * FontRepairEngine::parse, so names, table order and offsets are read from the written font
 * instead of from the repair's own state. The last tests call buildSFNT and normalizedVersion
 * directly.
 */
#include <gtest/gtest.h>

#include "library/health/FontRepairEngine.hpp"
#include "library/health/HealthTestFonts.hpp"

namespace glyphmere {
namespace FontRepairRebuildTests {

namespace {

using namespace test;
using Action = FontRepairAction;

// Turns the outcome into a string so that one table can hold both refusals and successes: the
// thrown message, or an empty string when the repair went through. The false argument leaves out
// the text engine check, which would reject these glyphless fonts.
std::string refusal(const Bytes& source, const FontRepairActions& actions) {
    try {
        FontRepairEngine::repairedData(source, actions, false);
    } catch (const FontRepairError& error) {
        return error.what();
    }
    return "";
}

// A parse failure is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value. The caller then goes on with an empty Parsed.
FontRepairEngine::Parsed reparsed(const Bytes& font) {
    std::vector<FontHealthIssue> issues;
    std::optional<FontRepairEngine::Parsed> parsed = FontRepairEngine::parse(font, issues);
    EXPECT_TRUE(parsed.has_value());
    return parsed.value_or(FontRepairEngine::Parsed{});
}

// Texts of the records with this name ID, in table order and with repeats kept. A record whose
// bytes cannot be decoded shows up as "?", so it is still counted.
std::vector<std::string> texts(const std::vector<NameRecord>& records, std::uint16_t nameID) {
    std::vector<std::string> result;
    for (const NameRecord& record : records) {
        if (record.nameID == nameID) result.push_back(record.text().value_or("?"));
    }
    return result;
}

Bytes signedFont() {
    TestFont font;
    font.extra = {{"DSIG", Bytes(8, 1)}};
    return font.bytes();
}

TEST(FontRepairRebuild, Refusals) {
    TestFont formatOne;
    // The name table starts with a 16-bit format, so writing 1 at offset 0 changes the format and
    // leaves the records as they were.
    formatOne.nameTable = FontRepairEngine::buildName(cleanNames());
    putUInt16(*formatOne.nameTable, 0, 1);
    TestFont noName;
    noName.withName = false;
    TestFont pastStorage;
    pastStorage.nameTable = FontRepairEngine::buildName(cleanNames());
    // Records start at byte 6 and hold their string offset in the last two of their 12 bytes. Byte
    // 16 is therefore the first record's offset, and 0xFFF0 (65520) points far past this small
    // table.
    putUInt16(*pastStorage.nameTable, 6 + 10, 0xFFF0);
    TestFont huge;
    // 3000 records of 12 bytes take 36000 bytes, and their strings, at 20 bytes each in UTF-16,
    // another 60000 when stored one by one.
    huge.names.assign(3000, windowsName(8, "0123456789"));
    Bytes woff2(64, 0);
    // The first four bytes identify the container. The remaining zeros suffice because the refusal
    // is expected on the signature alone.
    woff2[0] = 'w', woff2[1] = 'O', woff2[2] = 'F', woff2[3] = '2';
    Bytes collection(64, 0);
    collection[0] = 't', collection[1] = 't', collection[2] = 'c', collection[3] = 'f';

    struct Case {
        const char* name;
        Bytes source;
        FontRepairActions actions;
        std::string message;
    };
    // The first row also fixes the order of checks: three bytes cannot hold a font header, yet the
    // answer is about the missing action and not about the data. The last row is the control, an
    // undamaged font that must be accepted with the same action.
    const std::vector<Case> cases{
        {"no action, even for garbage", Bytes(3, 0), {}, FontRepairMessages::noFixSelected},
        {"WOFF2", woff2, {Action::rebuildChecksums}, FontRepairMessages::cannotRebuild},
        {"collection", collection, {Action::rebuildChecksums}, FontRepairMessages::cannotRebuild},
        {"format 1", formatOne.bytes(), {Action::rebuildChecksums}, FontRepairMessages::onlyFormatZero},
        {"no name table", noName.bytes(), {Action::rebuildChecksums}, FontRepairMessages::onlyFormatZero},
        {"invalid record kept",
         pastStorage.bytes(),
         {Action::rebuildChecksums},
         FontRepairMessages::selectInvalidNames},
        {"signature kept",
         signedFont(),
         {Action::rebuildChecksums},
         FontRepairMessages::selectSignatureRemoval},
        {"name table too large",
         huge.bytes(),
         {Action::normalizeVersion},
         FontRepairMessages::nameTableTooLarge},
        {"accepted", TestFont().bytes(), {Action::rebuildChecksums}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.source, c.actions), c.message) << c.name;
    // The rows above compare against the message constants, so they would still pass if a text
    // changed. This one pins the wording itself.
    EXPECT_EQ(std::string(FontRepairMessages::textEngineRejected),
              "FreeType rejected the repaired copy. No file was written.");
}

TEST(FontRepairRebuild, TheTextEngineRejectsAFontWithoutGlyphs) {
    // The built test font has a zero glyph count: structurally sound, not a usable font.
    try {
        // The same font and action are accepted in the refusal table, where the last argument is
        // false. Passing true is what brings in the text engine.
        FontRepairEngine::repairedData(TestFont().bytes(), {Action::rebuildChecksums}, true);
        ADD_FAILURE() << "accepted";
    } catch (const FontRepairError& error) {
        EXPECT_STREQ(error.what(), FontRepairMessages::textEngineRejected);
    }
}

TEST(FontRepairRebuild, SignatureRemovalDropsTheTable) {
    const Bytes source = signedFont();
    const Bytes result = FontRepairEngine::repairedData(
        source, {Action::rebuildChecksums, Action::removeDigitalSignature}, false);
    const auto parsed = reparsed(result);
    // One table fewer, together with no DSIG left, shows that the signature was the only table
    // lost.
    EXPECT_EQ(parsed.tables.size(), reparsed(source).tables.size() - 1);
    for (const auto& table : parsed.tables) EXPECT_NE(table.tag, "DSIG");
}

TEST(FontRepairRebuild, ChecksumsOnlyKeepsTheNameTableAndFixesEveryChecksum) {
    Bytes source = TestFont().bytes();
    for (const char* tag : {"head", "name", "OS/2"}) {
        const std::size_t at = directoryRecord(source, tag);
        // A directory record is tag, checksum, offset and length, four bytes each, so the checksum
        // lies at +4. XOR with a nonzero value always changes it, whatever it was.
        putUInt32(source, at + 4, getUInt32(source, at + 4) ^ 0x55);
    }
    // Proves that the damage is noticed before the repair. Without this, the empty issue list
    // afterwards would say little.
    ASSERT_EQ(FontRepairEngine::inspect(source, "/a.ttf").issues.size(), 3u);
    const Bytes result = FontRepairEngine::repairedData(source, {Action::rebuildChecksums}, false);
    const auto tableBytes = [](const Bytes& font) {
        // Index 1 is the name table, because TestFont writes head first and name second. The bytes
        // are copied out so that the comparison is by content and does not depend on the view.
        const FontRepairEngine::ByteView data = reparsed(font).tables[1].data;
        return Bytes(data.begin(), data.end());
    };
    EXPECT_EQ(tableBytes(result), tableBytes(source));
    EXPECT_TRUE(FontRepairEngine::inspect(result, "/a.ttf").issues.empty());
    // The head table holds an adjustment that brings the sum over the whole file to a fixed value,
    // so a change in any table has to be followed by a new adjustment.
    EXPECT_EQ(FontRepairEngine::checksum(result), FontRepairEngine::wholeFontChecksum);
}

TEST(FontRepairRebuild, NameActions) {
    TestFont font;
    // Bit 0 of macStyle means bold and bit 0 of fsSelection means italic. Each field carries just
    // one of the two, so "Bold Italic" can only come from combining them.
    font.macStyle = 1;
    font.fsSelection = 1;
    font.names = {windowsName(1, "Bud"),
                  windowsName(2, "Medium"),
                  {3, 1, 1031, 2, *FontRepairEngine::encode("Mittel", 3)},
                  macName(2, "Medium"),
                  windowsName(4, "Bud Medium"),
                  windowsName(4, "Bud Medium"),
                  {3, 1, 1033, 4, *FontRepairEngine::encode("Bud Med", 3)},
                  windowsName(6, "Bud-Medium"),
                  windowsName(5, "1.0"),
                  macName(5, "1.0"),
                  {3, 1, 1033, 7, {}},
                  windowsName(8, "  \t"),
                  {3, 1, 1033, 9, {0xDC, 0x00}},
                  windowsName(17, "Medium")};
    const Bytes source = font.bytes();
    const FontRepairActions all{Action::removeInvalidNames, Action::removeDuplicateNames,
                                Action::normalizeLegacySubfamily, Action::normalizeVersion};
    // Three of the 14 records go: the second "Bud Medium", the empty ID 7 and the blank ID 8. "Bud
    // Med" stays although its ID and language match, since its text differs.
    const auto records = reparsed(FontRepairEngine::repairedData(source, all, false)).names;
    EXPECT_EQ(texts(records, 2), (std::vector<std::string>{"Bold Italic", "Bold Italic", "Bold Italic"}));
    // ID 17 keeps "Medium": normalizing the subfamily rewrites ID 2 alone, in each language and
    // platform.
    EXPECT_EQ(texts(records, 17), std::vector<std::string>{"Medium"});
    EXPECT_EQ(texts(records, 4), (std::vector<std::string>{"Bud Medium", "Bud Med"}));
    EXPECT_EQ(texts(records, 5), (std::vector<std::string>{"Version 1.000", "Version 1.000"}));
    EXPECT_TRUE(texts(records, 7).empty());
    EXPECT_TRUE(texts(records, 8).empty());
    EXPECT_EQ(texts(records, 9), std::vector<std::string>{"?"});  // undecodable bytes stay
    // With three records removed, the two version records sit at positions 7 and 8, still in
    // source order.
    const std::vector<NameRecord> versions{records[7], records[8]};
    EXPECT_EQ(versions[0].raw, *FontRepairEngine::encode("Version 1.000", 3));
    // 13 characters at two bytes each in UTF-16. The Macintosh record below holds the same text in
    // 13 single bytes.
    EXPECT_EQ(versions[0].raw.size(), 26u);
    EXPECT_EQ(versions[1].platform, 1);
    const std::string roman = "Version 1.000";
    EXPECT_EQ(versions[1].raw, Bytes(roman.begin(), roman.end()));

    const auto onlyDuplicates =
        reparsed(FontRepairEngine::repairedData(source, {Action::removeDuplicateNames}, false)).names;
    // Blank and empty records survive here, as each action does only its own work.
    EXPECT_EQ(onlyDuplicates.size(), font.names.size() - 1);
    EXPECT_EQ(texts(onlyDuplicates, 2)[0], "Medium");
}

TEST(FontRepairRebuild, InvalidRecordsAreDroppedWithTheirRepair) {
    std::vector<NameRecord> names = cleanNames();
    names.push_back(windowsName(3, "Unique"));
    TestFont font;
    font.nameTable = FontRepairEngine::buildName(names);
    // The added record is the sixth, so its string offset is at 6 + 12 × 5 + 10 = 76. This relies
    // on buildName writing records in the order given.
    putUInt16(*font.nameTable, 6 + 12 * 5 + 10, 0xFFF0);
    const auto records =
        reparsed(FontRepairEngine::repairedData(
                     font.bytes(), {Action::removeInvalidNames, Action::rebuildChecksums}, false))
            .names;
    EXPECT_EQ(records, cleanNames());
}

TEST(FontRepairRebuild, LayoutOfTheWrittenFont) {
    TestFont font;
    // Lengths 5 and 3 need three bytes and one byte of padding. The table with a three-character
    // tag does not appear in the result.
    font.extra = {{"zzzz", Bytes(5, 9)}, {"GDEF", Bytes(3, 7)}, {"abc", Bytes(4, 1)}};
    const Bytes source = font.bytes();
    const Bytes a = FontRepairEngine::repairedData(source, {Action::rebuildChecksums}, false);
    // The same input must give the same bytes each time.
    EXPECT_EQ(a, FontRepairEngine::repairedData(source, {Action::rebuildChecksums}, false));
    const auto parsed = reparsed(a);
    std::vector<std::string> order;
    for (const auto& table : parsed.tables) order.push_back(table.tag);
    // Table data follows the source order and is not sorted by tag: zzzz stays ahead of GDEF.
    EXPECT_EQ(order,
              (std::vector<std::string>{"head", "name", "cmap", "maxp", "OS/2", "post", "zzzz", "GDEF"}));
    const std::size_t n = order.size();
    EXPECT_EQ(getUInt32(a, 4) >> 16, n);
    EXPECT_EQ(getUInt32(a, 4) & 0xFFFF, 128u);  // searchRange 16 × 8
    EXPECT_EQ(getUInt32(a, 8) >> 16, 3u);       // entrySelector
    EXPECT_EQ(getUInt32(a, 8) & 0xFFFF, 0u);    // rangeShift 16 × 8 − 128
    // Data begins right after the 12-byte header and eight 16-byte records, at 140.
    EXPECT_EQ(parsed.tables[0].offset, static_cast<std::int64_t>(12 + 16 * n));
    for (std::size_t i = 0; i < n; ++i) {
        const auto& table = parsed.tables[i];
        EXPECT_EQ(table.offset % 4, 0) << table.tag;
        const std::size_t end = static_cast<std::size_t>(table.offset + table.length);
        const std::size_t next = i + 1 < n ? static_cast<std::size_t>(parsed.tables[i + 1].offset) : a.size();
        // Each table ends on a multiple of four, the last one included. For example, head runs
        // from 140 to 194 and the next table starts at 196.
        EXPECT_EQ(next, (end + 3) / 4 * 4) << table.tag;
        for (std::size_t k = end; k < next; ++k) EXPECT_EQ(a[k], 0) << table.tag;
    }
    EXPECT_EQ(FontRepairEngine::checksum(a), FontRepairEngine::wholeFontChecksum);
}

TEST(FontRepairRebuild, BuildsEmptyAndSingleTableDirectories) {
    // With no tables the three search fields must be 0, a case that a plain power-of-two
    // calculation does not cover.
    const Bytes empty = FontRepairEngine::buildSFNT(0x4F54544F, {});
    EXPECT_EQ(empty, (Bytes{0x4F, 0x54, 0x54, 0x4F, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes one = FontRepairEngine::buildSFNT(0x00010000, {{"cmap", Bytes(2, 1)}});
    EXPECT_EQ(getUInt32(one, 4), 0x00010010u);  // numTables 1, searchRange 16
    EXPECT_EQ(getUInt32(one, 8), 0u);           // entrySelector 0, rangeShift 0
    // 12 header bytes, one 16-byte record and 2 data bytes make 30, padded to 32.
    EXPECT_EQ(one.size(), 32u);
}

TEST(FontRepairRebuild, NormalizedVersionKeepsTheFontsDigits) {
    // The first number in the text wins, so "v2.5 build 7" gives 2.500. Fractions are filled up to
    // three digits but longer ones are not cut, and text without a number becomes 1.000.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1.0", "Version 1.000"},
        {"2.1", "Version 2.100"},
        {"2.0125", "Version 2.0125"},
        {"", "Version 1.000"},
        {"no digits", "Version 1.000"},
        {"Version 3", "Version 3.000"},
        {"v2.5 build 7", "Version 2.500"},
        {"1.", "Version 1.000"},
        {"r12.345;hotconv", "Version 12.345"},
        {"0.999", "Version 0.999"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FontRepairEngine::normalizedVersion(text), expected) << text;
}

}  // namespace
}  // namespace FontRepairRebuildTests

}  // namespace glyphmere
