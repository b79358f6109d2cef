/*
 * Seeds canvases from font lists and role choices, drafts a typeboard seed and clamps zoom values,
 * then compares the results with fixed expectations. Predicates in a row table read one shared
 * values struct, and the group fills that struct step by step, calling a row once the fields it
 * reads are set. A row called earlier would judge default values. The handoff and the main store
 * come first because the client board and the store are then taken from the run's carried
 * fixtures.
 */
#include "app/checks/StudioChecksTypeboardSetup.hpp"

#include <limits>

#include "app/checks/StudioChecksHandoff.hpp"
#include "app/shell/StudioTypeboardSeeding.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/canvas/CanvasZoomInput.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace glyphmere::StudioChecks {

namespace {

std::string roleFont(const TypeDirection& canvas, TypeRole role) {
    return canvas.style(role).fontName;
}

}  // namespace

const Rows<TypeboardSetupValues>& typeboardSetupRows() {
    using V = TypeboardSetupValues;
    using R = TypeRole;
    static const Rows<V> rows(
        "typeboard setup",
        {
            {237, "Two-font typeboards must seed display and supporting roles predictably",
             [](const V& v) {
                 return roleFont(v.clientCanvas, R::display) == "Georgia" &&
                        roleFont(v.clientCanvas, R::heading) == "Georgia" &&
                        roleFont(v.clientCanvas, R::body) == "Helvetica";
             }},
            {239, "Multi-font typeboards must put every selected font into an initial role",
             [](const V& v) {
                 return roleFont(v.sixFonts, R::display) == "Display" &&
                        roleFont(v.sixFonts, R::heading) == "Heading" &&
                        roleFont(v.sixFonts, R::subheading) == "Subheading" &&
                        roleFont(v.sixFonts, R::body) == "Body" && roleFont(v.sixFonts, R::label) == "UI" &&
                        roleFont(v.sixFonts, R::mono) == "Mono";
             }},
            {241, "Typeboard role choices must override suggestions",
             [](const V& v) {
                 // Caption is not among the explicit choices, yet it must land on "Two" rather
                 // than follow Body to "One".
                 return roleFont(v.roleChoices, R::display) == "Two" &&
                        roleFont(v.roleChoices, R::body) == "One" &&
                        roleFont(v.roleChoices, R::caption) == "Two";
             }},
            {243, "Initial typeboard role choices must remain freely editable",
             [](const V& v) { return roleFont(v.editedChoices, R::body) == "Changed later"; }},
            {245, "Typeboard setup must deduplicate candidates and suggest every role",
             [](const V& v) {
                 // {"One", "Two", "One"} must shrink to two fonts in first-seen order; the size
                 // comparison asks for as many suggestions as there are roles.
                 return v.seed.fonts == std::vector<std::string>{"One", "Two"} &&
                        v.seed.suggested.size() == allTypeRoles.size();
             }},
            {246, assertionFailed,
             [](const V& v) {
                 return !v.clientBoard.directions.empty() &&
                        v.clientBoard.canvasName(v.clientBoard.directions[0]) == "Canvas 1";
             }},
            {248, "Legacy canvas labels must not rewrite saved names",
             [](const V& v) {
                 // Indexing an empty vector is undefined, so an empty board fails here before the
                 // first canvas is read.
                 if (v.legacyBoard.directions.empty()) return false;
                 const TypeDirection& first = v.legacyBoard.directions[0];
                 return v.legacyBoard.canvasName(first) == "Canvas 1" && first.name == "Direction A copy";
             }},
            {249, "Zoom bounds",
             [](const V& v) { return v.zoomTiny == 0.1 && v.zoomLarge == 4 && v.zoomNaN == 1; }},
        });
    return rows;
}

void typeboardSetupGroup(Run& run) {
    const Rows<TypeboardSetupValues>& rows = typeboardSetupRows();
    TypeboardSetupValues values;

    handoff(run.catalog(), run.fixtureRoot(), run.out());
    openMainFixtureStore(run);
    CarriedFixtures& carried = run.carried();
    values.clientBoard = required(carried.clientBoard, "client typeboard");
    // at() throws on an empty board, so the later directions[0] on a copy of this board has a
    // canvas to rename.
    values.clientCanvas = values.clientBoard.directions.at(0);
    rows.check(237, values);

    values.sixFonts =
        TypeDirection::make("Canvas 1", {"Display", "Heading", "Subheading", "Body", "UI", "Mono"}, {});
    rows.check(239, values);

    values.roleChoices =
        TypeDirection::make("Canvas 1", {"One", "Two"}, {{"Display", "Two"}, {"Body", "One"}});
    rows.check(241, values);

    values.editedChoices = values.roleChoices;
    // This is a local copy of the style, so the new font counts only once it is stored back under
    // the role's raw name.
    TypeStyle body = values.editedChoices.style(TypeRole::body);
    body.fontName = "Changed later";
    values.editedChoices.styles[rawName(TypeRole::body)] = body;
    rows.check(243, values);

    values.seed = StudioTypeboardSeeding(required(carried.mainStore, "main fixture store"))
                      .draft({"One", "Two", "One"}, "Fixture", std::nullopt);
    rows.check(245, values);

    rows.check(246, values);

    values.legacyBoard = values.clientBoard;
    values.legacyBoard.directions[0].name = "Direction A copy";
    rows.check(248, values);

    // Below the range, 0.001 becomes 0.1, and above it, 12 becomes 4. NaN fails each ordered
    // comparison, so it needs a result of its own, 1.
    values.zoomTiny = CanvasZoomInput::clamped(0.001);
    values.zoomLarge = CanvasZoomInput::clamped(12);
    values.zoomNaN = CanvasZoomInput::clamped(std::numeric_limits<double>::quiet_NaN());
    rows.check(249, values);
}

}  // namespace glyphmere::StudioChecks
