#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string_view>

#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/GlyphOutlines.hpp"
#include "letterform/export/truetype/Identity.hpp"
#include "letterform/export/truetype/Naming.hpp"
#include "platform/ParallelFor.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

const char* const restrictedEmbeddingWarning =
    "Font embedding is marked restricted because Glyphmere does not know the source fonts\u2019 license "
    "permissions. Review both licenses before sharing or embedding this derivative font.";

void checkClosedContours(const VuveZirProject& project) {
    for (const auto& [character, glyph] : project.glyphs) {
        for (const VuveZirStroke& stroke : glyph.strokes) {
            if (!stroke.vectorPaths) continue;
            for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
                if (!path.closed) throw ExportError::openContours(glyph.character);
            }
        }
    }
}

// A project without masters or components is its own output form and is not copied.
bool hasOutputForm(const VuveZirProject& project) {
    if (project.masters || project.activeMasterID) return false;
    return std::none_of(project.glyphs.begin(), project.glyphs.end(), [](const auto& entry) {
        return entry.second.components && !entry.second.components->empty();
    });
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace

CharacterMap characterMap(const std::vector<MappedGlyph>& mappings) {
    CharacterMap cmap = {{0x0000, 1}, {0x0008, 1}, {0x001D, 1}, {0x000D, 2}, {0x0009, 3}, {0x00A0, 3}};
    for (std::size_t i = 0; i < mappings.size(); ++i)
        cmap[mappings[i].scalar] = static_cast<std::uint16_t>(3 + i);
    return cmap;
}

std::vector<GlyphRecord> controlGlyphs() {
    return {notdefGlyph(), emptyGlyph(0), emptyGlyph(300)};
}

std::string omissionWarning(std::size_t count, bool variable) {
    if (variable)
        return std::to_string(count) + " undrawn or unsupported characters were omitted from both masters.";
    return joined({std::to_string(count), " undrawn or unsupported character", count == 1 ? " was" : "s were",
                   " left out. The font includes only drawn, single-scalar characters plus a blank space."});
}

VuveZirTrueTypeArtifact artifact(const VuveZirProject& project) {
    VuveZirTrueTypeArtifact result = unvalidatedArtifact(project);
    validate(result);
    return result;
}

VuveZirTrueTypeArtifact unvalidatedArtifact(const VuveZirProject& project) {
    if (!project.isValid()) throw ExportError::invalidProject();
    const VuveZirMaster* active = nullptr;
    if (project.masters && project.activeMasterID) {
        for (const VuveZirMaster& master : *project.masters) {
            if (master.id == *project.activeMasterID) {
                active = &master;
                break;
            }
        }
    }
    auto weightClass = static_cast<std::uint16_t>(active ? std::lround(active->weight) : 400);
    std::optional<VuveZirProject> resolved;
    if (!hasOutputForm(project)) resolved = project.outputProject();
    const VuveZirProject& output = resolved ? *resolved : project;
    std::string name = output.name;
    if (active) name += " \u2014 " + active->name;
    checkClosedContours(output);

    std::vector<MappedGlyph> mappings = mappedGlyphs(output);
    FontSource source = fontSource(output, mappings);
    VuveZirTrueTypeExportScope scope = exportScope(output, mappings);
    bool drawn = std::any_of(mappings.begin(), mappings.end(),
                             [](const MappedGlyph& m) { return m.glyph && m.glyph->hasArtwork(); });
    if (!drawn) throw ExportError::noDrawnCharacters();

    // The fingerprint and the glyph outlines do not depend on each other: the fingerprint is
    // the first item, hashed while the other threads build the outlines. The first glyph that
    // fails, in glyph order, gives the error.
    FontRevision revision;
    std::exception_ptr revisionFailure;
    std::vector<GlyphRecord> glyphs = controlGlyphs();
    const std::size_t firstMapped = glyphs.size();
    glyphs.resize(firstMapped + mappings.size());
    std::vector<long> removedPoints(mappings.size(), 0);
    std::vector<std::exception_ptr> failures(mappings.size());
    parallelFor(mappings.size() + 1, 32, [&](std::size_t item) {
        if (item == 0) {
            try {
                revision = fontRevision(output, weightClass, mappings, source.kerning);
            } catch (...) {
                revisionFailure = std::current_exception();
            }
            return;
        }
        const std::size_t i = item - 1;
        const MappedGlyph& m = mappings[i];
        try {
            if (!m.glyph) {
                glyphs[firstMapped + i] = emptyGlyph(300);
                return;
            }
            GlyphOutline outline = glyphRecord(*m.glyph, output.metrics, false, PenInk::united);
            removedPoints[i] = outline.simplifiedPointCount;
            glyphs[firstMapped + i] = std::move(outline.record);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    if (revisionFailure) std::rethrow_exception(revisionFailure);
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    long removed = 0;
    for (long count : removedPoints) removed += count;
    std::string familyName = uniqueFamilyName(name, output.id, revision.fingerprint);
    std::string postScriptName = sanitizedPostScriptName(familyName);

    VuveZirTrueTypeArtifact result;
    result.data = buildFont({.source = std::move(source),
                             .familyName = familyName,
                             .postScriptName = postScriptName,
                             .revision = std::move(revision),
                             .glyphs = std::move(glyphs),
                             .cmap = characterMap(mappings),
                             .weightClass = weightClass,
                             .extraTables = {},
                             .variableStyleName = std::nullopt,
                             .extraNames = {}});
    result.familyName = familyName;
    result.postScriptName = postScriptName;
    for (const MappedGlyph& m : mappings) result.mappedCharacters.push_back(m.character);
    result.skippedCharacters = scope.skippedCharacters;
    if (!scope.skippedCharacters.empty())
        result.warnings.push_back(omissionWarning(scope.skippedCharacters.size(), false));
    if (removed >= 1) {
        result.warnings.push_back(joined(
            {"Dense pen input was reduced by ", std::to_string(removed), " sample", removed == 1 ? "" : "s",
             " while preserving the stroke path for a portable TrueType outline."}));
    }
    if (output.remixProvenance) result.warnings.emplace_back(restrictedEmbeddingWarning);
    result.suggestedFilename = safeFilename(postScriptName) + ".ttf";
    return result;
}

namespace {
VuveZirTrueTypeArtifact writeWith(VuveZirTrueTypeArtifact (*build)(const VuveZirProject&),
                                  const VuveZirProject& project, const std::filesystem::path& path) {
    VuveZirTrueTypeArtifact built = build(project);
    built.write(path);
    return built;
}
}  // namespace

VuveZirTrueTypeArtifact write(const VuveZirProject& project, const std::filesystem::path& path) {
    return writeWith(&artifact, project, path);
}

VuveZirTrueTypeArtifact writeVariable(const VuveZirProject& project, const std::filesystem::path& path) {
    return writeWith(&variableArtifact, project, path);
}

VuveZirTrueTypeExportScope exportScope(const VuveZirProject& project) {
    VuveZirProject output = project.outputProject();
    return exportScope(output, mappedGlyphs(output));
}

void verifyMetricTables(const Bytes& font, const VuveZirProject& project) {
    MetricExpectations expected;
    expected.baseline = project.metrics.baseline;
    expected.xHeight = project.metrics.xHeight;
    expected.capHeight = project.metrics.capHeight;
    expected.derivative = project.remixProvenance.has_value();
    for (const MappedGlyph& m : mappedGlyphs(project)) {
        expected.mappedScalars.push_back(m.scalar);
        if (m.glyph) expected.drawnScalars.insert(m.scalar);
    }
    verifyMetricTables(font, expected);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
