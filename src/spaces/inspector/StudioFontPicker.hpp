#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {

class StudioEditorSession;
class TypeBoardEditorModel;

// The rules of the font picker: its filter options and texts, and the two ways it applies a
// face to the edited style. Main thread only.
namespace StudioFontPicker {

using Options = std::vector<std::pair<std::string, std::string>>;  // (label, value)

inline constexpr const char* searchPlaceholder = "Search fonts, styles or #tags";
inline constexpr const char* discoveryTitle = "Try a local font I haven\u2019t used recently";
inline constexpr const char* loadingText = "Loading font library\u2026";
inline constexpr const char* emptyText =
    "No fonts match these filters. Choose another collection or category, or clear the filters.";
inline constexpr const char* defaultSample = "Aa Bb Cc 0123456789";
inline constexpr double previewSize = 27;
inline constexpr int width = 580;
inline constexpr int height = 540;

// "All fonts", "Favorites", then each collection (sorted by code point) as "collection:" + name.
Options collectionOptions(std::vector<std::string> collectionNames);
// "All categories", then the seven stored category names.
Options categoryOptions();
// "Choose font for " + the editing title.
std::string header(const TypeBoardEditorModel& editor);
// n + " styles" ("1 style").
std::string countText(std::size_t count);
// Whether the collection, category or search (any text) narrows the list.
bool filterActive(const StudioEditorSession& session);
void clearFilters(StudioEditorSession& session);
// The text every row previews: the style's text cut to 90 characters (grapheme clusters),
// or the default sample when it is empty.
std::string sampleText(const TypeStyle& style);
// "Pairing candidates (n)" while the board has candidates.
std::optional<std::string> candidateMenuTitle(const TypeBoard& board);

// Applies the face to the edited style with the Library's saved axes and features for it and
// saves "Change Font"; a failed save puts the store's error (or a sentence of its own) into the
// status. Records a use only after a successful save that changed the font. Answers whether the
// change was stored.
bool chooseFont(TypeBoardEditorModel& editor, const std::string& name);
// Advances the discovery counter and applies the first rediscovery candidate among the listed
// faces' families: the user's own families first, then system families; on success the search
// is cleared and the status names the face.
void chooseDiscoveryFont(TypeBoardEditorModel& editor);

}  // namespace StudioFontPicker
}  // namespace glyphmere
