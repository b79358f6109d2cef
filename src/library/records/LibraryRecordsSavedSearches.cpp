// Named saved searches.
#include "library/records/LibraryRecordsState.hpp"

namespace glyphmere {

bool LibraryRecordsState::deleteSavedSearch(const std::string& name) {
    if (!saved_.savedSearches || !saved_.savedSearches->contains(name)) return false;
    return updateSaved([&](SavedLibrary& saved) { saved.savedSearches->erase(name); });
}

}  // namespace glyphmere
