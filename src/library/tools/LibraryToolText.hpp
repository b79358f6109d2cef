#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphmere::LibraryToolText {

// The canonical composition (NFC) of UTF-8 text: equivalent spellings become the same bytes,
// and comparing the bytes then compares Unicode code points.
std::string canonical(std::string_view text);

// "1 style", "3 styles"; "1 family", "2 families".
std::string styles(std::size_t count);
std::string families(std::size_t count);

}  // namespace glyphmere::LibraryToolText
