#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"

namespace glyphmere {

// How a remixed project was derived from two installed faces. mode and preset keep the
// raw names the remix engine stores.
struct VuveZirRemixProvenance {
    std::vector<std::string> sourcePostScriptNames;
    double blendAmount = 0.5;
    std::string mode;
    std::string preset;
    std::string generatorName;
    std::string distributionNotice;
    std::optional<std::vector<std::string>> preservedCharacters;
    std::optional<std::vector<std::string>> sourceBCharacters;

    bool isValid() const;
    // One paragraph on the sources, mode, amount and preset; ends with a full stop.
    std::string summary() const;
    bool operator==(const VuveZirRemixProvenance&) const = default;
};

void to_json(Json& json, const VuveZirRemixProvenance& provenance);
void from_json(const Json& json, VuveZirRemixProvenance& provenance);

}  // namespace glyphmere
