/*
 * Checks, describes and stores the record of how a remix was made. Reading and validating are
 * separate steps: from_json settles that the fields are present and have the right kind, while
 * isValid applies the limits on counts, lengths and the blend amount. A caller that reads a record
 * must therefore call isValid before relying on those limits. The summary also copes with a record
 * that has not passed it.
 */
#include "letterform/document/VuveZirRemixProvenance.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {
namespace {

// An absent list and an empty one are both valid. Repeated entries are not looked for.
bool characterListIsValid(const std::optional<std::vector<std::string>>& list) {
    if (!list) return true;
    if (list->size() > 2000) return false;
    for (const std::string& entry : *list) {
        if (!VuveZirText::isOneCharacter(entry)) return false;
    }
    return true;
}

// The limit counts characters as a reader sees them, not bytes, so accented or non-Latin names get
// the same room as ASCII ones.
bool boundedText(const std::string& text, std::size_t limit) {
    return !text.empty() && VuveZirText::characterCount(text) <= limit;
}

}  // namespace

bool VuveZirRemixProvenance::isValid() const {
    if (sourcePostScriptNames.size() < 2 || sourcePostScriptNames.size() > 3) return false;
    for (const std::string& name : sourcePostScriptNames) {
        if (!boundedText(name, 300)) return false;
    }
    // The finite test is needed because NaN compares false with both bounds and would otherwise
    // pass.
    if (!std::isfinite(blendAmount) || blendAmount < 0 || blendAmount > 1) return false;
    if (!boundedText(generatorName, 200) || !boundedText(distributionNotice, 2000)) return false;
    return characterListIsValid(preservedCharacters) && characterListIsValid(sourceBCharacters);
}

std::string VuveZirRemixProvenance::summary() const {
    std::string sources;
    // The separator is added only once there is text before it, so three names read "X + Y + Z".
    for (const std::string& name : sourcePostScriptNames) sources += (sources.empty() ? "" : " + ") + name;
    // title returns a string view, which cannot be joined to a string with +, hence the copies.
    const std::string modeTitle(title(mode)), presetTitle(title(preset));
    // 0.125 gives 12.5 and is shown as 13%. lround has no defined result for NaN or infinity, so
    // those are shown as 0%.
    const long percent = std::isfinite(blendAmount) ? std::lround(blendAmount * 100) : 0;
    std::string text = "Editable local remix of " + sources + ". " + modeTitle + " at " +
                       std::to_string(percent) + "% with the " + presetTitle + " preset.";
    if (preservedCharacters && !preservedCharacters->empty())
        text += " " + std::to_string(preservedCharacters->size()) +
                " glyphs retain a source shape with combined proportions.";
    return text;
}

void to_json(Json& json, const VuveZirRemixProvenance& provenance) {
    json = Json::object();
    json["sourcePostScriptNames"] = provenance.sourcePostScriptNames;
    json["blendAmount"] = provenance.blendAmount;
    json["mode"] = provenance.mode;
    json["preset"] = provenance.preset;
    json["generatorName"] = provenance.generatorName;
    json["distributionNotice"] = provenance.distributionNotice;
    VuveZirCoding::setOptional(json, "preservedCharacters", provenance.preservedCharacters);
    VuveZirCoding::setOptional(json, "sourceBCharacters", provenance.sourceBCharacters);
}

// Fields are assigned as they are read, so if a later one fails the earlier ones have already
// changed.
void from_json(const Json& json, VuveZirRemixProvenance& provenance) {
    using namespace VuveZirCoding;
    requireObject(json, "a remix provenance");
    provenance.sourcePostScriptNames =
        textList(requiredArray(json, "sourcePostScriptNames"), "sourcePostScriptNames");
    provenance.blendAmount = requiredNumber(json, "blendAmount");
    // Goes through the enum's own from_json, which refuses an unknown name.
    provenance.mode = member(json, "mode").get<VuveZirRemixMode>();
    provenance.preset = member(json, "preset").get<VuveZirStarterPreset>();
    provenance.generatorName = requiredText(json, "generatorName");
    provenance.distributionNotice = requiredText(json, "distributionNotice");
    // Keeps an absent list apart from an empty one: no array gives nullopt, an empty array gives
    // an empty list. Both assign, so a reused record keeps no old value.
    const Json* preserved = optionalArray(json, "preservedCharacters");
    provenance.preservedCharacters =
        preserved ? std::optional(textList(*preserved, "preservedCharacters")) : std::nullopt;
    const Json* sourceB = optionalArray(json, "sourceBCharacters");
    provenance.sourceBCharacters =
        sourceB ? std::optional(textList(*sourceB, "sourceBCharacters")) : std::nullopt;
}

}  // namespace glyphmere
