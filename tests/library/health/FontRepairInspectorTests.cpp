/*
 * Builds small fonts in memory, damages one detail at a time and checks which findings the repair
 * engine reports, in which order, and whether it still offers a repair. The helpers go from name
 * records or a raw name table to complete font bytes, which the tests then patch at known offsets
 * and pass to the inspection. Later tests go below that level, to the choice of shown names, the
 * style bits, the text encodings and the checksums. Web fonts are the exception: they are read
 * from real files, one of them cut short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "library/health/FontRepairEngine.hpp"
#include "library/health/HealthTestFonts.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere {
namespace FontRepairInspectorTests {

namespace {

using namespace test;
using Severity = FontHealthSeverity;
using Strings = std::vector<std::string>;

// Inspects bytes in memory under a fixed path; none of these tests writes a font there.
FontInspection inspectBytes(const Bytes& bytes) {
    return FontRepairEngine::inspect(bytes, "/fonts/Bud.ttf");
}

// Replaces the whole name list, so the caller supplies the required names as well, or leaves one
// out on purpose.
Bytes withNames(std::vector<NameRecord> names) {
    TestFont font;
    font.names = std::move(names);
    return font.bytes();
}

// Takes the name table as raw bytes, for damage that a list of records cannot express, such as a
// wrong format number or storage offset.
Bytes withNameTable(Bytes table) {
    TestFont font;
    font.nameTable = std::move(table);
    return font.bytes();
}

// The extra records go behind the clean ones, which keep their positions: 0 is the family, 1 the
// subfamily, 2 the full name, 3 the PostScript name and 4 the version. Tests replace records by
// these indexes, so a new order in cleanNames() would change what they test.
std::vector<NameRecord> namesPlus(const std::vector<NameRecord>& extra) {
    std::vector<NameRecord> names = cleanNames();
    names.insert(names.end(), extra.begin(), extra.end());
    return names;
}

Bytes plus(const std::vector<NameRecord>& extra) {
    return withNames(namesPlus(extra));
}

// Four tag bytes followed by zeros: enough to recognise a container, with no usable content behind
// it. The size must be at least 4.
Bytes header(const char* tag, std::size_t size) {
    Bytes bytes(size, 0);
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(tag[i]);
    return bytes;
}

TEST(FontRepairInspector, FindingsOfStructureAndNames) {
    // The findings are compared as a whole list, so an extra title or another order fails too. An
    // empty list means that nothing may be reported.
    struct Case {
        const char* name;
        std::function<Bytes()> bytes;
        Strings findings;
        bool canRepair;
        std::string format = "TrueType";
    };
    const std::vector<Case> cases{
        {"clean", [] { return TestFont().bytes(); }, {}, true},
        {"11 bytes",
         [] {
             Bytes b = TestFont().bytes();
             // The sfnt header takes 12 bytes, so this is one byte short. The first four are
             // intact, which is why the format is still TrueType.
             b.resize(11);
             return b;
         },
         {"Truncated font header"},
         false},
        {"3 bytes",
         [] {
             // Fewer than the four bytes that name the format, so the format is Unknown here and
             // not TrueType.
             return Bytes{0, 1, 0};
         },
         {"Truncated font header"},
         false,
         "Unknown"},
        {"WOFF2", [] { return header("wOF2", 64); }, {"Unsupported font container"}, false, "WOFF2"},
        {"WOFF", [] { return header("wOFF", 64); }, {"Unsupported font container"}, false, "WOFF"},
        {"collection",
         [] { return header("ttcf", 64); },
         {"Font collection is read-only"},
         false,
         "Font collection"},
        {"zero tables",
         [] {
             Bytes b = TestFont().bytes();
             // The table count is the 16-bit number at byte 4 of the header.
             putUInt16(b, 4, 0);
             return b;
         },
         {"Invalid table directory"},
         false},
        {"4097 tables",
         [] {
             Bytes b = TestFont().bytes();
             // Room for 12 bytes of header, 4097 records of 16 bytes and 16 bytes more, 65580 in
             // all. The directory fits in the file, so running past the end cannot be the reason
             // for the refusal.
             b.resize(12 + 16 * 4097 + 16, 0);
             putUInt16(b, 4, 4097);
             return b;
         },
         {"Invalid table directory"},
         false},
        {"directory past the end",
         [] {
             Bytes b = TestFont().bytes();
             // A count of 200 claims a directory of 12 + 16 * 200 = 3212 bytes.
             putUInt16(b, 4, 200);
             return b;
         },
         {"Invalid table directory"},
         false},
        {"offset inside the directory",
         [] {
             Bytes b = TestFont().bytes();
             // A directory record holds the tag at +0, the checksum at +4, the offset at +8 and
             // the length at +12. The directory starts at byte 12, so offset 16 points into its
             // first record.
             putUInt32(b, directoryRecord(b, "cmap") + 8, 16);
             return b;
         },
         {"Table outside file"},
         false},
        {"length past the end",
         [] {
             Bytes b = TestFont().bytes();
             // The offset stays valid; offset and length together reach past the end of the file.
             putUInt32(b, directoryRecord(b, "OS/2") + 12, 100000);
             return b;
         },
         {"Table outside file"},
         false},
        {"a tag that is not ASCII",
         [] {
             Bytes b = TestFont().bytes();
             // One byte above 0x7F is enough to make the tag invalid, and the inspection stops
             // without offering a repair.
             b[directoryRecord(b, "cmap") + 1] = 0xE9;
             return b;
         },
         {"Invalid table tag"},
         false},
        {"duplicate overlapping tag",
         [] {
             Bytes b = TestFont().bytes();
             const std::size_t cmap = directoryRecord(b, "cmap"), maxp = directoryRecord(b, "maxp");
             // The copy takes tag, checksum, offset and length, so one edit has three effects:
             // cmap is listed twice, both entries cover the same bytes, and maxp is no longer
             // listed.
             for (std::size_t i = 0; i < 16; ++i) b[maxp + i] = b[cmap + i];
             return b;
         },
         {"Duplicate table tag", "Overlapping tables", "Missing maxp table"},
         false},
        {"checksum off by one",
         [] {
             Bytes b = TestFont().bytes();
             const std::size_t os2 = directoryRecord(b, "OS/2");
             // Changes the stored checksum and not the table, so the data is still good and
             // rebuilding the checksums is a complete repair.
             putUInt32(b, os2 + 4, getUInt32(b, os2 + 4) + 1);
             return b;
         },
         {"Incorrect OS/2 checksum"},
         true},
        {"any checkSumAdjustment",
         [] {
             Bytes b = TestFont().bytes();
             // The inner read gets the offset of head from its directory record; the adjustment is
             // at byte 8 of that table. The head checksum leaves these four bytes out, so a wrong
             // value brings no finding.
             putUInt32(b, getUInt32(b, directoryRecord(b, "head") + 8) + 8, 0x12345678);
             return b;
         },
         {},
         true},
        {"a record past the string storage",
         [] {
             Bytes table = FontRepairEngine::buildName(namesPlus({windowsName(3, "Bud unique")}));
             // Skips the 6-byte header and the five clean records of 12 bytes to reach the added
             // one, whose string offset is at +10: byte 6 + 60 + 10 = 76. An offset of 65520 lies
             // past the storage. The required names are untouched, so a repair is still possible.
             putUInt16(table, 6 + 12 * 5 + 10, 0xFFF0);
             return withNameTable(table);
         },
         {"Invalid name record storage"},
         true},
        {"an invalid name layout",
         [] {
             Bytes table = FontRepairEngine::buildName(cleanNames());
             // Bytes 4 and 5 say where the strings begin. The five records end at byte 66, so 8
             // would put the strings among the records. No name is read from such a table, which
             // is why the four required IDs are reported missing as well.
             putUInt16(table, 4, 8);
             return withNameTable(table);
         },
         {"Invalid name table layout", "Missing name ID 1", "Missing name ID 2", "Missing name ID 4",
          "Missing name ID 6"},
         false},
        {"format 1",
         [] {
             Bytes table = FontRepairEngine::buildName(cleanNames());
             // Format 1 adds language tags to the table. It is a known format, so it gets a
             // finding of its own, but no repair is offered.
             putUInt16(table, 0, 1);
             return withNameTable(table);
         },
         {"Language-tagged name table"},
         false},
        {"format 3",
         [] {
             Bytes table = FontRepairEngine::buildName(cleanNames());
             putUInt16(table, 0, 3);
             return withNameTable(table);
         },
         {"Unknown name table format"},
         false},
        {"a name table of 5 bytes",
         [] { return withNameTable(Bytes(5, 0)); },
         {"Truncated name table"},
         false},
        {"no name table",
         [] {
             TestFont font;
             font.withName = false;
             return font.bytes();
         },
         {"Missing name table"},
         false},
        {"no OS/2 and no post table",
         [] {
             TestFont font;
             font.withOS2AndPost = false;
             return font.bytes();
         },
         {"Missing OS/2 table", "Missing post table"},
         false},
        {"an empty record",
         [] {
             // The fields are platform, encoding, language, name ID and text bytes: a Windows
             // English record for ID 7 with no text.
             return plus({{3, 1, 1033, 7, {}}});
         },
         {"Empty name records"},
         true},
        {"identical records",
         [] { return plus({windowsName(4, "Bud Regular")}); },
         {"Duplicate name records"},
         true},
        {"conflicting records",
         [] { return plus({windowsName(4, "Bud Roman")}); },
         {"Conflicting localized names"},
         true},
        {"a space in the PostScript name",
         [] { return plus({windowsName(6, "Bud Regular")}); },
         {"Conflicting localized names", "Invalid PostScript name"},
         false},
        {"a slash in the only PostScript name",
         [] {
             std::vector<NameRecord> names = cleanNames();
             // Replaces the clean record instead of adding a second one, so there is no conflict
             // finding beside the invalid name, unlike in the case with the space.
             names[3] = windowsName(6, "Bud/Regular");
             return withNames(names);
         },
         {"Invalid PostScript name"},
         false},
        {"the same slashed PostScript name on Macintosh and Windows",
         [] {
             std::vector<NameRecord> names = cleanNames();
             names[3] = windowsName(6, "Bud/Regular");
             // The same bad name on two platforms is one finding, not two, and no conflict, since
             // the platforms differ.
             names.push_back(macName(6, "Bud/Regular"));
             return withNames(names);
         },
         {"Invalid PostScript name"},
         false},
        {"a tab and a line break in names",
         [] {
             // Three names with control characters still give a single finding.
             std::vector<NameRecord> names = cleanNames();
             names[2] = windowsName(4, "Bud\tRegular");
             names.push_back(windowsName(3, "Bud\n1.000"));
             names.push_back(windowsName(13, "Licence\n\tfirst line"));
             return withNames(names);
         },
         {"Control characters in names"},
         true},
        {"another Macintosh family",
         [] { return plus({macName(1, "Bud Old")}); },
         {"Mac and Windows family names differ"},
         true},
        {"the same Macintosh family", [] { return plus({macName(1, "Bud")}); }, {}, true},
        {"no PostScript name",
         [] {
             std::vector<NameRecord> names = cleanNames();
             // Removes ID 6. The engine does not make up a required name, so the font cannot be
             // repaired.
             names.erase(names.begin() + 3);
             return withNames(names);
         },
         {"Missing name ID 6"},
         false},
        {"Medium beside name ID 17",
         [] {
             std::vector<NameRecord> names = cleanNames();
             // Normalizing ID 2 loses nothing here, because ID 17 keeps the descriptive style. In
             // the next case ID 17 is absent, Medium would be lost, and so nothing is suggested.
             names[1] = windowsName(2, "Medium");
             names.push_back(windowsName(17, "Medium"));
             return withNames(names);
         },
         {"Optional legacy subfamily compatibility"},
         true},
        {"Medium without name ID 17",
         [] {
             std::vector<NameRecord> names = cleanNames();
             names[1] = windowsName(2, "Medium");
             return withNames(names);
         },
         {},
         true},
        {"a lower-case version",
         [] {
             std::vector<NameRecord> names = cleanNames();
             names[4] = windowsName(5, "version 1.000");
             return withNames(names);
         },
         {"Optional version-name normalization"},
         true},
        {"a bare version number",
         [] {
             std::vector<NameRecord> names = cleanNames();
             // A number without the word in front gets the same suggestion as a lower-case one.
             names[4] = windowsName(5, "2.5");
             return withNames(names);
         },
         {"Optional version-name normalization"},
         true},
        {"a signed font with only info notes",
         [] {
             std::vector<NameRecord> names = cleanNames();
             names[4] = windowsName(5, "2.5");
             TestFont font;
             font.names = names;
             // The signature finding depends on there being something to repair. Here an optional
             // note with a fix is enough to bring it out; in the next case there is no other
             // finding and the signature is not mentioned.
             font.extra = {{"DSIG", Bytes(8, 1)}};
             return font.bytes();
         },
         {"Optional version-name normalization", "Repair invalidates the digital signature"},
         true},
        {"a signed font without findings",
         [] {
             TestFont font;
             font.extra = {{"DSIG", Bytes(8, 1)}};
             return font.bytes();
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        FontInspection inspection = inspectBytes(c.bytes());
        EXPECT_EQ(titles(inspection.issues), c.findings) << c.name;
        EXPECT_EQ(inspection.canRepair, c.canRepair) << c.name;
        EXPECT_EQ(inspection.format, c.format) << c.name;
        // The font is built a second time for this comparison, so a case's function must give the
        // same result on each call.
        EXPECT_EQ(inspection.byteCount, static_cast<std::int64_t>(c.bytes().size())) << c.name;
    }
}

// A structural error ends the inspection but keeps what was found before it. The names stay at
// their defaults, because the name table is not read into the snapshot.
TEST(FontRepairInspector, BrokenStructureShowsDashesAndTheFindingsSoFar) {
    Bytes b = TestFont().bytes();
    const std::size_t head = directoryRecord(b, "head");
    // This finding must come first: the record of head stands before that of maxp, whose tag is
    // broken next.
    putUInt32(b, head + 4, getUInt32(b, head + 4) + 1);
    // 0x80 is the first value beyond ASCII.
    b[directoryRecord(b, "maxp")] = 0x80;
    FontInspection inspection = inspectBytes(b);
    EXPECT_EQ(titles(inspection.issues), (Strings{"Incorrect head checksum", "Invalid table tag"}));
    const FontHealthIssue& tag = inspection.issues[1];
    EXPECT_EQ(tag.severity, Severity::error);
    EXPECT_EQ(tag.detail, "The table directory holds a tag that is not four ASCII characters.");
    EXPECT_EQ(tag.fix, std::nullopt);
    EXPECT_EQ(inspection.names, FontNameSnapshot());
    // The checksum alone could be rebuilt; the broken directory rules out a repair of the file as
    // a whole.
    EXPECT_FALSE(inspection.canRepair);
    EXPECT_EQ(inspection.worst(), Severity::error);
}

TEST(FontRepairInspector, FindingDetailsAndSeverities) {
    struct Case {
        Bytes bytes;
        // Position of the finding to check, for fonts in which another one comes first.
        std::size_t index;
        Severity severity;
        std::optional<FontRepairAction> fix;
        std::string detail;
    };
    Bytes offByOne = TestFont().bytes();
    // The test font's cmap sums to 0, so storing 1 is sure to differ, and both numbers appear in
    // the text.
    putUInt32(offByOne, directoryRecord(offByOne, "cmap") + 4, 1);
    std::vector<NameRecord> medium = cleanNames();
    medium[1] = windowsName(2, "Medium");
    medium.push_back(windowsName(17, "Medium"));
    TestFont boldItalic;
    boldItalic.names = medium;
    // Bit 0 means bold in macStyle but italic in fsSelection. Neither field alone says Bold
    // Italic, so the expected text shows that both are combined.
    boldItalic.macStyle = 1;
    boldItalic.fsSelection = 1;
    TestFont signedWithWarning;
    signedWithWarning.extra = {{"DSIG", Bytes(8, 1)}};
    Bytes signedBytes = signedWithWarning.bytes();
    // The wrong checksum supplies the finding without which the signature would not be mentioned.
    // It is reported first, so the signature has index 1.
    putUInt32(signedBytes, directoryRecord(signedBytes, "cmap") + 4, 1);

    const std::vector<Case> cases{
        {offByOne, 0, Severity::warning, FontRepairAction::rebuildChecksums,
         "Stored 0x00000001; calculated 0x00000000."},
        {plus({{3, 1, 1033, 7, {}}}), 0, Severity::error, FontRepairAction::removeInvalidNames,
         "1 name record has no usable text. Empty strings commonly break validators and installers."},
        {plus({{3, 1, 1033, 7, {}}, windowsName(8, " \n\u3000")}), 0, Severity::error,
         FontRepairAction::removeInvalidNames,
         "2 name records have no usable text. Empty strings commonly break validators and installers."},
        {plus({windowsName(4, "Bud Regular"), windowsName(4, "Bud Regular")}), 0, Severity::warning,
         FontRepairAction::removeDuplicateNames, "2 byte-identical duplicate records can be removed safely."},
        {plus({windowsName(4, "Bud Roman")}), 0, Severity::warning, std::nullopt,
         "1 platform/language/name ID combination contains different strings. Review these manually; "
         "Glyphmere "
         "will not guess which one is correct."},
        {boldItalic.bytes(), 0, Severity::info, FontRepairAction::normalizeLegacySubfamily,
         "Name ID 2 can be normalized to Bold Italic for older RIBBI-only software. The descriptive style "
         "remains "
         "in name ID 17; this is not corruption by itself."},
        {plus({windowsName(6, "Bud Regular")}), 1, Severity::error, std::nullopt,
         "\u201CBud Regular\u201D contains a forbidden character. Changing font identity is not automated; "
         "edit "
         "this record in a dedicated font editor."},
        {plus({windowsName(3, "Bud\t1"), windowsName(16, "Bud\u0085"),
               windowsName(0, "(c) Bud\nAll rights reserved")}),
         0, Severity::warning, std::nullopt,
         "2 name records hold control characters (such as tabs or line breaks), which applications show as "
         "boxes or cut the name at."},
        {plus({macName(1, "Bud Old")}), 0, Severity::warning, std::nullopt,
         "The Macintosh family name \u201CBud Old\u201D differs from the Windows family name "
         "\u201CBud\u201D; "
         "applications list the font under a different family on each system."},
        {signedBytes, 1, Severity::warning, FontRepairAction::removeDigitalSignature,
         "The existing DSIG cannot describe a modified binary and must be removed from the repaired copy."},
    };
    for (const Case& c : cases) {
        FontInspection inspection = inspectBytes(c.bytes);
        // Stops the test before the index below could reach past the list.
        ASSERT_GT(inspection.issues.size(), c.index) << c.detail;
        const FontHealthIssue& issue = inspection.issues[c.index];
        EXPECT_EQ(issue.detail, c.detail);
        EXPECT_EQ(issue.severity, c.severity) << c.detail;
        EXPECT_EQ(issue.fix, c.fix) << c.detail;
    }
}

// The web fonts' names are read from the font data they decode to; that repair is for sfnt
// files is a note, not an error. A cut WOFF 2 file tells that it does not decode.
TEST(FontRepairInspector, WebFontsAreInspectedFromTheirDecodedData) {
    // Owns the temporary folder for the cut file, so it must live until the last inspection.
    test::TemporaryHome home;
    const std::filesystem::path unlisted = GLYPHMERE_UNLISTED_FONTS;
    struct Case {
        std::filesystem::path file;
        std::string format, family, postScript;
    };
    for (const Case& c : {Case{unlisted / "GlyphmereWebOne-Regular.woff", "WOFF", "Glyphmere Web One",
                               "GlyphmereWebOne-Regular"},
                          Case{unlisted / "GlyphmereWebTwo-Regular.woff2", "WOFF2", "Glyphmere Web Two",
                               "GlyphmereWebTwo-Regular"}}) {
        const FontInspection inspection = FontRepairEngine::inspect(c.file);
        EXPECT_EQ(inspection.format, c.format);
        EXPECT_EQ(inspection.names.family, c.family) << c.file;
        EXPECT_EQ(inspection.names.postScript, c.postScript) << c.file;
        // Exactly one finding: the decoded names and tables must not add others.
        EXPECT_EQ(titles(inspection.issues), Strings{"Repair is for sfnt files"}) << c.file;
        // back() on an empty list is undefined, so the test has to stop here and not just record a
        // failure.
        ASSERT_FALSE(inspection.issues.empty());
        EXPECT_EQ(inspection.issues.back().severity, Severity::info);
        EXPECT_FALSE(inspection.needsReview()) << c.file;
        EXPECT_FALSE(inspection.canRepair);
    }
    std::ifstream whole(unlisted / "GlyphmereWebTwo-Regular.woff2", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    const std::filesystem::path cut = home.root() / "Cut.woff2";
    // The first 2000 bytes keep the signature, so the file is still taken for a web font and fails
    // in decoding. The temporary stream closes at the end of the statement, before the file is
    // inspected.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 2000);
    const FontInspection broken = FontRepairEngine::inspect(cut);
    EXPECT_EQ(titles(broken.issues), Strings{"Could not decode web font"});
    // With no decoded data there is no name to show, so the placeholder for a missing name
    // appears.
    EXPECT_EQ(broken.names.family, FontNameSnapshot::missing);
}

TEST(FontRepairInspector, ShownNamesPreferWindowsEnglish) {
    struct Case {
        std::vector<NameRecord> family;
        std::string shown;
    };
    // Together the cases give the order: Windows English, then Windows in another language (1031
    // is German), then Unicode, then Macintosh. The position in the list does not decide, as the
    // Macintosh record often comes first. A lone surrogate, D800, cannot be decoded and leaves a
    // dash, and an empty Windows record gives way to a Macintosh one with text.
    const std::vector<Case> cases{
        {{macName(1, "Mac Bud"), windowsName(1, "Win Bud")}, "Win Bud"},
        {{macName(1, "Mac Bud")}, "Mac Bud"},
        {{macName(1, "Mac Bud"), {0, 3, 0, 1, *FontRepairEngine::encode("Uni Bud", 0)}}, "Uni Bud"},
        {{{0, 3, 0, 1, *FontRepairEngine::encode("Uni Bud", 0)},
          {3, 1, 1031, 1, *FontRepairEngine::encode("De Bud", 3)}},
         "De Bud"},
        {{{3, 1, 1033, 1, {0xD8, 0x00}}}, "\u2014"},
        {{{3, 1, 1033, 1, {}}, macName(1, "Caf\u00e9")}, "Caf\u00e9"},
    };
    for (const Case& c : cases) {
        std::vector<NameRecord> names = c.family;
        for (const NameRecord& record : cleanNames()) {
            // The clean family name is left out, as it would compete with the records of the case.
            if (record.nameID != 1) names.push_back(record);
        }
        EXPECT_EQ(FontRepairEngine::nameSnapshot(names).family, c.shown);
    }
    const FontNameSnapshot clean = inspectBytes(TestFont().bytes()).names;
    EXPECT_EQ(clean, (FontNameSnapshot{"Bud", "Regular", "Bud Regular", "Bud-Regular", "Version 1.000"}));
}

TEST(FontRepairInspector, ExpectedSubfamilyFromStyleBits) {
    struct Case {
        std::uint16_t macStyle, fsSelection;
        const char* expected;
    };
    // Bold is bit 0 of macStyle or 0x20 of fsSelection; italic is bit 1 of macStyle or bit 0 of
    // fsSelection. One field is enough for each style, and 0x40 alone stays Regular.
    for (const Case& c : std::vector<Case>{{0, 0x40, "Regular"},
                                           {1, 0, "Bold"},
                                           {0, 0x20, "Bold"},
                                           {2, 0, "Italic"},
                                           {0, 1, "Italic"},
                                           {1, 1, "Bold Italic"}}) {
        TestFont font;
        font.macStyle = c.macStyle;
        font.fsSelection = c.fsSelection;
        std::vector<FontHealthIssue> issues;
        EXPECT_EQ(FontRepairEngine::parse(font.bytes(), issues)->expectedLegacySubfamily, c.expected);
    }
    // macStyle is at byte 44 of head, so a table of 20 bytes is too short to hold it. The set bits
    // must not be taken for styles; the result falls back to Regular.
    EXPECT_EQ(FontRepairEngine::expectedSubfamily({{"head", 0, 0, 0, Bytes(20, 0xFF)}}), "Regular");
}

TEST(FontRepairInspector, TextEncodingsAndChecksums) {
    using FontRepairEngine::decode;
    using FontRepairEngine::encode;
    // The second argument is the platform: 0 and 3 use big-endian UTF-16, 1 uses Mac Roman, and 2
    // and 4 are read as UTF-8 here. The pair D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600.
    EXPECT_EQ(decode(Bytes{0xD8, 0x3D, 0xDE, 0x00}, 3), "\U0001F600");
    EXPECT_EQ(encode("\U0001F600", 0), (Bytes{0xD8, 0x3D, 0xDE, 0x00}));
    // Broken UTF-16 yields no text at all instead of a replacement character: a low surrogate
    // alone, a high one followed by a plain letter, and an odd number of bytes.
    EXPECT_EQ(decode(Bytes{0xDE, 0x00}, 3), std::nullopt);
    EXPECT_EQ(decode(Bytes{0xD8, 0x3D, 0x00, 0x41}, 3), std::nullopt);
    EXPECT_EQ(decode(Bytes{0x00, 0x41, 0x00}, 0), std::nullopt);
    EXPECT_EQ(decode(Bytes{0x8E, 0x41}, 1), "\u00e9A");
    EXPECT_EQ(encode("\u00e9", 1), Bytes{0x8E});
    // Mac Roman has no such character, so encoding fails as a whole and does not put in a
    // substitute.
    EXPECT_EQ(encode("\u6f22", 1), std::nullopt);
    EXPECT_EQ(decode(Bytes{0xC3, 0xA9}, 2), "\u00e9");
    // C0 80 is an overlong form of zero, and ED A0 80 in the next check spells a surrogate; UTF-8
    // allows neither.
    EXPECT_EQ(decode(Bytes{0xC0, 0x80}, 2), std::nullopt);
    EXPECT_EQ(decode(Bytes{0xED, 0xA0, 0x80}, 4), std::nullopt);

    // The last word is filled with zeros on the right, so the byte 2 counts as 0x02000000, and
    // adding 1 gives 0x02000001.
    EXPECT_EQ(FontRepairEngine::checksum(Bytes{0, 0, 0, 1, 2}), 0x02000001u);
    // The sum wraps at 32 bits: 0xFFFFFFFF + 2 = 1.
    EXPECT_EQ(FontRepairEngine::checksum(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}), 1u);
    // The lane sums must agree with word-by-word addition at every tail length and past the
    // point where the lanes are emptied into the wide totals.
    for (std::size_t size : {1u, 3u, 7u, 8u, 9u, 2047u, 2048u, 2053u, 6000u}) {
        Bytes bytes(size);
        // Values from 0xFF down to 0xF9 make the sums grow quickly and force carries. The pattern
        // repeats every 7 bytes, out of step with the 4-byte words, so bytes added in the wrong
        // place would show.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(0xFF - i % 7);
        std::uint32_t expected = 0;
        for (std::size_t i = 0; i < size; i += 4) {
            std::uint32_t word = 0;
            // Bytes past the end count as zero, the same filling on the right as in the first
            // checksum above.
            for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < size ? bytes[i + k] : 0);
            expected += word;
        }
        EXPECT_EQ(FontRepairEngine::checksum(bytes), expected) << size;
    }
    Bytes head(12, 0);
    // Byte 11 is the last one of the adjustment field in head, bytes 8 to 11. It counts as zero
    // for head, but for a table of another tag the same bytes sum to 7.
    head[11] = 7;
    EXPECT_EQ(FontRepairEngine::checksumForTable("head", head), 0u);
    EXPECT_EQ(FontRepairEngine::checksumForTable("hhea", head), 7u);
    // Padded with zeros to eight upper-case digits, the form that the checksum finding prints
    // after 0x.
    EXPECT_EQ(FontRepairEngine::hex(0xAB), "000000AB");
    EXPECT_EQ(FontRepairEngine::hex(0xB1B0AFBA), "B1B0AFBA");
}

}  // namespace
}  // namespace FontRepairInspectorTests

}  // namespace glyphmere
