/*
 * Supplies the proof strip's wording and ties its field to the preview text stored in a project.
 * Typing goes through setPreviewText, which changes the store and schedules a delayed save; submit
 * then replaces that wait with an immediate save.
 */
#include "letterform/workspace/VuveZirProofStrip.hpp"

#include "letterform/document/VuveZirText.hpp"
#include "letterform/store/VuveZirStore.hpp"

namespace glyphmere::VuveZirProofStrip {

std::string hint(const std::string& previewText) {
    return VuveZirText::isBlank(previewText) ? "Enter text to preview your letterforms together."
                                             : "Click a letter to edit it; outlines mark missing characters.";
}

std::string toggleLabel(bool expanded) {
    return expanded ? "Collapse word proof" : "Expand word proof";
}

const char* toggleIcon(bool expanded) {
    return expanded ? "pan-up-symbolic" : "pan-down-symbolic";
}

// Returns a copy, so the text stays valid when the project changes later.
std::string previewText(const VuveZirStore& store, const std::string& projectID) {
    for (const VuveZirProject& project : store.state().projects) {
        if (project.id == projectID) return project.previewText;
    }
    return "";
}

void setPreviewText(VuveZirStore& store, const std::string& projectID, const std::string& text) {
    if (store.readBlocked()) return;
    // The id is looked up first, so an unknown project leads to neither an update nor a scheduled
    // save.
    bool known = false;
    for (const VuveZirProject& project : store.state().projects) known = known || project.id == projectID;
    if (!known) return;
    const std::string cut = VuveZirText::prefix(text, textLimit);
    store.updateProject(projectID, false, [&](VuveZirProject& project) { project.previewText = cut; });
    store.scheduleSave(saveDelay);
}

void submit(VuveZirStore& store) {
    if (store.saveOutstanding()) store.save();
}

}  // namespace glyphmere::VuveZirProofStrip
