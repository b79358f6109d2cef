/*
 * Derives the proposed fixes, the worst severity and the review flag from the findings on each
 * call, storing nothing.
 */
#include "library/health/FontInspection.hpp"

#include <algorithm>

namespace glyphmere {

FontRepairActions FontInspection::recommendedFixes() const {
    FontRepairActions fixes;
    for (const FontHealthIssue& issue : issues) {
        // The set drops repeats; findings without a fix add nothing.
        if (issue.fix) fixes.insert(*issue.fix);
    }
    return fixes;
}

FontHealthSeverity FontInspection::worst() const {
    FontHealthSeverity result = FontHealthSeverity::info;
    // Relies on the enumerators being declared in rising order.
    for (const FontHealthIssue& issue : issues) result = std::max(result, issue.severity);
    return result;
}

bool FontInspection::needsReview() const {
    return std::any_of(issues.begin(), issues.end(), [](const FontHealthIssue& issue) {
        return issue.severity != FontHealthSeverity::info;
    });
}

}  // namespace glyphmere
