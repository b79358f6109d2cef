#include "spaces/checks/StudioChecks.hpp"

#include <ostream>

#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksScenarios.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"

namespace glyphmere::StudioChecks {

Error checkError(std::string_view message, int number) {
    return Error(checkDomain, std::string(message) + " (StudioChecks:" + std::to_string(number) + ")",
                 number);
}

Error directFailure(const std::string& message, const char* domain) {
    return Error(domain, message, 1);
}

std::vector<RowTable> rowTables() {
    return {
        {readBlockedRows().group(), readBlockedRows().numbers()},
        {saveRollbackRows().group(), saveRollbackRows().numbers()},
        {historyRecoveryRows().group(), historyRecoveryRows().numbers()},
        {edgeTokenRows().group(), edgeTokenRows().numbers()},
        {canvasScaleRows().group(), canvasScaleRows().numbers()},
        {textPositionRows().group(), textPositionRows().numbers()},
    };
}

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
    Run context(catalog, out);
    for (const Group& group : groups) group.run(context);
    out << passLine(context.sweptCanvases) << '\n' << std::flush;
}

}  // namespace glyphmere::StudioChecks
