/*
 * Turns the Library's families into a handoff catalogue and passes it, with folder and stream
 * unchanged, to the Spaces-side check.
 */
#include "app/checks/StudioChecksHandoff.hpp"

#include "app/shell/LibraryHandoffCatalog.hpp"
#include "library/catalog/Family.hpp"

namespace glyphmere::StudioChecks {

std::filesystem::path handoff(const std::vector<Family>& catalog, const std::filesystem::path& parent,
                              std::ostream& out) {
    return handoff(handoffCatalog(catalog), parent, out);
}

}  // namespace glyphmere::StudioChecks
