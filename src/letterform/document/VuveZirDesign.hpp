#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirKerningGroup.hpp"
#include "letterform/document/VuveZirKerningPair.hpp"

// The design rules of a letterform glyph set: validity with kerning, component
// resolution and kerning lookup.
namespace glyphmere::VuveZirDesign {

inline constexpr int maximumNestingDepth = 8;
inline constexpr long anchorBudget = 30000;

bool valid(const VuveZirGlyphSet& glyphs, const std::vector<VuveZirKerningGroup>& groups,
           const std::vector<VuveZirKerningPair>& pairs);

// The glyph of the character with its components drawn in as strokes, or nothing when
// it has no glyph, is invalid, or its components do not resolve (cycle, nesting deeper
// than eight glyphs, missing source, outline pushed out of the box, work over budget).
std::optional<VuveZirGlyph> resolved(const std::string& character, const VuveZirGlyphSet& glyphs);

// Copies with new stroke, contour and node ids.
std::vector<VuveZirStroke> detachedStrokes(const std::vector<VuveZirStroke>& strokes);

// The kerning between two characters: the most specific matching pair, the earlier on
// a tie; 0 when none matches.
double kerning(const std::string& left, const std::string& right,
               const std::vector<VuveZirKerningGroup>& groups, const std::vector<VuveZirKerningPair>& pairs);

// The glyph stored for a character, found by canonical equivalence.
const VuveZirGlyph* findGlyph(const VuveZirGlyphSet& glyphs, const std::string& character);

}  // namespace glyphmere::VuveZirDesign
