#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/catalog/WritingSystem.hpp"
#include "library/records/NameSet.hpp"

namespace glyphmere {

class LibraryBrowse;

// The family counts beside every Library sidebar entry and the sidebar's tag tree, built
// fresh from the catalogue and the records; the search and the other filters are ignored.
struct LibrarySidebarSnapshot {
    std::map<std::string, std::int64_t> sections;  // section key -> families; missing means 0
    // The collections' names and each one's families, in the same order: no map entry and key
    // per collection, which a library of many collections would spend many times its file on.
    // The names are the records' own (a copy of a NameSet shares them).
    NameSet collections;
    std::vector<std::uint32_t> collectionCounts;
    std::map<WritingSystem, std::int64_t> writingSystems;
    std::vector<std::string> tags;  // every tag in use with its ancestors, sorted

    explicit LibrarySidebarSnapshot(const LibraryBrowse& library);

    // The families of a section's key, "collection:" keys included; 0 for a key it does not hold.
    std::int64_t count(const std::string& key) const;

    bool operator==(const LibrarySidebarSnapshot&) const = default;
};

}  // namespace glyphmere
