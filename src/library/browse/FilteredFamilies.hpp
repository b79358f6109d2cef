#pragma once
#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere {

// The families a filter shows, in display order, as references into the catalogue they
// were chosen from: valid until that catalogue changes. Reads like a vector of families;
// converting to one copies them.
class FilteredFamilies {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Family;
        using difference_type = std::ptrdiff_t;
        using pointer = const Family*;
        using reference = const Family&;

        iterator() = default;
        explicit iterator(const Family* const* at) : at_(at) {}

        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        reference operator[](difference_type n) const { return *at_[n]; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++at_;
            return old;
        }
        iterator& operator--() {
            --at_;
            return *this;
        }
        iterator operator--(int) {
            iterator old = *this;
            --at_;
            return old;
        }
        iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
        friend bool operator==(iterator a, iterator b) { return a.at_ == b.at_; }
        friend auto operator<=>(iterator a, iterator b) { return a.at_ <=> b.at_; }

    private:
        const Family* const* at_ = nullptr;
    };
    using const_iterator = iterator;
    using value_type = Family;
    using size_type = std::size_t;
    using reference = const Family&;
    using const_reference = const Family&;

    FilteredFamilies() = default;
    explicit FilteredFamilies(std::vector<const Family*> families) : families_(std::move(families)) {}

    std::size_t size() const { return families_.size(); }
    bool empty() const { return families_.empty(); }
    const Family& operator[](std::size_t index) const { return *families_[index]; }
    const Family& front() const { return *families_.front(); }
    const Family& back() const { return *families_.back(); }
    iterator begin() const { return iterator(families_.data()); }
    iterator end() const { return iterator(families_.data() + families_.size()); }

    // A copy of the families.
    std::vector<Family> copy() const { return std::vector<Family>(begin(), end()); }
    operator std::vector<Family>() const { return copy(); }

    // Equal when they hold equal families in the same order.
    friend bool operator==(const FilteredFamilies& a, const FilteredFamilies& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const FilteredFamilies& a, const std::vector<Family>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::vector<const Family*> families_;
};

static_assert(std::random_access_iterator<FilteredFamilies::iterator>);

}  // namespace glyphmere
