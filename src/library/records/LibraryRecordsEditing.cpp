// Favourites, categories, collection members and tags.
#include "library/records/LibraryRecords.hpp"

namespace glyphmere {

bool LibraryRecords::toggleFavorite(const std::string& family) {
    // Toggled in place, so that the favourites are not copied while nothing else holds them;
    // toggled back when the save is refused or fails.
    auto toggle = [&] {
        // Listeners hear the change before and after it, and didStore runs once the set holds its
        // new value; undoing goes through the same steps, so a refused save announces a second
        // change back to the old state.
        signalWillChange().emit(LibraryProperty::saved);
        // erase returns how many entries it removed: 0 means the family was not a favourite and is
        // inserted. Running this twice therefore restores the set.
        if (!saved_.favorites.erase(family)) saved_.favorites.insert(family);
        didStore(LibraryProperty::saved);
        signalChanged().emit(LibraryProperty::saved);
    };
    toggle();
    if (save()) return true;
    toggle();
    return false;
}

bool LibraryRecords::setCategory(std::optional<Category> category, const std::string& family) {
    // No category means no override: the entry is removed instead of being stored empty.
    return updateSaved([&](SavedLibrary& saved) {
        if (category)
            saved.overrides[family] = *category;
        else
            saved.overrides.erase(family);
    });
}

std::optional<bool> LibraryRecords::toggleCollectionMember(const std::string& family,
                                                           const std::string& collection) {
    if (!saved_.collections.contains(collection)) {
        say("That collection is no longer available.");
        return std::nullopt;
    }
    bool added = false;
    const bool written = updateSaved([&](SavedLibrary& saved) {
        // A false answer from eraseMember means the family was not a member, so it is added;
        // otherwise this call has already removed it.
        added = !saved.collections.eraseMember(collection, family);
        if (added) saved.collections.insertMember(collection, family);
    });
    // updateSaved has put the old record back, so neither true nor false would describe a change.
    if (!written) return std::nullopt;
    return added;
}

bool LibraryRecords::applyTags(const std::set<std::string>& tags, const std::vector<std::string>& faces,
                               bool removing) {
    // With nothing to apply, false comes back without a save or a message.
    if (tags.empty() || faces.empty()) return false;
    return updatePro([&](ProState& pro) {
        for (const std::string& face : faces) {
            std::set<std::string> current = pro.tags[face];
            if (removing) {
                for (const std::string& tag : tags) current.erase(tag);
            } else {
                current.insert(tags.begin(), tags.end());
            }
            pro.tags[face] = std::move(current);
        }
    });
}

bool LibraryRecords::mergeTagBackup(const std::map<std::string, std::set<std::string>>& backup) {
    return updatePro([&](ProState& pro) {
        // A union: a face tagged {serif} whose backup holds {serif, display} ends with both tags,
        // and none is removed.
        for (const auto& [face, tags] : backup) pro.tags[face].insert(tags.begin(), tags.end());
    });
}

}  // namespace glyphmere
