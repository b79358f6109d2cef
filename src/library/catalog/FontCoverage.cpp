/*
 * Lists the characters of a text that a character set lacks, each once, in order of first
 * appearance.
 */
#include "library/catalog/FontCoverage.hpp"

#include <unicode/uchar.h>

#include <unordered_set>

#include "platform/CharacterSet.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::FontCoverage {

namespace {

bool isWhitespaceOrNewline(UChar32 scalar) {
    // Tested by value because Unicode classes these as control characters, not separators.
    if ((scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x85) return true;
    const auto type = u_charType(scalar);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

std::vector<char32_t> missing(std::string_view text, const CharacterSet& characters) {
    std::vector<char32_t> result;
    std::unordered_set<char32_t> reported;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        at += step.bytes;
        // Bytes that yield no scalar are passed over, not reported; the position has already moved
        // on.
        if (!step.scalar) continue;
        const char32_t value = *step.scalar;
        const auto scalar = static_cast<UChar32>(value);
        // Format characters, such as the zero-width joiner, count as needing no glyph.
        if (isWhitespaceOrNewline(scalar) || u_charType(scalar) == U_FORMAT_CHAR) continue;
        if (characters.contains(value)) continue;
        // With A and B both uncovered, "BAB" gives B, A.
        if (reported.insert(value).second) result.push_back(value);
    }
    return result;
}

}  // namespace glyphmere::FontCoverage
