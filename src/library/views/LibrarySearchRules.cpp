/*
 * Turns search text and tag queries into new values without touching widgets or shared state. The
 * search half cuts the text at "#" or at whitespace, compares names without regard to case and
 * hands the token syntax itself to FontSearchQuery. The tag half moves a path between the included
 * and excluded sets of a TagQuery, which it takes and returns by value.
 */
#include "library/views/LibrarySearchRules.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "library/browse/FontSearchQuery.hpp"
#include "platform/LocalizedCompare.hpp"

namespace glyphmere {
namespace {

icu::UnicodeString searchUtf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string searchUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string_view trimmedSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Returns a view into text, so the text must outlive the result. With quotes as the characters,
// "\"ser\"" has first 1 and last 3, which gives the three characters "ser"; text made only of such
// characters gives an empty view.
std::string_view trimmedOf(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// ICU's char32At returns the whole code point even when the last unit is the second half of a
// surrogate pair.
bool endsInWhitespace(const icu::UnicodeString& text) {
    return !text.isEmpty() && u_isUWhiteSpace(text.char32At(text.length() - 1));
}

}  // namespace

namespace LibrarySearchRules {

// The set merges tags that several faces share before the parent paths are added.
std::vector<std::string> storedTags(const std::map<std::string, std::set<std::string>>& tagsByFace) {
    std::set<std::string> all;
    for (const auto& [face, tags] : tagsByFace) all.insert(tags.begin(), tags.end());
    return TagQuery::hierarchy(all);
}

std::string fragment(std::string_view search) {
    std::string_view last;
    std::size_t start = 0;
    while (start <= search.size()) {
        // A missing "#" counts as one at the end of the text, so the last piece is read too and
        // the next start passes the size, which ends the loop. "Bold #ser" gives the pieces "Bold
        // " and "ser", and "ser" is kept.
        const std::size_t hash = std::min(search.find('#', start), search.size());
        if (hash > start) last = search.substr(start, hash - start);
        start = hash + 1;
    }
    return std::string(trimmedOf(last, "!\" "));
}

std::vector<std::string> tagSuggestions(const std::vector<std::string>& tags, std::string_view search) {
    const std::string typed = fragment(search);
    if (search.find('#') == std::string_view::npos || typed.empty()) return tags;
    const CaseInsensitiveContainment needle(typed);
    std::vector<std::string> kept;
    for (const std::string& tag : tags)
        if (needle.foundIn(tag)) kept.push_back(tag);
    return kept;
}

std::string insertingToken(std::string_view search, std::string_view name, bool exclude) {
    std::string text(trimmedSpacesAndTabs(search));
    // Whitespace at the end means the last word is finished, so it stays; only a word still being
    // typed can be replaced.
    if (search.empty() || !endsInWhitespace(searchUtf16(search))) {
        // The last word, when it begins with "#": the partly typed token.
        const icu::UnicodeString wide = searchUtf16(text);
        std::int32_t wordStart = wide.length();
        while (wordStart > 0 && !u_isUWhiteSpace(wide.char32At(wordStart - 1))) --wordStart;
        const std::string word = searchUtf8(wide.tempSubString(wordStart));
        if (word.starts_with("#")) {
            // The "#", one "!" and the quotes are syntax and would spoil the comparison with the
            // name: "#!\"se" is compared as "se".
            std::string_view typed = std::string_view(word).substr(1);
            if (typed.starts_with("!")) typed.remove_prefix(1);
            typed = trimmedOf(typed, "\"");
            if (typed.empty() || localizedCaseInsensitiveContains(name, typed)) {
                // For "bold #se" and the name "serif", wordStart is 5 and from becomes 4, which
                // leaves "bold" for the token to follow. A word at position 0 has nothing before
                // it to drop.
                std::int32_t from = wordStart;
                if (from > 0) --from;  // with the whitespace before it
                text = searchUtf8(wide.tempSubString(0, from));
            }
        }
    }
    const std::string token = FontSearchQuery::token(name, exclude);
    const FontSearchQuery parsed(text);
    // Tokens are compared by their raw text after parsing, so a name that merely occurs inside
    // another word does not count as present.
    const bool present = std::any_of(parsed.tokens.begin(), parsed.tokens.end(),
                                     [&](const FontSearchQuery::Token& each) { return each.raw == token; });
    if (!present) text += (text.empty() ? "" : " ") + token;
    return text + " ";
}

std::optional<bool> typedTokenMode(std::string_view search) {
    if (search.ends_with("#!")) return true;
    if (search.ends_with("#")) return false;
    return std::nullopt;
}

std::string chipLabel(const std::string& raw, bool excluded) {
    return (excluded ? "Remove excluded search filter " : "Remove search filter ") + raw;
}

}  // namespace LibrarySearchRules

namespace TagFilterRules {

std::vector<std::string> rows(const std::vector<std::string>& storedTags, const TagQuery& query) {
    std::vector<std::string> result = storedTags;
    const std::set<std::string> stored(storedTags.begin(), storedTags.end());
    // Collecting both sets in one gives a path only one row even if it is included and excluded;
    // the added rows come in sorted order.
    std::set<std::string> named = query.included;
    named.insert(query.excluded.begin(), query.excluded.end());
    for (const std::string& path : named)
        if (!stored.contains(path)) result.push_back(path);
    return result;
}

int choice(const TagQuery& query, const std::string& path) {
    // Exclusion wins if a path is in both sets.
    if (query.excluded.contains(path)) return -1;
    return query.included.contains(path) ? 1 : 0;
}

TagQuery choosing(TagQuery query, const std::string& path, int choice) {
    // Erasing from both sets first means that a path changes sides without staying on the old one,
    // and that 0 leaves it in neither.
    query.included.erase(path);
    query.excluded.erase(path);
    if (choice < 0) query.excluded.insert(path);
    if (choice > 0) query.included.insert(path);
    return query;
}

TagQuery cleared() {
    return TagQuery{};
}

}  // namespace TagFilterRules
}  // namespace glyphmere
