/*
 * Converts a character map into the bytes of a font's cmap table and reads such subtables back.
 * Writing has two stages: the map is first compressed into segments or groups, and these are then
 * serialized behind a header computed from their count. cmapTable joins both formats under one set
 * of encoding records. The readers return the same field structures and check sizes before they
 * touch the arrays.
 */
#include "letterform/export/truetype/CmapTable.hpp"

#include <bit>

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
// Five gives 2, as its bit width is 3. Zero is handled apart because subtracting one from its
// width would go below zero.
unsigned floorLog2(std::size_t n) {
    return n == 0 ? 0 : static_cast<unsigned>(std::bit_width(n) - 1);
}
}  // namespace

CmapFormat4Fields cmapFormat4Fields(const CharacterMap& cmap) {
    CmapFormat4Fields fields;
    std::vector<CmapSegment>& segments = fields.segments;
    // The map iterates in ascending code order. Merging, the early stop and the sorted segments
    // that the format requires depend on that.
    for (const auto& [code, glyph] : cmap) {
        // 0xFFFF is kept for the closing segment, and higher codes do not fit in 16 bits; those
        // are carried by format 12.
        if (code > 0xFFFE) break;
        // The delta is taken modulo 65536. Code 65 with glyph 3 gives 65474, and adding 65 wraps
        // back to 3. Consecutive codes with equal deltas therefore have consecutive glyphs.
        auto delta = static_cast<std::uint16_t>((glyph - code) & 0xFFFF);
        if (!segments.empty() && code == segments.back().endCode + 1u && delta == segments.back().idDelta) {
            segments.back().endCode = static_cast<std::uint16_t>(code);
        } else {
            segments.push_back({static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code), delta});
        }
    }
    // Code 0xFFFF plus 1 wraps to glyph 0, the missing glyph. It is added for an empty map too, so
    // the list has at least one segment.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    return fields;
}

CmapFormat12Fields cmapFormat12Fields(const CharacterMap& cmap) {
    CmapFormat12Fields fields;
    std::vector<CmapGroup>& groups = fields.groups;
    for (const auto& [code, glyph] : cmap) {
        // Both code and glyph must continue the run. After a group of codes 65 to 66 starting at
        // glyph 3, code 67 joins only with glyph 5; otherwise a new group begins.
        if (!groups.empty() && code == groups.back().endCharCode + 1 &&
            glyph ==
                groups.back().startGlyphID + (groups.back().endCharCode - groups.back().startCharCode) + 1) {
            groups.back().endCharCode = code;
        } else {
            groups.push_back({code, code, glyph});
        }
    }
    return fields;
}

Bytes cmapFormat4(const CmapFormat4Fields& fields) {
    const std::size_t count = fields.segments.size();
    const unsigned entrySelector = floorLog2(count);
    // The search fields describe a binary search over the largest power of two within the count.
    // Five segments give a searchRange of 8, an entrySelector of 2 and a rangeShift of 2.
    const std::size_t searchRange = 2u * (std::size_t{1} << entrySelector);
    CmapFormat4Header header;
    header.format = fields.format;
    // The 2 is the pad, and the 8 is one 16-bit entry per segment in each of four arrays. Five
    // segments take 14 + 2 + 40 = 56 bytes.
    header.length = static_cast<std::uint16_t>(fieldsSize<CmapFormat4Header>() + 2 + 8 * count);
    header.language = fields.language;
    header.segCountX2 = static_cast<std::uint16_t>(2 * count);
    header.searchRange = static_cast<std::uint16_t>(searchRange);
    header.entrySelector = static_cast<std::uint16_t>(entrySelector);
    header.rangeShift = static_cast<std::uint16_t>(2 * count - searchRange);
    BigEndianWriter w;
    writeFields(w, header);
    // The values are stored array by array, not segment by segment; readCmapFormat4 computes its
    // offsets from this order.
    for (const CmapSegment& s : fields.segments) w.uint16(s.endCode);
    w.uint16(0);  // reservedPad
    for (const CmapSegment& s : fields.segments) w.uint16(s.startCode);
    for (const CmapSegment& s : fields.segments) w.uint16(s.idDelta);
    for (std::size_t i = 0; i < count; ++i) w.uint16(0);  // idRangeOffset
    return w.take();
}

Bytes cmapFormat12(const CmapFormat12Fields& fields) {
    CmapFormat12Header header;
    header.format = fields.format;
    header.length = static_cast<std::uint32_t>(fieldsSize<CmapFormat12Header>() +
                                               fieldsSize<CmapGroup>() * fields.groups.size());
    header.language = fields.language;
    header.numGroups = static_cast<std::uint32_t>(fields.groups.size());
    BigEndianWriter w;
    writeFields(w, header);
    for (const CmapGroup& g : fields.groups) writeFields(w, g);
    return w.take();
}

