/*
 * Maps categories to their stored names and icon names, and reads and writes them as JSON strings.
 * Both JSON directions rest on rawName, so changing a name there makes JSON stored with the old
 * one fail to load.
 */
#include "library/catalog/Category.hpp"

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"

namespace glyphmere {

std::string_view rawName(Category category) {
    switch (category) {
        case Category::serif:
            return "Serif";
        case Category::sans:
            return "Sans Serif";
        case Category::mono:
            return "Monospaced";
        case Category::script:
            return "Script";
        case Category::display:
            return "Display";
        case Category::symbol:
            return "Symbols";
        case Category::other:
            return "Unclassified";
    }
    // Reached only by a value that is none of the cases, such as one cast from an integer.
    return "Unclassified";
}

// Compares exactly, so "Serif" is found and "serif" is not. A case absent from allCases could be
// written but not read back.
std::optional<Category> categoryFromRawName(std::string_view name) {
    for (Category category : CategoryInfo::allCases) {
        if (rawName(category) == name) return category;
    }
    return std::nullopt;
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
    return "questionmark.folder";
}

void to_json(nlohmann::json& json, const Category& category) {
    json = std::string(rawName(category));
}

void from_json(const nlohmann::json& json, Category& category) {
    // Checked first, so that a number or null raises this Error instead of the JSON library's own
    // type exception.
    if (!json.is_string()) throw Error(ErrorDomain::json, "A category is not text.");
    auto value = categoryFromRawName(json.get<std::string>());
    if (!value)
        throw Error(ErrorDomain::json, "The category \"" + json.get<std::string>() + "\" is not known.");
    // Assigned only after both checks, so a failed read leaves the target unchanged.
    category = *value;
}

}  // namespace glyphmere
