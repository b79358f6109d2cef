#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "letterform/export/truetype/CmapTable.hpp"
#include "letterform/export/truetype/FontSource.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

struct KernPairRecord {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::int16_t value = 0;
};

// kern version 0 with one format 0 subtable of horizontal pairs, sorted by glyph pair.
struct KernFields {
    std::uint16_t version = 0;
    std::uint16_t nTables = 1;
    std::uint16_t subtableVersion = 0;
    std::uint16_t coverage = 1;  // horizontal kerning
    std::vector<KernPairRecord> pairs;
};

// The pairs between mapped single-scalar characters, or nothing when there are none;
// throws valueOutOfRange for a value or a pair count that does not fit.
std::optional<KernFields> kernFields(const FontSource& source, const CharacterMap& cmap);
Bytes kernTable(const KernFields& fields);
std::optional<Bytes> kerningTable(const FontSource& source, const CharacterMap& cmap);

}  // namespace glyphmere::VuveZirTrueTypeExporter
