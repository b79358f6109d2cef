#include "platform/SfntChecksum.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace glyphmere {

std::uint32_t sfntChecksum(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    // The sum of big-endian words is the sum of each byte position's bytes, shifted into
    // place: eight bytes at a time, the even and the odd bytes are summed in 16-bit lanes,
    // which are emptied into wide totals before they can overflow.
    std::uint64_t totals[8] = {};
    std::size_t i = 0;
    constexpr std::uint64_t lowBytes = 0x00FF00FF00FF00FFull;
    while (size - i >= 8) {
        std::uint64_t even = 0, odd = 0;
        std::size_t chunkEnd = i + 8 * std::min<std::size_t>((size - i) / 8, 256);
        for (; i < chunkEnd; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
            even += word & lowBytes;
            odd += (word >> 8) & lowBytes;
        }
        for (int lane = 0; lane < 4; ++lane) {
            totals[2 * lane] += (even >> (16 * lane)) & 0xFFFF;
            totals[2 * lane + 1] += (odd >> (16 * lane)) & 0xFFFF;
        }
    }
    // Byte k of the file sits at position k % 4 of its word.
    std::uint64_t wide = ((totals[0] + totals[4]) << 24) + ((totals[1] + totals[5]) << 16) +
                         ((totals[2] + totals[6]) << 8) + (totals[3] + totals[7]);
    auto sum = static_cast<std::uint32_t>(wide);
    for (; i + 4 <= size; i += 4) {
        sum += (std::uint32_t{data[i]} << 24) | (std::uint32_t{data[i + 1]} << 16) |
               (std::uint32_t{data[i + 2]} << 8) | std::uint32_t{data[i + 3]};
    }
    if (i < size) {
        std::uint32_t last = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            last = (last << 8) | (i + k < size ? data[i + k] : 0);
        }
        sum += last;
    }
    return sum;
}

}  // namespace glyphmere
