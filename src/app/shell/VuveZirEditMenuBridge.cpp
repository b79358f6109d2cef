/*
 * Holds the latest history state reported through update() and posts undo or redo requests on the
 * notification hub, dropping those the state does not allow.
 */
#include "app/shell/VuveZirEditMenuBridge.hpp"

#include "platform/NotificationHub.hpp"

namespace glyphmere {

VuveZirEditMenuBridge& VuveZirEditMenuBridge::shared() {
    static VuveZirEditMenuBridge bridge;
    return bridge;
}

void VuveZirEditMenuBridge::requestUndo() {
    if (canUndo_) NotificationHub::shared().post(historyCommand, std::string("undo"));
}

void VuveZirEditMenuBridge::requestRedo() {
    if (canRedo_) NotificationHub::shared().post(historyCommand, std::string("redo"));
}

// The signal comes last, so listeners that read the bridge find all four values already replaced.
void VuveZirEditMenuBridge::update(bool canUndo, bool canRedo, std::string undoTitle, std::string redoTitle) {
    canUndo_ = canUndo;
    canRedo_ = canRedo;
    undoTitle_ = std::move(undoTitle);
    redoTitle_ = std::move(redoTitle);
    changed_.emit();
}

}  // namespace glyphmere
