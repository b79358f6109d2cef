#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphmere {

class Library;

// The rules of the "Tags" tool: the tag field's entries, adding and removing them on the
// faces of the selected families, the rows of the selected families, and the tag backup
// file (one JSON object from face PostScript name to an array of tags). Every operation
// answers the status line it leaves.
namespace TagEditorRules {

using TagMap = std::map<std::string, std::set<std::string>>;

inline constexpr const char* suggestedBackupName = "Glyphmere-tags.json";
inline constexpr std::int64_t importLimit = 20'000'000;
inline constexpr const char* saveFailedText = "Could not save tag settings.";

// The distinct tags of the field: split at commas, trimmed, empty pieces dropped, equal
// under canonical equivalence taken once (case counts), sorted by code point.
std::vector<std::string> entries(std::string_view input);

// "3 selected (1 outside this view) (4 styles affected)".
std::string scopeLine(Library& library);
std::string addLabel(std::size_t styles);
std::string removeLabel(std::size_t styles);
// Whether the add and remove buttons act.
bool canApply(std::string_view input, std::size_t selectedStyles);

// Adds or removes the entries on every face of the selected families.
std::string apply(Library& library, std::string_view input, bool remove);

// The selected families in catalogue order, each with its tags sorted and joined with ", ".
std::vector<std::pair<std::string, std::string>> rows(Library& library);

// The compact backup text ("/" written as "\/").
std::string encodeBackup(const TagMap& tags);
// Only an object whose values are arrays of strings; anything else throws the decoder's Error.
TagMap decodeBackup(std::string_view bytes);

// Writes the Library's tags to the file atomically.
std::string exportBackup(Library& library, const std::filesystem::path& file);
// Reads the file (regular files of at most importLimit bytes) and merges it into the tags.
std::string importBackup(Library& library, const std::filesystem::path& file);

}  // namespace TagEditorRules
}  // namespace glyphmere
