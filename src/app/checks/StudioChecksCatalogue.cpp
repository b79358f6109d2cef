#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksTypeboardSetup.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksColour.hpp"
#include "spaces/checks/StudioChecksFontDrop.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {188, fontDropGroup},
        {212, colourGroup},
        {236, typeboardSetupGroup},
        {597, readBlockedGroup},
    };
    return groups;
}

std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    tables.push_back({typeboardSetupRows().group(), typeboardSetupRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
