#include "library/browse/LibraryFilterIndex.hpp"

#include <algorithm>
#include <atomic>

#include "platform/ParallelFor.hpp"

namespace glyphmere {

LibraryFilterIndex::LibraryFilterIndex(const std::vector<Family>& catalog,
                                       const std::unordered_map<std::string, std::size_t>& ranks) {
    families.reserve(catalog.size());
    std::size_t faceCount = 0;
    for (const Family& family : catalog) {
        families.push_back({faceCount, ranks.at(family.name)});
        faceCount += family.faces.size();
    }
}

void LibraryFilterIndex::resolveText(const std::vector<Family>& catalog) {
    if (textResolved) return;
    familyNames.reserve(catalog.size());
    faces.reserve(catalog.empty() ? 0 : families.back().firstFace + catalog.back().faces.size());
    for (const Family& family : catalog) {
        familyNames.emplace_back(family.name);
        for (const Face& face : family.faces) {
            faces.push_back({CaseInsensitiveContainment::Haystack(face.name),
                             CaseInsensitiveContainment::Haystack(face.style)});
        }
    }
    textResolved = true;
}

void LibraryFilterIndex::resolveTags(const std::vector<Family>& catalog,
                                     const std::map<std::string, std::set<std::string>>& tags) {
    static const std::set<std::string> none;
    faceTags.clear();
    faceTags.reserve(faces.size());
    for (const Family& family : catalog) {
        for (const Face& face : family.faces) {
            const auto found = tags.find(face.name);
            faceTags.push_back(found == tags.end() ? &none : &found->second);
        }
    }
    tagsResolved = true;
}

void LibraryFilterIndex::dropTags() {
    faceTags.clear();
    tagsResolved = false;
}

std::unordered_map<std::string, std::size_t> LibraryFilterIndex::nameRanks(
    const std::vector<Family>& catalog) {
    std::unordered_map<std::string, std::size_t> result;
    result.reserve(catalog.size());
    // A catalogue is usually in the order already: one comparison per name then, made in
    // parallel.
    std::vector<signed char> orders(catalog.size(), 0);
    std::atomic<bool> ordered = true;
    parallelFor(catalog.size(), 512, [&](std::size_t i) {
        if (i == 0 || !ordered.load(std::memory_order_relaxed)) return;
        const int order = localizedStandardCompare(catalog[i - 1].name, catalog[i].name);
        orders[i] = static_cast<signed char>(order < 0 ? -1 : order > 0 ? 1 : 0);
        if (order > 0) ordered = false;
    });
    std::size_t rank = 0;
    if (ordered) {
        for (std::size_t i = 0; i < catalog.size(); ++i) {
            rank += orders[i] < 0;
            result.try_emplace(catalog[i].name, rank);
        }
        return result;
    }
    // Else each name's sort key made once: names whose keys are equal are equal in the order.
    result.clear();
    std::vector<std::pair<std::string, const std::string*>> keyed;
    keyed.reserve(catalog.size());
    for (const Family& family : catalog)
        keyed.emplace_back(localizedStandardSortKey(family.name), &family.name);
    std::sort(keyed.begin(), keyed.end());
    rank = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (i > 0 && keyed[i - 1].first != keyed[i].first) ++rank;
        result.try_emplace(*keyed[i].second, rank);
    }
    return result;
}

}  // namespace glyphmere
