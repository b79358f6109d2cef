/*
 * Dispatches a check run to its suite and turns the outcome into a process status, 0 for success
 * and 1 otherwise. A suite that was not supplied is reported as not available instead of being
 * called. Most suites signal failure by throwing, which reporting turns into one prefixed message;
 * the audits answer with a bool. Messages go to standard error, leaving standard output to
 * results.
 */
#include "app/shell/CheckRuns.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <iostream>

#include "platform/Error.hpp"

namespace glyphmere::CheckRuns {

namespace {

// Rethrows the stored exception to find its type. Error comes first so that its description is
// used rather than what().
std::string describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.description();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "The check stopped with an unexpected failure.";
    }
}

int notAvailable(CheckRun run, const std::string& detail = {}) {
    writeToStandardError("The check run " + std::string(CommandLine::switchName(run)) +
                         " is not available in this build" + detail + ".\n");
    return 1;
}

// Runs work; a thrown failure is reported with the prefix and gives status 1.
int reporting(const char* prefix, const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        writeToStandardError(prefix + describe(std::current_exception()) + "\n");
        return 1;
    }
    return 0;
}

// Makes a relative argument absolute against the current folder: "out" given in /tmp becomes
// /tmp/out. If that fails the path comes back empty, and the value is used as given.
std::filesystem::path fileUrlPath(const std::string& value) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(value, ignored);
    return absolute.empty() ? std::filesystem::path(value) : absolute;
}

}  // namespace

void writeToStandardError(const std::string& text) {
    // Flushed first so that output already printed appears before the message when both streams
    // share a terminal.
    std::cout.flush();
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t result = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        // A write can be interrupted or take only part of the text; the loop then goes on from
        // what was written. Other errors end it silently, as there is nowhere left to report them.
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) return;
        written += static_cast<std::size_t>(result);
    }
}

int run(const LaunchChoice& choice, const std::vector<std::string>& arguments, const CheckSuites& suites) {
    switch (choice.run) {
        case CheckRun::fontAvailable: {
            std::vector<std::string> names;
            // Without a supplier the list stays empty, so the answer is status 1, the same as for
            // a font that was not found.
            if (suites.availablePostScriptNames) names = suites.availablePostScriptNames();
            return std::find(names.begin(), names.end(), choice.value) != names.end() ? 0 : 1;
        }
        case CheckRun::integrationCheck:
            if (!suites.integration) return notAvailable(choice.run);
            return reporting(integrationFailed, [&] { suites.integration(fileUrlPath(choice.value)); });
        case CheckRun::handoffFixture:
            if (!suites.handoff) return notAvailable(choice.run);
            return reporting(handoffFailed, [&] {
                // The path is printed only once the suite has returned, so a failed run puts no
                // path on standard output.
                std::filesystem::path package = suites.handoff(fileUrlPath(choice.value));
                std::cout << package.string() << '\n' << std::flush;
            });
        case CheckRun::artworkFixtures:
            if (!suites.artworkFixtures) return notAvailable(choice.run);
            return reporting(artworkFixturesFailed,
                             [&] { suites.artworkFixtures(fileUrlPath(choice.value)); });
        case CheckRun::performanceAudit:
            if (!suites.performanceAudit) return notAvailable(choice.run);
            return suites.performanceAudit() ? 0 : 1;
        case CheckRun::starterQualityAudit:
            if (!suites.starterQualityAudit) return notAvailable(choice.run);
            return suites.starterQualityAudit(arguments) ? 0 : 1;
        // All stress suites must be present before the first one runs. With A and C absent, the
        // message ends in "(not built: A, C)" and none is run.
        case CheckRun::stressRegressionCheck: {
            std::string missing;
            for (const CheckSuite& suite : suites.stress) {
                if (!suite.run) missing += (missing.empty() ? "" : ", ") + suite.name;
            }
            if (suites.stress.empty() || !missing.empty()) {
                return notAvailable(choice.run,
                                    missing.empty() ? std::string() : " (not built: " + missing + ")");
            }
            return reporting(stressFailed, [&] {
                for (const CheckSuite& suite : suites.stress) suite.run();
            });
        }
        case CheckRun::windowSelfTest:
            if (!suites.windowSelfTest) return notAvailable(choice.run);
            // Not wrapped in reporting: returning at all counts as success, so the suite must end
            // the process itself when it fails.
            suites.windowSelfTest();
            return 0;
        case CheckRun::selfTest: {
            // Unlike the stress run, one present suite is enough here, and absent ones are
            // skipped. The summary comes last and is not reached once a suite throws.
            bool any = bool(suites.selfTestInline) ||
                       std::any_of(suites.selfTest.begin(), suites.selfTest.end(),
                                   [](const CheckSuite& suite) { return bool(suite.run); });
            if (!any) return notAvailable(choice.run, " (no check suite of its chain is built yet)");
            return reporting(regressionFailed, [&] {
                if (suites.selfTestInline) suites.selfTestInline();
                for (const CheckSuite& suite : suites.selfTest) {
                    if (suite.run) suite.run();
                }
                if (suites.selfTestSummary) suites.selfTestSummary();
            });
        }
        case CheckRun::interactive:
            break;
    }
    return notAvailable(choice.run);
}

}  // namespace glyphmere::CheckRuns
