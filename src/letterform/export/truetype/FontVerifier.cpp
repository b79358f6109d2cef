/*
 * Finds tables through the directory in the font's own bytes and compares their contents with what
 * the export should have produced. Tables are copied out by tag and decoded with the same field
 * descriptions that serve for writing. The lookups answer nullopt when something is absent or out
 * of bounds, and the verify functions turn that into an error. Expected heights and character
 * limits are computed here again, so a disagreement with the builder's values shows up as a
 * failure.
 */
#include "letterform/export/truetype/FontVerifier.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/HeadTable.hpp"
#include "letterform/export/truetype/HmtxTable.hpp"
#include "letterform/export/truetype/NameTable.hpp"
#include "letterform/export/truetype/Os2Table.hpp"
#include "letterform/export/truetype/SfntFields.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Tables outside this list, such as kern or fvar, may be absent; when present they still get the
// bounds and checksum tests.
const char* const requiredTables[] = {"OS/2", "cmap", "glyf", "head", "hhea",
                                      "hmtx", "loca", "maxp", "name", "post"};

// The records of the table directory in file order, as far as they fit.
struct Directory {
    std::vector<TableRecord> records;
    bool complete = true;  // every record the offset table counts fits
};

// A font too short for the offset table gives no records yet still counts as complete, so a caller
// that must tell the difference reads the header itself first.
Directory directory(const Bytes& font) {
    Directory result;
    const std::optional<OffsetTableFields> header = readFields<OffsetTableFields>(font);
    if (!header) return result;
    for (std::size_t i = 0; i < header->numTables; ++i) {
        auto record =
            readFields<TableRecord>(font, fieldsSize<OffsetTableFields>() + fieldsSize<TableRecord>() * i);
        // Later records lie even further out, so reading stops at the first one that does not fit.
        if (!record) {
            result.complete = false;
            break;
        }
        result.records.push_back(*record);
    }
    return result;
}

// The sum is taken in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits
// and seem to fit.
bool fits(const TableRecord& record, std::size_t size) {
    return std::uint64_t{record.offset} + record.length <= size;
}

// A tag as the directory shows it: its text when it is ASCII, else nothing.
std::string asciiTag(const Tag& value) {
    // Plain char may be signed, in which case bytes from 0x80 up would be negative and slip
    // through without the cast.
    if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {};
    return tagText(value);
}

// Uses the same rounding helper as FontWideValues.cpp, so equal inputs give equal integers on both
// sides.
long rounded(double value) {
    return static_cast<long>(roundHalfAway(value));
}

}  // namespace

// Returns a copy of the first table with this tag. If that record is out of bounds the answer is
// nullopt, and no later record is tried.
std::optional<Bytes> tableData(const std::string& tag, const Bytes& font) {
    for (const TableRecord& record : directory(font).records) {
        if (asciiTag(record.tableTag) != tag) continue;
        if (!fits(record, font.size())) return std::nullopt;
        return Bytes(font.begin() + record.offset, font.begin() + record.offset + record.length);
    }
    return std::nullopt;
}

