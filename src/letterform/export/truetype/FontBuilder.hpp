#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/BigEndianWriter.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// One sfnt table by tag, unpadded.
struct Table {
    std::string tag;
    Bytes data;
    bool operator==(const Table&) const = default;
};

// The identity handed to the builder: always revision 1.0 and "Version 1.000", with the
// content fingerprint of 16 upper-case hexadecimal digits.
struct FontRevision {
    std::uint32_t headRevision = 0x00010000;
    std::string versionString = "Version 1.000";
    std::string fingerprint;
    bool operator==(const FontRevision&) const = default;
};

// One resolved kerning pair between two characters, in font units.
struct KernPair {
    std::string left;
    std::string right;
    long value = 0;
    bool operator==(const KernPair&) const = default;
};

// What the builder takes of the exported project.
struct FontSource {
    double baseline = 0.18;
    double xHeight = 0.56;
    double capHeight = 0.78;
    std::string projectID;    // lower-case UUID text, as the unique ID writes it
    bool derivative = false;  // carries a remix provenance
    std::vector<std::string> sourcePostScriptNames;
    std::string distributionNotice;
    std::vector<KernPair> kerning;         // resolved over the mapped characters
    std::set<std::uint32_t> drawnScalars;  // for the OS/2 Unicode ranges
};

using CharacterMap = std::map<std::uint32_t, std::uint16_t>;
using NameRecordText = std::pair<std::uint16_t, std::string>;

// A complete TrueType file: OS/2, cmap, glyf, head, hhea, hmtx, loca, maxp, name, post,
// kern when there are pairs, and the extra tables, sorted by tag, checksummed and with the
// head checksum adjustment set. Deterministic; throws ExportError.
Bytes buildFont(const FontSource& source, const std::string& familyName, const std::string& postScriptName,
                const FontRevision& revision, const std::vector<GlyphRecord>& glyphs,
                const CharacterMap& cmap, std::uint16_t weightClass, const std::vector<Table>& extraTables,
                const std::optional<std::string>& variableStyleName,
                const std::vector<NameRecordText>& extraNames);

Bytes hmtxTable(const std::vector<GlyphRecord>& glyphs);
Bytes maxpTable(const std::vector<GlyphRecord>& glyphs);
Bytes cmapFormat4(const CharacterMap& cmap);
Bytes cmapFormat12(const CharacterMap& cmap);
Bytes cmapTable(const CharacterMap& cmap);

// Name, kerning and Unicode-range writers.
Bytes nameTable(const FontSource& source, const std::string& familyName, const std::string& postScriptName,
                const FontRevision& revision, const std::optional<std::string>& variableStyleName,
                const std::vector<NameRecordText>& extraNames);
std::optional<Bytes> kerningTable(const FontSource& source, const CharacterMap& cmap);
std::array<std::uint32_t, 4> unicodeRangeWords(const std::set<std::uint32_t>& scalars);

// Decodes UTF-8 into scalars (invalid bytes become U+FFFD) and encodes back.
std::u32string utf8Scalars(const std::string& text);
std::string utf8(std::u32string_view scalars);

}  // namespace glyphmere::VuveZirTrueTypeExporter
