/*
 * Runs the check groups and builds the errors and lines they report. run passes one shared Run
 * through the groups in list order, so what one group leaves there is available to later ones, and
 * a failing check throws out of the loop. The PASS line is therefore written only after the last
 * group returns. rowTables lists check numbers for its callers and plays no part in running the
 * checks.
 */
#include "spaces/checks/StudioChecks.hpp"

#include <ostream>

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
#include "spaces/checks/StudioChecksHandoff.hpp"
#include "spaces/checks/StudioChecksLegacyStyles.hpp"
#include "spaces/checks/StudioChecksPlacement.hpp"
#include "spaces/checks/StudioChecksPreflight.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksRoleDrag.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksScenarios.hpp"
#include "spaces/checks/StudioChecksStrokes.hpp"
#include "spaces/checks/StudioChecksTemplateCanvases.hpp"
#include "spaces/checks/StudioChecksTemplateGeometry.hpp"
#include "spaces/checks/StudioChecksTemplateSweep.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"
#include "spaces/checks/StudioChecksTypeSystem.hpp"
#include "spaces/checks/StudioChecksUndoHistory.hpp"

namespace glyphmere::StudioChecks {

Error checkError(std::string_view message, int number) {
    return Error(checkDomain, std::string(message) + " (StudioChecks:" + std::to_string(number) + ")",
                 number);
}

// Code 1 and the bare message set these failures apart from a row's, which carries its check
// number in both text and code.
Error directFailure(const std::string& message, const char* domain) {
    return Error(domain, message, 1);
}

// A new row table has to be added here by hand: its checks run through their group even when it is
// absent, but its numbers then go unlisted. The result holds copies, so callers may change it
// without touching the tables.
std::vector<RowTable> rowTables() {
    return {
        {canvasHitRows().group(), canvasHitRows().numbers()},
        {canvasTextRows().group(), canvasTextRows().numbers()},
        {roleDragRows().group(), roleDragRows().numbers()},
        {typeSystemRows().group(), typeSystemRows().numbers()},
        {fontDropRows().group(), fontDropRows().numbers()},
        {colourRows().group(), colourRows().numbers()},
        {handoffRows().group(), handoffRows().numbers()},
        {collectionScopeRows().group(), collectionScopeRows().numbers()},
        {undoHistoryRows().group(), undoHistoryRows().numbers()},
        {deletionUndoRows().group(), deletionUndoRows().numbers()},
        {readBlockedRows().group(), readBlockedRows().numbers()},
        {saveRollbackRows().group(), saveRollbackRows().numbers()},
        {historyRecoveryRows().group(), historyRecoveryRows().numbers()},
        {artworkRows().group(), artworkRows().numbers()},
        {preflightRows().group(), preflightRows().numbers()},
        {artworkCacheRows().group(), artworkCacheRows().numbers()},
        {strokeRows().group(), strokeRows().numbers()},
        {legacyStyleRows().group(), legacyStyleRows().numbers()},
        {listFormatRows().group(), listFormatRows().numbers()},
        {placementRows().group(), placementRows().numbers()},
        {frameResizeRows().group(), frameResizeRows().numbers()},
        {artboardHeightRows().group(), artboardHeightRows().numbers()},
        {artboardExportRows().group(), artboardExportRows().numbers()},
        {templateTextGeometryRows().group(), templateTextGeometryRows().numbers()},
        {templateSweepRows().group(), templateSweepRows().numbers()},
        {legacyLayoutRows().group(), legacyLayoutRows().numbers()},
        {templateFormatRows().group(), templateFormatRows().numbers()},
        {figmaBoundRows().group(), figmaBoundRows().numbers()},
        {edgeTokenRows().group(), edgeTokenRows().numbers()},
        {canvasScaleRows().group(), canvasScaleRows().numbers()},
        {textPositionRows().group(), textPositionRows().numbers()},
    };
}

// Only the canvas count varies; the rest is fixed text that does not depend on which groups were
// run, so it has to be edited by hand when the coverage changes.
std::string passLine(int sweptCanvases) {
    return "PASS: typography and legacy decoding, section reorder/removal, Figma layout payload, search "
           "tokens, "
           "independent directions and relaunch persistence, corrupt workspace preservation, nested "
           "AND/OR/NOT "
           "tags, recursive folder changes, Unicode lookup/SVG, " +
           std::to_string(sweptCanvases) +
           " responsive canvases, specimen PDF and Library/Spaces/Dizivadevu Vodazi backup merge.";
}

void run(const std::vector<Family>& catalog, const std::vector<Group>& groups, std::ostream& out) {
    // A local object, so its destructor runs on a normal return and also when a group's exception
    // passes through to a handler.
    Run context(catalog, out);
    // The order matters: the artboard export group needs the canvas that the artboard height group
    // stores. A group with an empty function throws std::bad_function_call here.
    for (const Group& group : groups) group.run(context);
    // The count is read after the loop, once the groups have had their chance to change it.
    out << passLine(context.sweptCanvases) << '\n' << std::flush;
}

}  // namespace glyphmere::StudioChecks
