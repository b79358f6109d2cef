/*
 * Drives the performance audit on small inputs and checks its lines, its answer and its cleanup,
 * not the times it measures. Options supplies what the tests vary: the board counts, the parent of
 * the fixture folder, the scan and a hook between the two filter passes. Results are expected on
 * standard output and failures on standard error, so both are captured around each run.
 */
#include "app/checks/PerformanceAudit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Locations.hpp"

namespace glyphmere {
namespace PerformanceAuditTests {

namespace {

namespace fs = std::filesystem;

// A newline at the end of the text adds no empty line, so the size equals the number of lines
// printed.
std::vector<std::string> auditLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PerformanceAudit, PercentileIsTheNearestRank) {
    // Unsorted, so the result cannot depend on input order. The rank is the fraction times the
    // count, rounded up: 0.95 × 10 = 9.5 gives the 10th.
    std::vector<double> ten = {9, 3, 7, 1, 5, 10, 2, 8, 4, 6};
    EXPECT_EQ(PerformanceAudit::percentile(ten, 0.5), 5);    // the 5th smallest
    EXPECT_EQ(PerformanceAudit::percentile(ten, 0.95), 10);  // the largest
    std::vector<double> twenty;
    for (int i = 20; i >= 1; --i) twenty.push_back(i * 1.5);
    EXPECT_EQ(PerformanceAudit::percentile(twenty, 0.5), 15);     // the 10th smallest
    // 0.95 × 20 = 19, and 19 × 1.5 = 28.5; one rank too far would give 30.
    EXPECT_EQ(PerformanceAudit::percentile(twenty, 0.95), 28.5);  // the 19th smallest
    // Fraction 0 would mean rank 0, so the lowest rank used is the first.
    EXPECT_EQ(PerformanceAudit::percentile({4}, 0), 4);
    EXPECT_EQ(PerformanceAudit::percentile({4, 2}, 1), 4);
}

TEST(PerformanceAudit, PrintsEveryLineAndAnswersWhetherItHeld) {
    const fs::path root = Locations::makeTemporaryFolder("glyphmere-audit-test-");
    PerformanceAudit::Options options;
    // Six catalogue lines plus one for each board count make the eight lines expected below.
    options.boardCounts = {2, 3};
    options.spacesParent = root;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool held = PerformanceAudit::run(options);
    const auto out = auditLines(testing::internal::GetCapturedStdout());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(held) << err;
    EXPECT_EQ(err, "");
    // Stops the test on a wrong count, since the loop indexes starts by the number of printed
    // lines.
    ASSERT_EQ(out.size(), 8u);
    const char* starts[] = {
        "PERF catalog scan: ",    "PERF cached catalog access: ", "PERF sidebar count snapshot: ",
        "PERF library filter: ",  "PERF pairing rank: ",          "PERF canvas plan: ",
        "PERF Spaces 2 boards (", "PERF Spaces 3 boards ("};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(out[i].starts_with(starts[i])) << out[i];
    EXPECT_NE(out[5].find("x faster)"), std::string::npos);
    // The fixture folder is gone.
    EXPECT_TRUE(fs::is_empty(root));

    // A fixture folder that cannot be made: the catalogue lines, then the failure line.
    const fs::path blocker = root / "not-a-folder";
    // The temporary stream is closed at the end of this statement, so a regular file is in place
    // before the run. No folder can be made beneath it.
    std::ofstream(blocker) << "x";
    options.spacesParent = blocker;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PerformanceAudit::run(options));
    const auto failedOut = auditLines(testing::internal::GetCapturedStdout());
    const std::string failedErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failedOut.size(), 6u);
    EXPECT_TRUE(failedErr.starts_with(PerformanceAudit::spacesFailed)) << failedErr;
    // One newline means the failure takes exactly one line, whatever detail follows the prefix.
    EXPECT_EQ(std::count(failedErr.begin(), failedErr.end(), '\n'), 1);
    fs::remove_all(root);
}

TEST(PerformanceAudit, ABrokenConsistencyRequirementFailsTheRun) {
    const fs::path root = Locations::makeTemporaryFolder("glyphmere-audit-test-");
    PerformanceAudit::Options options;
    options.boardCounts = {2};
    options.spacesParent = root;
    const std::vector<Family> catalog = FontCatalog::scan();
    // Captures the catalogue by reference, so the vector must outlive the run.
    options.scan = [&] { return catalog; };
    // A filter that changes between the two runs gives other totals.
    options.betweenFilterPasses = [](Library& library) { library.setSearch("Liberation"); };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PerformanceAudit::run(options));
    const auto out = auditLines(testing::internal::GetCapturedStdout());
    const std::string err = testing::internal::GetCapturedStderr();
    // All seven lines, six plus one board count, are still printed: the broken requirement changes
    // the answer but does not cut the run short.
    EXPECT_EQ(out.size(), 7u);
    EXPECT_EQ(err, "PERF consistency failed: the cached filter does not match the uncached one\n");
    fs::remove_all(root);
}

}  // namespace
}  // namespace PerformanceAuditTests

}  // namespace glyphmere
