/*
 * Checks how the program's arguments are turned into one launch choice, and how single switches
 * are looked up. The cases show that a fixed order of tests decides, not the position on the
 * command line, and that a switch needing a value counts only when another argument follows it.
 * Arguments that match no switch lead to the interactive start.
 */
#include <gtest/gtest.h>

#include "app/shell/CheckRuns.hpp"
#include "app/shell/CommandLine.hpp"

namespace CommandLineTests {

using namespace glyphmere;

namespace {

LaunchChoice choose(std::vector<std::string> arguments) {
    // The program path goes in front as the first element, so the cases list just what a user
    // would type after it.
    arguments.insert(arguments.begin(), "/usr/bin/glyphmere");
    return CommandLine::choose(arguments);
}

}  // namespace

TEST(CommandLine, TheFirstMatchingSwitchOfTheFixedOrderDecides) {
    struct Case {
        std::vector<std::string> arguments;
        LaunchChoice expected;
    };
    // Several cases put the losing switch first: self-test yields to stress, stress to the starter
    // audit, and that to the performance audit. Moving a test within CommandLine::choose would
    // therefore change these results.
    const Case cases[] = {
        {{}, {CheckRun::interactive, ""}},
        {{"--font-available", "DejaVuSans"}, {CheckRun::fontAvailable, "DejaVuSans"}},
        // A value switch as the last argument is skipped; the next test is tried.
        {{"--font-available"}, {CheckRun::interactive, ""}},
        {{"--self-test", "--font-available"}, {CheckRun::selfTest, ""}},
        {{"--self-test", "--font-available", "Helvetica"}, {CheckRun::fontAvailable, "Helvetica"}},
        // The argument after a value switch is its value, whatever it looks like.
        {{"--integration-check", "--self-test"}, {CheckRun::integrationCheck, "--self-test"}},
        // Only the first occurrence counts, even when it is the last argument.
        {{"--handoff-fixture", "a", "--handoff-fixture", "b"}, {CheckRun::handoffFixture, "a"}},
        {{"--vuve-zir-artwork-fixtures", "x", "--vuve-zir-artwork-fixtures"},
         {CheckRun::artworkFixtures, "x"}},
        {{"--integration-check", "f.ttf", "--vuve-zir-artwork-fixtures"},
         {CheckRun::integrationCheck, "f.ttf"}},
        {{"--window-self-test", "--self-test"}, {CheckRun::windowSelfTest, ""}},
        {{"--self-test", "--stress-regression-check"}, {CheckRun::stressRegressionCheck, ""}},
        {{"--stress-regression-check", "--starter-quality-audit"}, {CheckRun::starterQualityAudit, ""}},
        {{"--starter-quality-audit", "--performance-audit"}, {CheckRun::performanceAudit, ""}},
        {{"--window-qa", "--self-test"}, {CheckRun::selfTest, ""}},
        {{"--window-qa"}, {CheckRun::interactive, ""}},
        // Exact comparison: no other capitalisation, no "=" form, no prefixes.
        {{"--Self-Test"}, {CheckRun::interactive, ""}},
        {{"--font-available=Helvetica"}, {CheckRun::interactive, ""}},
        {{"--self"}, {CheckRun::interactive, ""}},
        {{"self-test", "extra"}, {CheckRun::interactive, ""}},
    };
    for (const Case& test : cases) {
        std::string shown;
        for (const auto& argument : test.arguments) shown += argument + " ";
        EXPECT_EQ(choose(test.arguments), test.expected) << shown;
    }
}

TEST(CommandLine, ValueAndFlagLookups) {
    std::vector<std::string> arguments{"glyphmere", "--window-qa", "--starter-report", "out.html"};
    EXPECT_TRUE(CommandLine::has(arguments, "--window-qa"));
    EXPECT_FALSE(CommandLine::has(arguments, "--window"));
    EXPECT_EQ(CommandLine::value(arguments, "--starter-report"), "out.html");
    // The lookup returns the next argument as it stands, even for a flag that takes no value and
    // even if that argument is itself a switch.
    EXPECT_EQ(CommandLine::value(arguments, "--window-qa"), "--starter-report");
    // Nothing follows the switch, so the answer is nullopt and not an empty string.
    EXPECT_EQ(CommandLine::value({"glyphmere", "--starter-report"}, "--starter-report"), std::nullopt);
}

}  // namespace CommandLineTests
