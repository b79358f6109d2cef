#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksArtwork.hpp"
#include "spaces/checks/StudioChecksArtworkCache.hpp"
#include "spaces/checks/StudioChecksPreflight.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksStrokes.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {597, readBlockedGroup},
        // clang-format off
        {606, artworkGroup},
        {648, preflightGroup},
        {684, artworkCacheGroup},
        {720, strokeGroup},
        // clang-format on
    };
    return groups;
}

std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
