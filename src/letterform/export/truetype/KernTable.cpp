/*
 * Turns character-based kerning into the bytes of a kern table and parses such a table back.
 * kerningTable chains the two writing steps: kernFields selects, checks and sorts the pairs by
 * glyph index, then kernTable derives the length and search values and serialises them.
 * readKernTable reverses the second step into the same field struct. The size limit is enforced in
 * kernFields, and kernTable relies on it when it narrows to 16 bits.
 */
#include "letterform/export/truetype/KernTable.hpp"

#include <algorithm>
#include <bit>
#include <tuple>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/NameTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
// Leaves scalar untouched on failure. Invalid bytes decode to U+FFFD, so a lone bad byte still
// counts as one scalar.
bool singleScalar(const std::string& text, std::uint32_t& scalar) {
    std::u32string scalars = utf8Scalars(text);
    if (scalars.size() != 1) return false;
    scalar = scalars[0];
    return true;
}
}  // namespace

std::optional<KernFields> kernFields(const FontSource& source, const CharacterMap& cmap) {
    KernFields fields;
    std::vector<KernPairRecord>& pairs = fields.pairs;
    for (const KernPair& kern : source.kerning) {
        std::uint32_t left = 0, right = 0;
        // Multi-scalar and unmapped characters are dropped silently before the value check, so an
        // oversized value throws only for a pair that would be written.
        if (!singleScalar(kern.left, left) || !singleScalar(kern.right, right)) continue;
        auto l = cmap.find(left), r = cmap.find(right);
        if (l == cmap.end() || r == cmap.end()) continue;
        if (kern.value < -32768 || kern.value > 32767) throw ExportError::valueOutOfRange("kerning value");
        pairs.push_back({l->second, r->second, static_cast<std::int16_t>(kern.value)});
    }
    if (pairs.empty()) return std::nullopt;
    // Readers may binary-search the pairs, so they must ascend by left, then right glyph. Equal
    // pairs, possible when two characters share a glyph, stay in source order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const KernPairRecord& a, const KernPairRecord& b) {
        return std::tie(a.left, a.right) < std::tie(b.left, b.right);
    });
    // The subtable's length must fit its field.
    if (fieldsSize<KernHeader>() - 4 + fieldsSize<KernPairRecord>() * pairs.size() > 65535)
        throw ExportError::valueOutOfRange("kerning pairs");
    return fields;
}

Bytes kernTable(const KernFields& fields) {
    const std::size_t n = fields.pairs.size();
    // This is floor(log2 n), so p is the largest power of two not above n. Ten 6-byte pairs give
    // entrySelector 3, p 8, searchRange 48, rangeShift 12 and length 14 + 60 = 74.
    const unsigned entrySelector = n == 0 ? 0 : static_cast<unsigned>(std::bit_width(n) - 1);
    const std::size_t p = std::size_t{1} << entrySelector;
    const std::size_t pairSize = fieldsSize<KernPairRecord>();
    KernHeader header;
    header.version = fields.version;
    header.nTables = fields.nTables;
    header.subtableVersion = fields.subtableVersion;
    // The subtable starts at subtableVersion, four bytes into the table.
    header.length = static_cast<std::uint16_t>(fieldsSize<KernHeader>() - 4 + pairSize * n);
    header.coverage = fields.coverage;
    header.nPairs = static_cast<std::uint16_t>(n);
    header.searchRange = static_cast<std::uint16_t>(pairSize * p);
    header.entrySelector = static_cast<std::uint16_t>(entrySelector);
    header.rangeShift = static_cast<std::uint16_t>(pairSize * (n - p));
    BigEndianWriter w;
    writeFields(w, header);
    for (const KernPairRecord& pair : fields.pairs) writeFields(w, pair);
    return w.take();
}

std::optional<KernFields> readKernTable(std::span<const std::uint8_t> table) {
    const std::optional<KernHeader> header = readFields<KernHeader>(table);
    if (!header || header->nTables != 1) return std::nullopt;
    const std::size_t pairSize = fieldsSize<KernPairRecord>();
    // The size must match the pair count exactly, which rejects trailing bytes and keeps the
    // record reads below inside the table. The three search values are not compared.
    if (table.size() != fieldsSize<KernHeader>() + pairSize * header->nPairs ||
        header->length != table.size() - 4)
        return std::nullopt;
    KernFields fields;
    fields.version = header->version;
    fields.nTables = header->nTables;
    fields.subtableVersion = header->subtableVersion;
    fields.coverage = header->coverage;
    for (std::size_t i = 0; i < header->nPairs; ++i)
        fields.pairs.push_back(*readFields<KernPairRecord>(table, fieldsSize<KernHeader>() + pairSize * i));
    return fields;
}

std::optional<Bytes> kerningTable(const FontSource& source, const CharacterMap& cmap) {
    std::optional<KernFields> fields = kernFields(source, cmap);
    if (!fields) return std::nullopt;
    return kernTable(*fields);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
