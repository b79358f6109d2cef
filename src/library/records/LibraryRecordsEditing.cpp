// Favourites, categories, collections, tags and the regrouping of faces into families.
#include <algorithm>
#include <system_error>

#include "library/browse/LibraryBrowseState.hpp"
#include "library/catalog/LibraryCatalogState.hpp"
#include "library/records/LibraryRecordsState.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

constexpr std::string_view collectionPrefix = "collection:";

std::string trimmedName(const std::string& name) {
    constexpr const char* whitespace = " \t\n\r\v\f";
    const std::size_t start = name.find_first_not_of(whitespace);
    if (start == std::string::npos) return {};
    return name.substr(start, name.find_last_not_of(whitespace) - start + 1);
}

// Stored family names carried over to a new grouping: the families that now hold the faces
// of the named old families, plus the names that were no family before.
template <class Names>
std::set<std::string> remap(const Names& names, const std::vector<Family>& before,
                            const std::vector<Family>& after) {
    std::set<std::string> faces;
    std::set<std::string, std::less<>> oldNames;
    for (const Family& family : before) {
        oldNames.insert(family.name);
        if (!names.contains(family.name)) continue;
        for (const Face& face : family.faces) faces.insert(face.name);
    }
    std::set<std::string> result;
    for (const Family& family : after) {
        if (std::any_of(family.faces.begin(), family.faces.end(),
                        [&](const Face& face) { return faces.contains(face.name); }))
            result.insert(family.name);
    }
    for (const auto& name : names) {
        if (!oldNames.contains(name)) result.emplace(name);
    }
    return result;
}

}  // namespace

bool LibraryRecordsState::favorite(const Family& family) {
    // Toggled in place, so that the favourites are not copied while nothing else holds them;
    // toggled back when the save is refused or fails.
    auto toggle = [&] {
        signalWillChange().emit(LibraryProperty::saved);
        if (!saved_.favorites.erase(family.name)) saved_.favorites.insert(family.name);
        didStore(LibraryProperty::saved);
        signalChanged().emit(LibraryProperty::saved);
    };
    toggle();
    if (save()) return true;
    toggle();
    return false;
}

bool LibraryRecordsState::setCategory(std::optional<Category> category, const std::string& family) {
    return updateSaved([&](SavedLibrary& saved) {
        if (category)
            saved.overrides[family] = *category;
        else
            saved.overrides.erase(family);
    });
}

bool LibraryRecordsState::toggleCollectionMembership(const std::string& family,
                                                     const std::string& collection) {
    if (!saved_.collections.contains(collection)) {
        browse().setMessage("That collection is no longer available.");
        return false;
    }
    bool added = false;
    const bool written = updateSaved([&](SavedLibrary& saved) {
        added = !saved.collections.eraseMember(collection, family);
        if (added) saved.collections.insertMember(collection, family);
    });
    if (!written) return false;
    browse().setResultNotice(family + (added ? " added to" : " removed from") + " collection \u201c" +
                             collection + "\u201d.");
    return true;
}

bool LibraryRecordsState::createEmptyCollection(const std::string& name) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return false;
    if (!saved_.collections.contains(trimmed)) {
        if (!updateSaved([&](SavedLibrary& saved) { saved.collections.set(trimmed, {}); })) return false;
    }
    browse().setSelection(std::string(collectionPrefix) + trimmed);
    browse().setResultNotice("Collection \u201c" + trimmed +
                             "\u201d is ready. Add families from their More menu.");
    return true;
}

std::set<std::string> LibraryRecordsState::familyNames(const std::set<std::string>& postScriptNames) const {
    std::set<std::string> result;
    for (const Family& family : catalog().families()) {
        if (std::any_of(family.faces.begin(), family.faces.end(),
                        [&](const Face& face) { return postScriptNames.contains(face.name); }))
            result.insert(family.name);
    }
    return result;
}

CollectionCreationResult LibraryRecordsState::createCollection(const std::string& name,
                                                               const std::set<std::string>& postScriptNames) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return CollectionCreationResult::invalidName();
    if (saved_.collections.contains(trimmed)) return CollectionCreationResult::duplicateName();
    std::set<std::string> members = familyNames(postScriptNames);
    if (members.empty()) return CollectionCreationResult::noAvailableFonts();
    const auto count = static_cast<int>(members.size());
    if (!updateSaved([&](SavedLibrary& saved) { saved.collections.set(trimmed, NameSet(members)); }))
        return CollectionCreationResult::saveFailed();
    return CollectionCreationResult::created(trimmed, count);
}

