/*
 * Flattens the catalogue into arrays that share one walk order, families first and their faces
 * within them. The constructor fixes ranks and face offsets, and resolveText and resolveTags fill
 * the face arrays later, so all three must be given the same catalogue.
 */
#include "library/browse/LibraryFilterIndex.hpp"

namespace glyphmere {

LibraryFilterIndex::LibraryFilterIndex(const std::vector<Family>& catalog,
                                       const std::unordered_map<std::string, std::size_t>& ranks) {
    families.reserve(catalog.size());
    std::size_t faceCount = 0;
    for (const Family& family : catalog) {
        // Families with 3 and 2 faces get firstFace 0 and 3. at() throws std::out_of_range for a
        // name without a rank.
        families.push_back({faceCount, ranks.at(family.name)});
        faceCount += family.faces.size();
    }
}

void LibraryFilterIndex::resolveText(const std::vector<Family>& catalog) {
    if (textResolved) return;
    familyNames.reserve(catalog.size());
    // The last offset plus the last family's faces is the total; an empty catalogue has no back()
    // to ask.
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
    // Static, so the pointers stored for untagged faces stay valid after the call.
    static const std::set<std::string> none;
    faceTags.clear();
    // Only a capacity hint: faces is empty until resolveText has run.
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

}  // namespace glyphmere
