#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/WritingSystem.hpp"

namespace glyphmere {

class Defaults;
class Library;
struct LibrarySidebarSnapshot;

// What the Library sidebar's rows do and say, without a window: sections, the script and tag
// filters, collections and saved searches with their prompts' rules and outcome texts.
namespace LibrarySidebarRules {

inline constexpr const char* collectionPrefix = "collection:";
inline constexpr const char* tagPrefix = "tag:";

// The stored expanded flags of the collapsible sections.
inline constexpr const char* categoriesKey = "sidebar.categories";
inline constexpr const char* languagesKey = "sidebar.languages";
inline constexpr const char* tagsKey = "sidebar.tags";
inline constexpr const char* savedSearchesKey = "sidebar.saved-searches";
inline constexpr const char* collectionsKey = "sidebar.collections";

inline constexpr const char* noSavedSearchesHint = "Save filters to revisit live results";
inline constexpr const char* noCollectionsHint = "No collections yet. Use + to create one.";
// In place of both while the Library's records are read.
inline constexpr const char* readingHint = "Loading\u2026";

// A snapshot count; a key that is missing counts 0.
std::int64_t count(const LibrarySidebarSnapshot& snapshot, const std::string& key);
std::int64_t count(const LibrarySidebarSnapshot& snapshot, WritingSystem system);
// Plain digits, no grouping.
std::string countText(std::int64_t count);

// A section row is highlighted while the Library shows its key.
bool sectionSelected(const Library& library, const std::string& key);
bool writingSystemSelected(const Library& library, WritingSystem system);
// The Library workspace, the section, and a dropped filtered-catalogue memo.
void selectSection(Library& library, const std::string& key);
// The same system again clears the script filter; another replaces it.
void toggleWritingSystem(Library& library, WritingSystem system);
// Moves the tag into the included (or excluded) set, out of the other one, and shows the
// whole library under the tag filter.
void includeTag(Library& library, const std::string& tag);
void excludeTag(Library& library, const std::string& tag);
// The leading inset of a tag row: 8 points per "/" in the path.
int tagIndent(const std::string& path);

std::string liveFoldersLabel(std::size_t folders);

// Collections and saved searches, by plain (code point) comparison of their names.
std::vector<std::string> collectionNames(const Library& library);
std::vector<std::string> savedSearchNames(const Library& library);
std::string collectionKey(const std::string& name);
void openCollection(Library& library, const std::string& name);

// Applies a saved search; stores the preview text it hands back, if any.
void applySavedSearch(Library& library, Defaults& defaults, const std::string& name);

// The save prompt's refusal of a name already saved (exact match), else nothing.
std::optional<std::string> savedSearchRefusal(const Library& library, const std::string& name);
// Saves the current search with the preview text; the notice on success, the message
// ("Could not save this search. " + the failed save's own message) on failure.
bool saveSearch(Library& library, const std::string& name, const std::string& previewText);

// The rename prompt's refusal of another collection's name (the old name passes).
std::optional<std::string> collectionRenameRefusal(const Library& library, const std::string& old,
                                                   const std::string& name);
bool renameCollection(Library& library, const std::string& old, const std::string& name);

// The delete confirmation's texts, counting the collection's stored entries.
std::size_t collectionEntryCount(const Library& library, const std::string& name);
std::string deleteCollectionTitle(const std::string& name);
std::string deleteCollectionText(std::size_t entries);
bool deleteCollection(Library& library, const std::string& name);

// The "New collection" alert keeps itself open with this for an empty or blank name.
std::optional<std::string> newCollectionRefusal(const std::string& name);

// A typeboard from the Library's current context.
void createContextualTypeboard(Library& library);

}  // namespace LibrarySidebarRules
}  // namespace glyphmere
