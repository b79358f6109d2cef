#pragma once
#include <vector>

#include "spaces/checks/StudioChecks.hpp"

// The Spaces regression catalogue: its ordered table of groups, each named by its first check
// number. Groups that drive only Spaces live in spaces/checks; those that drive the Library or
// Dizivadevu Vodazi too live here in app/checks.
namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue();

// Runs every group of the catalogue on the installed families and prints the PASS line on
// standard output; throws the first failure.
void run(const std::vector<Family>& catalog);

}  // namespace glyphmere::StudioChecks
