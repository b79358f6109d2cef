#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksArtboards.hpp"
#include "spaces/checks/StudioChecksFrameResize.hpp"
#include "spaces/checks/StudioChecksLegacyStyles.hpp"
#include "spaces/checks/StudioChecksPlacement.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {597, readBlockedGroup},     // read-blocked store, recovery scenarios
        {759, legacyStyleGroup},     // legacy text styles, kerning
        {789, listFormatGroup},      // list formatting
        {797, placementGroup},       // canvas alignment, board placement
        {818, frameResizeGroup},     // legacy canvas decoding, frame resize
        {875, artboardHeightGroup},  // independent artboard height
        {903, artboardExportGroup},  // imported overflow, resized artboard export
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
