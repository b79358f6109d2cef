/*
 * Stores characters as bits in pages of 256, kept sorted by base so that lookups and insertions
 * can use binary search. Text, lists and single characters all end in insertPage, which alone adds
 * pages and so maintains the order.
 */
#include "platform/CharacterSet.hpp"

#include <algorithm>
#include <bit>

#include "platform/Utf8Walk.hpp"

namespace glyphmere {

CharacterSet CharacterSet::fromUtf8(std::string_view text) {
    CharacterSet set;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        if (step.scalar) set.insert(*step.scalar);
        at += step.bytes;
    }
    return set;
}

CharacterSet CharacterSet::fromScalars(const std::vector<char32_t>& scalars) {
    CharacterSet set;
    for (char32_t scalar : scalars) set.insert(scalar);
    return set;
}

bool CharacterSet::contains(char32_t scalar) const {
    const std::uint32_t base = scalar & ~0xFFu;
    auto it = std::lower_bound(pages_.begin(), pages_.end(), base,
                               [](const Page& page, std::uint32_t value) { return page.base < value; });
    if (it == pages_.end() || it->base != base) return false;
    const std::uint32_t offset = scalar & 0xFFu;
    // The upper three bits of the offset choose the word, the lower five the bit: U+0141 has base
    // 0x100 and offset 65, so word 2, bit 1.
    return (it->bits[offset >> 5] >> (offset & 31)) & 1u;
}

std::size_t CharacterSet::count() const {
    std::size_t total = 0;
    for (const Page& page : pages_) {
        for (std::uint32_t word : page.bits) total += static_cast<std::size_t>(std::popcount(word));
    }
    return total;
}

void CharacterSet::insert(char32_t scalar) {
    std::array<std::uint32_t, 8> bits{};
    const std::uint32_t offset = scalar & 0xFFu;
    bits[offset >> 5] = 1u << (offset & 31);
    insertPage(scalar & ~0xFFu, bits);
}

void CharacterSet::insertPage(std::uint32_t base, const std::array<std::uint32_t, 8>& bits) {
    base &= ~0xFFu;
    // A page without bits is never stored; empty() and the member-wise equality depend on that.
    if (std::all_of(bits.begin(), bits.end(), [](std::uint32_t word) { return word == 0; })) return;
    auto it = std::lower_bound(pages_.begin(), pages_.end(), base,
                               [](const Page& page, std::uint32_t value) { return page.base < value; });
    // Inserting at the lower bound keeps the pages sorted and their bases unique.
    if (it == pages_.end() || it->base != base) it = pages_.insert(it, Page{base, {}});
    for (std::size_t i = 0; i < 8; ++i) it->bits[i] |= bits[i];
}

}  // namespace glyphmere
