// The edits of the records that the catalogue or the view take part in: collections and the
// section showing them, the regrouping of faces into families, saved searches and font uses.
#include <algorithm>

#include "library/Library.hpp"
#include "platform/GlyphmereInputFile.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

// A collection is shown under a section key made of this prefix and its name, such as
// collection:Serif. Selections and saved searches hold that key, so a rename has to update them
// too.
constexpr std::string_view collectionPrefix = "collection:";

// Only the ends are trimmed: "  My  Fonts " becomes "My  Fonts". A name of nothing but whitespace
// becomes empty, which the callers refuse.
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
    // Faces are the link between the two groupings. If family A held faces A1 and A2 and A2 has
    // moved to B, a stored A becomes A and B.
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
    // A name that was no family before, such as that of a font not present now, has no faces to
    // follow and would be lost without this step.
    for (const auto& name : names) {
        if (!oldNames.contains(name)) result.emplace(name);
    }
    return result;
}

}  // namespace

bool Library::toggleCollectionMembership(const std::string& family, const std::string& collection) {
    const std::optional<bool> added = toggleCollectionMember(family, collection);
    if (!added) return false;
    setResultNotice(family + (*added ? " added to" : " removed from") + " collection \u201c" + collection +
                    "\u201d.");
    return true;
}

// Asking for a name that already exists is not an error here: the collection is left as it is and
// merely selected. Only an empty name or a failed save returns false.
bool Library::createEmptyCollection(const std::string& name) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return false;
    if (!saved().collections.contains(trimmed)) {
        if (!updateSaved([&](SavedLibrary& saved) { saved.collections.set(trimmed, {}); })) return false;
    }
    setSelection(std::string(collectionPrefix) + trimmed);
    setResultNotice("Collection \u201c" + trimmed + "\u201d is ready. Add families from their More menu.");
    return true;
}

// Unlike createEmptyCollection(), an existing name is refused. The given names are those of faces,
// while a collection stores families, so the reported count can be lower than the number of faces
// passed in.
CollectionCreationResult Library::createCollection(const std::string& name,
                                                   const std::set<std::string>& postScriptNames) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return CollectionCreationResult::invalidName();
    if (saved().collections.contains(trimmed)) return CollectionCreationResult::duplicateName();
    std::set<std::string> members = familyNames(postScriptNames);
    if (members.empty()) return CollectionCreationResult::noAvailableFonts();
    const auto count = static_cast<int>(members.size());
    if (!updateSaved([&](SavedLibrary& saved) { saved.collections.set(trimmed, NameSet(members)); }))
        return CollectionCreationResult::saveFailed();
    return CollectionCreationResult::created(trimmed, count);
}

bool Library::renameCollection(const std::string& name, const std::string& newName) {
    if (!saved().collections.contains(name)) return false;
    const std::string trimmed = trimmedName(newName);
    if (trimmed.empty()) return false;
    // A new name that differs only in surrounding whitespace is a success with nothing to save.
    if (trimmed == name) return true;
    // Without this test the rename would replace the members of another collection.
    if (saved().collections.contains(trimmed)) return false;

    const std::string oldKey = std::string(collectionPrefix) + name;
    const std::string newKey = std::string(collectionPrefix) + trimmed;
    // The new state is put in place before it is saved, so both the records and the selection are
    // remembered for the undo after a failed save.
    const SavedLibrary previousSaved = saved();
    const std::string previousSelection = selection();
    SavedLibrary edited = saved();
    // The members are read under the old name, so the copy has to come before the erase.
    edited.collections.set(trimmed, NameSet(*edited.collections.find(name)));
    edited.collections.erase(name);
    if (edited.savedSearches) {
        // Saved searches refer to a collection by its section key and would otherwise point to a
        // collection that no longer exists.
        for (auto& [searchName, search] : *edited.savedSearches) {
            if (search.section == oldKey) search.section = newKey;
        }
    }
    setSaved(std::move(edited));
    if (selection() == oldKey) setSelection(newKey);
    if (save()) return true;
    setSaved(previousSaved);
    setSelection(previousSelection);
    return false;
}

bool Library::deleteCollection(const std::string& name) {
    if (!saved().collections.contains(name)) return false;
    if (!updateSaved([&](SavedLibrary& saved) { saved.collections.erase(name); })) return false;
    // The selection moves only after the deletion has been saved, so a failed save leaves the view
    // where it was.
    if (selection() == std::string(collectionPrefix) + name) setSelection("All Fonts");
    return true;
}

