#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupMerge.hpp"
#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksBoundedInput.hpp"
#include "app/checks/StudioChecksCollections.hpp"
#include "app/checks/StudioChecksTypeboardSetup.hpp"
#include "app/checks/StudioChecksWebFontAudit.hpp"
#include "app/checks/StudioChecksWorkspaceChrome.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksArtboards.hpp"
#include "spaces/checks/StudioChecksArtwork.hpp"
#include "spaces/checks/StudioChecksArtworkCache.hpp"
#include "spaces/checks/StudioChecksCanvasHits.hpp"
#include "spaces/checks/StudioChecksCanvasText.hpp"
#include "spaces/checks/StudioChecksCollectionScope.hpp"
#include "spaces/checks/StudioChecksColour.hpp"
#include "spaces/checks/StudioChecksFigmaBounds.hpp"
#include "spaces/checks/StudioChecksFontDrop.hpp"
#include "spaces/checks/StudioChecksFrameResize.hpp"
#include "spaces/checks/StudioChecksLegacyStyles.hpp"
#include "spaces/checks/StudioChecksPlacement.hpp"
#include "spaces/checks/StudioChecksPreflight.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksRoleDrag.hpp"
#include "spaces/checks/StudioChecksStrokes.hpp"
#include "spaces/checks/StudioChecksTemplateCanvases.hpp"
#include "spaces/checks/StudioChecksTemplateSweep.hpp"
#include "spaces/checks/StudioChecksTypeSystem.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {188, fontDropGroup},
        {212, colourGroup},
        {236, typeboardSetupGroup},
        {254, canvasHitGroup},   // to 287
        {292, canvasTextGroup},  // to 333
        {339, workspaceChromeGroup}, {406, webFontAuditGroup}, {444, collectionScopeGroup},
        {363, roleDragGroup},    // to 377
        {380, typeSystemGroup},  // to 405
        {459, collectionsGroup},     {597, readBlockedGroup},
        {597, readBlockedGroup},
        {1252, backupMergeGroup},
        // clang-format off
        {606, artworkGroup},
        {648, preflightGroup},
        {684, artworkCacheGroup},
        {720, strokeGroup},
        // clang-format on
        {597, readBlockedGroup},     // read-blocked store, recovery scenarios
        {597, readBlockedGroup},       // 597–600 and the two recovery scenarios
        {759, legacyStyleGroup},     // legacy text styles, kerning
        {789, listFormatGroup},      // list formatting
        {797, placementGroup},       // canvas alignment, board placement
        {818, frameResizeGroup},     // legacy canvas decoding, frame resize
        {875, artboardHeightGroup},  // independent artboard height
        {903, artboardExportGroup},  // imported overflow, resized artboard export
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
    tables.push_back({backupMergeRows().group(), backupMergeRows().numbers()});
    tables.push_back({typeboardSetupRows().group(), typeboardSetupRows().numbers()});
    tables.push_back({workspaceChromeRows().group(), workspaceChromeRows().numbers()});
    tables.push_back({webFontAuditRows().group(), webFontAuditRows().numbers()});
    tables.push_back({collectionsRows().group(), collectionsRows().numbers()});
    tables.push_back({boundedInputRows().group(), boundedInputRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
