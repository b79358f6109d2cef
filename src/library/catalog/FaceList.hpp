#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "library/catalog/Face.hpp"
#include "platform/IndirectIterator.hpp"

namespace glyphmere {

// Faces held elsewhere (the families of a catalogue), listed in order without copies; valid
// while those are.
class FaceList {
public:
    using const_iterator = IndirectIterator<Face>;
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

    const_iterator begin() const { return const_iterator(faces_.data()); }
    const_iterator end() const { return const_iterator(faces_.data() + faces_.size()); }
    std::size_t size() const { return faces_.size(); }
    bool empty() const { return faces_.empty(); }
    const Face& operator[](std::size_t i) const { return *faces_[i]; }
    const Face& front() const { return *faces_.front(); }
    const Face& back() const { return *faces_.back(); }

private:
    std::vector<const Face*> faces_;
};

}  // namespace glyphmere