std::optional<CmapFormat4Fields> readCmapFormat4(std::span<const std::uint8_t> table, std::size_t offset) {
    const std::optional<CmapFormat4Header> header = readFields<CmapFormat4Header>(table, offset);
    if (!header || header->format != 4 || header->segCountX2 % 2 != 0) return std::nullopt;
    const std::size_t count = header->segCountX2 / 2;
    const std::size_t arrays = offset + fieldsSize<CmapFormat4Header>();
    // The length must match exactly, which refuses a subtable with a glyph array after the range
    // offsets. The size test has to come before the unchecked-looking reads below, which rely on
    // it.
    if (header->length != arrays - offset + 2 + 8 * count || table.size() < offset + header->length)
        return std::nullopt;
    CmapFormat4Fields fields;
    fields.format = header->format;
    fields.language = header->language;
    for (std::size_t i = 0; i < count; ++i) {
        // Only the form the writer gives: no range offsets.
        if (readUInt16(table, arrays + 2 + 6 * count + 2 * i) != 0) return std::nullopt;
        fields.segments.push_back({readUInt16(table, arrays + 2 + 2 * count + 2 * i),
                                   readUInt16(table, arrays + 2 * i),
                                   readUInt16(table, arrays + 2 + 4 * count + 2 * i)});
    }
    return fields;
}

std::optional<CmapFormat12Fields> readCmapFormat12(std::span<const std::uint8_t> table, std::size_t offset) {
    const std::optional<CmapFormat12Header> header = readFields<CmapFormat12Header>(table, offset);
    if (!header || header->format != 12) return std::nullopt;
    const std::size_t groups = offset + fieldsSize<CmapFormat12Header>();
    // Computed in 64 bits because a 32-bit group count times the group size can exceed 32 bits. A
    // length larger than needed is accepted here, unlike in format 4.
    const std::uint64_t needed =
        fieldsSize<CmapFormat12Header>() + std::uint64_t{fieldsSize<CmapGroup>()} * header->numGroups;
    if (header->length < needed || table.size() < offset + needed) return std::nullopt;
    CmapFormat12Fields fields;
    fields.format = header->format;
    fields.language = header->language;
    // Reserving after the size check keeps a false group count from requesting memory out of
    // proportion to the table. It also means each group read below lies within the table.
    fields.groups.reserve(header->numGroups);
    for (std::uint32_t g = 0; g < header->numGroups; ++g)
        fields.groups.push_back(*readFields<CmapGroup>(table, groups + fieldsSize<CmapGroup>() * g));
    return fields;
}

// Only the records themselves are checked; whether a subtableOffset leads to a valid subtable is
// left to the format readers.
std::optional<std::vector<CmapEncodingRecord>> readCmapEncodingRecords(std::span<const std::uint8_t> table) {
    const std::optional<CmapHeader> header = readFields<CmapHeader>(table);
    if (!header) return std::nullopt;
    std::vector<CmapEncodingRecord> records;
    for (std::size_t i = 0; i < header->numTables; ++i) {
        auto record = readFields<CmapEncodingRecord>(
            table, fieldsSize<CmapHeader>() + fieldsSize<CmapEncodingRecord>() * i);
        if (!record) return std::nullopt;
        records.push_back(*record);
    }
    return records;
}

Bytes cmapFormat4(const CharacterMap& cmap) {
    return cmapFormat4(cmapFormat4Fields(cmap));
}

Bytes cmapFormat12(const CharacterMap& cmap) {
    return cmapFormat12(cmapFormat12Fields(cmap));
}

Bytes cmapTable(const CharacterMap& cmap) {
    Bytes format4 = cmapFormat4(cmap);
    Bytes format12 = cmapFormat12(cmap);
    CmapHeader header;
    header.numTables = 3;
    const auto headerSize = static_cast<std::uint32_t>(fieldsSize<CmapHeader>() +
                                                       header.numTables * fieldsSize<CmapEncodingRecord>());
    // Offsets count from the start of the cmap table. The header and three records take 4 + 24 =
    // 28 bytes, so format 4 starts at 28; if it holds just the closing segment, 24 bytes, format
    // 12 starts at 52.
    auto twelveOffset = static_cast<std::uint32_t>(headerSize + format4.size());
    // The records are sorted by platform and then encoding, as the format requires.
    const CmapEncodingRecord records[] = {{0, 4, twelveOffset}, {3, 1, headerSize}, {3, 10, twelveOffset}};
    BigEndianWriter w;
    writeFields(w, header);
    for (const CmapEncodingRecord& record : records) writeFields(w, record);
    // The subtables must follow in this order, or the offsets already written would point to the
    // wrong one.
    w.append(format4);
    w.append(format12);
    return w.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
