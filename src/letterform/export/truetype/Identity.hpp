#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

// Which characters become glyphs, and the content-derived identity of the font.
namespace glyphmere::VuveZirTrueTypeExporter {

struct MappedGlyph {
    std::string character;
    std::uint32_t scalar = 0;
    const VuveZirGlyph* glyph = nullptr;  // in the project mapped; none for the blank space
    bool operator==(const MappedGlyph&) const = default;
};

// The blank space first, then each drawn single-scalar character of the list by scalar. The
// glyphs point into the project, which must outlive the mappings.
std::vector<MappedGlyph> mappedGlyphs(const VuveZirProject& project);
VuveZirTrueTypeExportScope exportScope(const VuveZirProject& project,
                                       const std::vector<MappedGlyph>& mappings);

// The sorted-key compact JSON of the export-relevant content, and its FNV-1a revision.
std::string revisionPayload(const VuveZirProject& project, std::uint16_t weightClass);
FontRevision fontRevision(const VuveZirProject& project, std::uint16_t weightClass);
// The same from the project's mappings and resolved kerning, already at hand.
FontRevision fontRevision(const VuveZirProject& project, std::uint16_t weightClass,
                          const std::vector<MappedGlyph>& mappings, const std::vector<KernPair>& kerning);

// The project's kerning over the characters (an expansion that is too large throws
// valueOutOfRange with the kerning words).
std::vector<KernPair> resolvedKerning(const VuveZirProject& project, const std::set<std::string>& characters);

// The fixed control entries (U+0000, U+0008, U+001D to .null, U+000D to CR, U+0009 and
// U+00A0 to the space) and every mapping's scalar to 3 plus its position.
CharacterMap characterMap(const std::vector<MappedGlyph>& mappings);
// .notdef, .null (advance 0) and carriage return (advance 300).
std::vector<GlyphRecord> controlGlyphs();

// What the font builder takes of an exported project.
FontSource fontSource(const VuveZirProject& project, const std::vector<MappedGlyph>& mappings);

}  // namespace glyphmere::VuveZirTrueTypeExporter