// The names are those of faces: each gets the target family as its override, or loses its override
// when there is no target. Stored family names are then carried over to the new grouping. Two
// files change together, and a failure of either puts everything back.
bool Library::editFamily(const std::set<std::string>& names, const std::optional<std::string>& target) {
    // Both records must be writable before anything changes, because the edit spans both files.
    // These early returns need no undo.
    if (librarySaveBlocked()) {
        save();
        return false;
    }
    if (proSaveBlocked()) {
        savePro();
        return false;
    }
    // Stays empty when there is no library file yet, which differs from a file with no bytes. The
    // undo further down needs the earlier bytes in case only the second write fails.
    std::optional<std::string> previousBytes;
    try {
        GlyphmereInputFile::requireRegularFileIfPresent(saveURL());
        std::error_code error;
        if (fs::symlink_status(saveURL(), error).type() != fs::file_type::not_found)
            previousBytes = GlyphmereInputFile::read(saveURL(), GlyphmereInputFile::dataFileLimit);
    } catch (const std::exception& error) {
        setMessage(std::string("Could not read the existing library before changing families: ") +
                   error.what());
        return false;
    }

    const SavedLibrary previousSaved = saved();
    const ProState previousPro = pro();
    // regroup() replaces the families, so the old grouping is copied first. The remapping needs it
    // next to the new one, and the undo needs it as well.
    const std::vector<Family> previousFamilies = families();
    const std::vector<std::string> previousComparison = comparison();
    const std::set<std::string> previousSelected = selectedFamilies();

    ProState edited = pro();
    for (const std::string& face : names) {
        if (target)
            edited.familyOverrides[face] = *target;
        else
            edited.familyOverrides.erase(face);
    }
    // The overrides must be in place before regroup(), and all remapping has to wait until
    // families() returns the new grouping.
    setPro(std::move(edited));
    regroup();

    SavedLibrary remapped = saved();
    remapped.favorites = remap(remapped.favorites, previousFamilies, families());
    NameSetMap::Builder collections;
    for (const auto& [collection, members] : remapped.collections)
        collections.add(collection, NameSet(remap(members, previousFamilies, families())));
    remapped.collections = collections.finish();
    setSaved(std::move(remapped));
    const std::set<std::string> comparisonSet(comparison().begin(), comparison().end());
    // The way through a set leaves the comparison in name order, and a split family can make it
    // longer. With eight names after the remapping, the first six by name remain.
    const std::set<std::string> remappedComparison = remap(comparisonSet, previousFamilies, families());
    std::vector<std::string> shortlist(remappedComparison.begin(), remappedComparison.end());
    if (shortlist.size() > 6) shortlist.resize(6);
    setComparison(std::move(shortlist));
    setSelectedFamilies(remap(selectedFamilies(), previousFamilies, families()));

    // Both written before the answer, so that a failed second one can undo the first.
    if (save(true)) {
        if (savePro(true)) return true;
        // "library.json" already holds the new grouping: put its earlier bytes back.
        const std::string kept = message();
        try {
            // The message of the failed second save is held across the restore and set again, so
            // the user sees why the edit failed. If the restore fails too, its reason is appended.
            restoreLibraryFile(previousBytes);
            setMessage(kept);
        } catch (const std::exception& error) {
            setMessage(kept + " The previous library file could not be restored: " + error.what());
        }
    }
    // Reached when either save fails. The old families are put back directly rather than
    // regrouped.
    setSaved(previousSaved);
    setPro(previousPro);
    setFamilies(previousFamilies);
    setComparison(previousComparison);
    setSelectedFamilies(previousSelected);
    return false;
}

// A name already in use is refused, so an existing search is never overwritten from here.
bool Library::saveCurrentSearch(const std::string& name, const std::optional<std::string>& previewText) {
    const std::string trimmed = trimmedName(name);
    if (trimmed.empty()) return false;
    if (saved().savedSearches && saved().savedSearches->contains(trimmed)) return false;
    SavedSearch search;
    search.section = selection();
    search.query = this->search();
    search.sort = sort();
    search.source = source();
    // The writing system is stored by its raw name and stays absent when no such filter is set.
    // applySavedSearch() turns it back.
    if (writing()) search.writing = std::string(rawName(*writing()));
    search.variableOnly = variableOnly();
    search.tagQuery = tagQuery();
    search.advanced = advanced();
    search.requireCoverage = requireCoverage();
    search.requiredText = requiredText();
    search.previewText = previewText;
    return updateSaved([&](SavedLibrary& saved) {
        // The map is optional in the records, and it must exist before the next line dereferences
        // it.
        if (!saved.savedSearches) saved.savedSearches.emplace();
        (*saved.savedSearches)[trimmed] = std::move(search);
    });
}

// Restores the filters and returns the text to show as preview. An empty result can mean either an
// unknown name or a search without such a text.
std::optional<std::string> Library::applySavedSearch(const std::string& name) {
    if (!saved().savedSearches) return std::nullopt;
    const auto found = saved().savedSearches->find(name);
    if (found == saved().savedSearches->end()) return std::nullopt;
    // A copy is taken so that the setters below work on values that do not depend on the stored
    // map.
    const SavedSearch search = found->second;
    setSelection(search.section);
    setSearch(search.query);
    setSort(search.sort);
    setSource(search.source);
    setWriting(search.writing ? writingSystemFromRawName(*search.writing) : std::nullopt);
    setVariableOnly(search.variableOnly);
    setTagQuery(search.tagQuery);
    setAdvanced(search.advanced);
    setRequireCoverage(search.requireCoverage);
    setRequiredText(search.requiredText);
    setWorkspace(WorkspaceMode::library);
    // A stored preview text wins, even an empty one. Otherwise the required text is shown, but
    // only if the search demands coverage of it.
    if (search.previewText) return search.previewText;
    if (search.requireCoverage) return search.requiredText;
    return std::nullopt;
}

// Names that are not available are dropped and repeats collapse in the set. For A, A and B with B
// unavailable, only A is passed on, once.
bool Library::recordFontUses(const std::vector<std::string>& postScriptNames, Date date) {
    std::set<std::string> installed;
    for (const std::string& name : postScriptNames) {
        if (availableFaceNames().contains(name)) installed.insert(name);
    }
    return LibraryRecords::recordFontUses(installed, date);
}

bool Library::recordFontUse(const std::string& postScriptName, Date date) {
    return recordFontUses(std::vector<std::string>{postScriptName}, date);
}

}  // namespace glyphmere
