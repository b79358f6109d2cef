#pragma once
#include <optional>
#include <string_view>

namespace glyphmere {

// How serious a finding is, ordered info < warning < error by raw value.
enum class FontHealthSeverity { info = 0, warning = 1, error = 2 };

int rawValue(FontHealthSeverity severity);
// Nothing for an integer other than 0, 1 or 2.
std::optional<FontHealthSeverity> fontHealthSeverityFromRawValue(int value);
// The symbol name the panel shows for the severity.
std::string_view icon(FontHealthSeverity severity);

}  // namespace glyphmere
