#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "letterform/document/ExportError.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/export/truetype/FontAcceptance.hpp"
#include "letterform/export/truetype/FontVerifier.hpp"
#include "letterform/export/truetype/GlyphRecord.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

// Turns a letterform project into an installable TrueType font, static or variable on a
// weight axis, writing every sfnt table itself. Every entry keeps no state and may run on
// any thread; every failure is an ExportError (a failed file write keeps its own Error).
namespace glyphmere::VuveZirTrueTypeExporter {

// A static font of the project (the active master's weight and name when it has one).
VuveZirTrueTypeArtifact artifact(const VuveZirProject& project);
// The static export without its platform acceptance check (for measuring the writer).
VuveZirTrueTypeArtifact unvalidatedArtifact(const VuveZirProject& project);
// A variable font on "wght" from exactly two compatible masters.
VuveZirTrueTypeArtifact variableArtifact(const VuveZirProject& project);
// The warning an export gives for the characters it left out (count ≥ 1).
std::string omissionWarning(std::size_t count, bool variable);

// Build, then write atomically; a failed build touches nothing.
VuveZirTrueTypeArtifact write(const VuveZirProject& project, const std::filesystem::path& path);
VuveZirTrueTypeArtifact writeVariable(const VuveZirProject& project, const std::filesystem::path& path);

// What an export of the project would map and skip, without building anything.
VuveZirTrueTypeExportScope exportScope(const VuveZirProject& project);

// The default and upper masters' records of one character, with their contours kept.
std::pair<GlyphRecord, GlyphRecord> compatibleGlyphRecords(const VuveZirGlyph& defaultGlyph,
                                                           const VuveZirGlyph& upperGlyph,
                                                           const VuveZirMetrics& metrics);

// The verifier's OS/2 check against the exported project.
void verifyMetricTables(const Bytes& font, const VuveZirProject& project);

// The exporter's built-in check (the "--self-test" chain): fixtures in memory, the
// verifier, two same-named fonts side by side, then variableSelfTest(). Prints nothing;
// throws the first failure.
void selfTest();
// The variable export's check; writes the font to $GLYPHMERE_VARIABLE_TEST_OUTPUT when set.
void variableSelfTest();

}  // namespace glyphmere::VuveZirTrueTypeExporter
