/*
 * Keeps the one registry of row fault suites, keyed by name, and refuses a second suite under the
 * same name.
 */
#include "support/StudioChecksRowFaults.hpp"

#include <stdexcept>

namespace glyphmere::testsupport {

std::map<std::string, RowFaultSuite>& rowFaultSuites() {
    // Built on the first call, so registrations from static initialisers work whatever order the
    // files are initialised in.
    static std::map<std::string, RowFaultSuite> suites;
    return suites;
}

bool registerRowFaults(const std::string& name, RowFaultSuite suite) {
    if (!rowFaultSuites().emplace(name, suite).second)
        throw std::logic_error("row faults registered twice: " + name);
    return true;
}

}  // namespace glyphmere::testsupport
