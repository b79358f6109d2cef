#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

namespace glyphmere::FontFileExtensions {

// "ttf", "otf", "ttc", "otc", "dfont", "woff", "woff2": the font file extensions every search
// for font files in folders accepts; compare with a lower-cased extension (no leading dot).
const std::unordered_set<std::string>& all();

// Whether the file name's extension, lower-cased, is one of all().
bool matches(std::string_view fileName);

}  // namespace glyphmere::FontFileExtensions
