#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontSource.hpp"
#include "letterform/export/truetype/SfntFields.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

struct KernPairRecord {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::int16_t value = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.left);
        io(f.right);
        io(f.value);
    }
    bool operator==(const KernPairRecord&) const = default;
};

// kern version 0 with one format 0 subtable of horizontal pairs, sorted by glyph pair.
struct KernFields {
    std::uint16_t version = 0;
    std::uint16_t nTables = 1;
    std::uint16_t subtableVersion = 0;
    std::uint16_t coverage = 1;  // horizontal kerning
    std::vector<KernPairRecord> pairs;
    bool operator==(const KernFields&) const = default;
};

// The table's head and its one subtable's head, before the pairs.
struct KernHeader {
    std::uint16_t version = 0;
    std::uint16_t nTables = 0;
    std::uint16_t subtableVersion = 0;
    std::uint16_t length = 0;  // of the subtable
    std::uint16_t coverage = 0;
    std::uint16_t nPairs = 0;
    std::uint16_t searchRange = 0;
    std::uint16_t entrySelector = 0;
    std::uint16_t rangeShift = 0;

    template <class Io, class Self>
    static void fields(Io& io, Self& f) {
        io(f.version);
        io(f.nTables);
        io(f.subtableVersion);
        io(f.length);
        io(f.coverage);
        io(f.nPairs);
        io(f.searchRange);
        io(f.entrySelector);
        io(f.rangeShift);
    }
};

// The pairs between mapped single-scalar characters, or nothing when there are none;
// throws valueOutOfRange for a value or a pair count that does not fit.
std::optional<KernFields> kernFields(const FontSource& source, const CharacterMap& cmap);
Bytes kernTable(const KernFields& fields);
// A table of the form kernTable writes; nothing otherwise.
std::optional<KernFields> readKernTable(std::span<const std::uint8_t> table);
std::optional<Bytes> kerningTable(const FontSource& source, const CharacterMap& cmap);

}  // namespace glyphmere::VuveZirTrueTypeExporter
