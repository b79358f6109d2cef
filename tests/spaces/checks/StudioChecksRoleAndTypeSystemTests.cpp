// The role insertion and type-system groups: each row's counterexamples, and both groups run for
// real on the product.
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRoleDrag.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTypeSystem.hpp"

namespace StudioChecksRoleAndTypeSystemTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// The passing state from which the counterexamples start: each takes a fresh copy and alters it,
// so the failure can be put down to that change. Fields not set here, such as refusedRolePayload,
// keep their defaults, and row 376 fails once that one is filled.
RoleDragValues roleHolding() {
    RoleDragValues v;
    v.insertedID = "Website:added-1";
    // The order is part of the expectation: the new section stands directly before the features
    // section, and the first fault for 363 swaps those two.
    v.sectionsAfter = {"Website:hero", "Website:added-1", "Website:features"};
    v.headingSample = "Heading sample";
    v.insertedHeadingTexts = {"Heading sample"};
    // The two counts must agree; the fault for 365 raises only the scope to 4 and leaves three
    // texts.
    v.headingScope = v.headingTexts = 3;
    v.missingRoleScope = 0;
    v.addedID = "Custom:added-1";
    v.customSectionsAfter = {"Custom:body-0", "Custom:added-1"};
    v.addedRoleScope = 1;
    v.rolePayload = CanvasDragPayload::Role{TypeRole::heading};
    v.firstSectionAfter = "Website:hero";
    v.sectionPayload = CanvasDragPayload::Section{"Website:hero"};
    return v;
}

// The passing state for the type-system rows, altered in the same way. Text values are exact down
// to units and punctuation: dropping the final "px" or the backticks round a font name has to fail
// row 381.
TypeSystemValues typeSystemHolding() {
    TypeSystemValues v;
    v.summaryFonts = {"Courier", "Georgia", "Helvetica"};
    v.rolesText = "Canvas 1\nBody: Courier\n";
    v.fullText = "Body: Courier 16 px, tracking 1.5 px\n";
    v.fontsMarkdown = "- `Courier`\n";
    v.documentRolesText = "Canvas 1\n\nCanvas 2\n";
    v.documentFonts = {"Courier", "Helvetica"};
    v.specimenKind = CanvasKind::specimen;
    v.specimenBody = "Courier";
    v.specimenHeading = "Helvetica";
    // Two pages, one for each canvas. The height is 0.4 above the specimen's 1800 on purpose: that
    // fraction has to be accepted, while the 1801 set by the fault for 394 has to be refused.
    v.pdf = PdfInfo{{{960, 1800.4}, {960, 1800.4}}};
    v.specimenSize = {960, 1800};
    v.importedRefusal = "… Use Preview PDF to export the selected imported canvas.";
    return v;
}

}  // namespace

