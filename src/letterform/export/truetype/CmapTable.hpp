#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// Unicode scalar to glyph index.
using CharacterMap = std::map<std::uint32_t, std::uint16_t>;

// One format 4 segment; idRangeOffset is always 0, the glyph is the code plus idDelta.
struct CmapSegment {
    std::uint16_t startCode = 0;
    std::uint16_t endCode = 0;
    std::uint16_t idDelta = 0;
    bool operator==(const CmapSegment&) const = default;
};

// The BMP subtable: runs of consecutive codes with consecutive glyphs, closed by the
// 0xFFFF segment.
struct CmapFormat4Fields {
    std::uint16_t format = 4;
    std::uint16_t language = 0;
    std::vector<CmapSegment> segments;
    bool operator==(const CmapFormat4Fields&) const = default;
};

// The head of a format 4 subtable, before its arrays of end codes, the pad, start codes,
// deltas and range offsets.
struct CmapFormat4Header {
    std::uint16_t format = 4;
    std::uint16_t length = 0;
    std::uint16_t language = 0;
    std::uint16_t segCountX2 = 0;
    std::uint16_t searchRange = 0;
    std::uint16_t entrySelector = 0;
    std::uint16_t rangeShift = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.format);
        io(f.length);
        io(f.language);
        io(f.segCountX2);
        io(f.searchRange);
        io(f.entrySelector);
        io(f.rangeShift);
    }
};

// One format 12 group of consecutive codes mapped to consecutive glyphs.
struct CmapGroup {
    std::uint32_t startCharCode = 0;
    std::uint32_t endCharCode = 0;
    std::uint32_t startGlyphID = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.startCharCode);
        io(f.endCharCode);
        io(f.startGlyphID);
    }
    bool operator==(const CmapGroup&) const = default;
};

// The full-repertoire subtable.
struct CmapFormat12Fields {
    std::uint16_t format = 12;
    std::uint32_t language = 0;
    std::vector<CmapGroup> groups;
    bool operator==(const CmapFormat12Fields&) const = default;
};

// The head of a format 12 subtable, before its groups.
struct CmapFormat12Header {
    std::uint16_t format = 12;
    std::uint16_t reserved = 0;
    std::uint32_t length = 0;
    std::uint32_t language = 0;
    std::uint32_t numGroups = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.format);
        io(f.reserved);
        io(f.length);
        io(f.language);
        io(f.numGroups);
    }
};

// The head of the cmap table, before its encoding records.
struct CmapHeader {
    std::uint16_t version = 0;
    std::uint16_t numTables = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.numTables);
    }
};

// Which subtable a platform and encoding read.
struct CmapEncodingRecord {
    std::uint16_t platformID = 0;
    std::uint16_t encodingID = 0;
    std::uint32_t subtableOffset = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.platformID);
        io(f.encodingID);
        io(f.subtableOffset);
    }
    bool operator==(const CmapEncodingRecord&) const = default;
};

CmapFormat4Fields cmapFormat4Fields(const CharacterMap& cmap);
CmapFormat12Fields cmapFormat12Fields(const CharacterMap& cmap);
Bytes cmapFormat4(const CmapFormat4Fields& fields);
Bytes cmapFormat12(const CmapFormat12Fields& fields);
Bytes cmapFormat4(const CharacterMap& cmap);
Bytes cmapFormat12(const CharacterMap& cmap);
// The subtable at the offset of the cmap table; nothing when it is not one of that format
// or does not fit.
std::optional<CmapFormat4Fields> readCmapFormat4(std::span<const std::uint8_t> table, std::size_t offset = 0);
std::optional<CmapFormat12Fields> readCmapFormat12(std::span<const std::uint8_t> table,
                                                   std::size_t offset = 0);
// The encoding records of the cmap table; nothing when they do not fit.
std::optional<std::vector<CmapEncodingRecord>> readCmapEncodingRecords(std::span<const std::uint8_t> table);
// Unicode full repertoire (0/4) and Windows BMP (3/1) and full repertoire (3/10), the
// two full-repertoire records sharing the format 12 subtable.
Bytes cmapTable(const CharacterMap& cmap);

}  // namespace glyphmere::VuveZirTrueTypeExporter
