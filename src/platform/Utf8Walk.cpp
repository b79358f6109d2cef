/*
 * Decodes one UTF-8 character forwards or backwards and encodes scalars. next and previous hand a
 * window of at most four bytes to ICU's macros, and fromIcu turns the outcome into a Step;
 * nextByShape decodes by hand, without range checks.
 */
#include "platform/Utf8Walk.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace glyphmere::Utf8Walk {
namespace {

// A sequence is at most four bytes, so the macros never need to see more.
constexpr std::size_t longest = 4;

// ICU reports a malformed sequence as a negative scalar, which becomes an empty optional here; the
// byte count is kept so that callers can step over it.
Step fromIcu(UChar32 scalar, std::int32_t bytes) {
    Step step;
    if (scalar >= 0) step.scalar = static_cast<char32_t>(scalar);
    step.bytes = static_cast<std::size_t>(bytes);
    return step;
}

}  // namespace

Step next(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + at);
    // Limiting the window also keeps the cast to 32 bits in range for long texts.
    const auto length = static_cast<std::int32_t>(std::min(text.size() - at, longest));
    std::int32_t index = 0;
    UChar32 scalar = 0;
    U8_NEXT(bytes, index, length, scalar);
    return fromIcu(scalar, index);
}

Step previous(std::string_view text, std::size_t end) {
    const std::size_t start = end - std::min(end, longest);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + start);
    const auto length = static_cast<std::int32_t>(end - start);
    std::int32_t index = length;
    UChar32 scalar = 0;
    // The macro moves index back to the character's first byte, so length - index is its size.
    U8_PREV(bytes, 0, index, scalar);
    return fromIcu(scalar, length - index);
}

Step nextByShape(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t need = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
    // The default Step has no scalar and one byte, so a walk resumes at the very next byte.
    if (need == 0 || need > text.size() - at) return {};
    char32_t scalar = need == 1   ? lead
                      : need == 2 ? (lead & 0x1F)
                      : need == 3 ? (lead & 0x0F)
                                  : (lead & 0x07);
    for (std::size_t i = 1; i < need; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        scalar = (scalar << 6) | (byte & 0x3F);
    }
    return {scalar, need};
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace glyphmere::Utf8Walk
