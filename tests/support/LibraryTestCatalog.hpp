#pragma once
// Small synthetic catalogues for the Library's filtering and editing tests.
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere::test {

inline Face catalogFace(const std::string& name, const std::string& style, const std::string& family,
                        int weight = 400) {
    Face face;
    face.name = name;
    face.style = style;
    face.originalFamily = family;
    face.facts.weight = weight;
    return face;
}

// A family named name with one face per style, PostScript names name-Style.
inline Family catalogFamily(const std::string& name, const std::vector<std::string>& styles,
                            Category category = Category::sans) {
    Family family;
    family.name = name;
    family.automaticCategory = category;
    for (const std::string& style : styles) {
        std::string postScript = name + "-" + style;
        std::erase(postScript, ' ');
        family.faces.push_back(catalogFace(postScript, style, name, style == "Bold" ? 700 : 400));
    }
    return family;
}

}  // namespace glyphmere::test
