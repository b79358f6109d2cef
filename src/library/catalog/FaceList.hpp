#pragma once
#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "library/catalog/Face.hpp"

namespace glyphmere {

// Faces held elsewhere (the families of a catalogue), listed in order without copies; valid
// while those are.
class FaceList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Face;
        using difference_type = std::ptrdiff_t;
        using pointer = const Face*;
        using reference = const Face&;

        const_iterator() = default;
        explicit const_iterator(std::vector<const Face*>::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        reference operator[](difference_type n) const { return *at_[n]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(at_--); }
        const_iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.at_ - b.at_;
        }
        friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

    private:
        std::vector<const Face*>::const_iterator at_;
    };
    using iterator = const_iterator;
    using value_type = Face;
    using size_type = std::size_t;

    FaceList() = default;
    explicit FaceList(std::vector<const Face*> faces) : faces_(std::move(faces)) {}
    // The faces of a vector, which must outlive the list.
    FaceList(const std::vector<Face>& faces) {
        faces_.reserve(faces.size());
        for (const Face& face : faces) faces_.push_back(&face);
    }

    const_iterator begin() const { return const_iterator(faces_.begin()); }
    const_iterator end() const { return const_iterator(faces_.end()); }
    std::size_t size() const { return faces_.size(); }
    bool empty() const { return faces_.empty(); }
    const Face& operator[](std::size_t i) const { return *faces_[i]; }
    const Face& front() const { return *faces_.front(); }
    const Face& back() const { return *faces_.back(); }

private:
    std::vector<const Face*> faces_;
};

}  // namespace glyphmere
