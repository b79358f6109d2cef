#pragma once
#include <cstdint>
#include <span>

namespace glyphmere {

// The sfnt table checksum: the wrapping sum of big-endian 32-bit words, the last word
// filled with zero bytes on the right.
std::uint32_t sfntChecksum(std::span<const std::uint8_t> data);

}  // namespace glyphmere
