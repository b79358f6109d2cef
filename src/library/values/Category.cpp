/*
 * Maps categories to their stored names, their symbol names and JSON text. One table serves both
 * directions of the name lookup, and the JSON functions go through that lookup, so what is written
 * can be read back.
 */
#include "library/values/Category.hpp"

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

namespace {

// These strings are the persisted form: changing one makes values stored under the old name
// unreadable.
constexpr RawNames<Category, 7> categoryNames{{
    {Category::serif, "Serif"},
    {Category::sans, "Sans Serif"},
    {Category::mono, "Monospaced"},
    {Category::script, "Script"},
    {Category::display, "Display"},
    {Category::symbol, "Symbols"},
    {Category::other, "Unclassified"},
}};
// Checked at compile time, so a table that fails stops the build instead of misnaming a category
// at run time.
static_assert(coversCasesInOrder(categoryNames));

}  // namespace

std::string_view rawName(Category category) {
    return rawNameIn(categoryNames, category);
}

std::optional<Category> categoryFromRawName(std::string_view name) {
    return fromRawNameIn(categoryNames, name);
}

std::string_view icon(Category category) {
    switch (category) {
        case Category::serif:
            return "textformat";
        case Category::sans:
            return "textformat.abc";
        case Category::mono:
            return "chevron.left.forwardslash.chevron.right";
        case Category::script:
            return "signature";
        case Category::display:
            return "sparkles";
        case Category::symbol:
            return "star.circle";
        case Category::other:
            return "questionmark.folder";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "questionmark.folder";
}

void to_json(nlohmann::json& json, const Category& category) {
    json = std::string(rawName(category));
}

void from_json(const nlohmann::json& json, Category& category) {
    if (!json.is_string()) throw Error(ErrorDomain::json, "A category is not text.");
    auto value = categoryFromRawName(json.get<std::string>());
    // The lookup is case-sensitive, so "serif" throws where "Serif" is accepted. The output is
    // assigned only after both checks.
    if (!value)
        throw Error(ErrorDomain::json, "The category \"" + json.get<std::string>() + "\" is not known.");
    category = *value;
}

}  // namespace glyphmere
