#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirRemixMode.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// How a remixed project was derived from two installed faces. The generator name and the
// notice are read as written: other wording of either keeps a record valid.
struct VuveZirRemixProvenance {
    static constexpr const char* generator = "Glyphmere local outline remix";
    static constexpr const char* licenseNotice =
        "Source font binaries were not copied or bundled. Review both source font licenses before exporting, "
        "installing, or distributing this derivative font.";

    std::vector<std::string> sourcePostScriptNames;  // as the platform reported them, A first
    double blendAmount = 0.5;
    VuveZirRemixMode mode = VuveZirRemixMode::blend;
    VuveZirStarterPreset preset = VuveZirStarterPreset::clean;
    std::string generatorName = generator;
    std::string distributionNotice = licenseNotice;
    std::optional<std::vector<std::string>> preservedCharacters;
    std::optional<std::vector<std::string>> sourceBCharacters;

    bool isValid() const;
    // One line on the sources, mode, amount (a whole percentage, halves away from zero) and
    // preset, then the number of preserved characters when there are any.
    std::string summary() const;
    bool operator==(const VuveZirRemixProvenance&) const = default;
};

void to_json(Json& json, const VuveZirRemixProvenance& provenance);
void from_json(const Json& json, VuveZirRemixProvenance& provenance);

}  // namespace glyphmere
