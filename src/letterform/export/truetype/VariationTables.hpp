#pragma once
#include <cstdint>
#include <vector>

#include "letterform/export/truetype/GlyphRecord.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// One weight axis from weight0 (minimum and default) to weight1, two named instances.
Bytes fvarTable(std::uint16_t weight0, std::uint16_t weight1);
Bytes statTable(std::uint16_t weight0, std::uint16_t weight1, bool defaultIsRegular);
// Per glyph one embedded-peak tuple at the upper master with the deltas of every point
// and the four phantom points; glyphs that do not move have no data.
Bytes gvarTable(const std::vector<GlyphRecord>& defaultGlyphs, const std::vector<GlyphRecord>& upperGlyphs);
// Runs of 64 values: zeros, bytes or words.
Bytes packedDeltas(const std::vector<long>& deltas);

}  // namespace glyphmere::VuveZirTrueTypeExporter
