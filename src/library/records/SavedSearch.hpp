#pragma once
#include <optional>
#include <string>

#include "library/values/AdvancedFilter.hpp"
#include "library/values/TagQuery.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// A named Library search: section, search text, sort order and every filter.
struct SavedSearch {
    std::string section;
    std::string query;
    std::string sort;
    std::string source;
    std::optional<std::string> writing;  // stored name of a writing system; kept even when unknown
    bool variableOnly = false;
    TagQuery tagQuery;
    AdvancedFilter advanced;
    bool requireCoverage = false;
    std::string requiredText;
    std::optional<std::string> previewText;

    bool operator==(const SavedSearch&) const = default;
};

void to_json(Json& json, const SavedSearch& search);
void from_json(const Json& json, SavedSearch& search);

}  // namespace glyphmere
