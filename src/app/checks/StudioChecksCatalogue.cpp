#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksFigmaReload.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksDeletionUndo.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksUndoHistory.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {473, figmaReloadGroup},
        {539, undoHistoryGroup},
        {573, deletionUndoGroup},
        {597, readBlockedGroup},
    };
    return groups;
}

std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    tables.push_back({figmaReloadRows().group(), figmaReloadRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
