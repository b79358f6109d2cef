// The watched font folders while the program runs: the watcher, pauses, and activation of
// folder fonts for other applications.
#include <algorithm>

#include "library/catalog/LibraryCatalog.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/folders/FolderAccess.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "library/records/LibraryRecords.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

constexpr const char* protectedFolderPaused =
    "A protected watched folder was paused after an access error. Choose it again in Live folders to resume.";
// This text doubles as a marker: completeLoad turns the folder status into "Up to date" only when
// it equals its own constant of the same wording, so the two must change together.
constexpr const char* changesDetected = "Changes detected; refreshing\u2026";

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

// Passes on resolvedFolders_ as it stands, so callers bring that list and
// savedPathsByResolvedFolder_ up to date first.
void LibraryCatalog::configureWatcher() {
    std::set<std::string> protectedRoots;
    for (const std::string& root : resolvedFolders_) {
        bool isProtected = folderAccess().shouldPauseWatchOnError(root);
        if (auto saved = savedPathsByResolvedFolder_.find(root);
            !isProtected && saved != savedPathsByResolvedFolder_.end()) {
            // Several saved paths can resolve to one root, so a single protected one among them is
            // enough to protect the root.
            isProtected = std::any_of(
                saved->second.begin(), saved->second.end(),
                [this](const std::string& path) { return folderAccess().shouldPauseWatchOnError(path); });
        }
        if (isProtected) protectedRoots.insert(root);
    }
    // The callbacks may run after the library is gone, so they hold a weak pointer and do nothing
    // once it can't be locked.
    std::weak_ptr<LibraryCatalog*> weak = lifetime_;
    auto initialized = [weak](const std::vector<std::string>& errors, const std::set<std::string>& failed,
                              const std::vector<std::string>& unreadable) {
        auto alive = weak.lock();
        if (!alive) return;
        LibraryCatalog& library = **alive;
        library.setUnreadableFiles(unreadable);
        library.pauseProtectedWatchRoots(failed);
        if (!errors.empty())
            library.setFolderStatus(failed.empty() ? joinLines(errors) : protectedFolderPaused);
    };
    auto changed = [weak](const std::vector<std::string>& errors, const std::set<std::string>& failed,
                          const std::vector<std::string>& unreadable) {
        auto alive = weak.lock();
        if (!alive) return;
        LibraryCatalog& library = **alive;
        library.setUnreadableFiles(unreadable);
        // A failed root is paused and no reload follows; the return also keeps the pause message
        // from being overwritten below.
        if (!failed.empty()) {
            library.pauseProtectedWatchRoots(failed);
            library.setFolderStatus(protectedFolderPaused);
            return;
        }
        // Set before the reload, because completeLoad replaces only the "Changes detected" text
        // and leaves error lines standing.
        library.setFolderStatus(errors.empty() ? std::string(changesDetected) : joinLines(errors));
        library.reload(true);
    };
    folderWatcher_->configure(resolvedFolders_, std::move(protectedRoots), initialized, changed);
}

void LibraryCatalog::pauseProtectedWatchRoots(const std::set<std::string>& roots) {
    // Ends the cycle with configureWatcher, whose initialized callback calls back here: without
    // this return, a start with no failures would configure the watcher again and again.
    if (roots.empty()) return;
    std::set<std::string> paused = pausedFolders_;
    for (const std::string& root : roots) {
        if (auto saved = savedPathsByResolvedFolder_.find(root); saved != savedPathsByResolvedFolder_.end()) {
            // The pause is recorded under the saved paths, not the resolved root, since load and
            // applyFolderActivation call restore with saved paths.
            for (const std::string& path : saved->second) {
                folderAccess().pauseWatchAfterError(path);
                paused.insert(path);
            }
            savedPathsByResolvedFolder_.erase(saved);
        }
    }
    setPausedFolders(std::move(paused));
    std::erase_if(resolvedFolders_, [&](const std::string& root) { return roots.count(root) > 0; });
    configureWatcher();
}

