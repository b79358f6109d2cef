#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphmere {

class Font;
struct FontFile;

// The model of the inspector's OpenType tab: the listed feature tags, the value choices of a
// tag and their stored form (an absent tag follows the font's default; no value below 0 is
// stored), and the font's AAT feature catalogue as text.
namespace FeatureSettings {

inline constexpr const char* sampleText = "office affine fi fl ffi 0123456789 1/2 3/4 HAMBURGEFONTS abcdefgh";
inline constexpr const char* noTagsText =
    "No GSUB/GPOS feature tags found. This font may use Apple Advanced Typography features.";
inline constexpr const char* caption =
    "Default uses the font\u2019s own settings. Features can depend on script, language, or specific "
    "characters.";
inline constexpr const char* metadataTitle = "Font feature metadata";

// ("Default", -1), ("Off", 0), ("On", 1), ("Alternate 2", 2) … ("Alternate 9", 9).
const std::vector<std::pair<std::string, int>>& choices();
// The choices a feature offers: all of them for a feature that chooses among alternates (aalt,
// salt, swsh, cswh, nalt, ornm, jalt and the character variants), "Default", "Off" and "On" for
// the features that are on or off.
const std::vector<std::pair<std::string, int>>& choices(std::string_view tag);
// The name a feature row shows: OpenType's label, or the tag's registered name where that
// label has none.
std::string label(std::string_view tag);

// The tags (in their order) whose text, or failing that whose label, contains the query,
// ignoring case; all of them for an empty query.
std::vector<std::string> listed(const std::vector<std::string>& tags, const std::string& query);

using Settings = std::map<std::string, std::int64_t>;
// The stored value of the tag, or -1 (Default) when it is absent.
int value(const Settings& settings, const std::string& tag);
// The settings with the tag set to value, or removed for a negative value.
Settings withValue(Settings settings, const std::string& tag, int value);

// The registered name of a feature tag ("liga": "Standard Ligatures", "ss03": "Stylistic Set
// 3"), or "Font-defined feature".
std::string registeredName(std::string_view tag);

// The font's feature catalogue: first one line per GSUB/GPOS feature tag (sorted), the tag,
// ": " and the feature's name from the name table (stylistic sets, character variants) or else
// its registered name; then one line per AAT feature ('feat' table), its name, ": " and its named
// selectors joined with ", " ("Feature" for an unnamed feature). Empty without either.
std::string metadata(const Font& font);
std::string metadata(const FontFile& file);

}  // namespace FeatureSettings
}  // namespace glyphmere
