#pragma once
#include <optional>
#include <string>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/starter/VuveZirStarterStyle.hpp"

// Proposals of editable outlines for missing basic Latin letters from the drawn ones.
namespace glyphmere::VuveZirStarterAssist {

// The letter constructed from its centre-line skeleton at the style's width, weight, cap,
// slant, bearings and insets, as one stroke of closed contours; nothing for a string other
// than the 52 letters A–Z, a–z or when no attempt gives a valid glyph. With preserveWeight
// the nominal width is corrected so the final fit changes the stroke weight little; with
// useWidthPrior the style's width prediction sets the width where it covers the letter.
std::optional<VuveZirGlyph> templateGlyph(const std::string& letter, const VuveZirStarterStyle& style,
                                          bool preserveWeight, bool useWidthPrior);

}  // namespace glyphmere::VuveZirStarterAssist