// Not a test in its own right: StudioChecksRows.EveryRowCanFail calls the registered suites and
// hands them the shared covered set, which it compares with the row tables afterwards.
GLYPHMERE_ROW_FAULTS(RoleAndTypeSystemGroups) {
    using R = RoleDragValues;
    expectEveryRowCanFail<R>(
        roleDragRows(), [](int) { return roleHolding(); },
        {
            {363, [](R& v) { std::swap(v.sectionsAfter[1], v.sectionsAfter[2]); }},  // dropped after
            {364, [](R& v) { v.insertedHeadingTexts = {"Template default"}; }},
            {365, [](R& v) { v.headingScope = 4; }},  // a textless Heading element counted
            {369, [](R& v) { v.missingRoleScope = 1; }},
            {371, [](R& v) { std::swap(v.customSectionsAfter[0], v.customSectionsAfter[1]); }},
            {375, [](R& v) { v.rolePayload = std::nullopt; }},
            {376, [](R& v) { v.refusedRolePayload = CanvasDragPayload::Section{"Heading"}; }},
            {377, [](R& v) { v.sectionPayload = std::nullopt; }},
        },
        covered);
    // Further faults for rows that test several things at once. Row 371, for instance, has to
    // reject a wrong order, an empty section list and a scope of 2, which a single counterexample
    // could not show.
    std::vector<std::pair<int, std::function<void(R&)>>> more = {
        {363, [](R& v) { v.sectionsAfter = {"Website:hero"}; }},  // not there at all
        {371, [](R& v) { v.customSectionsAfter.clear(); }},
        {371, [](R& v) { v.addedRoleScope = 2; }},
        {375, [](R& v) { v.rolePayload = CanvasDragPayload::Role{TypeRole::display}; }},
        {377, [](R& v) { v.sectionPayload = CanvasDragPayload::Section{"Website:features"}; }},
    };
    for (const auto& [number, fault] : more) {
        SCOPED_TRACE(number);
        // Rebuilt for each fault, so that an earlier alteration cannot cause a later failure.
        R broken = roleHolding();
        fault(broken);
        EXPECT_THROW(roleDragRows().check(number, broken), Error);
    }

    using T = TypeSystemValues;
    expectEveryRowCanFail<T>(
        typeSystemRows(), [](int) { return typeSystemHolding(); },
        {
            {380, [](T& v) { v.summaryFonts = {"Courier"}; }},  // only the changed role
            {381, [](T& v) { v.fullText = "Body: Courier 16 px, tracking 1.5\n"; }},
            {386, [](T& v) { v.documentRolesText = "Canvas 1\n"; }},
            {388, [](T& v) { v.specimenKind = CanvasKind::website; }},
            {391, [](T& v) { v.pdf->pages.pop_back(); }},  // both canvases on one page
            {394, [](T& v) { v.pdf->pages[0].height = 1801; }},
            {405, [](T& v) { v.importedRefusal = "Export failed."; }},
        },
        covered);
    // Second terms of the type-system rows. An absent PDF is listed for both 391 and 394, because
    // each must report a check error instead of reaching into an empty optional.
    std::vector<std::pair<int, std::function<void(T&)>>> moreTypeSystem = {
        {380, [](T& v) { v.rolesText = "Body: Helvetica\n"; }},
        {381, [](T& v) { v.fontsMarkdown = "- Courier\n"; }},
        {386, [](T& v) { v.documentFonts = {"Courier"}; }},
        {388, [](T& v) { v.specimenHeading = "Georgia"; }},
        {391, [](T& v) { v.pdf = std::nullopt; }},
        {394, [](T& v) { v.pdf = std::nullopt; }},
        {394, [](T& v) { v.pdf->pages[0].width = 768; }},  // the template's width
    };
    for (const auto& [number, fault] : moreTypeSystem) {
        SCOPED_TRACE(number);
        T broken = typeSystemHolding();
        fault(broken);
        EXPECT_THROW(typeSystemRows().check(number, broken), Error);
    }
}

TEST(StudioChecksRoleAndTypeSystemGroups, HoldOnTheProductAndCarryTheSummaryCanvases) {
    // The groups have to hold with no families in the catalogue at all.
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    // Both groups use one Run, so the fixtures they leave in carried() can be inspected once they
    // are done.
    EXPECT_NO_THROW(roleDragGroup(run));
    EXPECT_NO_THROW(typeSystemGroup(run));
    CarriedFixtures& carried = run.carried();
    // Fatal, because the lines below dereference all three.
    ASSERT_TRUE(carried.canvas1 && carried.canvas2 && carried.summary1);
    EXPECT_EQ(carried.canvas1->name, "Canvas 1");
    EXPECT_EQ(carried.canvas2->name, "Canvas 2");
    // Equal ids under different names: the second canvas is a changed state of the first, not a
    // separate canvas.
    EXPECT_EQ(carried.canvas2->id, carried.canvas1->id);
    EXPECT_EQ(carried.canvas1->style(TypeRole::body).fontName, "Courier");
    EXPECT_EQ(carried.canvas2->style(TypeRole::heading).fontName, "Helvetica");
    EXPECT_EQ(carried.summary1->canvas, "Canvas 1");
    // Neither group may print anything when it holds.
    EXPECT_EQ(out.str(), "");
}

}  // namespace StudioChecksRoleAndTypeSystemTests
