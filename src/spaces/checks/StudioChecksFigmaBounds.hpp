#pragma once
#include <optional>
#include <set>
#include <string>

#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// The Figma layout importer's bounds on outside input and the exported paragraph properties,
// from the parsed payload of the saved client board.
struct FigmaBoundValues {
    bool aggregateRefused = false;
    std::string aggregateError;
    bool namesRefused = false;
    std::string namesError;
    // the first Body element of the second frame
    std::optional<std::string> alignment;
    std::optional<double> lineHeight;
    std::optional<bool> kerning;
    std::optional<std::set<std::string>> featureTags;  // "features" when an object of integers
};
const Rows<FigmaBoundValues>& figmaBoundRows();

// Checks 1235 to 1248.
void figmaBoundsGroup(Run& run);

}  // namespace glyphmere::StudioChecks
