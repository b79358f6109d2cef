/*
 * Builds the one-line status text of a remix from the counts and names the result already holds,
 * without changing it.
 */
#include "letterform/design/VuveZirRemixResult.hpp"

namespace glyphmere {

std::string VuveZirRemixResult::status() const {
    std::string sources;
    // The separator is added only once sources has text, so two names read "A + B" and one stands
    // alone.
    for (const std::string& name : provenance.sourcePostScriptNames)
        sources += (sources.empty() ? "" : " + ") + name;
    std::string text =
        "Created " + std::to_string(project.completedCount()) + " editable glyphs from " + sources + ".";
    if (!skippedCharacters.empty())
        text += " " + std::to_string(skippedCharacters.size()) + " were unsupported.";
    if (!preservedCharacters.empty())
        text += " " + std::to_string(preservedCharacters.size()) +
                " retain a source shape with combined proportions.";
    return text + " " + VuveZirRemixProvenance::licenseNotice;
}

}  // namespace glyphmere
