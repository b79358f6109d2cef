/*
 * Walks a project's characters in order and turns those that are selected and have artwork into
 * SVG artifacts. For each of these it derives the code points, builds a suggested file name from
 * them and asks VuveZirSVGExporter for the bytes. Nothing is written to disk here; the result is
 * returned in memory.
 */
#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"

#include <unicode/uchar.h>

#include <cstdio>

#include "letterform/document/VuveZirText.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/Naming.hpp"

namespace glyphmere::VuveZirSVGCollectionExporter {

namespace {

// Marks count along with letters and numbers, so a base letter with a combining accent still
// passes.
bool alphanumeric(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace

std::string safeFilename(const std::string& text) {
    return VuveZirTrueTypeExporter::safeFilename(text, "vuve-zir");
}

std::vector<VuveZirSVGExportArtifact> artifacts(const VuveZirProject& project,
                                                const std::optional<std::set<std::string>>& characters) {
    // Both sides of the comparison are made canonical, so composed and decomposed spellings match.
    // No selection lets the whole project through, while a present but empty one lets nothing
    // through.
    std::set<std::string> selection;
    if (characters) {
        for (const std::string& c : *characters) selection.insert(VuveZirText::canonical(c));
    }
    std::vector<VuveZirSVGExportArtifact> result;
    for (const std::string& character : project.characters) {
        if (characters && !selection.count(VuveZirText::canonical(character))) continue;
        std::optional<VuveZirGlyph> glyph = project.resolvedGlyph(character);
        if (!glyph || !glyph->hasArtwork()) continue;
        std::u32string scalars = VuveZirTrueTypeExporter::utf8Scalars(character);
        std::string codePoints;
        bool allAlphanumeric = true;
        for (char32_t c : scalars) {
            char part[16];
            std::snprintf(part, sizeof part, "U+%04X", static_cast<unsigned>(c));
            if (!codePoints.empty()) codePoints += "-";
            codePoints += part;
            if (!alphanumeric(c)) allAlphanumeric = false;
        }
        // The code points keep names apart when the readable part cannot: "?" gives "glyph" and
        // "U+003F", while "A" gives "A" and "U+0041".
        std::string glyphPart = allAlphanumeric ? character : "glyph";
        VuveZirSVGExportArtifact artifact;
        artifact.character = character;
        artifact.suggestedFilename =
            safeFilename(project.name) + "-" + safeFilename(glyphPart) + "-" + codePoints + ".svg";
        artifact.data = VuveZirSVGExporter::data(project.name, *glyph, project.metrics);
        result.push_back(std::move(artifact));
    }
    return result;
}

}  // namespace glyphmere::VuveZirSVGCollectionExporter
