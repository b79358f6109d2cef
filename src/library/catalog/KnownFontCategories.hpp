#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "library/values/Category.hpp"

namespace glyphmere {

struct KnownFontCategory {
    std::string_view family;
    Category category;
};

inline constexpr std::size_t knownFontCategoryCount = 1957;

// The built-in list of public family names with their category, in plain code-unit order.
const std::array<KnownFontCategory, knownFontCategoryCount>& knownFontCategoryList();

// The list as a dictionary from the exact family name (case and spaces significant),
// built once on first use, thread-safely.
const std::unordered_map<std::string_view, Category>& knownFontCategories();

}  // namespace glyphmere
