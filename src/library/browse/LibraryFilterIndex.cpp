#include "library/browse/LibraryFilterIndex.hpp"

#include <algorithm>

namespace glyphmere {

LibraryFilterIndex::LibraryFilterIndex(const std::vector<Family>& catalog,
                                       const std::unordered_map<std::string, std::size_t>& ranks) {
    std::size_t faceCount = 0;
    for (const Family& family : catalog) faceCount += family.faces.size();
    families.reserve(catalog.size());
    faces.reserve(faceCount);
    for (const Family& family : catalog) {
        families.push_back(
            {CaseInsensitiveContainment::Haystack(family.name), faces.size(), ranks.at(family.name)});
        for (const Face& face : family.faces) {
            faces.push_back({CaseInsensitiveContainment::Haystack(face.name),
                             CaseInsensitiveContainment::Haystack(face.style)});
        }
    }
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
    std::vector<std::string> names;
    names.reserve(catalog.size());
    for (const Family& family : catalog) names.push_back(family.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::stable_sort(names.begin(), names.end(), localizedStandardLess);
    std::unordered_map<std::string, std::size_t> result;
    result.reserve(names.size());
    std::size_t rank = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && localizedStandardCompare(names[i - 1], names[i]) != 0) ++rank;
        result[names[i]] = rank;
    }
    return result;
}

}  // namespace glyphmere
