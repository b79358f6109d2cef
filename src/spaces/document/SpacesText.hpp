#pragma once
#include <cstddef>
#include <string_view>

// Text measures shared by the Spaces records.
namespace glyphmere::SpacesText {

// The most UTF-8 bytes one canvas text may hold.
inline constexpr std::size_t maximumTextBytes = 200'000;

// The number of user-perceived characters (extended grapheme clusters) of UTF-8 text.
std::size_t characterCount(std::string_view utf8);

}  // namespace glyphmere::SpacesText
