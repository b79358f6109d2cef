#pragma once
#include "app/shell/CheckRuns.hpp"

namespace glyphmere {

// The check suites of this build: the one place where a suite is hooked to its switch.
CheckSuites installedCheckSuites();

}  // namespace glyphmere
