#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glyphmere {

// Bounds-checked big-endian reads over borrowed bytes: a read that does not fit answers nothing.
class BigEndianReader {
public:
    explicit BigEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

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

// A four-letter table or format tag as the big-endian number the files hold.
constexpr std::uint32_t sfntTag(const char (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
           std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
}

// Big-endian reads; a read past the end gives 0.
inline std::uint16_t readUInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return BigEndianReader(bytes).uint16(offset).value_or(0);
}
inline std::uint32_t readUInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return BigEndianReader(bytes).uint32(offset).value_or(0);
}
inline std::int16_t readInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(readUInt16(bytes, offset));
}

// Writes a big-endian 32-bit value when four bytes are available at offset; otherwise nothing.
inline void writeUInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return;
    bytes[offset] = static_cast<std::uint8_t>(value >> 24);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace glyphmere
