/*
 * Fills tags to their fixed width and overwrites values already in the buffer, such as a length
 * known only later.
 */
#include "platform/BigEndianWriter.hpp"

namespace glyphmere {

void BigEndianWriter::tag(std::string_view text) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0x20});
    }
}

void BigEndianWriter::patchUInt32(std::uint32_t value, std::size_t offset) {
    // Throws std::out_of_range before any byte has changed.
    bytes_.at(offset + 3);
    bytes_[offset] = static_cast<std::uint8_t>(value >> 24);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes_[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes_[offset + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace glyphmere
