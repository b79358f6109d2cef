/*
 * Computes the sidebar's numbers in one pass over the families and one over the collections, after
 * which count answers from the stored results alone. The tag tree has to be built first, because
 * the family pass tests its paths. collections and collectionCounts are matched by position and
 * must keep the same order.
 */
#include "library/browse/LibrarySidebarSnapshot.hpp"

#include <algorithm>
#include <set>

#include "library/browse/LibraryBrowse.hpp"
#include "library/catalog/LibraryCatalog.hpp"
#include "library/records/LibraryRecords.hpp"

namespace glyphmere {

namespace {
constexpr std::string_view collectionKeyPrefix = "collection:";
}  // namespace

LibrarySidebarSnapshot::LibrarySidebarSnapshot(const LibraryBrowse& library) {
    std::set<std::string> used;
    for (const auto& [face, faceTags] : library.records().pro().tags)
        used.insert(faceTags.begin(), faceTags.end());
    tags = TagQuery::hierarchy(used);

    const SavedLibrary& saved = library.records().saved();
    sections["All Fonts"] = static_cast<std::int64_t>(library.catalog().families().size());
    for (const Family& family : library.catalog().families()) {
        // operator[] starts a missing key at 0, so a category without families simply has no
        // entry.
        ++sections[std::string(rawName(library.category(family)))];
        if (saved.favorites.contains(family.name)) ++sections["Favorites"];
        // Import names are face names, and any_of adds the family once however many of its faces
        // match.
        if (saved.lastImportNames &&
            std::any_of(family.faces.begin(), family.faces.end(),
                        [&](const Face& face) { return saved.lastImportNames->contains(face.name); }))
            ++sections["Last Import"];
        for (WritingSystem system : family.writingSystems) ++writingSystems[system];
        const std::set<std::string> familyTags = library.tags(family);
        if (familyTags.empty()) continue;
        for (const std::string& path : tags) {
            // Each path is tested against the family's combined tags, so two faces sharing a tag
            // add one family, not two.
            if (TagQuery::contains(path, familyTags)) ++sections["tag:" + path];
        }
    }
    collections = saved.collections.names();
    collectionCounts.reserve(collections.size());
    for (const auto& [name, members] : saved.collections) {
        std::uint32_t count = 0;
        for (std::string_view member : members) {
            // Members the catalogue lacks are left out: five names with two missing count as 3.
            if (library.catalog().family(std::string(member))) ++count;
        }
        collectionCounts.push_back(count);
    }
}

std::int64_t LibrarySidebarSnapshot::count(const std::string& key) const {
    if (key.starts_with(collectionKeyPrefix)) {
        const std::string_view name = std::string_view(key).substr(collectionKeyPrefix.size());
        const NameSetView names = collections.view();
        const std::size_t at = names.lowerBound(name);
        // lowerBound also returns a position for an absent name: "Logo" among "Book" and "Web"
        // lands on "Web". Hence the bounds check first, then the comparison.
        return at < names.size() && names[at] == name ? collectionCounts[at] : 0;
    }
    const auto found = sections.find(key);
    return found == sections.end() ? 0 : found->second;
}

}  // namespace glyphmere
