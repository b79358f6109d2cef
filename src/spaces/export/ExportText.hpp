#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Unicode text rules of the exported file names and summaries.
namespace glyphmere::ExportText {

// The texts without canonically equivalent repeats (the first of each kept), in ascending
// scalar order of their canonical compositions.
std::vector<std::string> canonicallyDistinctSorted(std::vector<std::string> texts);
// The first `count` user-perceived characters (extended grapheme clusters) of the text.
std::string characterPrefix(std::string_view utf8, std::size_t count);
// The text with every control character but tab and line feed (C0, DEL and C1) as U+FFFD,
// for plain text and Markdown, which have no escape for them; malformed bytes as U+FFFD too.
std::string withoutControls(std::string_view utf8);
// Whether a scalar is a letter, a mark or a number (general categories L, M and N).
bool isLetterMarkOrNumber(char32_t scalar);

}  // namespace glyphmere::ExportText
