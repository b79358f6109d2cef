#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The three workspaces of the main window; the stored names appear in window titles.
enum class WorkspaceMode { library, spaces, vuveZir };

inline constexpr std::array<WorkspaceMode, 3> allWorkspaceModes{WorkspaceMode::library, WorkspaceMode::spaces,
                                                                WorkspaceMode::vuveZir};

std::string_view rawName(WorkspaceMode mode);
// The case with exactly this stored name (case-sensitive), or nothing.
std::optional<WorkspaceMode> workspaceModeFromRawName(std::string_view name);
template <>
std::optional<WorkspaceMode> fromRawName<WorkspaceMode>(std::string_view name);

}  // namespace glyphmere
