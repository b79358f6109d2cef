/*
 * Converts workspace modes to and from their stored names through one table, so both directions
 * use the same spelling.
 */
#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<WorkspaceMode, 3> workspaceModeNames{{
    {WorkspaceMode::library, "Library"},
    {WorkspaceMode::spaces, "Spaces"},
    {WorkspaceMode::vuveZir, "Dizivadevu Vodazi"},
}};
// Runs at compile time: a table that fails the check does not build.
static_assert(coversCasesInOrder(workspaceModeNames));

}  // namespace

std::string_view rawName(WorkspaceMode mode) {
    return rawNameIn(workspaceModeNames, mode);
}

std::optional<WorkspaceMode> workspaceModeFromRawName(std::string_view name) {
    return fromRawNameIn(workspaceModeNames, name);
}

// Lets generic code that names only the type reach the same lookup.
template <>
std::optional<WorkspaceMode> fromRawName<WorkspaceMode>(std::string_view name) {
    return workspaceModeFromRawName(name);
}

}  // namespace glyphmere
