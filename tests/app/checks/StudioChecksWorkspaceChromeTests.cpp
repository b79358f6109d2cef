/*
 * Proves that the rows of the workspace chrome check can fail, and that the check group itself
 * passes on throwaway settings. One set of good values comes from chromeHolding; each fault lambda
 * spoils one field of such a set, and the row with that number must then object. The last test
 * runs the group on private suites inside a temporary home, reads back what was stored, and
 * confirms that releasing the run deletes the files.
 */
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/checks/StudioChecksWorkspaceChrome.hpp"
#include "library/catalog/Family.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "support/StudioChecksRowFaults.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere::StudioChecks {
namespace StudioChecksWorkspaceChromeTests {

using glyphmere::testsupport::expectEveryRowCanFail;
namespace fs = std::filesystem;

namespace {

// The row number is ignored, since one set of values serves for each row used here. When a row
// gains a field, give it a passing value here, or its faults prove nothing.
WorkspaceChromeValues chromeHolding(int) {
    WorkspaceChromeValues v;
    v.collapsedWhenFresh = false;
    v.collapsedInSecondObject = true;
    v.collapsedInFirstObject = false;
    v.reservedExpanded = 256;
    v.reservedCollapsed = 0;
    v.revealWidth = v.revealHeight = 44;
    v.freshMode = StudioInspectorMode::expanded;
    v.reopenedMode = v.afterFloating = StudioInspectorMode::slim;
    v.afterHidden = StudioInspectorMode::hidden;
    // Row 357 sets these two against each other: 44 lies below 280 and holds, while the fault that
    // raises slimWidth to 280 makes them equal and must fail.
    v.slimWidth = 44;
    v.fullMinimumWidth = 280;
    v.headerHorizontalPadding = 20;
    v.headerVerticalPadding = 14;
    v.headerTitleSize = 22;
    v.headerTitleHeight = 30;
    v.panelMinimumWidth = v.panelClampedZero = 184;
    v.panelMaximumWidth = v.panelClampedLarge = 420;
    v.panelClampedInside = 300;
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(WorkspaceChrome) {
    using V = WorkspaceChromeValues;
    using Mode = StudioInspectorMode;
    expectEveryRowCanFail<V>(
        workspaceChromeRows(), chromeHolding,
        {
            {339, [](V& v) { v.collapsedWhenFresh = true; }},
            {342, [](V& v) { v.collapsedInSecondObject = false; }},  // read once, stale
            {344, [](V& v) { v.collapsedInFirstObject = true; }},
            {345, [](V& v) { v.reservedCollapsed = 24; }},  // the padding stayed
            {346, [](V& v) { v.revealHeight = 43.5; }},
            {350, [](V& v) { v.freshMode = Mode::slim; }},
            {352, [](V& v) { v.reopenedMode = Mode::expanded; }},
            {354, [](V& v) { v.afterFloating = Mode::floating; }},  // floating was stored
            {356, [](V& v) { v.afterHidden = Mode::expanded; }},
            {357, [](V& v) { v.slimWidth = 280; }},  // bound is strict
            {358, [](V& v) { v.headerTitleHeight = 28; }},
            {359, [](V& v) { v.panelClampedLarge = 9999; }},
        },
        covered);
    // Each further term fails on its own.
    const std::vector<std::pair<int, std::function<void(V&)>>> terms = {
        {345, [](V& v) { v.reservedExpanded = 232; }},
        {346, [](V& v) { v.revealWidth = 40; }},
        {357, [](V& v) { v.slimWidth = 43; }},
        {358, [](V& v) { v.headerHorizontalPadding = 16; }},
        {358, [](V& v) { v.headerVerticalPadding = 12; }},
        {358, [](V& v) { v.headerTitleSize = 20; }},
        {359, [](V& v) { v.panelClampedZero = 0; }},
        {359, [](V& v) { v.panelClampedInside = 270; }},
    };
    // Rows such as 358 and 359 join several conditions, and one fault per row would leave the
    // others unproved. A new set is built for each term because the fault alters it in place.
    for (const auto& [number, fault] : terms) {
        V broken = chromeHolding(number);
        fault(broken);
        EXPECT_THROW(workspaceChromeRows().check(number, broken), Error) << number;
    }
}

TEST(StudioChecksWorkspaceChrome, PassesOnPrivateSuitesThatTheRunRemoves) {
    test::TemporaryHome home;
    std::ostringstream out;
    const std::vector<Family> none;  // the run keeps a reference
    StudioChecks::Run run(none, out);
    ASSERT_NO_THROW(workspaceChromeGroup(run));
    // Both paths are copied out while the run still holds its suites, because they are needed
    // again after release() to see that the files are gone.
    const fs::path sidebar = run.sidebarSuite().file();
    const fs::path inspector = run.inspectorSuite().file();
    // Searching backwards from position 0 can match at index 0 alone, so this asks whether the
    // name starts with the prefix; what follows it is left open.
    EXPECT_EQ(sidebar.filename().string().rfind("Quillnest-sidebar-check-", 0), 0u);
    EXPECT_EQ(inspector.filename().string().rfind("Glyphmere-inspector-check-", 0), 0u);
    // What a view opened afresh would read now.
    EXPECT_EQ(Defaults(sidebar).value("workspaceSidebarCollapsed"), nlohmann::json(false));
    EXPECT_EQ(Defaults(inspector).stringValue("spacesInspectorMode", ""), "hidden");
    EXPECT_FALSE(fs::exists(Locations::configFolder() / "defaults.json"));  // the user's own are untouched
    run.release();
    EXPECT_FALSE(fs::exists(sidebar));
    EXPECT_FALSE(fs::exists(inspector));
}

}  // namespace StudioChecksWorkspaceChromeTests

}  // namespace glyphmere::StudioChecks
