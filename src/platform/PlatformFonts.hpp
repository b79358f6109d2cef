#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The other desktop platform's own fonts that checks, defaults and sample documents name
// ("Helvetica", "Times-Roman", "Courier", "Georgia", …) do not exist here. This one table
// maps each such PostScript name to the Debian face that stands in for it; nothing else
// hard-codes a platform font.
namespace glyphmere::PlatformFonts {

// (platform PostScript name, stand-in PostScript name), sorted by the platform name.
const std::vector<std::pair<std::string_view, std::string_view>>& table();

// The stand-in of a platform font name, or nothing when the name is not a platform font.
std::optional<std::string> standIn(std::string_view platformName);

}  // namespace glyphmere::PlatformFonts
