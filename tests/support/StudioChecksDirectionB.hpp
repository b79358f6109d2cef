#pragma once
// A stand-in for the values the Figma round trip group carries: Direction B and the saved
// client board, made from the main fixture store's client board by that group's own functions.
#include "app/checks/StudioChecksFigmaReload.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace glyphmere::testsupport {

inline void seedDirectionB(StudioChecks::Run& run) {
    StudioChecks::openMainFixtureStore(run);
    StudioChecks::CarriedFixtures& carried = run.carried();
    carried.directionB = StudioChecks::makeDirectionB(carried.clientBoard->directions.front());
    carried.savedClientBoard = StudioChecks::savedClientBoard(*carried.clientBoard, *carried.directionB);
}

}  // namespace glyphmere::testsupport
