#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksBoundedInput.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksFigmaBounds.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksTemplateCanvases.hpp"
#include "spaces/checks/StudioChecksTemplateSweep.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {597, readBlockedGroup},       // 597–600 and the two recovery scenarios
        {1088, templateSweepGroup},    // 1088–1139
        {1147, legacyLayoutsGroup},    // 1147–1159
        {1162, templateFormatsGroup},  // 1162–1185
        {1190, boundedInputGroup},     // 1190–1223
        {1235, figmaBoundsGroup},      // 1235–1248
    };
    return groups;
}

std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    tables.push_back({boundedInputRows().group(), boundedInputRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
