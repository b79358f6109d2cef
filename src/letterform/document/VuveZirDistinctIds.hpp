#pragma once
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace glyphmere {

// Whether the ids that `id` picks from the items are all different. Short lists are
// compared pairwise, longer ones sorted as views, so no id text is copied.
template <class Range, class Id>
bool distinctIds(const Range& items, Id id) {
    const auto count = static_cast<std::size_t>(std::distance(std::begin(items), std::end(items)));
    if (count <= 24) {
        for (auto a = std::begin(items); a != std::end(items); ++a) {
            for (auto b = std::next(a); b != std::end(items); ++b) {
                if (std::string_view(id(*a)) == std::string_view(id(*b))) return false;
            }
        }
        return true;
    }
    std::vector<std::string_view> ids;
    ids.reserve(count);
    for (const auto& item : items) ids.emplace_back(id(item));
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

}  // namespace glyphmere
