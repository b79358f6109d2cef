#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/CommandLine.hpp"

namespace glyphmere {

// One named check suite of a chain; `run` throws on the first failed requirement. An
// empty `run` is a suite this build does not have yet.
struct CheckSuite {
    std::string name;
    std::function<void()> run;
};

// The check suites a build has, as the check runs call them. An empty slot is a suite
// not built yet: its switch then answers that it is not available.
struct CheckSuites {
    // The PostScript names of every face the system's font configuration lists.
    std::function<std::vector<std::string>()> availablePostScriptNames;
    std::function<void(const std::filesystem::path& fontFile)> integration;
    // Scans the catalogue, writes the handoff package into the folder, returns its folder.
    std::function<std::filesystem::path(const std::filesystem::path& parent)> handoff;
    std::function<void(const std::filesystem::path& folder)> artworkFixtures;
    // Answers whether every measurement held; it reports its own failures.
    std::function<bool()> performanceAudit;
    // Reads its own "--starter-" options from the arguments; answers success.
    std::function<bool(const std::vector<std::string>& arguments)> starterQualityAudit;
    // Run in this order; the run needs every one of them.
    std::vector<CheckSuite> stress;
    // Ends the process itself on failure.
    std::function<void()> windowSelfTest;
    // The chain of "--self-test" in its fixed order; the suites that exist run.
    std::vector<CheckSuite> selfTest;
    // "--self-test": the inline checks before the chain and the summary after it; a failed
    // inline requirement is reported like a failing suite of the chain.
    std::function<void()> selfTestInline;
    std::function<void()> selfTestSummary;
};

namespace CheckRuns {

inline constexpr const char* integrationFailed = "Integration check failed: ";
inline constexpr const char* handoffFailed = "Handoff check failed: ";
inline constexpr const char* artworkFixturesFailed = "Artwork fixtures failed: ";
inline constexpr const char* stressFailed = "Stress regression failed: ";
inline constexpr const char* regressionFailed = "Regression check failed: ";

// Runs a check run (never the interactive one) synchronously and answers the process's
// exit status. Failures are reported on standard error as prefix + description + "\n" in
// one write.
int run(const LaunchChoice& choice, const std::vector<std::string>& arguments, const CheckSuites& suites);

// Writes text to standard error in one write.
void writeToStandardError(const std::string& text);

}  // namespace CheckRuns
}  // namespace glyphmere
