// The stores a Library makes for itself when no composition root handed it any (tests and
// check programs that build a Library alone). Built as an object of its own that every
// program linking glyphmere-ui receives, so the registration always runs.
#include "app/shell/WorkspaceBackup.hpp"
#include "app/shell/WorkspaceMigration.hpp"
#include "app/shell/WorkspaceStores.hpp"
#include "library/Library.hpp"

namespace glyphmere {
namespace {

[[maybe_unused]] const bool registered = [] {
    Library::setDefaultWorkspaceStores(
        [](Library& library) { return std::make_unique<WorkspaceStores>(library); });
    installWorkspaceBackup();
    installWorkspaceMigration();
    return true;
}();

}  // namespace
}  // namespace glyphmere
