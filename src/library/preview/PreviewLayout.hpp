#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace glyphmere {

// Sizing rules shared by the Library grid and the inspector.
namespace PreviewLayout {

// The one width of every family card: the widest line of the text's first 512 characters
// in the interface font at `size`, rounded up, plus 56, kept within 280…600, and then no
// wider than `available`.
double cardWidth(const std::string& text, double size, double available);

// The byte length of the first `limit` user-perceived characters of UTF-8 text.
std::size_t characterPrefix(std::string_view text, int limit);

// The face the card width is measured in (the interface font).
std::string interfaceFontName();

}  // namespace PreviewLayout
}  // namespace glyphmere
