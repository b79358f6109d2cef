#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphmere::LibraryToolText {

// "1 style", "3 styles"; "1 family", "2 families".
std::string styles(std::size_t count);
std::string families(std::size_t count);

}  // namespace glyphmere::LibraryToolText
