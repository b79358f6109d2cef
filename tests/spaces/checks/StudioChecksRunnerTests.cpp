/*
 * Drives the catalogue runner with small hand-made groups and checks what a pass, a failed check
 * and a failed write leave behind. A false condition becomes an Error with the check's number,
 * which leaves StudioChecks::run and skips the later groups. The tests that run groups first point
 * TMPDIR at an empty folder, so a forgotten fixture shows up as an entry there. Groups copy
 * fixture paths into outer variables, because the fixtures are gone once run returns. The last
 * test looks only at the order of the real catalogue.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/checks/StudioChecksCatalogue.hpp"
#include "app/shell/CheckRuns.hpp"
#include "library/catalog/Family.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Defaults.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "support/TemporaryHome.hpp"

namespace StudioChecksRunnerTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

// TMPDIR inside a temporary home for the test's lifetime.
class TemporaryFolderScope {
public:
    TemporaryFolderScope() : folder_(home_.root() / "tmp") {
        fs::create_directories(folder_);
        const char* old = std::getenv("TMPDIR");
        // Copied before setenv, which may invalidate the pointer from getenv. An unset variable
        // stays distinct from an empty one.
        if (old) previous_ = old;
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    // Runs on early returns from a fatal assertion too, so a changed TMPDIR does not reach the
    // next test. A variable that was absent before is removed, not set to an empty string.
    ~TemporaryFolderScope() {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    const fs::path& folder() const { return folder_; }
    // Lists direct children only, in no particular order; the tests ask just whether there are
    // any.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    // Must stay ahead of folder_, whose initialiser calls home_.root(): members are built in
    // declaration order.
    test::TemporaryHome home_;
    fs::path folder_;
    std::optional<std::string> previous_;
};

// Hands the thrown Error back for inspection. If nothing is thrown, the failure is recorded
// without ending the test, and the blank Error makes the caller's comparisons fail as well. Other
// exception types are not caught.
Error caught(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "nothing was thrown";
    return Error("", "");
}

}  // namespace

TEST(StudioChecksVerify, AFalseConditionThrowsTheCheckErrorOfItsNumberAndMessage) {
    struct Case {
        std::string message;
        int number;
        std::string description;
    };
    // The expected text is the message followed by the number, as in "Zoom bounds
    // (StudioChecks:1249)"; the number is also the error's code.
    const std::vector<Case> cases = {
        {"Drop must persist", 207, "Drop must persist (StudioChecks:207)"},
        {StudioChecks::assertionFailed, 219, "Assertion failed (StudioChecks:219)"},
        {"Invalid hex drafts must not be saved: #12FG56", 217,
         "Invalid hex drafts must not be saved: #12FG56 (StudioChecks:217)"},
        {"Zoom bounds", 1249, "Zoom bounds (StudioChecks:1249)"},
    };
    for (const Case& c : cases) {
        int evaluations = 0;
        Error error = caught([&] {
            StudioChecks::verify(
                [&] {
                    // The count shows that the condition is evaluated once, so a check with side
                    // effects does not repeat them.
                    ++evaluations;
                    return false;
                },
                c.message, c.number);
        });
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), c.number);
        EXPECT_EQ(error.description(), c.description);
        EXPECT_EQ(evaluations, 1);
    }
    int evaluations = 0;
    // The overload without a message falls back on the general assertion text.
    Error defaulted = caught([&] { StudioChecks::verify([] { return false; }, 219); });
    EXPECT_EQ(defaulted.description(), "Assertion failed (StudioChecks:219)");
    // A true condition is also evaluated exactly once, and its message and number stay unused.
    StudioChecks::verify(
        [&] {
            ++evaluations;
            return true;
        },
        "never shown", 1);
    EXPECT_EQ(evaluations, 1);
}

TEST(StudioChecksVerify, TheFirstFailingRowEndsTheGroup) {
    struct Values {
        bool dropped = false;
    };
    int laterEvaluations = 0;
    // The second row captures the counter by reference to reveal whether it was evaluated at all.
    StudioChecks::Rows<Values> rows(
        "test group", {{188, "Drop must reach the text", [](const Values& v) { return v.dropped; }},
                       {189, "Blank canvas is not a font target", [&](const Values&) {
                            ++laterEvaluations;
                            return true;
                        }}});
    // dropped defaults to false, so the check of 188 throws and the line for 189 is not reached.
    auto group = [&] {
        Values values;
        rows.check(188, values);
        rows.check(189, values);
    };
    Error error = caught(group);
    EXPECT_EQ(error.code(), 188);
    EXPECT_EQ(laterEvaluations, 0);
    // A number the table does not have is the suite's own fault, not a pass.
    Error unknown = caught([&] { rows.check(190, Values{}); });
    // Code 1 and not 190, so a missing row cannot be mistaken for a failed check of that number.
    EXPECT_EQ(unknown.code(), 1);
}

TEST(StudioChecksRunner, AFailingGroupReleasesWhatWasMadeAndNothingElseWasCreated) {
    TemporaryFolderScope temporary;
    // Filled inside the first group, while the fixtures exist, and examined after the run has
    // removed them.
    fs::path drop, root, sidebar, inspector;
    bool laterGroupRan = false;
    std::vector<StudioChecks::Group> groups = {
        {188,
         [&](StudioChecks::Run& run) {
             drop = run.dropFolder();
             root = run.fixtureRoot();
             // Both suites are given a value so that the run has stored settings to clear away,
             // and the backup beside the sidebar file is looked for as well.
             run.sidebarSuite().set("key", true);
             run.inspectorSuite().set("key", "value");
             sidebar = run.sidebarSuite().file();
             inspector = run.inspectorSuite().file();
             // Made once per run.
             EXPECT_EQ(run.fixtureRoot(), root);
         }},
        {207,
         [](StudioChecks::Run&) { StudioChecks::verify([] { return false; }, "Drop must persist", 207); }},
        {212, [&](StudioChecks::Run&) { laterGroupRan = true; }},
    };
    std::ostringstream out;
    Error error = caught([&] { StudioChecks::run({}, groups, out); });
    EXPECT_EQ(error.description(), "Drop must persist (StudioChecks:207)");
    EXPECT_FALSE(laterGroupRan);
    // A failed run prints no closing line.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(drop.parent_path(), temporary.folder());
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(drop.filename().string().rfind("Glyphmere-drop-check-", 0), 0u);
    EXPECT_EQ(root.filename().string().rfind("Quillnest-studio-checks-", 0), 0u);
    EXPECT_EQ(sidebar.filename().string().rfind("Quillnest-sidebar-check-", 0), 0u);
    EXPECT_EQ(inspector.filename().string().rfind("Glyphmere-inspector-check-", 0), 0u);
    for (const fs::path& gone : {drop, root, sidebar, inspector, fs::path(sidebar.string() + ".backup")})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_TRUE(temporary.entries().empty());

    // A run that fails before any group asked for a fixture never creates one.
    std::vector<StudioChecks::Group> early = {
        {188, [](StudioChecks::Run&) { StudioChecks::verify([] { return false; }, 188); }},
        {236, [](StudioChecks::Run& run) { run.fixtureRoot(); }},
    };
    // The group for 236 is the one that would ask for the root, and it is not reached.
    EXPECT_EQ(caught([&] { StudioChecks::run({}, early, out); }).code(), 188);
    EXPECT_TRUE(temporary.entries().empty());
}

TEST(StudioChecksRunner, RunFoldersArePrivateAndAPassingRunEndsWithItsLine) {
    TemporaryFolderScope temporary;
    std::vector<StudioChecks::Group> groups = {
        {236,
         [](StudioChecks::Run& run) {
             // The mask drops the set-id and sticky bits; what remains must be exactly read, write
             // and search for the owner, with nothing for group or others.
             auto mode = fs::status(run.fixtureRoot()).permissions() & fs::perms::all;
             EXPECT_EQ(mode, fs::perms::owner_all);
             run.out() << "PASS: a scenario of the group.\n";
             // Stored on the run by the group and read back by the runner for its closing line,
             // which must therefore say 33.
             run.sweptCanvases = 33;
         }},
    };
    std::ostringstream out;
    StudioChecks::run({}, groups, out);
    // The group's own output comes first and the closing line last, with nothing in between.
    EXPECT_EQ(out.str(), "PASS: a scenario of the group.\n" + StudioChecks::passLine(33) + "\n");
    EXPECT_NE(StudioChecks::passLine(33).find("Unicode lookup/SVG, 33 responsive canvases, specimen PDF"),
              std::string::npos);
    EXPECT_EQ(StudioChecks::passLine(33).rfind("PASS: typography and legacy decoding", 0), 0u);
    EXPECT_TRUE(temporary.entries().empty());

    // A fixture root that cannot be made exclusively (the temporary folder is a file) fails.
    fs::path file = temporary.folder() / "plain";
    std::ofstream(file) << "x";
    // No folder can be created beneath a plain file, so asking for the root has to throw. The
    // scope's destructor puts TMPDIR back.
    setenv("TMPDIR", file.c_str(), 1);
    std::vector<StudioChecks::Group> needsRoot = {{236, [](StudioChecks::Run& run) { run.fixtureRoot(); }}};
    EXPECT_THROW(StudioChecks::run({}, needsRoot, out), Error);
}

TEST(StudioChecksRunner, TheSelfTestReportsAFailedRowWithItsNumberAndStatusOne) {
    TemporaryFolderScope temporary;
    fs::path sidebar;
    std::vector<StudioChecks::Group> groups = {
        {188,
         [&](StudioChecks::Run& run) {
             // Fixtures are made before the failing group runs, so the self-test path has
             // something to clean up.
             run.fixtureRoot();
             run.sidebarSuite().set("workspaceSidebarCollapsed", true);
             sidebar = run.sidebarSuite().file();
         }},
        {189,
         [](StudioChecks::Run&) {
             StudioChecks::verify([] { return false; }, "Blank canvas is not a font target", 189);
         }},
    };
    CheckSuites suites;
    std::ostringstream out;
    suites.selfTest = {{"StudioChecks.run", [&] { StudioChecks::run({}, groups, out); }}};
    // The failure is reported on stderr and not through out, so capturing has to begin before the
    // run and end before the text is compared.
    testing::internal::CaptureStderr();
    // The Error does not escape from here: it becomes status 1 and a single line made of a fixed
    // prefix and the error's description.
    int status = CheckRuns::run({CheckRun::selfTest, ""}, {}, suites);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "Regression check failed: Blank canvas is not a font target (StudioChecks:189)\n");
    EXPECT_TRUE(temporary.entries().empty());
    // Shows that the first group really ran; with an empty path the next check would pass without
    // testing anything.
    EXPECT_FALSE(sidebar.empty());
    EXPECT_FALSE(fs::exists(sidebar));
}

TEST(StudioChecksRunner, AFailingScenarioStopsTheCatalogueWithItsOwnError) {
    TemporaryFolderScope temporary;
    // Every data file write fails: the read-blocked checks still hold (that store never
    // writes), the save rollback scenario cannot build its fixture.
    AtomicFile::setFaultHook(
        [](const fs::path&) { throw Error("Glyphmere.File", "Injected write failure."); });
    bool laterGroupRan = false;
    std::vector<StudioChecks::Group> groups = {
        {597, StudioChecks::readBlockedGroup},
        {606, [&](StudioChecks::Run&) { laterGroupRan = true; }},
    };
    std::ostringstream out;
    Error error = caught([&] { StudioChecks::run({}, groups, out); });
    // The hook is static and would outlast this test, so it is cleared before the expectations.
    // caught swallows the Error, which is why this line is reached.
    AtomicFile::setFaultHook(nullptr);
    // The scenario's own error comes out, neither the injected "Glyphmere.File" one nor a numbered
    // check.
    EXPECT_EQ(error.domain(), "GlyphmereCheck");
    EXPECT_EQ(error.code(), 1);
    EXPECT_EQ(error.description(), "Could not create Spaces rollback fixture");
    EXPECT_FALSE(laterGroupRan);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(temporary.entries().empty());
}

TEST(StudioChecksRunner, TheReadBlockedGroupKeepsTheUnreadableFileAndRunsBothScenarios) {
    TemporaryFolderScope temporary;
    std::ostringstream out;
    fs::path corrupt;
    std::vector<StudioChecks::Group> groups = {
        {597, StudioChecks::readBlockedGroup},
        {606, [&](StudioChecks::Run& run) { corrupt = run.fixtureRoot() / "corrupt.json"; }},
    };
    StudioChecks::run({}, groups, out);
    std::string text = out.str();
    // The first scenario's line opens the output. The other two are searched for with a leading
    // newline, so each has to start a line of its own.
    EXPECT_EQ(text.rfind("PASS: failed Spaces creates", 0), 0u);
    EXPECT_NE(text.find("\nPASS: failed Spaces undo/redo"), std::string::npos);
    EXPECT_NE(text.find("\nPASS: typography"), std::string::npos);
    EXPECT_FALSE(fs::exists(corrupt));
    EXPECT_TRUE(temporary.entries().empty());
}

TEST(StudioChecksRunner, TheCatalogueTableIsInCheckOrder) {
    const std::vector<StudioChecks::Group>& groups = StudioChecks::catalogue();
    // Fatal, since an empty table would let the loop pass without checking anything.
    ASSERT_FALSE(groups.empty());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_TRUE(groups[i].run) << groups[i].firstCheck;
        if (i > 0) {
            // Strictly less, so two groups with the same first check are refused along with a
            // wrong order.
            EXPECT_LT(groups[i - 1].firstCheck, groups[i].firstCheck);
        }
    }
}

}  // namespace StudioChecksRunnerTests
