#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// What the read-blocked store group records about a store opened on unreadable bytes.
struct ReadBlockedValues {
    std::size_t spacesAtOpen = 0;
    std::optional<std::string> createdSpace;  // addSpace("Do not overwrite")
    bool readBlocked = false;
    std::size_t spacesAfterSpace = 0;
    std::optional<bool> saved;                // asked only while still blocked with the count unchanged
    std::optional<std::string> createdBoard;  // addBoard for an unknown space
    std::size_t spacesAfterBoard = 0;
    std::string fileBytes;  // "corrupt.json" read back
};

const Rows<ReadBlockedValues>& readBlockedRows();

// Checks 597 to 600 on "corrupt.json" in the fixture root, then the save rollback and history
// recovery scenarios on the fixture root.
void readBlockedGroup(Run& run);

}  // namespace glyphmere::StudioChecks
