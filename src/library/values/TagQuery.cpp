/*
 * Decides whether a set of tags satisfies a query, expands tags into their ancestor paths and
 * converts queries to and from JSON. Inclusion and exclusion share one hierarchical test, so a
 * parent tag covers its descendants on both sides.
 */
#include "library/values/TagQuery.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Json.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/UnicodeComposition.hpp"

namespace glyphmere {

bool TagQuery::contains(std::string_view tag, const std::set<std::string>& tags) {
    const std::string wanted = canonicallyComposed(tag);
    // The slash keeps mere prefixes out: "Serif" matches "Serif/Old" through "Serif/", but not
    // "Serifa".
    const std::string parent = wanted + "/";
    for (const std::string& element : tags) {
        const std::string candidate = canonicallyComposed(element);
        if (candidate == wanted || candidate.starts_with(parent)) return true;
    }
    return false;
}

bool TagQuery::matches(const std::set<std::string>& tags) const {
    // Without this guard an empty inclusion list with matchAll off would reject every face,
    // because none_of is true for an empty range.
    if (!included.empty()) {
        if (matchAll) {
            for (const std::string& tag : included) {
                if (!contains(tag, tags)) return false;
            }
        } else if (std::none_of(included.begin(), included.end(),
                                [&](const std::string& tag) { return contains(tag, tags); })) {
            return false;
        }
    }
    // Exclusion wins: with "Serif" included and "Serif/Old" excluded, a face tagged "Serif/Old"
    // fails.
    for (const std::string& tag : excluded) {
        if (contains(tag, tags)) return false;
    }
    return true;
}

std::vector<std::string> TagQuery::hierarchy(const std::set<std::string>& tags) {
    std::set<std::string> all(tags.begin(), tags.end());
    for (const std::string& tag : tags) {
        std::vector<std::string> components;
        std::size_t start = 0;
        // A missing slash is clamped to the tag's length, so start then passes the end and the
        // loop stops. Empty levels are skipped: "A//B/" yields A and B.
        while (start <= tag.size()) {
            const std::size_t slash = std::min(tag.find('/', start), tag.size());
            if (slash > start) components.push_back(tag.substr(start, slash - start));
            start = slash + 1;
        }
        std::string prefix;
        // Stops before the last level, since the tag itself is already in the set: "A/B/C" adds
        // "A" and "A/B".
        for (std::size_t i = 0; i + 1 < components.size(); ++i) {
            prefix += (i == 0 ? "" : "/") + components[i];
            all.insert(prefix);
        }
    }
    std::vector<std::string> result(all.begin(), all.end());
    // Tags the comparison treats as equal keep the set's order, which makes the result repeatable.
    std::stable_sort(result.begin(), result.end(), localizedStandardLess);
    return result;
}

void to_json(nlohmann::json& json, const TagQuery& query) {
    json = nlohmann::json{
        {"included", query.included}, {"excluded", query.excluded}, {"matchAll", query.matchAll}};
}

void from_json(const nlohmann::json& json, TagQuery& query) {
    if (!json.is_object()) throw Error(ErrorDomain::json, "A tag query is not a JSON object.");
    TagQuery decoded;
    const auto included = JsonCoding::required<std::vector<std::string>>(json, "included");
    const auto excluded = JsonCoding::required<std::vector<std::string>>(json, "excluded");
    // Moving from lists to sets drops repeated tags.
    decoded.included = {included.begin(), included.end()};
    decoded.excluded = {excluded.begin(), excluded.end()};
    decoded.matchAll = JsonCoding::required<bool>(json, "matchAll");
    query = std::move(decoded);
}

}  // namespace glyphmere
