#pragma once
#include <set>
#include <string>
#include <vector>

#include "spaces/document/TypeBoard.hpp"

namespace glyphmere {

// The summary of an import: what arrived, which fonts this machine lacks and the notes the
// importer recorded. Every property is computed anew (plans from CanvasPlanCache).
struct StudioImportReport {
    std::string source;
    std::vector<TypeBoard> boards;
    std::set<std::string> availableFonts;

    std::size_t canvasCount() const;
    std::size_t textLayerCount() const;
    std::vector<std::string> warnings() const;      // distinct, ascending
    std::vector<std::string> missingFonts() const;  // ascending
    std::string detail() const;

    bool operator==(const StudioImportReport&) const = default;
};

}  // namespace glyphmere
