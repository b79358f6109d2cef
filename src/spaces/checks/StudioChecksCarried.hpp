#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/Json.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/CanvasTypographySummary.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

// Values that a group of the catalogue builds and later groups use. Each is set by the group
// named beside it; a later group reads it through `required`, which stops the run when the
// value was never built.
struct CarriedFixtures {
    // Typeboard setup (236–249): the main fixture store on "spaces.json" in the fixture root,
    // the id of the space "Client", the id of its first typeboard and that typeboard as read back.
    std::unique_ptr<StudioStore> mainStore;
    std::optional<std::string> clientSpace;
    std::optional<std::string> clientBoardID;
    std::optional<TypeBoard> clientBoard;

    // Typography summary and type-system PDF (380–405): "Canvas 1", "Canvas 2" and the summary
    // of canvas 1.
    std::optional<TypeDirection> canvas1;
    std::optional<TypeDirection> canvas2;
    std::optional<CanvasTypographySummary> summary1;

    // Figma round trip and reload (473–592): Direction B, the saved client board, the
    // typeboard imported from its Figma payload (board 1) and the store reopened on the main
    // fixture store's file.
    std::optional<TypeDirection> directionB;
    std::optional<TypeBoard> savedClientBoard;
    std::optional<TypeBoard> board1;
    std::unique_ptr<StudioStore> reopenedStore;

    // Canvas hit-testing (254–287): the default canvas "Canvas 1", which the canvas text group
    // (292–333) edits.
    std::optional<TypeDirection> defaultCanvas;
    // Imported shapes and embedded artwork (606–643): the Shape layer, the PNG artwork layer
    // as placed on the artwork canvas, that canvas after its JSON round trip and its plan.
    std::optional<ImportedLayer> shapeLayer;
    std::optional<ImportedLayer> pngArtworkLayer;
    std::optional<TypeDirection> artworkCanvas;
    std::optional<CanvasPlan> artworkPlan;
    // Placement, frame resize and artboard groups (797–941): placement canvas 1 ("Canvas 1"),
    // its JSON object as an older version wrote it, and the canvas whose explicit height is
    // its text content height.
    std::optional<TypeDirection> placementCanvas1;
    std::optional<Json> legacyCanvasObject;
    std::optional<TypeDirection> heightOverrideCanvas;
    // Template sweep, formats and Figma payload (1088–1185): the geometry signatures of the
    // template kinds at 960 points and the saved client board's Figma payload as parsed back.
    std::optional<std::set<std::string>> templateSignatures;
    std::optional<Json> figmaPayload;
};

// The carried value, or a direct failure naming it when no earlier group built it.
template <class T>
T& required(std::optional<T>& value, const char* what) {
    if (!value) throw directFailure(std::string("The catalogue has no ") + what + ".");
    return *value;
}
template <class T>
T& required(const std::unique_ptr<T>& value, const char* what) {
    if (!value) throw directFailure(std::string("The catalogue has no ") + what + ".");
    return *value;
}

}  // namespace glyphmere::StudioChecks

namespace glyphmere::StudioChecks {
class Run;

// Opens the main fixture store on "spaces.json" in the fixture root, adds the space "Client"
// and its typeboard from the fonts ["Georgia", "Helvetica"] with no role fonts, and keeps the
// store, both ids and the typeboard as read back in the run's carried values. A missing id,
// space or typeboard stops the run with a direct failure.
void openMainFixtureStore(Run& run);
}  // namespace glyphmere::StudioChecks
