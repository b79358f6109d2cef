#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/catalog/WritingSystem.hpp"

namespace glyphmere {

class Library;

// The family counts beside every Library sidebar entry and the sidebar's tag tree, built
// fresh from the catalogue and the records; the search and the other filters are ignored.
struct LibrarySidebarSnapshot {
    std::map<std::string, std::int64_t> sections;  // section key -> families; missing means 0
    std::map<WritingSystem, std::int64_t> writingSystems;
    std::vector<std::string> tags;  // every tag in use with its ancestors, sorted

    explicit LibrarySidebarSnapshot(const Library& library);

    bool operator==(const LibrarySidebarSnapshot&) const = default;
};

}  // namespace glyphmere
