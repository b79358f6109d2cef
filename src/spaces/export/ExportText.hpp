#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Unicode text rules of the exported file names and summaries.
namespace glyphmere::ExportText {

// The text in canonical composition (NFC); malformed bytes become U+FFFD.
std::string composed(std::string_view utf8);
// The first `count` user-perceived characters (extended grapheme clusters) of the text.
std::string characterPrefix(std::string_view utf8, std::size_t count);
// Whether a scalar is a letter, a mark or a number (general categories L, M and N).
bool isLetterMarkOrNumber(char32_t scalar);

}  // namespace glyphmere::ExportText
