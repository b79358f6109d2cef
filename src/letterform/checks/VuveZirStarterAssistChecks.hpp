#pragma once
#include <filesystem>
#include <iostream>
#include <optional>

// The check suite of the starter assist: disposable projects in memory, the proposals made
// for them, partial TrueType exports of the results, then one SVG specimen of the mixed-case
// control, written only to the file $GLYPHMERE_STARTER_SPECIMEN_OUTPUT names (replacing an
// earlier one), and one "PASS: " line, ending with the specimen's path when written. Throws
// VuveZirStore::SelfTestError at the first failed check (nothing is written or printed
// then); errors of the exporter, the practice artwork, the glyph coding and the specimen
// write pass through unchanged.
namespace glyphmere::VuveZirStarterAssistChecks {

// Returns the specimen's path when one was written.
std::optional<std::filesystem::path> run(std::ostream& out = std::cout);

}  // namespace glyphmere::VuveZirStarterAssistChecks
