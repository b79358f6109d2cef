/*
 * Joins the check groups to the shared runner. One static table pairs each group function with the
 * number of its first check, and the run overload here hands that table, the families and standard
 * output to the runner. A separate function gathers the check numbers of the row tables, starting
 * from the backup ones. Both lists are kept by hand, so a new group in app/checks that has a row
 * table needs an entry in each.
 */
#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "app/checks/StudioChecksBackupMerge.hpp"
#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/checks/StudioChecksBoundedInput.hpp"
#include "app/checks/StudioChecksCollections.hpp"
#include "app/checks/StudioChecksFigmaReload.hpp"
#include "app/checks/StudioChecksLibrarySearch.hpp"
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
#include "spaces/checks/StudioChecksDeletionUndo.hpp"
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
#include "spaces/checks/StudioChecksTextFrames.hpp"
#include "spaces/checks/StudioChecksTypeSystem.hpp"
#include "spaces/checks/StudioChecksUndoHistory.hpp"

namespace glyphmere::StudioChecks {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Entries ascend by first check number, and a new group goes where its number fits.
// Gaps are normal: bounded input ends at 1223 and the next group starts at 1235.
const std::vector<Group>& catalogue() {
    // Each group by its first check, in check order.
    // clang-format off
    static const std::vector<Group> groups = {
        {188, fontDropGroup},
        {212, colourGroup},
        {236, typeboardSetupGroup},
        {254, canvasHitGroup},
        {292, canvasTextGroup},
        {339, workspaceChromeGroup},
        {363, roleDragGroup},
        {380, typeSystemGroup},
        {406, webFontAuditGroup},
        {444, collectionScopeGroup},
        {459, collectionsGroup},
        {473, figmaReloadGroup},
        {539, undoHistoryGroup},
        {573, deletionUndoGroup},
        {597, readBlockedGroup},
        {606, artworkGroup},
        {648, preflightGroup},
        {684, artworkCacheGroup},
        {720, strokeGroup},
        {759, legacyStyleGroup},
        {789, listFormatGroup},
        {797, placementGroup},
        {818, frameResizeGroup},
        {875, artboardHeightGroup},
        {903, artboardExportGroup},
        {948, edgeTokenGroup},
        {1001, canvasScaleGroup},
        {1032, textPositionGroup},
        {1041, librarySearchGroup},
        {1070, folderGlyphGroup},
        {1088, templateSweepGroup},
        {1147, legacyLayoutsGroup},
        {1162, templateFormatsGroup},
        {1190, boundedInputGroup},
        {1235, figmaBoundsGroup},
        {1252, backupMergeGroup},
    };
    // clang-format on
    return groups;
}

// Calling this builds the row tables but runs no check. The result is not in check order: the
// backup merge table, from 1252, comes before the typeboard setup table, from 236. A caller that
// needs ascending numbers has to sort them.
std::vector<RowTable> appRowTables() {
    std::vector<RowTable> tables = backupRowTables();
    tables.push_back({backupMergeRows().group(), backupMergeRows().numbers()});
    tables.push_back({typeboardSetupRows().group(), typeboardSetupRows().numbers()});
    tables.push_back({workspaceChromeRows().group(), workspaceChromeRows().numbers()});
    tables.push_back({webFontAuditRows().group(), webFontAuditRows().numbers()});
    tables.push_back({collectionsRows().group(), collectionsRows().numbers()});
    tables.push_back({boundedInputRows().group(), boundedInputRows().numbers()});
    tables.push_back({figmaReloadRows().group(), figmaReloadRows().numbers()});
    tables.push_back({librarySearchRows().group(), librarySearchRows().numbers()});
    tables.push_back({folderGlyphRows().group(), folderGlyphRows().numbers()});
    return tables;
}

void run(const std::vector<Family>& catalog) {
    // The three arguments select the runner's overload, so this does not call itself. Nothing is
    // caught here, which lets the first failure reach the caller.
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
