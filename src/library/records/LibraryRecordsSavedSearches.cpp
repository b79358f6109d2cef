// Named saved searches.
#include "library/records/LibraryRecords.hpp"

namespace glyphmere {

bool LibraryRecords::deleteSavedSearch(const std::string& name) {
    // An unknown name returns false without a save; this check also makes the dereference in the
    // edit valid.
    if (!saved_.savedSearches || !saved_.savedSearches->contains(name)) return false;
    return updateSaved([&](SavedLibrary& saved) { saved.savedSearches->erase(name); });
}

}  // namespace glyphmere
