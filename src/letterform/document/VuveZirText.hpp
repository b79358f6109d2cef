#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text rules of the letterform documents: one character is one extended grapheme
// cluster, texts compare by canonical equivalence, trimming removes white space and line
// breaks at both ends. Texts are UTF-8.
namespace glyphmere::VuveZirText {

// Number of extended grapheme clusters.
std::size_t characterCount(std::string_view text);
// True when the text is exactly one extended grapheme cluster.
bool isOneCharacter(std::string_view text);
// The first count grapheme clusters of the text.
std::string prefix(std::string_view text, std::size_t count);
// The text without white space and line breaks at both ends.
std::string trimmed(std::string_view text);
bool isBlank(std::string_view text);
// The canonical composed (NFC) form; equal keys mean canonically equivalent texts.
std::string canonical(std::string_view text);
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace glyphmere::VuveZirText
