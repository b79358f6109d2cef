#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace glyphmere {

// A set of Unicode scalars (the characters a font maps), stored as sorted 256-character
// pages of bits. A plain value: cheap to copy, compare and test.
class CharacterSet {
public:
    CharacterSet() = default;
    // The scalars of UTF-8 text (invalid sequences are skipped).
    static CharacterSet fromUtf8(std::string_view text);
    static CharacterSet fromScalars(const std::vector<char32_t>& scalars);

    bool contains(char32_t scalar) const;
    bool empty() const { return pages_.empty(); }
    std::size_t count() const;
    void insert(char32_t scalar);
    // Adds a whole page of 256 characters given as eight 32-bit words (bit i = base + i).
    void insertPage(std::uint32_t base, const std::array<std::uint32_t, 8>& bits);

    bool operator==(const CharacterSet&) const = default;

private:
    struct Page {
        std::uint32_t base = 0;  // first scalar of the page (a multiple of 256)
        std::array<std::uint32_t, 8> bits{};
        bool operator==(const Page&) const = default;
    };
    std::vector<Page> pages_;
};

}  // namespace glyphmere
