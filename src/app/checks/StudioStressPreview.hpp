#pragma once
#include "spaces/checks/StudioChecksStress.hpp"

namespace glyphmere {

// The long-text stress entry's Library preview: one preview view in "Helvetica" at 26 points,
// wrapping, at most 3 lines, and the card width rule. Main thread only.
StudioChecks::StressPreview studioStressPreview();

// The stress entry on that preview.
void runStudioStress();

}  // namespace glyphmere
