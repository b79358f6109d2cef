#pragma once
#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The platform acceptance check of every exported font: FreeType opens the bytes,
// fontconfig's FcFreeTypeQuery accepts the file and maps every mapped character, and a
// Pango layout in the font, on a private fontconfig configuration holding only this font,
// draws ink. Throws coreTextRejectedFont or characterMissingAfterValidation.
VuveZirFontValidation validate(const VuveZirTrueTypeArtifact& artifact);

}  // namespace glyphmere::VuveZirTrueTypeExporter
