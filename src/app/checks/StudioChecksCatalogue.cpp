#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksLibrarySearch.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {597, readBlockedGroup},   {948, edgeTokenGroup},      {1001, canvasScaleGroup},
        {1032, textPositionGroup}, {1041, librarySearchGroup}, {1070, folderGlyphGroup},
    };
    return groups;
}

std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    tables.push_back({librarySearchRows().group(), librarySearchRows().numbers()});
    tables.push_back({folderGlyphRows().group(), folderGlyphRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
