#pragma once
#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace glyphmere {

// A vector whose elements are shared by its copies until one copy changes them. Copying it
// copies one pointer per element; writing to an element first gives the writing copy an
// element of its own while another copy still holds it. Const access never copies. Non-const
// access to an element (operator[], at, front, back, dereferencing a non-const iterator)
// unshares that element first, even when the caller only reads: look things up through const
// access. A copy may be read on another thread while the copy it came from goes on changing.
// Element addresses stay put while the element is kept, and two copies show one address for an
// element they share. A reference that non-const access gave is for writing before the next
// copy is made: a copy made meanwhile shares the element it refers to.
template <class T>
class CopyOnWriteVector {
    using Slot = std::shared_ptr<T>;
    using Slots = std::vector<Slot>;

    // The slot's element, unshared first.
    static T& own(Slot& slot) {
        if (slot.use_count() != 1) {
            slot = std::make_shared<T>(std::as_const(*slot));
        } else {
            // The last other holder let go (its reads are over) before this write.
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return *slot;
    }

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;

    template <bool Const>
    class Iterator {
        using Base = std::conditional_t<Const, typename Slots::const_iterator, typename Slots::iterator>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using pointer = std::conditional_t<Const, const T*, T*>;

        Iterator() = default;
        // A non-const iterator converts to a const one.
        template <bool Other>
        requires(Const && !Other) Iterator(const Iterator<Other>& other) : base_(other.base_) {}

        reference operator*() const {
            if constexpr (Const) {
                return **base_;
            } else {
                return own(*base_);
            }
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() {
            ++base_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++base_;
            return was;
        }
        Iterator& operator--() {
            --base_;
            return *this;
        }
        Iterator operator--(int) {
            Iterator was = *this;
            --base_;
            return was;
        }
        Iterator& operator+=(difference_type n) {
            base_ += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            base_ -= n;
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.base_ - b.base_; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.base_ == b.base_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.base_ <=> b.base_; }

    private:
        friend class CopyOnWriteVector;
        template <bool>
        friend class Iterator;
        explicit Iterator(Base base) : base_(base) {}
        Base base_{};
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CopyOnWriteVector() = default;
    CopyOnWriteVector(std::initializer_list<T> items) { append(items.begin(), items.end()); }
    CopyOnWriteVector(const std::vector<T>& items) { append(items.begin(), items.end()); }
    CopyOnWriteVector(std::vector<T>&& items) {
        slots_.reserve(items.size());
        for (T& item : items) slots_.push_back(std::make_shared<T>(std::move(item)));
        items.clear();
    }
    template <std::input_iterator Input>
    CopyOnWriteVector(Input first, Input last) {
        append(first, last);
    }

    CopyOnWriteVector(const CopyOnWriteVector&) = default;
    CopyOnWriteVector(CopyOnWriteVector&&) noexcept = default;
    CopyOnWriteVector& operator=(CopyOnWriteVector&&) noexcept = default;
    // Slots both already share are left alone: assigning a copy that differs in a few elements
    // costs a comparison per element, not a count change per element.
    CopyOnWriteVector& operator=(const CopyOnWriteVector& other) {
        if (this == &other) return *this;
        const size_type common = std::min(slots_.size(), other.slots_.size());
        slots_.resize(common);
        for (size_type i = 0; i < common; ++i)
            if (slots_[i] != other.slots_[i]) slots_[i] = other.slots_[i];
        slots_.insert(slots_.end(), other.slots_.begin() + static_cast<difference_type>(common),
                      other.slots_.end());
        return *this;
    }

    CopyOnWriteVector& operator=(std::initializer_list<T> items) { return *this = CopyOnWriteVector(items); }
    CopyOnWriteVector& operator=(const std::vector<T>& items) { return *this = CopyOnWriteVector(items); }
    CopyOnWriteVector& operator=(std::vector<T>&& items) {
        return *this = CopyOnWriteVector(std::move(items));
    }

    // A plain vector of copies of the elements (for callers that take one).
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    size_type size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    void reserve(size_type count) { slots_.reserve(count); }
    size_type capacity() const { return slots_.capacity(); }
    void clear() { slots_.clear(); }

    const_iterator begin() const { return const_iterator(slots_.cbegin()); }
    const_iterator end() const { return const_iterator(slots_.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(slots_.begin()); }
    iterator end() { return iterator(slots_.end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }

    const T& operator[](size_type index) const { return *slots_[index]; }
    T& operator[](size_type index) { return own(slots_[index]); }
    const T& at(size_type index) const { return *slots_.at(index); }
    T& at(size_type index) { return own(slots_.at(index)); }
    const T& front() const { return *slots_.front(); }
    T& front() { return own(slots_.front()); }
    const T& back() const { return *slots_.back(); }
    T& back() { return own(slots_.back()); }

    void push_back(const T& item) { slots_.push_back(std::make_shared<T>(item)); }
    void push_back(T&& item) { slots_.push_back(std::make_shared<T>(std::move(item))); }
    template <class... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        return *slots_.emplace_back(std::make_shared<T>(std::forward<Arguments>(arguments)...));
    }
    void pop_back() { slots_.pop_back(); }

    iterator insert(const_iterator position, const T& item) {
        return iterator(slots_.insert(position.base_, std::make_shared<T>(item)));
    }
    iterator insert(const_iterator position, T&& item) {
        return iterator(slots_.insert(position.base_, std::make_shared<T>(std::move(item))));
    }
    template <std::input_iterator Input>
    iterator insert(const_iterator position, Input first, Input last) {
        Slots added;
        for (; first != last; ++first) added.push_back(std::make_shared<T>(*first));
        return iterator(slots_.insert(position.base_, std::make_move_iterator(added.begin()),
                                      std::make_move_iterator(added.end())));
    }
    template <class... Arguments>
    iterator emplace(const_iterator position, Arguments&&... arguments) {
        return iterator(
            slots_.insert(position.base_, std::make_shared<T>(std::forward<Arguments>(arguments)...)));
    }
    iterator erase(const_iterator position) { return iterator(slots_.erase(position.base_)); }
    iterator erase(const_iterator first, const_iterator last) {
        return iterator(slots_.erase(first.base_, last.base_));
    }
    void resize(size_type count) {
        while (slots_.size() > count) slots_.pop_back();
        while (slots_.size() < count) slots_.push_back(std::make_shared<T>());
    }

    // Puts item in place of the element at index, without copying the element it replaces.
    void replace(size_type index, T item) { slots_.at(index) = std::make_shared<T>(std::move(item)); }

    void swap(CopyOnWriteVector& other) noexcept { slots_.swap(other.slots_); }
    friend void swap(CopyOnWriteVector& a, CopyOnWriteVector& b) noexcept { a.swap(b); }

    friend bool operator==(const CopyOnWriteVector& a, const CopyOnWriteVector& b) {
        if (a.slots_.size() != b.slots_.size()) return false;
        for (size_type i = 0; i < a.slots_.size(); ++i) {
            if (a.slots_[i] != b.slots_[i] && !(*a.slots_[i] == *b.slots_[i])) return false;
        }
        return true;
    }

private:
    template <class Input>
    void append(Input first, Input last) {
        for (; first != last; ++first) slots_.push_back(std::make_shared<T>(*first));
    }

    Slots slots_;
};

}  // namespace glyphmere
