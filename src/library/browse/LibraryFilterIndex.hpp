#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/catalog/Family.hpp"
#include "platform/LocalizedCompare.hpp"

namespace glyphmere {

// What the Library's filter reads of every family on every pass, prepared once for a
// catalogue: each family's rank in the localized name order, the caseless names free text is
// looked for in (made by the first pass with free text) and, resolved separately because the
// tags change more often than the catalogue, each face's tag set. Refers into the catalogue
// and the tag map it was built from: drop it when the catalogue changes and dropTags() when
// the tags do.
struct LibraryFilterIndex {
    struct FaceEntry {
        CaseInsensitiveContainment::Haystack name;
        CaseInsensitiveContainment::Haystack style;
    };
    struct FamilyEntry {
        std::size_t firstFace = 0;  // into faces and faceTags; the family's faces follow in order
        std::size_t rank = 0;
    };

    std::vector<FamilyEntry> families;  // parallel to the catalogue
    // Parallel to families and to the faces in order; valid while textResolved.
    std::vector<CaseInsensitiveContainment::Haystack> familyNames;
    std::vector<FaceEntry> faces;
    bool textResolved = false;
    // Each face's tags (an empty set when it has none); valid while tagsResolved.
    std::vector<const std::set<std::string>*> faceTags;
    bool tagsResolved = false;

    // ranks holds every family name of the catalogue (see familyNameRanks).
    LibraryFilterIndex(const std::vector<Family>& catalog,
                       const std::unordered_map<std::string, std::size_t>& ranks);

    void resolveText(const std::vector<Family>& catalog);
    void resolveTags(const std::vector<Family>& catalog,
                     const std::map<std::string, std::set<std::string>>& tags);
    void dropTags();
};

}  // namespace glyphmere
