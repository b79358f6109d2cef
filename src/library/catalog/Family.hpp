#pragma once
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Face.hpp"
#include "library/values/Category.hpp"

namespace glyphmere {

// A family of faces (at least one), sorted by style name.
struct Family {
    std::string name;
    std::vector<Face> faces;
    Category automaticCategory = Category::other;
    bool variable = false;
    std::set<WritingSystem> writingSystems;

    const std::string& id() const { return name; }
    // The first face styled "Regular", "Book", "Roman" or "Normal", else the first face.
    const Face& representative() const;
    // True when a face's file lies outside the system's font folders.
    bool userFont() const;

    bool operator==(const Family&) const = default;
};

// The index of the representative among faces (0 for an empty list).
std::size_t representativeIndex(const std::vector<Face>& faces);

}  // namespace glyphmere
