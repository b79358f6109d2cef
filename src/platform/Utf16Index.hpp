#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text positions counted in UTF-16 code units, converted to and from UTF-8 byte offsets
// (what Pango indexes by). Malformed bytes count as one unit each.
namespace glyphmere::Utf16Index {

// The number of UTF-16 code units of UTF-8 text.
std::size_t length(std::string_view utf8);
// The byte offset of a UTF-16 offset; an offset inside a surrogate pair or past the end
// gives the offset of the next whole character (or the text's size).
std::size_t byteOffset(std::string_view utf8, std::size_t utf16Offset);
// The UTF-16 offset of a byte offset (a byte inside a character counts from its start).
std::size_t utf16Offset(std::string_view utf8, std::size_t byteOffset);
// At most `units` UTF-16 units from the start, never splitting a character.
std::string prefix(std::string_view utf8, std::size_t units);

}  // namespace glyphmere::Utf16Index
