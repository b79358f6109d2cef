// The typeboard setup group (236–249): each row's counterexample, and the group run for real,
// leaving the main fixture store in the run's carried values.
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"
#include "support/TemporaryHome.hpp"

#include "app/checks/StudioChecksCatalogue.hpp"
#include "app/checks/StudioChecksTypeboardSetup.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksHandoff.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace StudioChecksTypeboardSetupTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

TypeboardSetupValues setupHolding() {
    TypeboardSetupValues v;
    v.clientCanvas = TypeDirection::make("Canvas 1", {"Georgia", "Helvetica"}, {});
    v.sixFonts =
        TypeDirection::make("Canvas 1", {"Display", "Heading", "Subheading", "Body", "UI", "Mono"}, {});
    v.roleChoices = TypeDirection::make("Canvas 1", {"One", "Two"}, {{"Display", "Two"}, {"Body", "One"}});
    v.editedChoices = v.roleChoices;
    v.editedChoices.styles["Body"].fontName = "Changed later";
    v.seed.fonts = {"One", "Two"};
    for (TypeRole role : allTypeRoles) v.seed.suggested[rawName(role)] = "One";
    v.clientBoard = TypeBoard::make();
    v.clientBoard.directions[0] = v.clientCanvas;
    v.legacyBoard = v.clientBoard;
    v.legacyBoard.directions[0].name = "Direction A copy";
    v.zoomTiny = 0.1;
    v.zoomLarge = 4;
    v.zoomNaN = 1;
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(TypeboardSetup) {
    using V = TypeboardSetupValues;
    expectEveryRowCanFail<V>(
        typeboardSetupRows(), [](int) { return setupHolding(); },
        {
            {237,
             [](V& v) {
                 v.clientCanvas.styles["Heading"].fontName = "Helvetica";
             }},  // heading took the second
            {239, [](V& v) { v.sixFonts.styles["UI label"].fontName = "Mono"; }},
            {241, [](V& v) { v.roleChoices.styles["Caption"].fontName = "One"; }},
            {243, [](V& v) { v.editedChoices = v.roleChoices; }},  // the choice was re-applied
            {245,
             [](V& v) {
                 v.seed.fonts = {"Two", "One"};
             }},
            {246, [](V& v) { v.clientBoard.directions[0].name = "Cover"; }},
            {248, [](V& v) { v.legacyBoard.directions[0].name = "Canvas 1"; }},  // labelling rewrote it
            {249, [](V& v) { v.zoomNaN = 4; }},
        },
        covered);
    for (auto fault : std::vector<std::function<void(V&)>>{
             [](V& v) {
                 v.seed.fonts = {"One", "Two", "One"};
             },
             [](V& v) { v.seed.suggested.erase("Caption"); },
             [](V& v) { v.legacyBoard.directions[0].name = "Direction A copy copy!"; },
             [](V& v) { v.zoomTiny = 0.1000001; }}) {
        V broken = setupHolding();
        fault(broken);
        EXPECT_ANY_THROW({
            for (const auto& row : typeboardSetupRows().rows())
                typeboardSetupRows().check(row.number, broken);
        });
    }
}

TEST(StudioChecksTypeboardSetup, RunsTheHandoffThenLeavesTheMainFixtureStoreForLaterGroups) {
    test::TemporaryHome home;
    const std::vector<Family> catalog = FontCatalog::scan();
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    ASSERT_NO_THROW(typeboardSetupGroup(run));
    EXPECT_EQ(out.str(), std::string(handoffPassLine) + "\n");

    CarriedFixtures& carried = run.carried();
    ASSERT_TRUE(carried.mainStore && carried.clientSpace && carried.clientBoardID && carried.clientBoard);
    EXPECT_EQ(carried.mainStore->url(), run.fixtureRoot() / "spaces.json");
    const StudioState& state = carried.mainStore->state();
    ASSERT_EQ(state.spaces.size(), 1u);
    EXPECT_EQ(state.spaces[0].id, *carried.clientSpace);
    EXPECT_EQ(state.spaces[0].name, "Client");
    ASSERT_EQ(state.spaces[0].boards.size(), 1u);
    EXPECT_EQ(state.spaces[0].boards[0], *carried.clientBoard);
    EXPECT_EQ(carried.clientBoard->id, *carried.clientBoardID);

    std::size_t packages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.fixtureRoot()))
        packages += entry.path().filename().string().rfind("Glyphmere-Handoff-", 0) == 0;
    EXPECT_EQ(packages, 2u);
}

TEST(StudioChecksTypeboardSetup, TheCataloguePrintsTheHandoffLineBeforeTheStoreScenarios) {
    test::TemporaryHome home;
    const std::vector<Family> catalog = FontCatalog::scan();
    std::vector<Group> groups;
    for (const Group& group : catalogue())
        if (group.firstCheck < 254 || group.firstCheck == 597) groups.push_back(group);
    std::ostringstream out;
    ASSERT_NO_THROW(StudioChecks::run(catalog, groups, out));
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_EQ(lines[0], handoffPassLine);
    EXPECT_EQ(lines[1].rfind("PASS: failed Spaces creates", 0), 0u);
    EXPECT_EQ(lines[2].rfind("PASS: failed Spaces undo/redo", 0), 0u);
    EXPECT_EQ(lines[3], passLine(0));
}

}  // namespace StudioChecksTypeboardSetupTests
