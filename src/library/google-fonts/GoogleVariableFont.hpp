#pragma once
#include <string>
#include <vector>

#include "platform/Json.hpp"

namespace glyphmere {

// One variation axis of a catalogue entry.
struct GoogleAxis {
    std::string tag;
    double min = 0;
    double max = 0;
    double defaultValue = 0;
    bool operator==(const GoogleAxis&) const = default;
};

// One family of the bundled Google Fonts catalogue; its identity is `family`.
struct GoogleVariableFont {
    std::string family;
    std::string category;
    std::vector<GoogleAxis> axes;
    std::vector<std::string> subsets;
    const std::string& id() const { return family; }
    bool operator==(const GoogleVariableFont&) const = default;
};

// Every key is required; unknown keys are ignored; no value is range-tested.
void to_json(Json& json, const GoogleAxis& axis);
void from_json(const Json& json, GoogleAxis& axis);
void to_json(Json& json, const GoogleVariableFont& font);
void from_json(const Json& json, GoogleVariableFont& font);

// A JSON array of catalogue entries; any bad entry fails the whole document.
std::vector<GoogleVariableFont> decodeGoogleCatalog(std::string_view bytes);

}  // namespace glyphmere
