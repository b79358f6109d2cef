// The merge rules of the Library records and the preview of a merge.
#include <algorithm>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"

namespace glyphmere::LibraryBackupTools {
namespace {

// Current entries stay; the backup's are added for keys the current map lacks.
template <class Map>
void addMissing(Map& current, const Map& backup) {
    // try_emplace leaves a present key alone: with a=1 here and a=2, b=3 in the backup, the result
    // is a=1, b=3.
    for (const auto& [key, value] : backup) current.try_emplace(key, value);
}

// Per key, the union of the two sets.
template <class Map>
void uniteSets(Map& current, const Map& backup) {
    // The index operator creates a missing key, so a key that only the backup has arrives even
    // when its set is empty.
    for (const auto& [key, members] : backup) current[key].insert(members.begin(), members.end());
}

}  // namespace

// Starts from the current library, so whatever is not touched below stays as it is. That includes
// the watched folders, which previewMerge() counts as skipped. Favorites and collection members
// are united, and for overrides and saved searches the current entry wins.
SavedLibrary mergedLibrary(const SavedLibrary& current, const SavedLibrary& backup) {
    SavedLibrary merged = current;
    NameSet::Builder favorites;
    for (std::string_view family : merged.favorites) favorites.add(family);
    for (std::string_view family : backup.favorites) favorites.add(family);
    merged.favorites = favorites.finish();
    addMissing(merged.overrides, backup.overrides);
    NameSetMap::Builder collections;
    // A name found on both sides is added twice, first with its current members and then with the
    // union. With Serif holding A and B here and B and C in the backup, the second add carries A,
    // B and C.
    for (const auto& [name, members] : merged.collections) collections.add(name, NameSet(members));
    for (const auto& [name, members] : backup.collections) {
        NameSet::Builder united;
        // The current members are looked up in merged.collections, which therefore must not be
        // replaced before the loop ends. A collection that only the backup has starts from an
        // empty view.
        for (std::string_view family : merged.collections.find(name).value_or(NameSetView()))
            united.add(family);
        for (std::string_view family : members) united.add(family);
        collections.add(name, united.finish());
    }
    merged.collections = collections.finish();
    // A backup without usage data leaves the field untouched, including the case that this library
    // has none either.
    if (backup.fontUsage) {
        std::map<std::string, FontUsageRecord> usage =
            merged.fontUsage.value_or(std::map<std::string, FontUsageRecord>{});
        for (const auto& [face, record] : *backup.fontUsage) {
            auto [found, added] = usage.try_emplace(face, record);
            if (added) continue;
            FontUsageRecord& kept = found->second;
            // The later date and the higher count are taken independently. Counts are not summed,
            // so merging the same backup twice changes nothing: 5 uses here and 3 in the backup
            // give 5, not 8.
            if (!(record.lastAppliedAt < kept.lastAppliedAt)) kept.lastAppliedAt = record.lastAppliedAt;
            kept.applicationCount = std::max(kept.applicationCount, record.applicationCount);
        }
        merged.fontUsage = std::move(usage);
    }
    // Saved searches this Library lacks arrive; one whose name it uses keeps this Library's own.
    if (backup.savedSearches && !backup.savedSearches->empty()) {
        std::map<std::string, SavedSearch> searches =
            merged.savedSearches.value_or(std::map<std::string, SavedSearch>{});
        addMissing(searches, *backup.savedSearches);
        merged.savedSearches = std::move(searches);
    }
    return merged;
}

// Tags are the only part that is united per key. Everywhere else a key present here keeps its
// value and the backup only fills gaps.
ProState mergedPro(const ProState& current, const ProState& backup) {
    ProState merged = current;
    addMissing(merged.familyOverrides, backup.familyOverrides);
    addMissing(merged.mainPreviews, backup.mainPreviews);
    addMissing(merged.notes, backup.notes);
    uniteSets(merged.tags, backup.tags);
    // A key already present keeps its whole inner map.
    addMissing(merged.axes, backup.axes);
    addMissing(merged.features, backup.features);
    return merged;
}

// The saved search line also appears when nothing is added but a name clashes. It then reads 0
// added, and the closing paragraph from notRestoredText() names the searches that stayed out.
std::string MergePreview::description() const {
    const auto n = [](std::int64_t value) { return std::to_string(value); };
    return "Collections: " + n(newCollections) + " new; " + n(existingCollections) +
           " existing collections receive memberships (" + n(addedMemberships) + " memberships added).\n" +
           "Favorites: " + n(addedFavorites) + " added.\n" +
           (addedSearches > 0 || !keptSearches.empty() ? "Saved searches: " + n(addedSearches) + " added.\n"
                                                       : "") +
           "Spaces: " + n(spaces) + " copies with " + n(typeboards) + " typeboards.\n" +
           "Dizivadevu Vodazi: " + n(editorProjects) + " project copies.\n\n" +
           "Existing settings stay in place. Font files and watched-folder access are not included. "
           "Glyphmere keeps recovery copies while merging." +
           (notRestoredText().empty() ? "" : "\n\n" + notRestoredText());
}

// Returns an empty string when nothing was left out, which callers use to drop the paragraph. One
// clashing search and two folders give a sentence that starts with "1 saved search named like one
// of this Library" and goes on with "and 2 watched folders".
std::string MergePreview::notRestoredText() const {
    const auto counted = [](std::int64_t value, const char* one, const char* many) {
        return std::to_string(value) + " " + (value == 1 ? one : many);
    };
    std::vector<std::string> parts;
    if (!keptSearches.empty()) {
        std::string names;
        for (const std::string& name : keptSearches)
            names += (names.empty() ? "" : ", ") + ("\u201c" + name + "\u201d");
        const auto count = static_cast<std::int64_t>(keptSearches.size());
        parts.push_back(counted(count, "saved search", "saved searches") + " named like " +
                        (count == 1 ? "one" : "ones") + " of this Library (" + names +
                        ": a merge keeps this Library\u2019s own)");
    }
    if (skippedFolders > 0)
        parts.push_back(counted(skippedFolders, "watched folder", "watched folders") +
                        " (folder access is granted on each computer: add them again in Live folders)");
    if (parts.empty()) return {};
    // There are at most two parts, so the first and the last cover them all. A third kind of
    // omission would need a real join here, or the middle one would be lost.
    std::string text = "Not restored from the backup: " + parts.front();
    if (parts.size() > 1) text += " and " + parts.back();
    return text + ".";
}

// The version is tested before the workspaces are opened, so an unsupported backup gets the guard
// message even when no workspaces factory is set.
MergePreview previewMerge(const LibraryBackup& backup, Library& library) {
    if (backup.version != 1) throw backupError(mergeGuardMessage);
    return previewMerge(backup, library, *workspaces(library));
}

// Serves both as the source of the counts and as the guard of merge(), so a condition added here
// also stops the merge itself. Nearly all refusals share one message. Loading has its own, because
// waiting is enough to resolve it.
MergePreview previewMerge(const LibraryBackup& backup, Library& library, LibraryBackupWorkspaces& stores) {
    const Error refusal = backupError(mergeGuardMessage);
    if (backup.version != 1) throw refusal;
    LibraryBackupWorkspaces::Contents contents;
    try {
        // Decoding the nested documents can throw an Error with details of its own, which is
        // replaced by the common refusal.
        contents = stores.contents(backup);
    } catch (const Error&) {
        throw refusal;
    }
    if (!contents.spacesMergeable) throw refusal;
    if (contents.hasVuveZir && !contents.vuveZirValid) throw refusal;
    if (library.recordsLoading() || stores.loading())
        throw backupError("Your data is still being read. Merge the backup once it has loaded.");
    if (library.librarySaveBlocked() || library.proSaveBlocked()) throw refusal;
    if (stores.spacesReadBlocked()) throw refusal;
    // The state of this store matters only if the backup carries such a document. Otherwise the
    // merge does not write its file, and an unreadable one is no obstacle.
    if (contents.hasVuveZir && stores.vuveZirReadBlocked()) throw refusal;

    const SavedLibrary& current = library.saved();
    MergePreview preview;
    // Mirrors the union made by mergedLibrary(). If a collection holds A and B here and B and C in
    // the backup, it counts as existing with one added membership. A new collection counts with
    // all its members.
    for (const auto& [name, members] : backup.library.collections) {
        const std::optional<NameSetView> existing = current.collections.find(name);
        if (!existing) {
            ++preview.newCollections;
            preview.addedMemberships += static_cast<std::int64_t>(members.size());
            continue;
        }
        ++preview.existingCollections;
        preview.addedMemberships +=
            std::count_if(members.begin(), members.end(),
                          [&](std::string_view family) { return !existing->contains(family); });
    }
    preview.addedFavorites =
        std::count_if(backup.library.favorites.begin(), backup.library.favorites.end(),
                      [&](std::string_view family) { return !current.favorites.contains(family); });
    preview.spaces = contents.spaces;
    preview.typeboards = contents.typeboards;
    preview.editorProjects = contents.editorProjects;
    if (backup.library.savedSearches) {
        // A search with the same name and the same content is counted nowhere, since nothing is
        // lost by keeping the current one. Only a differing search is reported as kept.
        for (const auto& [name, search] : *backup.library.savedSearches) {
            if (!current.savedSearches || !current.savedSearches->contains(name))
                ++preview.addedSearches;
            else if (current.savedSearches->at(name) != search)
                preview.keptSearches.push_back(name);
        }
    }
    // Folders are never merged, so only those this library does not watch already are worth
    // reporting.
    for (const std::string& folder : backup.library.folders)
        if (std::find(current.folders.begin(), current.folders.end(), folder) == current.folders.end())
            ++preview.skippedFolders;
    return preview;
}

}  // namespace glyphmere::LibraryBackupTools
