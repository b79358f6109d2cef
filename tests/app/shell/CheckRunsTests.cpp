/*
 * Pins down how CheckRuns::run turns a launch choice and a set of check functions into an exit
 * status and console text. Tests fill a CheckSuites with small lambdas that record, answer or
 * throw, pass it through runChecks, and compare the captured output. The status is 0 for success
 * and 1 for a failed, negative or unavailable check. Suites left empty matter too: a stress chain
 * refuses to start, whereas the self-test steps over the gap.
 */
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/shell/CheckRuns.hpp"
#include "platform/Error.hpp"

namespace CheckRunsTests {

using namespace glyphmere;

namespace {

// The status starts at -1, which differs from the 0 and 1 the tests expect, so an outcome that was
// never filled in cannot pass for a real answer.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome runChecks(const LaunchChoice& choice, const CheckSuites& suites,
                  std::vector<std::string> arguments = {}) {
    // GoogleTest allows one capture per stream at a time, so both must be ended by their
    // GetCaptured call before the next run starts. Tests may call this helper repeatedly, but not
    // from inside a suite.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome outcome;
    outcome.status = CheckRuns::run(choice, arguments, suites);
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

}  // namespace

TEST(CheckRuns, FontAvailableAnswersByStatusAndPrintsNothing) {
    CheckSuites suites;
    suites.availablePostScriptNames = [] { return std::vector<std::string>{"DejaVuSans", "Inter-Regular"}; };
    Outcome present = runChecks({CheckRun::fontAvailable, "Inter-Regular"}, suites);
    EXPECT_EQ(present.status, 0);
    // Names are compared with their case: Inter-Regular is in the list, inter-regular is not.
    Outcome absent = runChecks({CheckRun::fontAvailable, "inter-regular"}, suites);
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(present.out + present.err + absent.out + absent.err, "");
    // No list at all counts as an empty list.
    EXPECT_EQ(runChecks({CheckRun::fontAvailable, "DejaVuSans"}, CheckSuites{}).status, 1);
}

TEST(CheckRuns, FailuresAreReportedWithTheirPrefixInOneLine) {
    CheckSuites suites;
    std::filesystem::path seen;
    suites.integration = [&](const std::filesystem::path& file) {
        // The path is recorded before the throw, so the test can still inspect what the suite was
        // given after it failed.
        seen = file;
        throw Error("Glyphmere.Test", "The font file could not be read.");
    };
    suites.artworkFixtures = [](const std::filesystem::path&) { throw std::runtime_error("Disk full."); };
    suites.handoff = [](const std::filesystem::path& parent) {
        std::cout << "PASS: handoff\n";
        return parent / "Glyphmere-Handoff-Fixture";
    };

    Outcome integration = runChecks({CheckRun::integrationCheck, "fonts/a.ttf"}, suites);
    EXPECT_EQ(integration.status, 1);
    EXPECT_EQ(integration.err, "Integration check failed: The font file could not be read.\n");
    EXPECT_EQ(integration.out, "");
    // A relative path is taken relative to the working folder.
    EXPECT_EQ(seen, std::filesystem::current_path() / "fonts/a.ttf");

    Outcome artwork = runChecks({CheckRun::artworkFixtures, "/tmp/x"}, suites);
    EXPECT_EQ(artwork.status, 1);
    EXPECT_EQ(artwork.err, "Artwork fixtures failed: Disk full.\n");

    // After the check's own lines, exactly one more line: the package folder.
    Outcome handoff = runChecks({CheckRun::handoffFixture, "/tmp/out"}, suites);
    EXPECT_EQ(handoff.status, 0);
    EXPECT_EQ(handoff.out, "PASS: handoff\n/tmp/out/Glyphmere-Handoff-Fixture\n");
    EXPECT_EQ(handoff.err, "");
}

TEST(CheckRuns, StressStopsAtTheFirstFailingSuite) {
    std::vector<std::string> ran;
    auto suite = [&](std::string name, bool fails) {
        // The closure outlives this call, so name and fails are copied into it; ran is shared by
        // reference and belongs to the test.
        return CheckSuite{name, [&ran, name, fails] {
                              ran.push_back(name);
                              if (fails) throw Error("Glyphmere.Test", "Handles must stay attached.");
                          }};
    };
    CheckSuites suites;
    suites.stress = {suite("stress", false), suite("vector", true), suite("design", false),
                     suite("starter", false)};
    Outcome failed = runChecks({CheckRun::stressRegressionCheck, ""}, suites);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "Stress regression failed: Handles must stay attached.\n");
    // A suite notes its name before it fails, so vector is listed although it threw; design and
    // starter were not reached.
    EXPECT_EQ(ran, (std::vector<std::string>{"stress", "vector"}));

    ran.clear();
    suites.stress[1] = suite("vector", false);
    EXPECT_EQ(runChecks({CheckRun::stressRegressionCheck, ""}, suites).status, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"stress", "vector", "design", "starter"}));

    // A chain with a suite that is not built is not available as a whole.
    suites.stress[2].run = {};
    ran.clear();
    Outcome partial = runChecks({CheckRun::stressRegressionCheck, ""}, suites);
    EXPECT_EQ(partial.status, 1);
    EXPECT_EQ(
        partial.err,
        "The check run --stress-regression-check is not available in this build (not built: design).\n");
    // Nothing ran, not even the two suites ahead of design, which shows that the whole chain is
    // examined before the first one starts.
    EXPECT_TRUE(ran.empty());
}

