/*
 * Builds the name table from UTF-8 texts and reads one back. The high-level nameTable collects the
 * texts by name ID, encodes each as UTF-16BE, sorts the entries and passes them to the low-level
 * overload, which lays out header, records and strings. Reading goes the other way:
 * readNameRecords parses the header and records, and readNameTable then cuts out each string. The
 * UTF-8 helpers at this level also serve other parts of the exporter.
 */
#include "letterform/export/truetype/NameTable.hpp"

#include <algorithm>
#include <tuple>

#include "letterform/document/ExportError.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Encodes the text as UTF-16BE. Platform and language keep the defaults of NameEntry.
NameEntry nameEntry(std::uint16_t nameID, const std::string& text) {
    NameEntry entry;
    entry.nameID = nameID;
    BigEndianWriter w;
    for (char32_t c : utf8Scalars(text)) {
        // Beyond the BMP a scalar needs a surrogate pair: U+1F600 gives v = 0xF600, hence D83D
        // DE00. One such scalar moves the whole entry to encoding 10, the Windows full-Unicode
        // encoding, instead of 1.
        if (c > 0xFFFF) {
            entry.encodingID = 10;
            char32_t v = c - 0x10000;
            w.uint16(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            w.uint16(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            w.uint16(static_cast<std::uint16_t>(c));
        }
    }
    entry.encoded = w.take();
    return entry;
}

}  // namespace

// Writes the records in the order given, so the caller must have sorted them.
Bytes nameTable(const NameTableFields& fields) {
    const std::size_t recordSize = fieldsSize<NameRecord>();
    // Strings begin right after the records: with 6 records at 6 + 6 * 12 = 78.
    const std::size_t storage = fieldsSize<NameHeader>() + recordSize * fields.records.size();
    if (fields.records.size() > 65535 || storage > 65535)
        throw ExportError::valueOutOfRange("name table records");
    // Records and strings grow in separate buffers because each record needs its string's offset
    // while the strings must follow the last record.
    BigEndianWriter records, strings;
    for (const NameEntry& e : fields.records) {
        // The offset is the storage size before this string is appended, so it counts from the
        // start of the storage and not of the table.
        std::size_t offset = strings.size(), length = e.encoded.size();
        if (length > 65535 || offset + length > 65535)
            throw ExportError::valueOutOfRange("name table strings");
        writeFields(records,
                    NameRecord{e.platformID, e.encodingID, e.languageID, e.nameID,
                               static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(offset)});
        strings.append(e.encoded);
    }
    BigEndianWriter w;
    writeFields(w, NameHeader{fields.format, static_cast<std::uint16_t>(fields.records.size()),
                              static_cast<std::uint16_t>(storage)});
    w.append(records.bytes());
    w.append(strings.bytes());
    return w.take();
}

std::optional<std::pair<NameHeader, std::vector<NameRecord>>> readNameRecords(
    std::span<const std::uint8_t> table) {
    std::optional<NameHeader> header = readFields<NameHeader>(table);
    if (!header) return std::nullopt;
    std::vector<NameRecord> records;
    records.reserve(header->count);
    for (std::size_t i = 0; i < header->count; ++i) {
        // A count that promises more records than the table holds fails at the first one that does
        // not fit.
        auto record = readFields<NameRecord>(table, fieldsSize<NameHeader>() + fieldsSize<NameRecord>() * i);
        if (!record) return std::nullopt;
        records.push_back(*record);
    }
    return std::make_pair(*header, std::move(records));
}

std::optional<NameTableFields> readNameTable(std::span<const std::uint8_t> table) {
    auto read = readNameRecords(table);
    if (!read || read->first.format != 0) return std::nullopt;
    NameTableFields fields;
    fields.format = read->first.format;
    for (const NameRecord& record : read->second) {
        // Summed as size_t, so three 16-bit values cannot wrap before the comparison with the
        // table size.
        const std::size_t start = std::size_t{read->first.stringOffset} + record.offset;
        if (start + record.length > table.size()) return std::nullopt;
        fields.records.push_back({record.platformID, record.encodingID, record.languageID, record.nameID,
                                  Bytes(table.begin() + static_cast<std::ptrdiff_t>(start),
                                        table.begin() + static_cast<std::ptrdiff_t>(start + record.length))});
    }
    return fields;
}

// Each step consumes the bytes reported by the walker, and a step without a scalar yields one
// U+FFFD. The byte count is enough to reserve, as a scalar takes at least one byte.
std::u32string utf8Scalars(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::nextByShape(text, i);
        out.push_back(step.scalar.value_or(0xFFFD));
        i += step.bytes;
    }
    return out;
}

std::string utf8(std::u32string_view scalars) {
    std::string out;
    for (char32_t c : scalars) Utf8Walk::append(out, c);
    return out;
}

namespace {

// The names the font carries: family, style, unique ID, full name, version, PostScript
// name, the typographic family and style of a variable font, the extra names, and for a
// derivative its description and licence notice.
std::vector<NameRecordText> nameRecordTexts(const FontSource& source, const std::string& familyName,
                                            const std::string& postScriptName, const FontRevision& revision,
                                            const std::optional<std::string>& variableStyleName,
                                            const std::vector<NameRecordText>& extraNames) {
    std::vector<NameRecordText> names;
    names.emplace_back(1, familyName);
    // Without a variable style the style is "Regular" and the full name is the family alone. With
    // family "Foo" and style "Bold", ID 4 becomes "Foo Bold", and IDs 16 and 17 repeat "Foo" and
    // "Bold".
    names.emplace_back(2, variableStyleName.value_or("Regular"));
    names.emplace_back(3,
                       "Glyphmere:" + postScriptName + ":" + source.projectID + ":" + revision.fingerprint);
    names.emplace_back(4, variableStyleName ? familyName + " " + *variableStyleName : familyName);
    names.emplace_back(5, revision.versionString);
    names.emplace_back(6, postScriptName);
    if (variableStyleName) {
        names.emplace_back(16, familyName);
        names.emplace_back(17, *variableStyleName);
    }
    for (const NameRecordText& extra : extraNames) names.push_back(extra);
    if (source.derivative) {
        // Several sources are listed as "A + B" in the description, ID 10; the distribution notice
        // goes into ID 13.
        std::string joined;
        for (std::size_t i = 0; i < source.sourcePostScriptNames.size(); ++i) {
            if (i > 0) joined += " + ";
            joined += source.sourcePostScriptNames[i];
        }
        names.emplace_back(10, "Glyphmere derivative remix of " + joined + ".");
        names.emplace_back(13, source.distributionNotice);
    }
    return names;
}

}  // namespace

Bytes nameTable(const FontSource& source, const std::string& familyName, const std::string& postScriptName,
                const FontRevision& revision, const std::optional<std::string>& variableStyleName,
                const std::vector<NameRecordText>& extraNames) {
    std::vector<NameRecordText> names =
        nameRecordTexts(source, familyName, postScriptName, revision, variableStyleName, extraNames);
    NameTableFields fields;
    std::vector<NameEntry>& entries = fields.records;
    entries.reserve(names.size());
    for (const auto& [id, text] : names) entries.push_back(nameEntry(id, text));
    // Names arrive out of ID order, since 10 and 13 are added after 16 and 17. The encoding ranks
    // above the name ID, so an entry with encoding 10 lands behind those with encoding 1. The
    // stable sort keeps an extra name that repeats an ID after the built-in one.
    std::stable_sort(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) {
        return std::tie(a.platformID, a.encodingID, a.languageID, a.nameID) <
               std::tie(b.platformID, b.encodingID, b.languageID, b.nameID);
    });
    return nameTable(fields);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
