#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphmere {

class CharacterSet;

// The missing-characters badge under a preview: whether a face can show every character of a
// text, and which it lacks. Worked out afresh for every drawing.
struct CoverageBadge {
    static constexpr std::size_t listLimit = 32;
    static constexpr const char* footnote =
        "Checks character coverage only. Shaping, ligatures, and regional forms can differ.";

    std::size_t missingCount = 0;
    // "N missing preview characters", or "Preview characters present".
    std::string headline;
    // The first 32 missing characters as "x U+0078", joined with ", "; empty when none.
    std::string list;

    static CoverageBadge of(std::string_view text, const CharacterSet& coverage);
    bool operator==(const CoverageBadge&) const = default;
};

}  // namespace glyphmere
