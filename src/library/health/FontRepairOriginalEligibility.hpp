#pragma once
#include <optional>
#include <string>
#include <vector>

#include "library/health/FontInspection.hpp"
#include "library/health/FontRepairAction.hpp"

namespace glyphmere {

// The ordered rules for repairing an inspected original in place.
namespace FontRepairOriginalEligibility {

// Nothing when the original may be repaired in place with the selected actions; otherwise
// the sentence that explains why not. watchedRoots are the watched folders now accessible.
std::optional<std::string> disabledReason(const FontInspection& inspection, const FontRepairActions& actions,
                                          const std::vector<std::string>& watchedRoots);

}  // namespace FontRepairOriginalEligibility
}  // namespace glyphmere
