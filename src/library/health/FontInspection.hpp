#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "library/health/FontHealthIssue.hpp"
#include "library/health/FontRepairAction.hpp"

namespace glyphmere {

// The five names shown for a font; "—" stands for a name that cannot be found.
struct FontNameSnapshot {
    static constexpr const char* missing = "\u2014";

    std::string family = missing;
    std::string subfamily = missing;
    std::string full = missing;
    std::string postScript = missing;
    std::string version = missing;

    bool operator==(const FontNameSnapshot&) const = default;
};

// The result of inspecting one file.
struct FontInspection {
    std::filesystem::path url;
    std::string format;
    std::int64_t byteCount = 0;
    FontNameSnapshot names;
    std::vector<FontHealthIssue> issues;
    bool canRepair = false;

    std::string id() const { return url.string(); }
    // The fixes the findings propose, each once.
    FontRepairActions recommendedFixes() const;
    // The highest severity among the findings; info when there are none.
    FontHealthSeverity worst() const;
    // True when a finding is more than an info note.
    bool needsReview() const;

    bool operator==(const FontInspection&) const = default;
};

}  // namespace glyphmere
