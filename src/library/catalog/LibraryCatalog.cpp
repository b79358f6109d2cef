/*
 * Holds the families shown, the indexes that point into them and the published state around them.
 * New families pass through publishFamilies(), which replaces the lookups before the families move
 * into place, so observers find both in step. Pointers given out by the look-ups last only until
 * the next replacement. The set of face names and the folder access are made when first asked for.
 */
#include "library/catalog/LibraryCatalog.hpp"

#include <algorithm>

#include "library/folders/FolderAccess.hpp"
#include "library/records/LibraryRecords.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere {

LibraryCatalog::LibraryCatalog(LibraryRecords& records, std::chrono::milliseconds watchInterval)
    : records_(records),
      lifetime_(std::make_shared<LibraryCatalog*>(this)),
      folderWatcher_(std::make_unique<FolderWatcher>(watchInterval)) {
    records_.signalRead().connect([this] { recordsRead(); });
}

LibraryCatalog::~LibraryCatalog() {
    // Posted completions see the expired lifetime and do nothing; the worker is joined (or
    // left behind at the program's end) by its member.
    lifetime_.reset();
}

void LibraryCatalog::setFolderStatus(std::string value) {
    publish(LibraryProperty::folderStatus, folderStatus_, std::move(value));
}
void LibraryCatalog::setUnreadableFiles(std::vector<std::string> value) {
    publish(LibraryProperty::unreadableFiles, unreadableFiles_, std::move(value));
}
void LibraryCatalog::setFamilies(std::vector<Family> value) {
    // The original families stay as they were.
    if (originalsAreFamilies_) {
        // The copy must be taken before publishing replaces families_; from then on
        // originalFamilies() answers with it.
        originalFamilies_ = families_;
        originalsAreFamilies_ = false;
    }
    publishFamilies(std::move(value));
}

void LibraryCatalog::publishFamilies(std::vector<Family> value, LoadedCatalog* loaded) {
    // A load's lookups must have been made from these very families, as they point into them.
    // Without a load the indexes are built here and the ranks dropped, since they would describe
    // the former families.
    if (loaded) {
        adoptLookups(std::move(loaded->lookups));
        loadedNameRanks_ = std::move(loaded->nameRanks);
    } else {
        rebuildCatalogIndexes(value);
        loadedNameRanks_.reset();
    }
    publish(LibraryProperty::families, families_, std::move(value));
}

void LibraryCatalog::setOriginalFamilies(std::vector<Family> value) {
    originalFamilies_ = std::move(value);
    originalsAreFamilies_ = false;
}
void LibraryCatalog::setPausedFolders(std::set<std::string> value) {
    publish(LibraryProperty::pausedFolders, pausedFolders_, std::move(value));
}
void LibraryCatalog::setLoading(bool value) {
    publish(LibraryProperty::loading, loading_, value);
}

const Family* LibraryCatalog::family(const std::string& name) const {
    auto it = catalogFamiliesByName_.find(name);
    return it == catalogFamiliesByName_.end() ? nullptr : it->second;
}

std::set<std::string> LibraryCatalog::familyNames(const std::set<std::string>& postScriptNames) const {
    std::set<std::string> result;
    for (const Family& family : families_) {
        // One matching face is enough for its family, and a face name found in two families brings
        // in both.
        if (std::any_of(family.faces.begin(), family.faces.end(),
                        [&](const Face& face) { return postScriptNames.contains(face.name); }))
            result.insert(family.name);
    }
    return result;
}

const Face* LibraryCatalog::face(const std::string& postScriptName) const {
    const auto found = catalogFacesByName_.find(postScriptName);
    return found == catalogFacesByName_.end() ? nullptr : found->second;
}

void LibraryCatalog::rebuildCatalogIndexes(const std::vector<Family>& families) {
    adoptLookups(CatalogLookups::of(families));
}

void LibraryCatalog::adoptLookups(CatalogLookups lookups) {
    catalogFaces_ = std::move(lookups.faces);
    catalogFacesByName_ = std::move(lookups.facesByName);
    catalogFamiliesByName_ = std::move(lookups.familiesByName);
    // The cached names belong to the former faces; dropping them makes the next
    // availableFaceNames() build the set anew.
    catalogFaceNames_.reset();
    styleCount_ = std::int64_t(catalogFaces_.size());
}

const std::set<std::string>& LibraryCatalog::availableFaceNames() const {
    if (!catalogFaceNames_) {
        std::vector<std::string_view> sorted;
        sorted.reserve(catalogFacesByName_.size());
        for (const auto& entry : catalogFacesByName_) sorted.push_back(entry.first);
        // Sorting views moves no strings, and in ascending order each name belongs at the end, so
        // the hint spares the set a search.
        std::sort(sorted.begin(), sorted.end());
        std::set<std::string> names;
        for (std::string_view name : sorted) names.emplace_hint(names.end(), name);
        catalogFaceNames_ = std::move(names);
    }
    return *catalogFaceNames_;
}

FolderAccess& LibraryCatalog::folderAccess() {
    if (!folderAccess_) {
        // Stored before the message goes out, so a listener that asks for the folder access again
        // gets this one and the sentences are emitted once.
        folderAccess_ = std::make_unique<FolderAccess>(records_.saveURL().parent_path());
        const std::string lines = FolderAccess::notAbsoluteSentences(folderAccess_->ignoredPaths());
        if (!lines.empty()) message_.emit(LibraryMessage::added(lines));
    }
    return *folderAccess_;
}

bool LibraryCatalog::waitUntilLoaded(std::chrono::milliseconds timeout) {
    // Keeps the main context running while it waits: a load hands its result back there, so merely
    // blocking this thread would hold up the completion it waits for.
    return MainContext::runUntil([this] { return !loading_; }, timeout);
}

}  // namespace glyphmere
