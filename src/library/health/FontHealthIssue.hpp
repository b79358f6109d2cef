/*
 * Holds one health finding as a value, with an identity derived from its text and an optional
 * repair.
 */
#pragma once
#include <optional>
#include <string>

#include "library/health/FontHealthSeverity.hpp"
#include "library/health/FontRepairAction.hpp"

namespace glyphmere {

// One finding of the inspector; its id is title + "|" + detail.
struct FontHealthIssue {
    // Declared first, so it is built from the title and detail arguments before they are moved
    // into their members; declared later, it would read emptied strings.
    std::string id;
    FontHealthSeverity severity = FontHealthSeverity::info;
    std::string title;
    std::string detail;
    std::optional<FontRepairAction> fix;

    FontHealthIssue(FontHealthSeverity severity, std::string title, std::string detail,
                    std::optional<FontRepairAction> fix = std::nullopt)
        : id(title + "|" + detail),
          severity(severity),
          title(std::move(title)),
          detail(std::move(detail)),
          fix(fix) {}

    bool operator==(const FontHealthIssue&) const = default;
};

}  // namespace glyphmere
