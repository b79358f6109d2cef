#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphmere {

// Numbers names in the order they are first seen, in one open-addressed table of the names'
// views: no allocation per name, as a node-based map makes over tens of thousands of faces.
// The names must outlive it.
class NameNumbers {
public:
    explicit NameNumbers(std::size_t expected)
        : slots_(std::bit_ceil(std::max<std::size_t>(16, expected * 2))) {}

    // The name's number, and whether this call gave it.
    std::pair<std::size_t, bool> number(std::string_view name) { return number(name, hashOf(name)); }
    // The same with the name's hash made ahead (hashOf), on another thread, say.
    std::pair<std::size_t, bool> number(std::string_view name, std::size_t hash) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.number == none) {
                if (2 * (count_ + 1) > slots_.size()) {
                    grow();
                    return number(name, hash);
                }
                slot = {name, count_, hash};
                return {count_++, true};
            }
            if (slot.hash == hash && slot.name == name) return {slot.number, false};
        }
    }

    static std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

private:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    struct Slot {
        std::string_view name;
        std::size_t number = none;
        std::size_t hash = 0;
    };

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.number == none) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].number != none) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace glyphmere
