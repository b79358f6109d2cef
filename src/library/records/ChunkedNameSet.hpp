#pragma once
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/NameSet.hpp"

namespace glyphmere {

// A set of distinct names in ascending byte order, kept as a run of NameSets of a few thousand
// names each. A copy shares every piece and a change copies and moves only the names of the
// one it falls in, so changing a big set right after a copy of it was taken (as a snapshot for
// a background write is) costs about the same whatever the number of names. Iteration gives
// std::string_view.
class ChunkedNameSet {
public:
    class iterator;
    using value_type = std::string_view;
    using const_iterator = iterator;

    // A piece is split in two once it holds this many names.
    static constexpr std::size_t pieceLimit = 4096;

    ChunkedNameSet() = default;
    ChunkedNameSet(std::initializer_list<std::string_view> names);
    ChunkedNameSet(const std::set<std::string>& names);  // NOLINT: stands in for the set it replaced
    ChunkedNameSet(const NameSet& names);                // NOLINT: a set read whole, cut into pieces

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Valid until the set next changes.
    iterator begin() const;
    iterator end() const;
    bool contains(std::string_view name) const;
    std::size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }

    // Answers whether the name was added (false: it was there).
    bool insert(std::string_view name);
    // Answers how many names were removed (0 or 1).
    std::size_t erase(std::string_view name);
    void clear();
    std::set<std::string> toSet() const;
    // The pieces, for tests of their sizes.
    const std::vector<NameSet>& pieces() const { return pieces_; }

    friend bool operator==(const ChunkedNameSet& a, const ChunkedNameSet& b);

    // A set read name by name: names that come in order go straight into pieces, so a read
    // holds the names once; names out of order are gathered whole and cut at the end.
    class Builder {
    public:
        void add(std::string_view name);
        ChunkedNameSet finish();

    private:
        std::vector<NameSet> pieces_;
        NameSet::Builder piece_;
        std::size_t inPiece_ = 0;
        std::string last_;
        bool ordered_ = true;
        NameSet::Builder all_;
    };

private:
    // The piece the name belongs in: the first whose last name is not before it (the last
    // piece when every name is before it); pieces_.size() only when there is none.
    std::size_t pieceFor(std::string_view name) const;

    std::vector<NameSet> pieces_;  // none empty, each one's names before the next one's
    std::size_t size_ = 0;
};

class ChunkedNameSet::iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    iterator() = default;
    iterator(const std::vector<NameSet>* pieces, std::size_t piece) : pieces_(pieces), piece_(piece) {}
    std::string_view operator*() const { return (*pieces_)[piece_].view()[index_]; }
    iterator& operator++() {
        if (++index_ == (*pieces_)[piece_].size()) {
            ++piece_;
            index_ = 0;
        }
        return *this;
    }
    iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) {
        return a.piece_ == b.piece_ && a.index_ == b.index_;
    }

private:
    const std::vector<NameSet>* pieces_ = nullptr;
    std::size_t piece_ = 0;
    std::size_t index_ = 0;
};

inline ChunkedNameSet::iterator ChunkedNameSet::begin() const {
    return {&pieces_, 0};
}
inline ChunkedNameSet::iterator ChunkedNameSet::end() const {
    return {&pieces_, pieces_.size()};
}

}  // namespace glyphmere
