#pragma once
#include <string>
#include <string_view>

namespace glyphmere::FontRepairEngine {

// The Unicode scalars of valid UTF-8 text (the decoder's output).
std::u32string scalarsOf(std::string_view utf8);
// Whether the text is empty after trimming white space and line breaks.
bool isBlank(std::string_view utf8);

}  // namespace glyphmere::FontRepairEngine
