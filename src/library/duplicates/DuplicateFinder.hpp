#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

// Duplicate font files, and the font file extensions every search for font files in
// folders accepts.
namespace glyphmere::DuplicateFinder {

// "ttf", "otf", "ttc", "otc", "dfont", "woff", "woff2"; compare with a lower-cased
// extension (no leading dot).
const std::unordered_set<std::string>& extensions();

// Whether the file name's extension, lower-cased, is one of extensions().
bool hasFontExtension(std::string_view fileName);

}  // namespace glyphmere::DuplicateFinder
