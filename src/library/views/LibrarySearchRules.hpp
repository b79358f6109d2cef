#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/values/TagQuery.hpp"

namespace glyphmere {

// What the search field, its filter panel and the tag filter decide, without a display.
namespace LibrarySearchRules {

// Every stored tag with its parent paths, in TagQuery::hierarchy order.
std::vector<std::string> storedTags(const std::map<std::string, std::set<std::string>>& tagsByFace);

// The tag fragment being typed: the last piece of the search split at "#", trimmed of "!",
// double quotes and spaces; empty without one.
std::string fragment(std::string_view search);

// The tags the filter panel offers: all of them while the search holds no "#" or the
// fragment is empty, else those that contain the fragment, ignoring case.
std::vector<std::string> tagSuggestions(const std::vector<std::string>& tags, std::string_view search);

// The search after the token for name was inserted: a partly typed "#" word at the end is
// replaced when it is a bare "#" or "#!" or its name is contained, ignoring case, in name;
// any other typed text stays. The token is not added twice; one space always follows.
std::string insertingToken(std::string_view search, std::string_view name, bool exclude);

// After the search text changed: whether the panel opens in exclusion mode ("#!" at the
// end) or inclusion mode ("#" at the end); none leaves the panel and its mode alone.
std::optional<bool> typedTokenMode(std::string_view search);

// The accessibility label of a chip.
std::string chipLabel(const std::string& raw, bool excluded);

}  // namespace LibrarySearchRules

// The rows of the tag filter and the choice each edits (0 any, 1 include, -1 exclude).
namespace TagFilterRules {

// The stored tags with their parents, then the paths the query still names that are no
// longer stored, so every active filter can be seen and cleared.
std::vector<std::string> rows(const std::vector<std::string>& storedTags, const TagQuery& query);

int choice(const TagQuery& query, const std::string& path);

// The query with the path in at most one of its sets; "matchAll" is kept.
TagQuery choosing(TagQuery query, const std::string& path, int choice);

// "Clear": no tags, all included tags required.
TagQuery cleared();

}  // namespace TagFilterRules
}  // namespace glyphmere
