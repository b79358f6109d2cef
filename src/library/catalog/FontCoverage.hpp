#pragma once
#include <string_view>
#include <vector>

namespace glyphmere {

class CharacterSet;

namespace FontCoverage {

// The scalars of UTF-8 text that the set lacks, each once, in order of first occurrence;
// white space, line breaks and format characters never count as missing.
std::vector<char32_t> missing(std::string_view text, const CharacterSet& characters);

}  // namespace FontCoverage
}  // namespace glyphmere
