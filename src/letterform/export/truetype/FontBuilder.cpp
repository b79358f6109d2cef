/*
 * Assembles a complete TrueType file in memory. buildFont makes the table contents, sorts them by
 * tag, gives each a directory record with checksum and offset, then writes the header, the records
 * and the padded tables in that same order. The glyf table goes a separate way: its size and
 * checksum come from glyphDataTables, and its bytes are written straight from the glyph records
 * into the file. The head checksum adjustment is patched in last, since it depends on the rest of
 * the file.
 */
#include "letterform/export/truetype/FontBuilder.hpp"

#include <algorithm>
#include <bit>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/FontWideValues.hpp"
#include "letterform/export/truetype/GlyfTable.hpp"
#include "letterform/export/truetype/HeadTable.hpp"
#include "letterform/export/truetype/HheaTable.hpp"
#include "letterform/export/truetype/HmtxTable.hpp"
#include "letterform/export/truetype/KernTable.hpp"
#include "letterform/export/truetype/MaxpTable.hpp"
#include "letterform/export/truetype/Os2Table.hpp"
#include "letterform/export/truetype/PostTable.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// What every sfnt file's checksum comes to once head's checksumAdjustment is set.
constexpr std::uint32_t sfntChecksumTotal = 0xB1B0AFBAu;

}  // namespace

// The search fields describe a binary search over the 16-byte records. With 11 tables the largest
// power of two within the count is 8, so entrySelector is 3, searchRange 16 * 8 = 128 and
// rangeShift 176 - 128 = 48.
OffsetTableFields offsetTableFields(std::size_t tableCount) {
    const std::size_t recordSize = fieldsSize<TableRecord>();
    // Zero has no highest set bit; without the guard the shift count below would be out of range.
    unsigned entrySelector = tableCount == 0 ? 0 : static_cast<unsigned>(std::bit_width(tableCount) - 1);
    std::size_t searchRange = recordSize * (std::size_t{1} << entrySelector);
    OffsetTableFields f;
    f.numTables = static_cast<std::uint16_t>(tableCount);
    f.searchRange = static_cast<std::uint16_t>(searchRange);
    f.entrySelector = static_cast<std::uint16_t>(entrySelector);
    f.rangeShift = static_cast<std::uint16_t>(recordSize * tableCount - searchRange);
    return f;
}

Bytes buildFont(const FontRequest& request) {
    const std::vector<GlyphRecord>& glyphs = request.glyphs;
    // Glyph IDs and maxp's glyph count are 16-bit, so 65535 glyphs is the most that can be
    // accepted.
    if (glyphs.size() >= 65536) throw ExportError::valueOutOfRange("glyph count");

    GlyphDataTables glyphData = glyphDataTables(glyphs);
    FontWideValues wide = fontWideValues(request.source, glyphs, request.cmap);
    std::vector<Table> tables;
    tables.reserve(11 + request.extraTables.size());
    tables.push_back({"OS/2", os2Table(os2Fields(request.source, wide, request.weightClass))});
    tables.push_back({"cmap", cmapTable(request.cmap)});
    // The empty entry keeps glyf's place in the sort and the directory.
    tables.push_back({"glyf", {}});  // written from the glyph records
    tables.push_back({"head", headTable(headFields(request.revision, wide))});
    tables.push_back({"hhea", hheaTable(hheaFields(glyphs, wide))});
    tables.push_back({"hmtx", hmtxTable(hmtxFields(glyphs))});
    tables.push_back({"loca", std::move(glyphData.loca)});
    tables.push_back({"maxp", maxpTable(maxpFields(glyphs))});
    tables.push_back({"name", nameTable(request.source, request.familyName, request.postScriptName,
                                        request.revision, request.variableStyleName, request.extraNames)});
    tables.push_back({"post", postTable()});
    if (auto kern = kerningTable(request.source, request.cmap)) tables.push_back({"kern", std::move(*kern)});
    for (const Table& extra : request.extraTables) tables.push_back(extra);
    // Tags compare by byte, so upper-case "OS/2" comes before "cmap"; kern and the extra tables,
    // appended last, move to their places here.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const Table& a, const Table& b) { return a.tag < b.tag; });

    OffsetTableFields header = offsetTableFields(tables.size());
    std::vector<TableRecord> records;
    records.reserve(tables.size());
    // The first table starts right behind the directory: 12 + 16 * 11 = 188 for 11 tables.
    std::size_t offset = fieldsSize<OffsetTableFields>() + fieldsSize<TableRecord>() * tables.size();
    for (const Table& t : tables) {
        const bool glyf = t.tag == "glyf";
        const std::size_t size = glyf ? glyphData.glyfSize : t.data.size();
        records.push_back({tagOf(t.tag), glyf ? glyphData.glyfChecksum : checksum(t.data),
                           static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
        // Offsets advance by the size rounded up to four, 10 bytes taking 12, while the record
        // keeps the unpadded length.
        offset += (size + 3) / 4 * 4;
    }

    BigEndianWriter file;
    file.reserve(offset);
    writeFields(file, header);
    std::optional<std::size_t> headOffset;
    for (const TableRecord& record : records) {
        writeFields(file, record);
        if (record.tableTag == tag("head")) headOffset = record.offset;
    }
    // records[i] describes tables[i], because both follow the sorted order.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        file.padToFour();
        if (file.size() != records[i].offset)
            throw ExportError::malformedFont("table offset calculation failed");
        if (records[i].tableTag == tag("glyf"))
            appendGlyf(file, glyphs);
        else
            file.append(tables[i].data);
        file.padToFour();
    }
    if (!headOffset) throw ExportError::malformedFont("head table is missing");
    // The unsigned subtraction wraps modulo 2^32 as intended. It gives the right total only if
    // head was written with a zero adjustment, which the check after the patch confirms.
    std::uint32_t adjustment = sfntChecksumTotal - checksum(file.bytes());
    file.patchUInt32(adjustment, *headOffset + headChecksumAdjustmentOffset());
    if (checksum(file.bytes()) != sfntChecksumTotal)
        throw ExportError::malformedFont("font checksum adjustment failed");
    return file.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
