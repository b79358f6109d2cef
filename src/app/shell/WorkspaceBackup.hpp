#pragma once

namespace glyphmere {

// Registers the Spaces and Dizivadevu Vodazi side of the Library's backups, over the stores
// each Library holds.
void installWorkspaceBackup();

}  // namespace glyphmere
