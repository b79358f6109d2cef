#pragma once
#include <vector>

#include "spaces/checks/StudioChecks.hpp"

// The Spaces regression catalogue: its ordered table of groups, each named by its first check
// number. Groups that drive only Spaces live in spaces/checks; those that drive the Library or
// Dizivadevu Vodazi too live here in app/checks.
namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue();

// The check numbers of every row table of the groups in app/checks, by group name (the Spaces
// side's are StudioChecks::rowTables()).
std::vector<RowTable> appRowTables();

// Runs every group of the catalogue on the installed families and prints the PASS line on
// standard output; throws the first failure.
void run(const std::vector<Family>& catalog);

}  // namespace glyphmere::StudioChecks
