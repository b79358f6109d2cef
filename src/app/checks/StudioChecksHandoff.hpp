#pragma once
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "spaces/checks/StudioChecksHandoff.hpp"

namespace glyphmere {
struct Family;
}

namespace glyphmere::StudioChecks {

// The developer-handoff check on the installed families as the Library scanned them.
std::filesystem::path handoff(const std::vector<Family>& catalog, const std::filesystem::path& parent,
                              std::ostream& out);

}  // namespace glyphmere::StudioChecks
