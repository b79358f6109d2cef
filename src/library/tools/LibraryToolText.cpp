/*
 * Puts a count before its noun, singular for exactly 1, so zero reads "0 styles".
 */
#include "library/tools/LibraryToolText.hpp"

namespace glyphmere::LibraryToolText {

std::string styles(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " style" : " styles");
}

std::string families(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " family" : " families");
}

}  // namespace glyphmere::LibraryToolText
