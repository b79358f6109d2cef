#pragma once
#include <string>
#include <string_view>

namespace glyphmere {

// The longest file name, in bytes, that Linux file systems accept in one path component.
inline constexpr std::size_t maximumFileNameBytes = 255;
// The longest suggested name: short enough that AtomicFile's temporary ("." + name + "." and
// six characters) still fits in one component.
inline constexpr std::size_t maximumSuggestedNameBytes = maximumFileNameBytes - 8;

// A file name made from user text that is always one path component: "/" and NUL become "-",
// other control characters are dropped, a base that ends up "", "." or ".." is replaced by
// `fallbackBase`, and the base is cut at a character boundary so that base and `extension`
// together take at most maximumSuggestedNameBytes. `extension` (".pdf", ".glyphmere.json") is kept whole.
std::string fileNameComponent(std::string_view base, std::string_view extension,
                              std::string_view fallbackBase);

}  // namespace glyphmere
