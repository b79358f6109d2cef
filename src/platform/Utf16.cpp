/*
 * Converts between UTF-8 byte offsets and UTF-16 positions by walking from the start, one lead
 * byte at a time. The lead byte alone decides how far to step and whether to count one unit or
 * two; continuation bytes are not checked.
 */
#include "platform/Utf16.hpp"

namespace glyphmere::Utf16 {
namespace {

// Bytes of the UTF-8 sequence starting with this lead byte (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::size_t length(std::string_view utf8) { return fromByteOffset(utf8, utf8.size()); }

std::size_t fromByteOffset(std::string_view utf8, std::size_t byteOffset) {
    if (byteOffset > utf8.size()) byteOffset = utf8.size();
    std::size_t units = 0;
    for (std::size_t i = 0; i < byteOffset;) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
        if (i + n > byteOffset) break;
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::size_t toByteOffset(std::string_view utf8, std::size_t utf16Position) {
    std::size_t units = 0, i = 0;
    while (i < utf8.size()) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
        const std::size_t width = n == 4 ? 2 : 1;
        // With one four-byte character and position 1, 0 + 2 > 1 stops here and gives byte 0.
        if (units + width > utf16Position) break;
        units += width;
        i += n;
        // A sequence cut short by the end of the text would step past it.
        if (i > utf8.size()) return utf8.size();
    }
    return i;
}

}  // namespace glyphmere::Utf16
