/*
 * Decides whether one face with its tags passes the advanced filter, and turns the filter into
 * JSON and back. The test is a chain of early exits in which a text criterion left empty or a
 * choice left at "Any" sets no condition. The activation choice comes last, as it alone asks the
 * shared font registration state and not the face. Reading fills a separate value and hands it
 * over at the end, so a throw leaves the caller's filter as it was.
 */
#include "library/browse/AdvancedFilter.hpp"

#include <algorithm>

#include <unicode/unistr.h>

#include "library/catalog/Face.hpp"
#include "library/folders/ActivationManager.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/Json.hpp"

namespace glyphmere {
namespace {

// Whether text contains part, case ignored (Unicode case folding).
bool containsIgnoringCase(const std::string& text, const std::string& part) {
    // Full case folding can change the length of the text: "Straße" and "STRASSE" both fold to
    // "strasse" and so match, which lower-casing alone would not give.
    icu::UnicodeString haystack = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString needle = icu::UnicodeString::fromUTF8(part);
    haystack.foldCase();
    needle.foldCase();
    return haystack.indexOf(needle) >= 0;
}

std::string asciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Spaces and tabs off both ends; line breaks stay.
std::string trimSpacesAndTabs(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool AdvancedFilter::matches(const Face& face, const std::set<std::string>& tags) const {
    const FontFacts& facts = face.facts;
    if (!foundry.empty() && !containsIgnoringCase(facts.foundry, foundry)) return false;
    if (!feature.empty()) {
        // Only the wanted tag is trimmed and lower-cased; the face's entries are compared as they
        // stand. " SMCP " therefore finds an entry "smcp".
        std::string wanted = asciiLower(trimSpacesAndTabs(feature));
        if (std::find(facts.features.begin(), facts.features.end(), wanted) == facts.features.end())
            return false;
    }
    if (format != "Any") {
        if (!face.url) return false;
        std::string extension = face.url->extension().string();
        // The path's extension keeps its dot: ".TTF" loses it here, and both sides are then
        // lower-cased to "ttf". A file without an extension matches no named format.
        if (!extension.empty()) extension.erase(0, 1);
        if (asciiLower(extension) != asciiLower(format)) return false;
    }
    // A value other than "Any" and "Italic" asks for a face that is not italic.
    if (slant != "Any" && facts.italic != (slant == "Italic")) return false;
    double weight = facts.weight;
    if (weight < minimumWeight || weight > maximumWeight) return false;
    if (facts.glyphCount < minimumGlyphs) return false;
    if (!tag.empty() && tags.count(tag) == 0) return false;
    if (activation == "Any") return true;
    if (!face.url) return false;
    if (activation == "Temporary") return ActivationManager::shared().owns(*face.url);
    return FontRegistration::registeredForProcessOnly(*face.url);
}

// Writes the same nine keys that from_json asks for as required, default values included. A key
// renamed on one side must be renamed on the other.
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
    AdvancedFilter decoded;
    decoded.foundry = JsonCoding::required<std::string>(json, "foundry");
    decoded.feature = JsonCoding::required<std::string>(json, "feature");
    decoded.format = JsonCoding::required<std::string>(json, "format");
    decoded.slant = JsonCoding::required<std::string>(json, "slant");
    decoded.minimumWeight = JsonCoding::required<double>(json, "minimumWeight");
    decoded.maximumWeight = JsonCoding::required<double>(json, "maximumWeight");
    // A whole number only: 3.5 glyphs is not a count.
    if (auto glyphs = json.find("minimumGlyphs"); glyphs != json.end() && !glyphs->is_number_integer()) {
        throw Error(ErrorDomain::json, "The key \"minimumGlyphs\" has a value of the wrong type.");
    }
    decoded.minimumGlyphs = JsonCoding::required<int>(json, "minimumGlyphs");
    decoded.tag = JsonCoding::required<std::string>(json, "tag");
    decoded.activation = JsonCoding::required<std::string>(json, "activation");
    filter = std::move(decoded);
}

}  // namespace glyphmere
