#pragma once
#include "platform/BigEndianReader.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphmere {

using Bytes = std::vector<std::uint8_t>;

// A growing buffer of big-endian values.
class BigEndianWriter {
public:
    void uint8(std::uint8_t value) { bytes_.push_back(value); }
    // Signed 16-bit values go through here as their two's-complement bit pattern.
    void uint16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes_.push_back(static_cast<std::uint8_t>(value));
    }
    void int16(std::int16_t value) { uint16(static_cast<std::uint16_t>(value)); }
    void uint32(std::uint32_t value) {
        uint16(static_cast<std::uint16_t>(value >> 16));
        uint16(static_cast<std::uint16_t>(value));
    }
    // The first four UTF-8 bytes of the text, filled up with spaces.
    void tag(std::string_view text);
    void append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    void reserve(std::size_t size) { bytes_.reserve(size); }
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void padToFour() { zeros((4 - bytes_.size() % 4) % 4); }
    // Overwrites four bytes at offset; offset + 3 must lie inside the buffer.
    void patchUInt32(std::uint32_t value, std::size_t offset);

    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

}  // namespace glyphmere
