#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

std::string_view rawName(WorkspaceMode mode) {
    switch (mode) {
        case WorkspaceMode::library:
            return "Library";
        case WorkspaceMode::spaces:
            return "Spaces";
        case WorkspaceMode::vuveZir:
            return "Dizivadevu Vodazi";
    }
    return "Library";
}

std::optional<WorkspaceMode> workspaceModeFromRawName(std::string_view name) {
    for (WorkspaceMode mode : allWorkspaceModes) {
        if (rawName(mode) == name) return mode;
    }
    return std::nullopt;
}

template <>
std::optional<WorkspaceMode> fromRawName<WorkspaceMode>(std::string_view name) {
    return workspaceModeFromRawName(name);
}

}  // namespace glyphmere
