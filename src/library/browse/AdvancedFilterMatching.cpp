// Whether a face passes the advanced filter.
#include "library/values/AdvancedFilter.hpp"

#include <algorithm>

#include <unicode/unistr.h>

#include "library/catalog/Face.hpp"
#include "library/folders/ActivationManager.hpp"
#include "platform/FontRegistration.hpp"

namespace glyphmere {
namespace {

// Whether text contains part, case ignored (Unicode case folding).
bool containsIgnoringCase(const std::string& text, const std::string& part) {
    // Malformed UTF-8 does not fail here: ICU puts U+FFFD in place of the bad bytes and the
    // comparison goes on.
    icu::UnicodeString haystack = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString needle = icu::UnicodeString::fromUTF8(part);
    haystack.foldCase();
    needle.foldCase();
    return haystack.indexOf(needle) >= 0;
}

std::string asciiLower(std::string text) {
    // Only "A" to "Z" move, by 32: "K" (75) becomes "k" (107). Bytes of multi-byte UTF-8
    // characters lie above 127 and pass unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Spaces and tabs off both ends; line breaks stay.
std::string trimSpacesAndTabs(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    // Blank text must leave here, because substr throws for a start of npos.
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool AdvancedFilter::matches(const Face& face, const std::set<std::string>& tags) const {
    const FontFacts& facts = face.facts;
    if (!foundry.empty() && !containsIgnoringCase(facts.foundry, foundry)) return false;
    if (!feature.empty()) {
        std::string wanted = asciiLower(trimSpacesAndTabs(feature));
        if (std::find(facts.features.begin(), facts.features.end(), wanted) == facts.features.end())
            return false;
    }
    if (format != "Any") {
        // A face without a file has no extension to compare, so it fails for each named format.
        if (!face.url) return false;
        std::string extension = face.url->extension().string();
        if (!extension.empty()) extension.erase(0, 1);
        if (asciiLower(extension) != asciiLower(format)) return false;
    }
    if (slant != "Any" && facts.italic != (slant == "Italic")) return false;
    double weight = facts.weight;
    // Both bounds belong to the range: 400 to 700 keeps faces of weight 400 and 700.
    if (weight < minimumWeight || weight > maximumWeight) return false;
    if (facts.glyphCount < minimumGlyphs) return false;
    // Tags compare byte for byte, unlike the foundry: "serif" finds neither "Serif" nor
    // "serif/old".
    if (!tag.empty() && tags.count(tag) == 0) return false;
    // This returns before the file test below, so a face without a file can pass only while the
    // activation is "Any".
    if (activation == "Any") return true;
    if (!face.url) return false;
    if (activation == "Temporary") return ActivationManager::shared().owns(*face.url);
    // Reached by each activation value other than "Any" and "Temporary", so an unfamiliar value
    // acts as the process-only choice.
    return FontRegistration::registeredForProcessOnly(*face.url);
}

}  // namespace glyphmere
