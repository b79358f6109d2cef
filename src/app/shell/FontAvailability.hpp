#pragma once
#include <string>
#include <vector>

namespace glyphmere::FontAvailability {

// The PostScript names of every face the process's fontconfig configuration lists (which
// includes fonts activated for the login session); faces without one are left out.
std::vector<std::string> availablePostScriptNames();

}  // namespace glyphmere::FontAvailability
