#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "library/catalog/Family.hpp"
#include "platform/IndirectIterator.hpp"

namespace glyphmere {

// The families a filter shows, in display order, as references into the catalogue they
// were chosen from: valid until that catalogue changes. Reads like a vector of families;
// converting to one copies them.
class FilteredFamilies {
public:
    using iterator = IndirectIterator<Family>;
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
