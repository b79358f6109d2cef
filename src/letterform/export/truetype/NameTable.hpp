#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/SfntFields.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// A name ID with its UTF-8 text.
using NameRecordText = std::pair<std::uint16_t, std::string>;

// One name with its UTF-16BE bytes.
struct NameEntry {
    std::uint16_t platformID = 3, encodingID = 1, languageID = 0x0409, nameID = 0;
    Bytes encoded;
    bool operator==(const NameEntry&) const = default;
};

// name format 0: the records sorted by platform, encoding, language and name ID, then
// their strings in the same order.
struct NameTableFields {
    std::uint16_t format = 0;
    std::vector<NameEntry> records;
    bool operator==(const NameTableFields&) const = default;
};

// The head of a name table, before its records.
struct NameHeader {
    std::uint16_t format = 0;
    std::uint16_t count = 0;
    std::uint16_t stringOffset = 0;  // from the start of the table

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.format);
        io(f.count);
        io(f.stringOffset);
    }
};

// One name record; its string lies at offset from the start of the storage.
struct NameRecord {
    std::uint16_t platformID = 0;
    std::uint16_t encodingID = 0;
    std::uint16_t languageID = 0;
    std::uint16_t nameID = 0;
    std::uint16_t length = 0;
    std::uint16_t offset = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.platformID);
        io(f.encodingID);
        io(f.languageID);
        io(f.nameID);
        io(f.length);
        io(f.offset);
    }
};

// Throws valueOutOfRange when the records or strings do not fit the format.
Bytes nameTable(const NameTableFields& fields);
// The header and records of a name table; nothing when they do not fit.
std::optional<std::pair<NameHeader, std::vector<NameRecord>>> readNameRecords(
    std::span<const std::uint8_t> table);
// A format 0 table whose strings all lie in its storage; nothing otherwise.
std::optional<NameTableFields> readNameTable(std::span<const std::uint8_t> table);

// The family, style, unique ID, full name, version and PostScript name, the typographic
// names of a variable font, the extra names and a derivative's notices, as Windows
// Unicode records; throws valueOutOfRange when they do not fit.
Bytes nameTable(const FontSource& source, const std::string& familyName, const std::string& postScriptName,
                const FontRevision& revision, const std::optional<std::string>& variableStyleName,
                const std::vector<NameRecordText>& extraNames);

// Decodes UTF-8 into scalars (invalid bytes become U+FFFD) and encodes back.
std::u32string utf8Scalars(const std::string& text);
std::string utf8(std::u32string_view scalars);

}  // namespace glyphmere::VuveZirTrueTypeExporter
