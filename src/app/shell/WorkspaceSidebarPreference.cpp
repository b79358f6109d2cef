/*
 * Reads and writes one Boolean under a shared key in the Defaults the caller passes, keeping no
 * copy.
 */
#include "app/shell/WorkspaceSidebarPreference.hpp"

#include "platform/Defaults.hpp"

namespace glyphmere::WorkspaceSidebarPreference {

bool collapsed(const Defaults& defaults) {
    return defaults.boolValue(key, false);
}

void setCollapsed(bool collapsed, Defaults& defaults) {
    defaults.set(key, collapsed);
}

}  // namespace glyphmere::WorkspaceSidebarPreference
