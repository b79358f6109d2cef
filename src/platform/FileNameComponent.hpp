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
// other control characters and the bidirectional controls (which can show "exe.ttf" as
// "ftt.exe") are dropped, leading dots and spaces are removed, a base that ends up "", "." or ".." is
// replaced by `fallbackBase`, and the base is cut at a character boundary so that base and `extension`
// together take at most maximumSuggestedNameBytes. `extension` (".pdf", ".glyphmere.json") is kept whole.
// A whole name the program proposes in a save chooser, cleaned as above (it may come out "").
std::string proposedFileName(std::string_view name);

// The explicit bidirectional formatting characters: embeddings, overrides, isolates and marks.
bool isBidiControl(char32_t c);
bool holdsBidiControl(std::string_view text);

std::string fileNameComponent(std::string_view base, std::string_view extension,
                              std::string_view fallbackBase);

}  // namespace glyphmere
