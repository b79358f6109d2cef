/*
 * Checks, stores and hashes a remix recipe. The two JSON functions use the same five keys, so a
 * key changed in one has to change in the other, and the hash covers the same five fields as the
 * defaulted equality.
 */
#include "letterform/design/VuveZirRemixRecipe.hpp"

#include <cmath>
#include <functional>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {
namespace {

bool nameIsValid(const std::string& name) {
    return !VuveZirText::isBlank(name) && VuveZirText::characterCount(name) <= 300;
}

}  // namespace

bool VuveZirRemixRecipe::isValid() const {
    return nameIsValid(primaryPostScriptName) && nameIsValid(secondaryPostScriptName) &&
           std::isfinite(blendAmount) && blendAmount >= 0 && blendAmount <= 1;
}

void to_json(Json& json, const VuveZirRemixRecipe& recipe) {
    json = Json::object();
    json["primaryPostScriptName"] = recipe.primaryPostScriptName;
    json["secondaryPostScriptName"] = recipe.secondaryPostScriptName;
    json["blendAmount"] = recipe.blendAmount;
    json["mode"] = recipe.mode;
    json["preset"] = recipe.preset;
}

// Fills recipe field by field, so an exception part-way leaves the earlier fields already
// replaced. isValid is not called here; a caller that needs its limits asks afterwards.
void from_json(const Json& json, VuveZirRemixRecipe& recipe) {
    using namespace VuveZirCoding;
    requireObject(json, "a remix recipe");
    recipe.primaryPostScriptName = requiredText(json, "primaryPostScriptName");
    recipe.secondaryPostScriptName = requiredText(json, "secondaryPostScriptName");
    recipe.blendAmount = requiredNumber(json, "blendAmount");
    recipe.mode = member(json, "mode").get<VuveZirRemixMode>();
    recipe.preset = member(json, "preset").get<VuveZirStarterPreset>();
}

}  // namespace glyphmere

std::size_t std::hash<glyphmere::VuveZirRemixRecipe>::operator()(
    const glyphmere::VuveZirRemixRecipe& recipe) const noexcept {
    std::size_t h = std::hash<std::string>{}(recipe.primaryPostScriptName);
    // Each step depends on the hash so far, so the order of the mix calls is part of the result
    // and swapping the two faces normally gives another hash.
    auto mix = [&h](std::size_t value) { h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(recipe.secondaryPostScriptName));
    // Equal amounts hash alike: 0 and −0 compare equal.
    mix(std::hash<double>{}(recipe.blendAmount == 0 ? 0.0 : recipe.blendAmount));
    mix(static_cast<std::size_t>(recipe.mode));
    mix(static_cast<std::size_t>(recipe.preset));
    return h;
}
