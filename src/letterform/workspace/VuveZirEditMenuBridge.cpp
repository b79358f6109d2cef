#include "letterform/workspace/VuveZirEditMenuBridge.hpp"

#include "platform/NotificationHub.hpp"

namespace glyphmere {

VuveZirEditMenuBridge& VuveZirEditMenuBridge::shared() {
    static VuveZirEditMenuBridge bridge;
    return bridge;
}

std::string VuveZirEditMenuBridge::undoTitle() const {
    return character_ ? "Undo " + *character_ + " edit" : std::string("Undo");
}

std::string VuveZirEditMenuBridge::redoTitle() const {
    return character_ ? "Redo " + *character_ + " edit" : std::string("Redo");
}

void VuveZirEditMenuBridge::requestUndo() {
    if (canUndo_) NotificationHub::shared().post(commandNotification, std::string("undo"));
}

void VuveZirEditMenuBridge::requestRedo() {
    if (canRedo_) NotificationHub::shared().post(commandNotification, std::string("redo"));
}

void VuveZirEditMenuBridge::update(std::optional<std::string> projectID, std::optional<std::string> character,
                                   bool canUndo, bool canRedo) {
    const bool hasProject = projectID.has_value();
    projectID_ = std::move(projectID);
    character_ = std::move(character);
    canUndo_ = hasProject && canUndo;
    canRedo_ = hasProject && canRedo;
    changed_.emit();
}

void VuveZirEditMenuBridge::clear() {
    update(std::nullopt, std::nullopt, false, false);
}

}  // namespace glyphmere
