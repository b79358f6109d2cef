#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"
#include "letterform/export/truetype/NameTable.hpp"
#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// One sfnt table by tag, unpadded.
struct Table {
    std::string tag;
    Bytes data;
    bool operator==(const Table&) const = default;
};

// Everything one font is built from.
struct FontRequest {
    FontSource source;
    std::string familyName;
    std::string postScriptName;
    FontRevision revision;
    std::vector<GlyphRecord> glyphs;  // .notdef first
    CharacterMap cmap;
    std::uint16_t weightClass = 400;
    std::vector<Table> extraTables;                // added as given (a variable font's fvar, gvar, STAT)
    std::optional<std::string> variableStyleName;  // the default instance's style of a variable font
    std::vector<NameRecordText> extraNames;        // the names the extra tables refer to
};

// The offset table at the start of the file, before the table records.
struct OffsetTableFields {
    std::uint32_t sfntVersion = 0x00010000;  // TrueType outlines
    std::uint16_t numTables = 0;
    std::uint16_t searchRange = 0;
    std::uint16_t entrySelector = 0;
    std::uint16_t rangeShift = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.sfntVersion);
        io(f.numTables);
        io(f.searchRange);
        io(f.entrySelector);
        io(f.rangeShift);
    }
    bool operator==(const OffsetTableFields&) const = default;
};

// Where one table lies in the file and its checksum.
struct TableRecord {
    Tag tableTag{};
    std::uint32_t checksum = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.tableTag);
        io(f.checksum);
        io(f.offset);
        io(f.length);
    }
    bool operator==(const TableRecord&) const = default;
};

// The offset table for that many tables.
OffsetTableFields offsetTableFields(std::size_t tableCount);

// A complete TrueType file: OS/2, cmap, glyf, head, hhea, hmtx, loca, maxp, name, post,
// kern when there are pairs, and the extra tables, sorted by tag, checksummed and with the
// head checksum adjustment set. Deterministic; throws ExportError.
Bytes buildFont(const FontRequest& request);

}  // namespace glyphmere::VuveZirTrueTypeExporter
