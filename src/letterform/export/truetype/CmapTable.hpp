#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// Unicode scalar to glyph index.
using CharacterMap = std::map<std::uint32_t, std::uint16_t>;

// One format 4 segment; idRangeOffset is always 0, the glyph is the code plus idDelta.
struct CmapSegment {
    std::uint16_t startCode = 0;
    std::uint16_t endCode = 0;
    std::uint16_t idDelta = 0;
};

// The BMP subtable: runs of consecutive codes with consecutive glyphs, closed by the
// 0xFFFF segment.
struct CmapFormat4Fields {
    std::uint16_t format = 4;
    std::uint16_t language = 0;
    std::vector<CmapSegment> segments;
};

// One format 12 group of consecutive codes mapped to consecutive glyphs.
struct CmapGroup {
    std::uint32_t startCharCode = 0;
    std::uint32_t endCharCode = 0;
    std::uint32_t startGlyphID = 0;
};

// The full-repertoire subtable.
struct CmapFormat12Fields {
    std::uint16_t format = 12;
    std::uint32_t language = 0;
    std::vector<CmapGroup> groups;
};

// Which subtable a platform and encoding read.
struct CmapEncodingRecord {
    std::uint16_t platformID = 0;
    std::uint16_t encodingID = 0;
    std::uint32_t subtableOffset = 0;
};

CmapFormat4Fields cmapFormat4Fields(const CharacterMap& cmap);
CmapFormat12Fields cmapFormat12Fields(const CharacterMap& cmap);
Bytes cmapFormat4(const CmapFormat4Fields& fields);
Bytes cmapFormat12(const CmapFormat12Fields& fields);
Bytes cmapFormat4(const CharacterMap& cmap);
Bytes cmapFormat12(const CharacterMap& cmap);
// Unicode full repertoire (0/4) and Windows BMP (3/1) and full repertoire (3/10), the
// two full-repertoire records sharing the format 12 subtable.
Bytes cmapTable(const CharacterMap& cmap);

}  // namespace glyphmere::VuveZirTrueTypeExporter
