/*
 * Indexes the built-in list by family name on the first call. The keys borrow the list's
 * characters, and a repeated name keeps its first category.
 */
#include "library/catalog/KnownFontCategories.hpp"

namespace glyphmere {

const std::unordered_map<std::string_view, Category>& knownFontCategories() {
    static const std::unordered_map<std::string_view, Category> table = [] {
        std::unordered_map<std::string_view, Category> map;
        map.reserve(knownFontCategoryCount);
        for (const KnownFontCategory& entry : knownFontCategoryList())
            map.emplace(entry.family, entry.category);
        return map;
    }();
    return table;
}

}  // namespace glyphmere
