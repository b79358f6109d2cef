/*
 * Holds the history state last given to update() and turns it into menu titles and undo or redo
 * requests. update() first gates the flags on having a project and then emits the change signal,
 * so listeners read the finished state; the request methods test the gated flags before posting to
 * the notification hub.
 */
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"

#include "platform/NotificationHub.hpp"

namespace glyphmere {

VuveZirEditMenuBridge& VuveZirEditMenuBridge::shared() {
    static VuveZirEditMenuBridge bridge;
    return bridge;
}

std::string VuveZirEditMenuBridge::undoTitle() const {
    if (undoStep_) return "Undo " + *undoStep_;
    return character_ ? "Undo " + *character_ + " edit" : std::string("Undo");
}

std::string VuveZirEditMenuBridge::redoTitle() const {
    if (redoStep_) return "Redo " + *redoStep_;
    return character_ ? "Redo " + *character_ + " edit" : std::string("Redo");
}

void VuveZirEditMenuBridge::requestUndo() {
    if (canUndo_) NotificationHub::shared().post(commandNotification, std::string("undo"));
}

void VuveZirEditMenuBridge::requestRedo() {
    if (canRedo_) NotificationHub::shared().post(commandNotification, std::string("redo"));
}

void VuveZirEditMenuBridge::update(std::optional<std::string> projectID, std::optional<std::string> character,
                                   bool canUndo, bool canRedo, std::optional<std::string> undoStep,
                                   std::optional<std::string> redoStep) {
    const bool hasProject = projectID.has_value();
    projectID_ = std::move(projectID);
    character_ = std::move(character);
    canUndo_ = hasProject && canUndo;
    canRedo_ = hasProject && canRedo;
    // A name is kept only beside an allowed step, so a name passed with canUndo false is dropped
    // and undoTitle() falls back to the character.
    undoStep_ = canUndo_ ? std::move(undoStep) : std::nullopt;
    redoStep_ = canRedo_ ? std::move(redoStep) : std::nullopt;
    changed_.emit();
}

void VuveZirEditMenuBridge::clear() {
    update(std::nullopt, std::nullopt, false, false);
}

}  // namespace glyphmere
