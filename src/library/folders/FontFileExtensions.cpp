#include "library/folders/FontFileExtensions.hpp"

#include <algorithm>
#include <cctype>

namespace glyphmere::FontFileExtensions {

const std::unordered_set<std::string>& all() {
    // A function-local static is built once, thread-safely.
    static const std::unordered_set<std::string> set = {"ttf", "otf", "ttc", "otc", "dfont", "woff", "woff2"};
    return set;
}

bool matches(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == fileName.size()) return false;
    std::string extension(fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return all().count(extension) > 0;
}

}  // namespace glyphmere::FontFileExtensions
