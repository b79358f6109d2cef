#pragma once
#include <string>

namespace glyphmere {

struct SavedLibrary;

// The title and explanatory line shown when no family matches the section and filters.
struct LibraryEmptyState {
    std::string title;
    std::string hint;
    bool operator==(const LibraryEmptyState&) const = default;

    static LibraryEmptyState forSection(const std::string& selection, bool filtersActive,
                                        const SavedLibrary& saved);
};

}  // namespace glyphmere
