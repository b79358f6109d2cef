#include "letterform/export/truetype/CmapTable.hpp"

#include <bit>

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
unsigned floorLog2(std::size_t n) {
    return n == 0 ? 0 : static_cast<unsigned>(std::bit_width(n) - 1);
}
}  // namespace

CmapFormat4Fields cmapFormat4Fields(const CharacterMap& cmap) {
    CmapFormat4Fields fields;
    std::vector<CmapSegment>& segments = fields.segments;
    for (const auto& [code, glyph] : cmap) {
        if (code > 0xFFFE) break;
        auto delta = static_cast<std::uint16_t>((glyph - code) & 0xFFFF);
        if (!segments.empty() && code == segments.back().endCode + 1u && delta == segments.back().idDelta) {
            segments.back().endCode = static_cast<std::uint16_t>(code);
        } else {
            segments.push_back({static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code), delta});
        }
    }
    segments.push_back({0xFFFF, 0xFFFF, 1});
    return fields;
}

CmapFormat12Fields cmapFormat12Fields(const CharacterMap& cmap) {
    CmapFormat12Fields fields;
    std::vector<CmapGroup>& groups = fields.groups;
    for (const auto& [code, glyph] : cmap) {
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
    std::size_t count = fields.segments.size();
    unsigned entrySelector = floorLog2(count);
    std::size_t searchRange = 2u * (std::size_t{1} << entrySelector);
    BigEndianWriter w;
    w.uint16(fields.format);
    w.uint16(static_cast<std::uint16_t>(16 + 8 * count));  // length
    w.uint16(fields.language);
    w.uint16(static_cast<std::uint16_t>(2 * count));  // segCountX2
    w.uint16(static_cast<std::uint16_t>(searchRange));
    w.uint16(static_cast<std::uint16_t>(entrySelector));
    w.uint16(static_cast<std::uint16_t>(2 * count - searchRange));  // rangeShift
    for (const CmapSegment& s : fields.segments) w.uint16(s.endCode);
    w.uint16(0);  // reservedPad
    for (const CmapSegment& s : fields.segments) w.uint16(s.startCode);
    for (const CmapSegment& s : fields.segments) w.uint16(s.idDelta);
    for (std::size_t i = 0; i < count; ++i) w.uint16(0);  // idRangeOffset
    return w.take();
}

Bytes cmapFormat12(const CmapFormat12Fields& fields) {
    BigEndianWriter w;
    w.uint16(fields.format);
    w.uint16(0);                                                           // reserved
    w.uint32(static_cast<std::uint32_t>(16 + 12 * fields.groups.size()));  // length
    w.uint32(fields.language);
    w.uint32(static_cast<std::uint32_t>(fields.groups.size()));
    for (const CmapGroup& g : fields.groups) {
        w.uint32(g.startCharCode);
        w.uint32(g.endCharCode);
        w.uint32(g.startGlyphID);
    }
    return w.take();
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
    const std::uint16_t version = 0;
    const std::uint32_t headerSize = 4 + 3 * 8;
    auto twelveOffset = static_cast<std::uint32_t>(headerSize + format4.size());
    const CmapEncodingRecord records[] = {{0, 4, twelveOffset}, {3, 1, headerSize}, {3, 10, twelveOffset}};
    BigEndianWriter w;
    w.uint16(version);
    w.uint16(static_cast<std::uint16_t>(std::size(records)));
    for (const CmapEncodingRecord& record : records) {
        w.uint16(record.platformID);
        w.uint16(record.encodingID);
        w.uint32(record.subtableOffset);
    }
    w.append(format4);
    w.append(format12);
    return w.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
