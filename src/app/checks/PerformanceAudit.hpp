#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere {

class Library;

// The "--performance-audit" run: times the catalogue scan, cached catalogue access, the
// sidebar counts, the Library filter, pairing and similarity ranking, canvas layout and the
// loading and selection saving of Spaces files, printing one "PERF " line per area on
// standard output. Never opens a window. Main thread only.
namespace PerformanceAudit {

inline constexpr const char* errorDomain = "Glyphmere.PerformanceAudit";
inline constexpr const char* libraryPrefix = "Quillnest-performance-audit-";
inline constexpr const char* spacesPrefix = "Glyphmere-navigation-audit-";
inline constexpr const char* spacesFailed = "PERF Spaces navigation audit failed: ";

struct Options {
    // The board counts of the Spaces stage, in order.
    std::vector<int> boardCounts = {2, 50, 200};
    // The folder the Spaces fixture folder is made in; the temporary folder by default.
    std::optional<std::filesystem::path> spacesParent;
    // The catalogue scan; the installed fonts by default.
    std::function<std::vector<Family>()> scan;
    // Called on the audit library between the uncached and the cached filter passes.
    std::function<void(Library&)> betweenFilterPasses;
};

// Runs every measurement and answers whether everything held: false after the Spaces
// stage failed (its line is on standard error) or a consistency requirement of the
// audit library, the filter or the canvas plan broke (also said on standard error).
bool run();
bool run(const Options& options);

// The nearest-rank percentile of a non-empty list: the element at
// min(max(ceil(fraction × n) − 1, 0), n − 1) of the sorted values.
double percentile(std::vector<double> values, double fraction);

}  // namespace PerformanceAudit
}  // namespace glyphmere
