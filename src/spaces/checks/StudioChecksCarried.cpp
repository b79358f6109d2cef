/*
 * Builds the store that later check groups share. The steps depend on one another, the typeboard
 * needing the space's id, so the first one without a result throws before anything further is
 * read.
 */
#include "spaces/checks/StudioChecksCarried.hpp"

#include "spaces/checks/StudioChecksRun.hpp"

namespace glyphmere::StudioChecks {

void openMainFixtureStore(Run& run) {
    CarriedFixtures& carried = run.carried();
    carried.mainStore = std::make_unique<StudioStore>(run.fixtureRoot() / "spaces.json");
    StudioStore& store = *carried.mainStore;
    carried.clientSpace = store.addSpace("Client");
    if (!carried.clientSpace) throw directFailure("The main fixture store did not add the space \"Client\".");
    carried.clientBoardID = store.addBoard(*carried.clientSpace, {"Georgia", "Helvetica"}, {});
    if (!carried.clientBoardID)
        throw directFailure("The main fixture store did not add the client typeboard.");
    const StudioState& state = store.state();
    // Tests the levels from the outside in, so no index is used on an empty list.
    if (state.spaces.empty() || state.spaces[0].boards.empty() ||
        state.spaces[0].boards[0].directions.empty()) {
        throw directFailure("The main fixture store has no client typeboard with a canvas.");
    }
    // Kept as a copy, so later changes in the store do not reach it.
    carried.clientBoard = state.spaces[0].boards[0];
}

}  // namespace glyphmere::StudioChecks
