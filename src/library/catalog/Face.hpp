#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/FontFacts.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "platform/CharacterSet.hpp"

namespace glyphmere {

// One installed face, addressed by its PostScript name (unique within a catalogue).
struct Face {
    std::string name;
    std::string style;
    std::string originalFamily;
    FontFacts facts;
    std::optional<std::filesystem::path> url;
    CharacterSet coverage;
    std::set<WritingSystem> writingSystems;
    // Other files that bear the same PostScript name (a Type 1 or WOFF twin), in listing order.
    std::vector<std::filesystem::path> duplicates;

    const std::string& id() const { return name; }
    bool operator==(const Face&) const = default;
};

}  // namespace glyphmere
