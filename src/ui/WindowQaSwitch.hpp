#pragma once
#include <string_view>

namespace glyphmere {

// The switch that runs the program on a throw-away library and traces its windows' drags
// and drops on standard error.
inline constexpr std::string_view windowQaSwitch = "--window-qa";

}  // namespace glyphmere