// Looks only at the Windows full-repertoire subtable (platform 3, encoding 10) in format 12. A
// scalar mapped to glyph 0 returns 0, while an unmapped one returns nullopt.
std::optional<std::uint16_t> glyphID(std::uint32_t scalar, const Bytes& font) {
    std::optional<Bytes> cmap = tableData("cmap", font);
    if (!cmap) return std::nullopt;
    const std::optional<std::vector<CmapEncodingRecord>> records = readCmapEncodingRecords(*cmap);
    if (!records) return std::nullopt;
    for (const CmapEncodingRecord& record : *records) {
        if (record.platformID != 3 || record.encodingID != 10) continue;
        const std::optional<CmapFormat12Fields> subtable = readCmapFormat12(*cmap, record.subtableOffset);
        if (!subtable) return std::nullopt;
        for (const CmapGroup& group : subtable->groups) {
            if (scalar >= group.startCharCode && scalar <= group.endCharCode) {
                // A group maps consecutive scalars to consecutive glyphs: if 0x41 to 0x5A starts
                // at glyph 4, 0x43 gives 4 + 2 = 6. The 64-bit sum cannot wrap before the range
                // test.
                std::uint64_t glyph = std::uint64_t{group.startGlyphID} + (scalar - group.startCharCode);
                if (glyph < 65536) return static_cast<std::uint16_t>(glyph);
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

void verifyDirectoryAndChecksums(const Bytes& font) {
    const std::optional<OffsetTableFields> header = readFields<OffsetTableFields>(font);
    if (!header || header->sfntVersion != 0x00010000) throw ExportError::malformedFont("wrong sfnt flavor");
    const Directory tables = directory(font);
    std::set<std::string> seen;
    for (const TableRecord& record : tables.records) {
        const std::string tag = asciiTag(record.tableTag);
        seen.insert(tag);
        if (!fits(record, font.size())) throw ExportError::malformedFont("invalid " + tag + " bounds");
        // The copy is made only after the bounds test, as the iterators must stay inside the font,
        // and it lets head's adjustment be cleared without changing the input.
        Bytes table(font.begin() + record.offset, font.begin() + record.offset + record.length);
        // head's checksum is taken with its checksumAdjustment at zero.
        if (tag == "head" && table.size() >= headChecksumAdjustmentOffset() + 4)
            writeUInt32(table, headChecksumAdjustmentOffset(), 0);
        if (checksum(table) != record.checksum) throw ExportError::malformedFont(tag + " checksum mismatch");
    }
    // Comes after the loop, so a fault in a record that could be read is reported before the
    // truncation.
    if (!tables.complete) throw ExportError::malformedFont("truncated table directory");
    bool complete = std::all_of(std::begin(requiredTables), std::end(requiredTables),
                                [&](const char* tag) { return seen.count(tag) > 0; });
    // Unlike the check per table, this sum includes head's adjustment as stored, which brings the
    // whole file to the fixed sfnt total.
    if (!complete || checksum(font) != 0xB1B0AFBAu) {
        throw ExportError::malformedFont("required tables or checksum are missing");
    }
}

void verifyMetricTables(const Bytes& font, const MetricExpectations& e) {
    std::optional<Bytes> table = tableData("OS/2", font);
    const std::optional<Os2Fields> os2 = table ? readFields<Os2Fields>(*table) : std::nullopt;
    // An absent table leaves os2 empty as well, so the short circuit keeps table from being
    // dereferenced. The exact size also rejects an OS/2 table with extra bytes.
    if (!os2 || table->size() != fieldsSize<Os2Fields>())
        throw ExportError::malformedFont("OS/2 version 4 table is missing");
    auto fail = [] {
        throw ExportError::malformedFont(
            "OS/2 coverage, metrics, or embedding permissions were not preserved");
    };
    bool hasX = std::find(e.mappedScalars.begin(), e.mappedScalars.end(), 0x78u) != e.mappedScalars.end();
    bool hasH = std::find(e.mappedScalars.begin(), e.mappedScalars.end(), 0x48u) != e.mappedScalars.end();
    // Source heights include the baseline offset, so it is subtracted first: the defaults give
    // (0.56 - 0.18) * 1000 = 380 and, for the capitals, 600. Without the "x" or "H" the field must
    // be 0.
    long xHeight = hasX ? rounded((e.xHeight - e.baseline) * 1000.0) : 0;
    long capHeight = hasH ? rounded((e.capHeight - e.baseline) * 1000.0) : 0;
    if (os2->sxHeight != xHeight) fail();
    if (os2->sCapHeight != capHeight) fail();
    // A derivative's embedding is restricted (2); every other font's is installable (0).
    if (os2->fsType != (e.derivative ? 2 : 0)) fail();
    // U+0000 has to be mapped, as verifyRequiredControlGlyphs demands, so the lowest index is 0.
    if (os2->usFirstCharIndex != 0) fail();
    std::uint32_t largest = 0;
    bool beyond = false;
    for (std::uint32_t s : e.mappedScalars) {
        largest = std::max(largest, s);
        if (s > 0xFFFF) beyond = true;
    }
    // U+00A0 is a required mapping too, hence the floor of 160: with A to Z alone the largest
    // scalar is 90, yet the field must say 160. The field has 16 bits, so a scalar such as U+1F600
    // makes it 0xFFFF.
    std::uint32_t last = beyond ? 0xFFFF : std::max<std::uint32_t>(largest, 160);
    if (os2->usLastCharIndex != last) fail();
    if (os2->achVendID != tag("qnst")) fail();
    if (os2->ulCodePageRange != std::array<std::uint32_t, 2>{0, 0}) fail();
    // Ranges follow the drawn scalars, not the mapped ones used for the limits above.
    if (os2->ulUnicodeRange != unicodeRangeWords(e.drawnScalars)) fail();
}

// Relies on a fixed glyph order behind .notdef: 1 is .null, 2 is CR and 3 is the space.
void verifyRequiredControlGlyphs(const Bytes& font) {
    auto fail = [] {
        throw ExportError::malformedFont(
            "the required .null, CR, and space glyph mappings or advances are invalid");
    };
    // Backspace and U+001D share .null, while tab and the no-break space share the space glyph.
    const std::pair<std::uint32_t, std::uint16_t> expected[] = {
        {0x0000, 1}, {0x0008, 1}, {0x0009, 3}, {0x000D, 2}, {0x001D, 1}, {0x0020, 3}, {0x00A0, 3}};
    for (const auto& [scalar, glyph] : expected) {
        if (glyphID(scalar, font) != std::optional<std::uint16_t>(glyph)) fail();
    }
    // .null has no advance; CR and the space have one.
    std::optional<Bytes> hmtx = tableData("hmtx", font);
    // fail throws, so the dereferences below are reached only with a value present.
    if (!hmtx) fail();
    const auto metric = [&](std::size_t glyph) {
        // Each full metric takes 4 bytes, so the space's record starts at byte 12.
        return readFields<LongHorMetric>(*hmtx, fieldsSize<LongHorMetric>() * glyph);
    };
    const auto null = metric(1), cr = metric(2), space = metric(3);
    if (!null || !cr || !space) fail();
    if (null->advanceWidth != 0 || cr->advanceWidth == 0 || space->advanceWidth == 0) fail();
}

void verifyNameRecords(const Bytes& font, const std::set<std::uint16_t>& fullRepertoireNameIDs) {
    std::optional<Bytes> name = tableData("name", font);
    const std::optional<NameHeader> header = name ? readFields<NameHeader>(*name) : std::nullopt;
    if (!header || header->format != 0) {
        throw ExportError::malformedFont("the name table is missing or has an unexpected format");
    }
    const Bytes& t = *name;
    const std::size_t storage = header->stringOffset;
    // Strings may not overlap the records: with 3 names the storage starts at 6 + 12 * 3 = 42 or
    // later. A start equal to the table size is allowed and leaves room for empty strings only.
    if (storage < fieldsSize<NameHeader>() + fieldsSize<NameRecord>() * header->count || storage > t.size())
        throw ExportError::malformedFont("the name table record area is invalid");
    // Starts with the wanted IDs and loses each one found under the full-repertoire encoding; what
    // is left at the end is an error. An empty set asks for nothing.
    std::set<std::uint16_t> missing = fullRepertoireNameIDs;
    std::optional<std::tuple<int, int, int, int>> previous;
    for (std::size_t i = 0; i < header->count; ++i) {
        const std::optional<NameRecord> record =
            readFields<NameRecord>(t, fieldsSize<NameHeader>() + fieldsSize<NameRecord>() * i);
        if (!record) throw ExportError::malformedFont("a name record is truncated");
        auto key = std::make_tuple(int{record->platformID}, int{record->encodingID}, int{record->languageID},
                                   int{record->nameID});
        // Only a step backwards throws; equal keys pass.
        if (previous && key < *previous) {
            throw ExportError::malformedFont(
                "name records are not sorted by platform, encoding, language, and name ID");
        }
        previous = key;
        // String offsets count from the storage area, not from the start of the table.
        if (storage + record->offset + record->length > t.size()) {
            throw ExportError::malformedFont("a name string points outside its storage area");
        }
        if (record->platformID == 3 && record->encodingID == 10) missing.erase(record->nameID);
    }
    if (!missing.empty())
        throw ExportError::malformedFont(
            "a supplementary name was not labeled with the full-repertoire encoding");
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
