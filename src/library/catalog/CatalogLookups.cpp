/*
 * Builds the indexes over a catalogue's families: a flat face list, maps by face and family name,
 * and ranks of the family names in the localized order. The face list is made first because the
 * face map is filled from it. The list and maps hold pointers and views into the families, while
 * the rank maps own copies of the names.
 */
#include "library/catalog/CatalogLookups.hpp"

#include <algorithm>

#include "platform/LocalizedCompare.hpp"
#include "platform/ParallelFor.hpp"

namespace glyphmere {

FaceList CatalogLookups::facesOf(const std::vector<Family>& families) {
    std::size_t total = 0;
    for (const Family& family : families) total += family.faces.size();
    std::vector<const Face*> faces;
    faces.reserve(total);
    for (const Family& family : families)
        for (const Face& face : family.faces) faces.push_back(&face);
    return FaceList(std::move(faces));
}

std::unordered_map<std::string_view, const Face*> CatalogLookups::facesByNameOf(const FaceList& faces) {
    std::unordered_map<std::string_view, const Face*> byName;
    byName.reserve(faces.size());
    // For a repeated name the key still views the first face's string while the value moves to the
    // last face, so both must stay alive.
    for (const Face& face : faces) byName.insert_or_assign(face.name, &face);
    return byName;
}

std::unordered_map<std::string_view, const Family*> CatalogLookups::familiesByNameOf(
    const std::vector<Family>& families) {
    std::unordered_map<std::string_view, const Family*> byName;
    byName.reserve(families.size());
    for (const Family& family : families) byName.insert_or_assign(family.name, &family);
    return byName;
}

CatalogLookups CatalogLookups::of(const std::vector<Family>& families) {
    CatalogLookups lookups;
    lookups.faces = facesOf(families);
    // The two maps are made side by side.
    parallelFor(2, 1, [&](std::size_t part) {
        // Each part writes a different member, so the two need no lock.
        if (part == 0)
            lookups.facesByName = facesByNameOf(lookups.faces);
        else
            lookups.familiesByName = familiesByNameOf(families);
    });
    return lookups;
}

std::vector<signed char> adjacentNameOrders(const std::vector<Family>& families) {
    std::vector<signed char> orders(families.size(), 0);
    // Each call writes only its own slot, so the calls may run in any order.
    parallelFor(families.size(), 512, [&](std::size_t i) {
        if (i == 0) return;
        const int order = localizedStandardCompare(families[i - 1].name, families[i].name);
        orders[i] = static_cast<signed char>(order < 0 ? -1 : order > 0 ? 1 : 0);
    });
    return orders;
}

std::unordered_map<std::string, std::size_t> familyNameRanks(const std::vector<Family>& families) {
    return familyNameRanks(families, adjacentNameOrders(families));
}

// Needs one order per family, in the same sequence, as adjacentNameOrders gives them.
std::unordered_map<std::string, std::size_t> familyNameRanks(const std::vector<Family>& families,
                                                             const std::vector<signed char>& orders) {
    std::unordered_map<std::string, std::size_t> result;
    result.reserve(families.size());
    // A catalogue is usually in the order already: the ranks follow from the adjacent orders.
    if (std::none_of(orders.begin(), orders.end(), [](signed char order) { return order > 0; })) {
        std::size_t rank = 0;
        for (std::size_t i = 0; i < families.size(); ++i) {
            // A negative order means the name sorts after the one before it, so the rank rises; 0
            // shares the rank. Orders 0, -1, 0, -1 give ranks 0, 1, 1, 2.
            rank += orders[i] < 0;
            result.try_emplace(families[i].name, rank);
        }
        return result;
    }
    // Else each name's sort key made once: names whose keys are equal are equal in the order.
    std::vector<std::pair<std::string, const std::string*>> keyed;
    keyed.reserve(families.size());
    for (const Family& family : families)
        keyed.emplace_back(localizedStandardSortKey(family.name), &family.name);
    // Equal keys fall back to comparing the name pointers, which changes no rank.
    std::sort(keyed.begin(), keyed.end());
    std::size_t rank = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // The rank rises only where the key changes: sorted keys a, a, b give 0, 0, 1.
        if (i > 0 && keyed[i - 1].first != keyed[i].first) ++rank;
        result.try_emplace(*keyed[i].second, rank);
    }
    return result;
}

}  // namespace glyphmere