bool LibraryCatalog::stopWatchingFolder(const std::string& path) {
    // Both lists change in one update, so no activation entry outlives its folder. If the write
    // fails, nothing is reloaded.
    const bool written = records_.updateSaved([&](SavedLibrary& saved) {
        std::erase(saved.folders, path);
        if (saved.autoActivateFolders) saved.autoActivateFolders->erase(path);
    });
    if (!written) return false;
    reload(true);
    return true;
}

bool LibraryCatalog::setFolderActivation(const std::string& path, bool enabled) {
    const bool written = records_.updateSaved([&](SavedLibrary& saved) {
        // A missing set counts as empty here, and is stored as a real set from then on.
        std::set<std::string> folders = saved.autoActivateFolders.value_or(std::set<std::string>{});
        if (enabled)
            folders.insert(path);
        else
            folders.erase(path);
        saved.autoActivateFolders = std::move(folders);
    });
    if (!written) return false;
    applyFolderActivation();
    return true;
}

// Compares the font files wanted now with autoActivatedPaths_, deactivates the surplus and
// activates what is missing. Failures are collected, so one bad file doesn't stop the rest.
void LibraryCatalog::applyFolderActivation() {
    std::vector<std::string> roots;
    std::vector<std::string> errors;
    for (const std::string& folder : records_.saved().autoActivateFolders.value_or(std::set<std::string>{})) {
        try {
            roots.push_back(folderAccess().restore(folder));
        } catch (const std::exception& failure) {
            // A folder that cannot be restored contributes no files; a paused one shows as
            // paused in the folder list.
            if (!FolderAccess::isPaused(failure)) errors.push_back(failure.what());
        }
    }

    std::set<std::string> desired;
    std::vector<std::string> desiredInOrder;
    for (const Face& face : catalogFaces_) {
        if (!face.url) continue;
        std::string path = face.url->string();
        bool inside = std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
            return FontFolderSnapshot::contains(path, root);
        });
        // Faces can share a file: a collection with four faces passes here four times, but only
        // the first insert succeeds, so its path is listed once.
        if (inside && desired.insert(path).second) desiredInOrder.push_back(path);
    }

    ActivationManager& manager = ActivationManager::shared();
    // Only paths recorded by this method are candidates, so fonts activated in another way stay
    // active.
    for (auto it = autoActivatedPaths_.begin(); it != autoActivatedPaths_.end();) {
        if (desired.count(*it)) {
            ++it;
            continue;
        }
        std::error_code error;
        bool exists = fs::exists(*it, error);
        try {
            manager.deactivate(*it, exists);
            autoActivatedStamps_.erase(*it);
            it = autoActivatedPaths_.erase(it);
        } catch (const std::exception& failure) {
            errors.push_back(failure.what());
            // The path stays recorded after a failure, so the next call tries to deactivate it
            // again.
            ++it;
        }
    }
    for (const std::string& path : desiredInOrder) {
        // A file the manager already owns is skipped without being recorded, so this method won't
        // deactivate it later.
        if (manager.owns(path)) continue;
        try {
            manager.activate(path);
            if (manager.owns(path)) {
                autoActivatedPaths_.insert(path);
                // The stamp lets load notice that the file changed on disk. If none can be read,
                // an older one is dropped so that it isn't compared by mistake.
                if (std::optional<FontFileStamp> stamp = FontFileStamp::read(path)) {
                    autoActivatedStamps_.insert_or_assign(path, *stamp);
                } else {
                    autoActivatedStamps_.erase(path);
                }
            }
        } catch (const std::exception& failure) {
            errors.push_back(fs::path(path).filename().string() + ": " + failure.what());
        }
    }
    if (!errors.empty()) setFolderStatus(joinLines(errors));
}

}  // namespace glyphmere
