#pragma once
#include "platform/TypeboardSeedDraft.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

// What the typeboard setup group records: canvases seeded from font lists and role choices,
// a seed draft, canvas labels and the zoom clamp.
struct TypeboardSetupValues {
    TypeDirection clientCanvas;   // the client board's first canvas
    TypeDirection sixFonts;       // seeded from six fonts
    TypeDirection roleChoices;    // ["One", "Two"] with Display → "Two", Body → "One"
    TypeDirection editedChoices;  // roleChoices with Body's font changed afterwards
    TypeboardSeedDraft seed;      // from ["One", "Two", "One"]
    TypeBoard clientBoard;
    TypeBoard legacyBoard;  // the client board with its first canvas named "Direction A copy"
    double zoomTiny = 0;    // clamped(0.001), clamped(12), clamped(NaN)
    double zoomLarge = 0;
    double zoomNaN = 0;
};

const Rows<TypeboardSetupValues>& typeboardSetupRows();

// Check 236's fixture root, the developer-handoff check inside it and the main fixture store
// (the run's carried values), then checks 237 to 249.
void typeboardSetupGroup(Run& run);

}  // namespace glyphmere::StudioChecks
