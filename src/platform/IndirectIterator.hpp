/*
 * Wraps a position in an array of pointers so that loops and algorithms see the pointed-to values
 * as const. Moving, subtracting and comparing work on the position, while access follows one
 * pointer more. The iterator owns neither the array nor the values, so both must outlive its use.
 */
#pragma once
#include <compare>
#include <cstddef>
#include <iterator>

namespace glyphmere {

// Walks an array of pointers as the values they point to (for lists of references into data
// held elsewhere).
template <class T>
class IndirectIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    IndirectIterator() = default;
    explicit IndirectIterator(const T* const* at) : at_(at) {}

    // The first dereference reads the array slot, the second the value, so the slot must not hold
    // null.
    reference operator*() const { return **at_; }
    pointer operator->() const { return *at_; }
    // Steps over pointers, not over T objects: with slots {&a, &b, &c}, index 2 from the start
    // gives c.
    reference operator[](difference_type n) const { return *at_[n]; }
    IndirectIterator& operator++() {
        ++at_;
        return *this;
    }
    IndirectIterator operator++(int) {
        IndirectIterator old = *this;
        ++at_;
        return old;
    }
    IndirectIterator& operator--() {
        --at_;
        return *this;
    }
    IndirectIterator operator--(int) {
        IndirectIterator old = *this;
        --at_;
        return old;
    }
    IndirectIterator& operator+=(difference_type n) {
        at_ += n;
        return *this;
    }
    IndirectIterator& operator-=(difference_type n) {
        at_ -= n;
        return *this;
    }
    // The iterator comes by value, so += moves a copy and the caller's stays put.
    friend IndirectIterator operator+(IndirectIterator it, difference_type n) { return it += n; }
    friend IndirectIterator operator+(difference_type n, IndirectIterator it) { return it += n; }
    friend IndirectIterator operator-(IndirectIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(IndirectIterator a, IndirectIterator b) { return a.at_ - b.at_; }
    // Compares slots, not values: two slots that point to the same object are unequal.
    friend bool operator==(IndirectIterator a, IndirectIterator b) { return a.at_ == b.at_; }
    friend auto operator<=>(IndirectIterator a, IndirectIterator b) { return a.at_ <=> b.at_; }

private:
    const T* const* at_ = nullptr;
};

}  // namespace glyphmere
