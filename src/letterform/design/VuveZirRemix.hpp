#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "letterform/design/VuveZirRemixError.hpp"
#include "letterform/design/VuveZirRemixRecipe.hpp"
#include "letterform/design/VuveZirRemixResult.hpp"

// Remixing two installed faces into an editable project. Nothing in the program's views or
// commands calls it: its callers are its own checks and the specimen writer. Pure of shared
// state; any thread.
namespace glyphmere::VuveZirRemixEngine {

// A new project whose glyphs come from face A, face B or a mix of both as the recipe says,
// finished with its preset, as polygon contours on the baseline 0.24, with its provenance.
// Throws RemixError; equal arguments give equal results while the installed fonts stay.
// Faces are opened by PostScript name: a platform font name opens its stand-in and counts
// as found under the requested name; any other name must be borne by an installed face.
VuveZirRemixResult generate(const VuveZirRemixRecipe& recipe, const std::string& projectName = "Remixed font",
                            const std::vector<std::string>& characters = VuveZirProject::starterCharacters(),
                            const std::optional<std::string>& projectID = std::nullopt);

// Whether alternation gives the character to face B: floor(a·i) < floor(a·(i + 1)) with i
// its starter-list position (else its first scalar) and a the amount clamped to 0 … 1.
bool alternateUsesB(const std::string& character, double amount);

// The engine's built-in check on the faces "Helvetica" and "Times-Roman" (and
// "Avenir-Medium"): throws VuveZirStore::SelfTestError at the first failure; its geometry
// checks print their "PASS: " lines.
void selfTest();

// Comparison sheets ("pair-<index>-<percent>.png"), the derived fonts and "report.txt" for
// a fixed table of face pairs, written into the folder (created when missing). Engine and
// export failures become rows of the sheet and lines of the report; a folder, image or
// report that cannot be written throws.
void writeSpecimen(const std::filesystem::path& folder);

}  // namespace glyphmere::VuveZirRemixEngine
