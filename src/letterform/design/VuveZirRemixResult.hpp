#pragma once
#include <string>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirRemixProvenance.hpp"

namespace glyphmere {

// What a remix returns: the project (whose remixProvenance equals provenance), the
// requested characters no source could supply and those that kept one source shape, both
// in request order.
struct VuveZirRemixResult {
    VuveZirProject project;
    VuveZirRemixProvenance provenance;
    std::vector<std::string> skippedCharacters;
    std::vector<std::string> preservedCharacters;

    // One line: the drawn glyphs and their sources, the skipped and preserved counts when
    // there are any, then the licence notice.
    std::string status() const;
    bool operator==(const VuveZirRemixResult&) const = default;
};

}  // namespace glyphmere
