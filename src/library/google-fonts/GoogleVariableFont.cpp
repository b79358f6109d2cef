/*
 * Converts catalogue entries to and from JSON and decodes the whole catalogue. decodeGoogleCatalog
 * parses the bytes, checks the outer shape and converts each entry through the from_json
 * overloads, which the JSON library finds by argument type; a family's axes go through the axis
 * overload in the same way.
 */
#include "library/google-fonts/GoogleVariableFont.hpp"

namespace glyphmere {

using JsonCoding::required;

// The keys must match those from_json reads, or a written axis could not be read back.
void to_json(Json& json, const GoogleAxis& axis) {
    json = Json{{"tag", axis.tag}, {"min", axis.min}, {"max", axis.max}, {"defaultValue", axis.defaultValue}};
}

void from_json(const Json& json, GoogleAxis& axis) {
    axis.tag = required<std::string>(json, "tag");
    axis.min = required<double>(json, "min");
    axis.max = required<double>(json, "max");
    axis.defaultValue = required<double>(json, "defaultValue");
}

void to_json(Json& json, const GoogleVariableFont& font) {
    json = Json{
        {"family", font.family}, {"category", font.category}, {"axes", font.axes}, {"subsets", font.subsets}};
}

void from_json(const Json& json, GoogleVariableFont& font) {
    font.family = required<std::string>(json, "family");
    font.category = required<std::string>(json, "category");
    font.axes = required<std::vector<GoogleAxis>>(json, "axes");
    font.subsets = required<std::vector<std::string>>(json, "subsets");
}

// Entries keep the document's order and repeated families are not merged. An empty array gives an
// empty list.
std::vector<GoogleVariableFont> decodeGoogleCatalog(std::string_view bytes) {
    const Json json = JsonCoding::parse(bytes, "the Google Fonts catalog");
    if (!json.is_array())
        throw Error(ErrorDomain::json, "The Google Fonts catalog is not a list of families.");
    std::vector<GoogleVariableFont> fonts;
    fonts.reserve(json.size());
    for (const Json& entry : json) {
        if (!entry.is_object())
            throw Error(ErrorDomain::json, "The Google Fonts catalog holds an entry that is not a family.");
        fonts.push_back(entry.get<GoogleVariableFont>());
    }
    return fonts;
}

}  // namespace glyphmere
