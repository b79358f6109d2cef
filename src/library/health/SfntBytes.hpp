#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace glyphmere::FontRepairEngine {

// Bounds-checked big-endian reads over font bytes: a read that does not fit answers nothing.
class SfntBytes {
public:
    explicit SfntBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool holds(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && bytes_.size() - offset >= count;
    }
    std::optional<std::uint16_t> uint16(std::size_t offset) const {
        if (!holds(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[offset] << 8 | bytes_[offset + 1]);
    }
    std::optional<std::uint32_t> uint32(std::size_t offset) const {
        if (!holds(offset, 4)) return std::nullopt;
        return std::uint32_t(bytes_[offset]) << 24 | std::uint32_t(bytes_[offset + 1]) << 16 |
               std::uint32_t(bytes_[offset + 2]) << 8 | std::uint32_t(bytes_[offset + 3]);
    }
    // Four bytes as ASCII text; nothing when they do not fit or one is not ASCII.
    std::optional<std::string> tag(std::size_t offset) const {
        if (!holds(offset, 4)) return std::nullopt;
        std::string text;
        for (std::size_t i = 0; i < 4; ++i) {
            if (bytes_[offset + i] > 0x7F) return std::nullopt;
            text.push_back(static_cast<char>(bytes_[offset + i]));
        }
        return text;
    }
    // The bytes from offset, count long; empty when they do not fit.
    std::span<const std::uint8_t> slice(std::size_t offset, std::size_t count) const {
        if (!holds(offset, count)) return {};
        return bytes_.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// Writes a big-endian 32-bit value when four bytes are available at offset.
inline void setUInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return;
    bytes[offset] = static_cast<std::uint8_t>(value >> 24);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace glyphmere::FontRepairEngine
