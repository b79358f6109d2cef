#pragma once
#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// The platform acceptance check of every exported font: FreeType opens the bytes,
// fontconfig's query accepts the face and maps every mapped character, and the drawn
// characters, laid out with Pango line by line in the font on a private fontconfig
// configuration holding only this font, draw ink. Throws coreTextRejectedFont (also when
// drawing fails) or characterMissingAfterValidation.
VuveZirFontValidation validate(const VuveZirTrueTypeArtifact& artifact);

}  // namespace glyphmere::VuveZirTrueTypeExporter
