#include "platform/Uuid.hpp"

#include <cstdint>
#include <random>

#include <glib.h>

namespace glyphmere {

// Version 4: 122 random bits from a per-thread generator seeded by the system's entropy, in
// the 8-4-4-4-12 upper-case form. Built by hand: editors make thousands at once.
std::string makeUuid() {
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;            // version 4
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // variant 10xx
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uuid(36, '-');
    std::size_t at = 0;
    auto put = [&](std::uint64_t value, int nibbles) {
        for (int shift = 4 * (nibbles - 1); shift >= 0; shift -= 4) {
            if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
            uuid[at++] = digits[(value >> shift) & 0xF];
        }
    };
    put(high, 16);
    put(low, 16);
    return uuid;
}

bool isUuid(const std::string& text) {
    return g_uuid_string_is_valid(text.c_str());
}

}  // namespace glyphmere
