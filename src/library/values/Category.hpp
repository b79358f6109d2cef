#pragma once
#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace glyphmere {

// The classification of a family; persisted by its stored name.
enum class Category { serif, sans, mono, script, display, symbol, other };

namespace CategoryInfo {
inline constexpr std::array<Category, 7> allCases = {Category::serif,  Category::sans,    Category::mono,
                                                     Category::script, Category::display, Category::symbol,
                                                     Category::other};
}

// "Serif", "Sans Serif", "Monospaced", "Script", "Display", "Symbols", "Unclassified".
std::string_view rawName(Category category);
// Exactly one of the seven stored names (case-sensitive); nothing for any other text.
std::optional<Category> categoryFromRawName(std::string_view name);
// The symbol image name shown with the category.
std::string_view icon(Category category);

void to_json(nlohmann::json& json, const Category& category);
void from_json(const nlohmann::json& json, Category& category);

}  // namespace glyphmere
