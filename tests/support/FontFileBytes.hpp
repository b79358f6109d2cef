#pragma once
#include <string>

namespace glyphmere::test {

// The bytes of a smallest file that passes for a font in a watched folder: an sfnt header
// with one four-byte table inside the file. fill varies the content, not the size.
inline std::string minimalFontBytes(char fill = 'a') {
    std::string bytes("\x00\x01\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00", 12);
    bytes += std::string("name\x00\x00\x00\x00\x00\x00\x00\x1c\x00\x00\x00\x04", 16);
    bytes += std::string(4, fill);
    return bytes;
}

}  // namespace glyphmere::test
