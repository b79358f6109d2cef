#pragma once
#include <cstddef>
#include <string_view>

// Text positions counted in UTF-16 code units, converted to and from byte offsets of UTF-8
// text (Pango's indices). The one place where the two counts meet.
namespace glyphmere::Utf16 {

// The length of UTF-8 text in UTF-16 code units (a scalar above U+FFFF counts 2).
std::size_t length(std::string_view utf8);

// The UTF-16 position of a byte offset (clamped to the text; an offset inside a character
// counts from that character's start).
std::size_t fromByteOffset(std::string_view utf8, std::size_t byteOffset);

// The byte offset of a UTF-16 position (clamped to the text; a position between the two
// halves of a surrogate pair gives the start of that character).
std::size_t toByteOffset(std::string_view utf8, std::size_t utf16Position);

}  // namespace glyphmere::Utf16
