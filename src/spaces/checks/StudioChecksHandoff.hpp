#pragma once
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere::StudioChecks {

// What the developer-handoff check reads back from the packages it wrote.
struct HandoffValues {
    std::size_t entriesBefore = 0;  // handoff entries before and after canvas 2 is scaled
    std::size_t entriesAfter = 0;
    std::vector<std::string> packageEntries;  // the first package folder's listing
    bool fontsFolder = false;
    std::size_t fontsEntries = 0;
    Json tokens;                              // "tokens.json"
    std::vector<std::string> typographyKeys;  // the keys of its "typography" object
    std::string swift, kotlin, html, css, fontsJson;
    std::string fluid128, fluid16, number0, number100;
    std::string home;  // the home folder's path
    TypeBoard board;   // the exported board, canvas 2 scaled
    std::optional<std::vector<TypeBoard>> sourceBoards;
    std::filesystem::path first, second;
    bool firstStillExists = false;
};

const Rows<HandoffValues>& handoffRows();

// The fixture typeboard: two canvases with hostile sample text, an axis, features, kerning
// off, a set line height and a font no catalogue holds (canvas 2 not yet scaled).
TypeBoard handoffFixtureBoard();

inline constexpr const char* handoffPassLine =
    "PASS: developer handoff files, all canvases, axes/features, source round-trip, escaping, font "
    "licensing safeguards and no-overwrite export.";

// Writes the fixture typeboard's handoff package twice into parent and reads the first back;
// prints the PASS line on out and answers the first package's folder. Throws the check error
// of the first failed check, or the writer's, the listing's, a read's or the JSON coding's.
std::filesystem::path handoff(const std::vector<DeveloperHandoff::CatalogFamily>& catalog,
                              const std::filesystem::path& parent, std::ostream& out);

}  // namespace glyphmere::StudioChecks
