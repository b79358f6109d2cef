/*
 * Turns the characters a face lacks for a text into a headline, a full count and a shortened list,
 * all built from one lookup.
 */
#include "library/inspector/CoverageBadge.hpp"

#include <cstdio>
#include <vector>

#include "library/catalog/FontCoverage.hpp"
#include "platform/CharacterSet.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere {

CoverageBadge CoverageBadge::of(std::string_view text, const CharacterSet& coverage) {
    const std::vector<char32_t> missing = FontCoverage::missing(text, coverage);
    CoverageBadge badge;
    badge.missingCount = missing.size();
    if (missing.empty()) {
        badge.headline = "Preview characters present";
        return badge;
    }
    badge.headline =
        NumberFormat::integer(static_cast<long long>(missing.size())) + " missing preview characters";
    // Only the list is cut at the limit; the count and the headline still cover every missing
    // character.
    for (std::size_t i = 0; i < missing.size() && i < listLimit; ++i) {
        char code[16];
        // Pads to at least four digits, so x gives 0078, while a code point above FFFF takes five
        // or six. The buffer has room for eight.
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(missing[i]));
        if (i > 0) badge.list += ", ";
        Utf8Walk::append(badge.list, missing[i]);
        badge.list += std::string(" U+") + code;
    }
    return badge;
}

}  // namespace glyphmere
