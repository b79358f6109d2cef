#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksCollections.hpp"
#include "app/checks/StudioChecksWebFontAudit.hpp"
#include "app/checks/StudioChecksWorkspaceChrome.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksCollectionScope.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {339, workspaceChromeGroup}, {406, webFontAuditGroup}, {444, collectionScopeGroup},
        {459, collectionsGroup},     {597, readBlockedGroup},
    };
    return groups;
}

std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    tables.push_back({workspaceChromeRows().group(), workspaceChromeRows().numbers()});
    tables.push_back({webFontAuditRows().group(), webFontAuditRows().numbers()});
    tables.push_back({collectionsRows().group(), collectionsRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
