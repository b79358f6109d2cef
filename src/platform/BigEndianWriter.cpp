#include "platform/BigEndianWriter.hpp"

namespace glyphmere {

void BigEndianWriter::tag(std::string_view text) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0x20});
    }
}

void BigEndianWriter::patchUInt32(std::uint32_t value, std::size_t offset) {
    bytes_.at(offset + 3);
    bytes_[offset] = static_cast<std::uint8_t>(value >> 24);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes_[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes_[offset + 3] = static_cast<std::uint8_t>(value);
}

std::uint16_t readUInt16(const Bytes& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 2) return 0;
    return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

std::uint32_t readUInt32(const Bytes& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

}  // namespace glyphmere
