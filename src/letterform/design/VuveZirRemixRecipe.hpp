#pragma once
#include <cstddef>
#include <string>

#include "letterform/document/VuveZirRemixMode.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// What a remix is asked for: two faces by PostScript name, B's share and the two choices.
struct VuveZirRemixRecipe {
    std::string primaryPostScriptName;
    std::string secondaryPostScriptName;
    double blendAmount = 0.5;  // 0 is all A, 1 all B
    VuveZirRemixMode mode = VuveZirRemixMode::blend;
    VuveZirStarterPreset preset = VuveZirStarterPreset::clean;

    // Both names non-blank and at most 300 characters; the amount finite within 0 … 1.
    bool isValid() const;
    bool operator==(const VuveZirRemixRecipe&) const = default;
};

// All five keys are required; mode and preset by stored name.
void to_json(Json& json, const VuveZirRemixRecipe& recipe);
void from_json(const Json& json, VuveZirRemixRecipe& recipe);

}  // namespace glyphmere

template <>
struct std::hash<glyphmere::VuveZirRemixRecipe> {
    std::size_t operator()(const glyphmere::VuveZirRemixRecipe& recipe) const noexcept;
};
