#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace glyphmere {

// The first id that `id` picks from two of the items, or nullopt when all differ. `id`
// returns a reference to the item's stored id.
template <class Range, class Id>
std::optional<std::string> firstSharedId(const Range& items, Id id) {
    std::unordered_set<std::string_view> seen;
    for (const auto& item : items) {
        const std::string_view value = id(item);
        if (!seen.insert(value).second) return std::string(value);
    }
    return std::nullopt;
}

}  // namespace glyphmere