TEST(CheckRuns, SelfTestRunsTheSuitesThatExistInOrder) {
    std::vector<std::string> ran;
    CheckSuites suites;
    // A suite with an empty function is passed over here, unlike in the stress chain. Third still
    // runs after the gap, fourth throws, and fifth is not reached.
    suites.selfTest = {{"first", [&] { ran.push_back("first"); }},
                       {"missing", {}},
                       {"third", [&] { ran.push_back("third"); }},
                       {"fourth", [&] { throw Error("Glyphmere.Test", "Fonts must load."); }},
                       {"fifth", [&] { ran.push_back("fifth"); }}};
    Outcome outcome = runChecks({CheckRun::selfTest, ""}, suites);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Regression check failed: Fonts must load.\n");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));

    suites.selfTest.resize(3);
    EXPECT_EQ(runChecks({CheckRun::selfTest, ""}, suites).status, 0);
}

TEST(CheckRuns, RunsWithoutTheirSuiteSayTheyAreNotAvailable) {
    CheckSuites none;
    // A self-test whose chain holds nothing but gaps counts as unavailable; one suite that exists
    // is enough to let it run.
    none.selfTest = {{"AdobeBridge.selfTest", {}}};
    // The font lookup is left out because without a list it answers 1 silently instead of printing
    // this message.
    const CheckRun runs[] = {CheckRun::integrationCheck,    CheckRun::handoffFixture,
                             CheckRun::artworkFixtures,     CheckRun::performanceAudit,
                             CheckRun::starterQualityAudit, CheckRun::stressRegressionCheck,
                             CheckRun::windowSelfTest,      CheckRun::selfTest};
    for (CheckRun run : runs) {
        Outcome outcome = runChecks({run, "value"}, none);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("The check run " + std::string(CommandLine::switchName(run)) +
                                   " is not available in this build"),
                  std::string::npos)
            << outcome.err;
        // The first newline must also be the last character, which allows exactly one line. The
        // check above has already required some text.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line";
    }
}

TEST(CheckRuns, StarterAuditAnswersTheStatusAndReadsItsOwnOptions) {
    CheckSuites suites;
    std::vector<std::string> seen;
    bool answer = false;
    // Both captures are by reference, so changing answer later changes what the installed suite
    // returns, without building a new one.
    suites.starterQualityAudit = [&](const std::vector<std::string>& arguments) {
        seen = arguments;
        return answer;
    };
    std::vector<std::string> arguments{"glyphmere", "--starter-quality-audit", "--starter-grid-scale", "2"};
    EXPECT_EQ(runChecks({CheckRun::starterQualityAudit, ""}, suites, arguments).status, 1);
    answer = true;
    EXPECT_EQ(runChecks({CheckRun::starterQualityAudit, ""}, suites, arguments).status, 0);
    EXPECT_EQ(seen, arguments);
}

TEST(CheckRuns, SelfTestRunsItsInlineChecksBeforeTheChainAndItsSummaryAfter) {
    std::vector<std::string> ran;
    CheckSuites suites;
    suites.selfTest = {{"suite", [&] { ran.push_back("suite"); }}};
    suites.selfTestInline = [&] { ran.push_back("inline"); };
    suites.selfTestSummary = [&] { ran.push_back("summary"); };
    EXPECT_EQ(runChecks({CheckRun::selfTest, ""}, suites).status, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"inline", "suite", "summary"}));

    // A failed inline requirement stops the run before the chain, reported like a suite's.
    ran.clear();
    suites.selfTestInline = [] {
        throw Error("Glyphmere.SelfTest", "The font catalogue holds at least one family");
    };
    Outcome failed = runChecks({CheckRun::selfTest, ""}, suites);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "Regression check failed: The font catalogue holds at least one family\n");
    EXPECT_TRUE(ran.empty());

    // A failing suite of the chain leaves the summary out.
    suites.selfTestInline = {};
    // The summary function from above is still installed, so an empty ran proves that it was
    // skipped.
    suites.selfTest = {{"suite", [] { throw Error("Glyphmere.Test", "Fonts must load."); }}};
    EXPECT_EQ(runChecks({CheckRun::selfTest, ""}, suites).status, 1);
    EXPECT_TRUE(ran.empty());
}

TEST(CheckRuns, PerformanceAuditAnswersItsStatus) {
    CheckSuites suites;
    bool held = false;
    suites.performanceAudit = [&] { return held; };
    // No exception is involved: the returned false alone gives status 1, and true gives 0.
    EXPECT_EQ(runChecks({CheckRun::performanceAudit, ""}, suites).status, 1);
    held = true;
    EXPECT_EQ(runChecks({CheckRun::performanceAudit, ""}, suites).status, 0);
}

}  // namespace CheckRunsTests
