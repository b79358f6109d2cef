#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

// A project's drawn glyphs as standalone SVG files, one per glyph, uniquely named.
namespace glyphmere::VuveZirSVGCollectionExporter {

// In the project's character order; with a selection only the characters in it
// (compared by canonical equivalence). Never fails; empty when nothing qualifies.
std::vector<VuveZirSVGExportArtifact> artifacts(const VuveZirProject& project,
                                                const std::optional<std::set<std::string>>& characters);

// A piece of a file name: split at / : \ ? % * | " < >, newlines and control characters,
// joined with "-", at most 80 characters, "vuve-zir" when nothing is left.
std::string safeFilename(const std::string& text);

}  // namespace glyphmere::VuveZirSVGCollectionExporter
