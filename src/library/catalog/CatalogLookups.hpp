#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/catalog/FaceList.hpp"
#include "library/catalog/Family.hpp"

namespace glyphmere {

// What the Library looks a catalogue's faces and families up by. Refers into the families it
// was made from, which may be moved (moving a vector keeps its elements' addresses) but not
// copied or changed.
struct CatalogLookups {
    FaceList faces;  // in order
    // A later entry of a repeated name wins.
    std::unordered_map<std::string_view, const Face*> facesByName;
    std::unordered_map<std::string_view, const Family*> familiesByName;

    static CatalogLookups of(const std::vector<Family>& families);
    // The three parts of the lookups, made by of() side by side.
    static FaceList facesOf(const std::vector<Family>& families);
    static std::unordered_map<std::string_view, const Face*> facesByNameOf(const FaceList& faces);
    static std::unordered_map<std::string_view, const Family*> familiesByNameOf(
        const std::vector<Family>& families);
};

// How each family name compares with the one before it in the localized order: -1, 0 or 1
// (0 for the first).
std::vector<signed char> adjacentNameOrders(const std::vector<Family>& families);

// Ranks of the family names in the localized order, equal names sharing one; from the names'
// adjacent orders when they are known.
std::unordered_map<std::string, std::size_t> familyNameRanks(const std::vector<Family>& families);
std::unordered_map<std::string, std::size_t> familyNameRanks(const std::vector<Family>& families,
                                                             const std::vector<signed char>& orders);

}  // namespace glyphmere
