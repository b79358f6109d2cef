#include "app/checks/StudioChecksCatalogue.hpp"

#include <iostream>

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksReadBlocked.hpp"

namespace glyphmere::StudioChecks {

const std::vector<Group>& catalogue() {
    static const std::vector<Group> groups = {
        {597, readBlockedGroup},
    };
    return groups;
}

void run(const std::vector<Family>& catalog) {
    run(catalog, catalogue(), std::cout);
}

}  // namespace glyphmere::StudioChecks
