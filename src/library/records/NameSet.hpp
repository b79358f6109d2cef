#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere {

// Names in ascending byte order without owning them: name i is text[start(i), ends[i]), where
// start(0) is `begin` and start(i) is ends[i - 1].
class NameSetView {
public:
    // Holds the view itself, so it stays valid while the names it points into do.
    class iterator;
    using const_iterator = iterator;
    using value_type = std::string_view;

    NameSetView() = default;
    NameSetView(const char* text, const std::uint32_t* ends, std::size_t count, std::uint32_t begin)
        : text_(text), ends_(ends), count_(count), begin_(begin) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    iterator begin() const;
    iterator end() const;
    std::string_view operator[](std::size_t index) const {
        const std::uint32_t start = index == 0 ? begin_ : ends_[index - 1];
        return {text_ + start, ends_[index] - start};
    }

    bool contains(std::string_view name) const;
    std::size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }
    // The index of the first name not before `name` (size() when there is none).
    std::size_t lowerBound(std::string_view name) const;
    std::set<std::string> toSet() const;

    friend bool operator==(const NameSetView& a, const NameSetView& b);

private:
    const char* text_ = nullptr;
    const std::uint32_t* ends_ = nullptr;
    std::size_t count_ = 0;
    std::uint32_t begin_ = 0;
};

class NameSetView::iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    iterator() = default;
    iterator(const NameSetView& view, std::size_t index) : view_(view), index_(index) {}
    std::string_view operator*() const { return view_[index_]; }
    std::string_view operator[](difference_type offset) const { return view_[index_ + offset]; }
    iterator& operator++() {
        ++index_;
        return *this;
    }
    iterator operator++(int) {
        iterator before = *this;
        ++index_;
        return before;
    }
    iterator& operator--() {
        --index_;
        return *this;
    }
    iterator operator--(int) {
        iterator before = *this;
        --index_;
        return before;
    }
    iterator& operator+=(difference_type offset) {
        index_ += offset;
        return *this;
    }
    iterator& operator-=(difference_type offset) {
        index_ -= offset;
        return *this;
    }
    friend iterator operator+(iterator at, difference_type offset) { return at += offset; }
    friend iterator operator+(difference_type offset, iterator at) { return at += offset; }
    friend iterator operator-(iterator at, difference_type offset) { return at -= offset; }
    friend difference_type operator-(const iterator& a, const iterator& b) {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const iterator& a, const iterator& b) { return a.index_ <=> b.index_; }

private:
    NameSetView view_;
    std::size_t index_ = 0;
};

inline NameSetView::iterator NameSetView::begin() const {
    return {*this, 0};
}
inline NameSetView::iterator NameSetView::end() const {
    return {*this, count_};
}

// A set of distinct names in ascending byte order, as the records keep family and PostScript
// names: the names' bytes back to back in one block and the end of each in it, about one byte
// per character and four per name (a std::set spends some eighty per name). Iteration gives
// std::string_view. Insertion and removal move the names after the place, so the set suits
// reading and lookups, with a change now and then. Copies share the block until one of them
// changes (that one copies it first), so a copy of a big set costs nothing while it is kept
// only to be read or compared.
class NameSet {
public:
    using value_type = std::string_view;
    using iterator = NameSetView::iterator;
    using const_iterator = iterator;

    NameSet() = default;
    NameSet(std::initializer_list<std::string_view> names);
    NameSet(const std::set<std::string>& names);  // NOLINT: stands in for the set it replaced
    explicit NameSet(NameSetView names);
    NameSet(const NameSet& other) = default;
    NameSet(NameSet&& other) noexcept = default;
    NameSet& operator=(const NameSet& other) = default;
    NameSet& operator=(NameSet&& other) noexcept = default;

    NameSetView view() const {
        return names_ ? NameSetView(names_->text.data(), names_->ends.data(), names_->ends.size(), 0)
                      : NameSetView();
    }
    std::size_t size() const { return names_ ? names_->ends.size() : 0; }
    bool empty() const { return size() == 0; }
    // Valid until the set next changes.
    iterator begin() const { return view().begin(); }
    iterator end() const { return view().end(); }
    bool contains(std::string_view name) const { return view().contains(name); }
    std::size_t count(std::string_view name) const { return view().count(name); }

    // Answers whether the name was added (false: it was there).
    bool insert(std::string_view name);
    // Answers how many names were removed (0 or 1).
    std::size_t erase(std::string_view name);
    void clear();
    std::set<std::string> toSet() const { return view().toSet(); }

    friend bool operator==(const NameSet& a, const NameSet& b);
    friend bool operator==(const NameSet& a, const std::set<std::string>& b) { return a == NameSet(b); }

    // Collects names in any order, repeats included, and sorts them once at the end: the way
    // a file's array becomes a set without a node per name.
    class Builder {
    public:
        void add(std::string_view name);
        NameSet finish();

    private:
        std::string text_;
        std::vector<std::uint32_t> ends_;
        bool ordered_ = true;  // each name after the one before
    };

private:
    struct Names {
        std::string text;
        std::vector<std::uint32_t> ends;
    };
    // The block to change: made when missing, copied first while another set shares it.
    Names& own();

    std::shared_ptr<Names> names_;  // null while empty
};

}  // namespace glyphmere
