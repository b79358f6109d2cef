#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Walking UTF-8 text one character at a time, and writing it. Two rules for malformed bytes:
// `next` and `previous` accept well-formed UTF-8 only; `nextByShape` goes by the shape of the
// bytes alone (what Utf16Index counts by).
namespace glyphmere::Utf8Walk {

// One character of UTF-8 text: its scalar (nothing when the bytes are malformed) and how many
// bytes it takes (at least one).
struct Step {
    std::optional<char32_t> scalar;
    std::size_t bytes = 1;
    bool operator==(const Step&) const = default;
};

// The character starting at byte `at` (below the text's size). Overlong forms, surrogates and
// values past U+10FFFF are malformed; a malformed sequence takes the longest start of a
// well-formed one, at least one byte, as ICU's U8_NEXT does.
Step next(std::string_view text, std::size_t at);
// The character ending at byte `end` (above zero), by the same rule read backwards (U8_PREV).
Step previous(std::string_view text, std::size_t end);

// The character starting at byte `at` by its shape: a lead byte followed by all its
// continuation bytes is one character whatever value it encodes (overlong forms, surrogates,
// values up to 0x1FFFFF); any other byte, or a sequence cut short, is one malformed byte.
Step nextByShape(std::string_view text, std::size_t at);

// The UTF-16 code units a character stands for: two for a four-byte character, else one
// (so a malformed byte counts as one unit).
inline std::size_t utf16Units(const Step& step) {
    return step.bytes == 4 ? 2 : 1;
}

// Whether the whole text is well-formed UTF-8 by `next`'s rule.
inline bool valid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Step step = next(text, at);
        if (!step.scalar) return false;
        at += step.bytes;
    }
    return true;
}

// Appends the UTF-8 bytes of a scalar, unchecked: a surrogate is written as three bytes.
void append(std::string& out, char32_t scalar);

}  // namespace glyphmere::Utf8Walk
