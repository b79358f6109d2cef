/*
 * Opens a store on a file it cannot parse and checks that adding a space, saving and adding a
 * board are all refused and leave the file as it was. The space count taken at opening is the
 * baseline for the later counts. Two further store scenarios, on save rollback and history
 * recovery, then run in the same fixture folder.
 */
#include "spaces/checks/StudioChecksReadBlocked.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/Uuid.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksScenarios.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace {
// Not valid JSON, and compared byte for byte with the file at the end.
constexpr const char* corruptBytes = "broken";
}

const Rows<ReadBlockedValues>& readBlockedRows() {
    using V = ReadBlockedValues;
    static const Rows<V> rows(
        "read-blocked store",
        {
            {597, "Read-blocked creation must return failure", [](const V& v) { return !v.createdSpace; }},
            {598, "Read-blocked workspace must reject new spaces",
             [](const V& v) {
                 // The order matters: saved is looked at last, because the group calls save just
                 // when the first two conditions hold.
                 return v.readBlocked && v.spacesAfterSpace == v.spacesAtOpen && v.saved == false;
             }},
            {599, "Read-blocked workspace must reject new typeboards",
             [](const V& v) { return !v.createdBoard && v.spacesAfterBoard == v.spacesAtOpen; }},
            {600, assertionFailed, [](const V& v) { return v.fileBytes == corruptBytes; }},
        });
    return rows;
}

void readBlockedGroup(Run& run) {
    const Rows<ReadBlockedValues>& rows = readBlockedRows();
    ReadBlockedValues values;
    std::filesystem::path corrupt = run.fixtureRoot() / "corrupt.json";
    writeFile(corrupt, corruptBytes);
    {
        StudioStore store(corrupt);
        // Taken before the first attempt to add anything, so that any growth shows.
        values.spacesAtOpen = store.state().spaces.size();

        values.createdSpace = store.addSpace("Do not overwrite");
        rows.check(597, values);

        values.readBlocked = store.readBlocked();
        values.spacesAfterSpace = store.state().spaces.size();
        // Saving is tried only on a store that reports itself blocked and has gained no space.
        // Otherwise check 598 fails on those conditions without needing a save.
        if (values.readBlocked && values.spacesAfterSpace == values.spacesAtOpen) values.saved = store.save();
        rows.check(598, values);

        values.createdBoard = store.addBoard(makeUuid(), {}, {});
        values.spacesAfterBoard = store.state().spaces.size();
        rows.check(599, values);
    }
    // Read after the store's scope has closed, so a write made during its destruction would be
    // noticed too.
    values.fileBytes = readFile(corrupt);
    rows.check(600, values);

    checkSpacesSaveRollback(run.fixtureRoot(), run.out());
    checkSpacesHistoryRecovery(run.fixtureRoot(), run.out());
}

}  // namespace glyphmere::StudioChecks
