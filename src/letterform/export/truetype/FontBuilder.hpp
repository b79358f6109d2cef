#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"
#include "letterform/export/truetype/NameTable.hpp"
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

// A complete TrueType file: OS/2, cmap, glyf, head, hhea, hmtx, loca, maxp, name, post,
// kern when there are pairs, and the extra tables, sorted by tag, checksummed and with the
// head checksum adjustment set. Deterministic; throws ExportError.
Bytes buildFont(const FontRequest& request);

}  // namespace glyphmere::VuveZirTrueTypeExporter
