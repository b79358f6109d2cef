/*
 * Converts the advanced filter to and from a JSON object whose keys are the field names. Writing
 * starts from an empty object, and reading builds a complete filter before it replaces the
 * caller's.
 */
#include "library/values/AdvancedFilter.hpp"

#include "platform/Json.hpp"

namespace glyphmere {

void to_json(Json& json, const AdvancedFilter& filter) {
    json = Json::object();
    json["foundry"] = filter.foundry;
    json["feature"] = filter.feature;
    json["format"] = filter.format;
    json["slant"] = filter.slant;
    json["minimumWeight"] = filter.minimumWeight;
    json["maximumWeight"] = filter.maximumWeight;
    json["minimumGlyphs"] = filter.minimumGlyphs;
    json["tag"] = filter.tag;
    json["activation"] = filter.activation;
}

void from_json(const Json& json, AdvancedFilter& filter) {
    if (!json.is_object()) throw Error(ErrorDomain::json, "The advanced filter is not a JSON object.");
    // Decoding goes into a local, so a key that throws halfway leaves the caller's filter as it
    // was.
    AdvancedFilter decoded;
    decoded.foundry = JsonCoding::required<std::string>(json, "foundry");
    decoded.feature = JsonCoding::required<std::string>(json, "feature");
    decoded.format = JsonCoding::required<std::string>(json, "format");
    decoded.slant = JsonCoding::required<std::string>(json, "slant");
    decoded.minimumWeight = JsonCoding::required<double>(json, "minimumWeight");
    decoded.maximumWeight = JsonCoding::required<double>(json, "maximumWeight");
    // A whole number only: 3.5 glyphs is not a count.
    if (auto glyphs = json.find("minimumGlyphs"); glyphs != json.end() && !glyphs->is_number_integer()) {
        // A JSON 3.0 is refused too, since the parser holds it as a floating-point number. An
        // absent key passes this test and is left to the required read below.
        throw Error(ErrorDomain::json, "The key \"minimumGlyphs\" has a value of the wrong type.");
    }
    decoded.minimumGlyphs = JsonCoding::required<int>(json, "minimumGlyphs");
    decoded.tag = JsonCoding::required<std::string>(json, "tag");
    decoded.activation = JsonCoding::required<std::string>(json, "activation");
    filter = std::move(decoded);
}

}  // namespace glyphmere
