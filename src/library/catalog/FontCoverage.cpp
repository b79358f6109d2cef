#include "library/catalog/FontCoverage.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <unordered_set>

#include "platform/CharacterSet.hpp"

namespace glyphmere::FontCoverage {

namespace {

bool isWhitespaceOrNewline(UChar32 scalar) {
    if ((scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x85) return true;
    const auto type = u_charType(scalar);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

std::vector<char32_t> missing(std::string_view text, const CharacterSet& characters) {
    std::vector<char32_t> result;
    std::unordered_set<char32_t> reported;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t index = 0;
    while (index < length) {
        UChar32 scalar = 0;
        U8_NEXT(bytes, index, length, scalar);
        if (scalar < 0) continue;
        if (isWhitespaceOrNewline(scalar) || u_charType(scalar) == U_FORMAT_CHAR) continue;
        const auto value = static_cast<char32_t>(scalar);
        if (characters.contains(value)) continue;
        if (reported.insert(value).second) result.push_back(value);
    }
    return result;
}

}  // namespace glyphmere::FontCoverage
