#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace glyphmere {

// Which tags a face must carry and which it must not. Tags form a hierarchy written as
// paths with "/" between levels; a tag matches itself and every tag below it. Tags are
// compared under Unicode canonical equivalence, case-sensitively, untrimmed.
struct TagQuery {
    std::set<std::string> included;
    std::set<std::string> excluded;
    bool matchAll = true;

    bool active() const { return !included.empty() || !excluded.empty(); }
    bool matches(const std::set<std::string>& tags) const;

    // Whether the set holds the tag or a tag below it.
    static bool contains(std::string_view tag, const std::set<std::string>& tags);
    // The tags with every ancestor path added, sorted for display.
    static std::vector<std::string> hierarchy(const std::set<std::string>& tags);

    bool operator==(const TagQuery&) const = default;
};

// {"included": [...], "excluded": [...], "matchAll": bool}; all three keys are required.
void to_json(nlohmann::json& json, const TagQuery& query);
void from_json(const nlohmann::json& json, TagQuery& query);

}  // namespace glyphmere