bool LibraryRecordsState::renameCollection(const std::string& name, const std::string& newName) {
    if (!saved_.collections.contains(name)) return false;
    const std::string trimmed = trimmedName(newName);
    if (trimmed.empty()) return false;
    if (trimmed == name) return true;
    if (saved_.collections.contains(trimmed)) return false;

    const std::string oldKey = std::string(collectionPrefix) + name;
    const std::string newKey = std::string(collectionPrefix) + trimmed;
    const SavedLibrary previousSaved = saved_;
    const std::string previousSelection = browse().selection();
    SavedLibrary edited = saved_;
    edited.collections.set(trimmed, NameSet(*edited.collections.find(name)));
    edited.collections.erase(name);
    if (edited.savedSearches) {
        for (auto& [searchName, search] : *edited.savedSearches) {
            if (search.section == oldKey) search.section = newKey;
        }
    }
    setSaved(std::move(edited));
    if (browse().selection() == oldKey) browse().setSelection(newKey);
    if (save()) return true;
    setSaved(previousSaved);
    browse().setSelection(previousSelection);
    return false;
}

bool LibraryRecordsState::deleteCollection(const std::string& name) {
    if (!saved_.collections.contains(name)) return false;
    if (!updateSaved([&](SavedLibrary& saved) { saved.collections.erase(name); })) return false;
    if (browse().selection() == std::string(collectionPrefix) + name) browse().setSelection("All Fonts");
    return true;
}

bool LibraryRecordsState::applyTags(const std::set<std::string>& tags, const std::vector<std::string>& faces,
                                    bool removing) {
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

bool LibraryRecordsState::mergeTagBackup(const std::map<std::string, std::set<std::string>>& backup) {
    return updatePro([&](ProState& pro) {
        for (const auto& [face, tags] : backup) pro.tags[face].insert(tags.begin(), tags.end());
    });
}

bool LibraryRecordsState::editFamily(const std::set<std::string>& names,
                                     const std::optional<std::string>& target) {
    if (librarySaveBlocked_) {
        save();
        return false;
    }
    if (proSaveBlocked_) {
        savePro();
        return false;
    }
    std::optional<std::string> previousBytes;
    try {
        GlyphmereInputFile::requireRegularFileIfPresent(saveURL_);
        std::error_code error;
        if (fs::symlink_status(saveURL_, error).type() != fs::file_type::not_found)
            previousBytes = GlyphmereInputFile::read(saveURL_, GlyphmereInputFile::dataFileLimit);
    } catch (const std::exception& error) {
        browse().setMessage(std::string("Could not read the existing library before changing families: ") +
                            error.what());
        return false;
    }

    const SavedLibrary previousSaved = saved_;
    const ProState previousPro = pro_;
    LibraryCatalogState& shown = catalog();
    LibraryBrowseState& view = browse();
    const std::vector<Family> previousFamilies = shown.families();
    const std::vector<std::string> previousComparison = view.comparison();
    const std::set<std::string> previousSelected = view.selectedFamilies();

    ProState pro = pro_;
    for (const std::string& face : names) {
        if (target)
            pro.familyOverrides[face] = *target;
        else
            pro.familyOverrides.erase(face);
    }
    setPro(std::move(pro));
    shown.regroup();

    SavedLibrary saved = saved_;
    saved.favorites = remap(saved.favorites, previousFamilies, shown.families());
    NameSetMap::Builder collections;
    for (const auto& [collection, members] : saved.collections)
        collections.add(collection, NameSet(remap(members, previousFamilies, shown.families())));
    saved.collections = collections.finish();
    setSaved(std::move(saved));
    const std::set<std::string> comparisonSet(view.comparison().begin(), view.comparison().end());
    const std::set<std::string> remappedComparison = remap(comparisonSet, previousFamilies, shown.families());
    std::vector<std::string> comparison(remappedComparison.begin(), remappedComparison.end());
    if (comparison.size() > 6) comparison.resize(6);
    view.setComparison(std::move(comparison));
    view.setSelectedFamilies(remap(view.selectedFamilies(), previousFamilies, shown.families()));

    // Both written before the answer, so that a failed second one can undo the first.
    if (save(true)) {
        if (savePro(true)) return true;
        // "library.json" already holds the new grouping: put its earlier bytes back.
        const std::string kept = view.message();
        try {
            if (previousBytes) {
                AtomicFile::write(saveURL_, *previousBytes);
            } else {
                std::error_code error;
                fs::remove(saveURL_, error);
                if (error) throw std::system_error(error);
            }
            view.setMessage(kept);
        } catch (const std::exception& error) {
            view.setMessage(kept + " The previous library file could not be restored: " + error.what());
        }
    }
    setSaved(previousSaved);
    setPro(previousPro);
    shown.setFamilies(previousFamilies);
    view.setComparison(previousComparison);
    view.setSelectedFamilies(previousSelected);
    return false;
}

}  // namespace glyphmere
