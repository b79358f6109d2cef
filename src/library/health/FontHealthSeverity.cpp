/*
 * Converts severities to and from integers and gives each its symbol name.
 */
#include "library/health/FontHealthSeverity.hpp"

namespace glyphmere {

int rawValue(FontHealthSeverity severity) {
    return static_cast<int>(severity);
}

std::optional<FontHealthSeverity> fontHealthSeverityFromRawValue(int value) {
    // The check must precede the cast, which would turn 3 into a value without a case. A new
    // severity needs a higher bound.
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<FontHealthSeverity>(value);
}

std::string_view icon(FontHealthSeverity severity) {
    switch (severity) {
        case FontHealthSeverity::info:
            return "info.circle.fill";
        case FontHealthSeverity::warning:
            return "exclamationmark.triangle.fill";
        case FontHealthSeverity::error:
            return "xmark.octagon.fill";
    }
    // Reached only by a value outside the three cases.
    return "";
}

}  // namespace glyphmere
