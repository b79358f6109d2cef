// What the Library's backup and migration ask of the other workspaces, installed in every
// program that links glyphmere-ui. Built as an object of its own that every such program
// receives, so the registration always runs.
#include "app/shell/WorkspaceBackup.hpp"
#include "app/shell/WorkspaceMigration.hpp"

namespace glyphmere {
namespace {

[[maybe_unused]] const bool registered = [] {
    installWorkspaceBackup();
    installWorkspaceMigration();
    return true;
}();

}  // namespace
}  // namespace glyphmere
