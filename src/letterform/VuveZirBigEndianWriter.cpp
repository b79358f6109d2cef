/*
 * Writes and reads big-endian values in a byte buffer, sums such a buffer as 32-bit words, and
 * rounds halves away from zero.
 */
#include "letterform/VuveZirBigEndianWriter.hpp"

#include <cmath>

namespace glyphmere::VuveZirTrueTypeExporter {

// Exactly four bytes are written: "ab" becomes 61 62 20 20, and longer text is cut.
void BigEndianWriter::tag(std::string_view text) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0x20});
    }
}

void BigEndianWriter::patchUInt32(std::uint32_t value, std::size_t offset) {
    // Throws when the last of the four bytes lies past the end, before any byte is changed.
    bytes_.at(offset + 3);
    bytes_[offset] = static_cast<std::uint8_t>(value >> 24);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes_[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes_[offset + 3] = static_cast<std::uint8_t>(value);
}

std::uint32_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        sum += (std::uint32_t{data[i]} << 24) | (std::uint32_t{data[i + 1]} << 16) |
               (std::uint32_t{data[i + 2]} << 8) | std::uint32_t{data[i + 3]};
    }
    // A short tail counts as a word padded with zeros on the right: 00 00 00 01 02 gives 1 +
    // 0x02000000 = 0x02000001. The sum wraps modulo 2^32.
    if (i < size) {
        std::uint32_t last = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            last = (last << 8) | (i + k < size ? data[i + k] : 0);
        }
        sum += last;
    }
    return sum;
}

std::uint16_t readUInt16(const Bytes& bytes, std::size_t offset) {
    // Testing the offset first keeps the unsigned subtraction from wrapping; a read past the end
    // gives 0.
    if (offset > bytes.size() || bytes.size() - offset < 2) return 0;
    return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

std::uint32_t readUInt32(const Bytes& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

double roundHalfAway(double value) {
    // Exact for every value the exporter rounds; larger ones take the library's path.
    if (!(std::fabs(value) < 4503599627370496.0)) return std::round(value);
    // The cast truncates toward zero, so -2.5 leaves -2 and a fraction of -0.5, giving -3.
    auto whole = static_cast<long long>(value);
    double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return static_cast<double>(whole);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
