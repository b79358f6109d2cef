#pragma once
#include <string>

namespace glyphmere {
class Defaults;

// The stored flag that hides the workspace sidebar in every window together.
namespace WorkspaceSidebarPreference {
inline const std::string key = "workspaceSidebarCollapsed";
// A missing or non-Boolean value reads as false.
bool collapsed(const Defaults& defaults);
void setCollapsed(bool collapsed, Defaults& defaults);
}  // namespace WorkspaceSidebarPreference

}  // namespace glyphmere
