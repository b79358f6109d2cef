#pragma once
#include <optional>
#include <string>

#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// The guarded reader's byte limit, and the three data files opened through symbolic links.
struct BoundedInputValues {
    std::optional<std::string> atLimit;  // "bounded-input.json" read with the limit 4
    bool overLimitRefused = false;       // the same read with the limit 3
    // the linked saved file under test
    bool linkRefused = false;
    bool readBlocked = false;    // the Library: its library save blocked
    bool changeAccepted = true;  // a space added, or a save that returned true
    std::string targetBytes;
    std::string writtenBytes;
};
const Rows<BoundedInputValues>& boundedInputRows();

// Checks 1190 to 1223 in the fixture root: "bounded-input.json" and "linked-saved-files".
void boundedInputGroup(Run& run);

}  // namespace glyphmere::StudioChecks
