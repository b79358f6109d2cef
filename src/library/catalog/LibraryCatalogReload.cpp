// Catalogue reload, regrouping, the Last Import and the folder add flow.
#include <algorithm>
#include <atomic>
#include <map>

#include "library/catalog/FontCatalog.hpp"
#include "library/catalog/LibraryCatalog.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/folders/FolderAccess.hpp"
#include "library/folders/FontCatalogRegistration.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "library/records/LibraryRecords.hpp"
#include "platform/Allocator.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/MainContext.hpp"
#include "platform/ParallelFor.hpp"
#include "platform/TextEngine.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

// The sentence the status line shows, whole on its line.
// clang-format off
constexpr const char* queuedMessage =
    "Folder added. "
    "Its first scan is queued behind the current scan; live watching starts when that scan finishes.";
// clang-format on

constexpr const char* changesDetected = "Changes detected; refreshing\u2026";

// The last path component of a folder path, ignoring a trailing "/".
std::string folderName(const std::string& path) {
    // A path such as "/home/fonts/" has an empty filename, so its parent path "/home/fonts" is
    // used, which gives "fonts".
    fs::path folder(path);
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder.filename().string();
}

// Collects names into a set, so a name that occurs in several families counts once in the refresh
// summary.
std::set<std::string> faceNames(const std::vector<Family>& families) {
    std::set<std::string> names;
    for (const Family& family : families) {
        for (const Face& face : family.faces) names.insert(face.name);
    }
    return names;
}

// Only a count of exactly 1 takes the singular: 1 gives "1 new font", 2 gives "2 new fonts".
std::string counted(std::size_t count, const char* adjective) {
    return std::to_string(count) + " " + adjective + (count == 1 ? " font" : " fonts");
}

// "Refresh Fonts found 2 new fonts and 1 removed font."
std::string refreshSummary(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::size_t added = 0, removed = 0;
    // Each comparison adds 0 or 1. With {A, B} before and {B, C, D} after, added is 2 (C and D)
    // and removed is 1 (A).
    for (const std::string& name : after) added += before.count(name) == 0;
    for (const std::string& name : before) removed += after.count(name) == 0;
    if (added == 0 && removed == 0) return "Refresh Fonts found no new or removed fonts.";
    std::string text = "Refresh Fonts found ";
    if (added > 0) text += counted(added, "new");
    if (added > 0 && removed > 0) text += " and ";
    if (removed > 0) text += counted(removed, "removed");
    return text + ".";
}

// The path with symbolic links resolved as far as it exists.
std::string resolvedPath(const fs::path& path) {
    // The error code overload doesn't throw; on failure the path is only tidied as text, with its
    // symbolic links left in place.
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal().string() : resolved.string();
}

// What the program says once an added folder was read.
std::string addedSentence(const std::string& path, int registered, std::size_t unreadable) {
    std::string said = "Watching " + folderName(path) + " and its subfolders. Loaded " +
                       std::to_string(registered) + " new font files; ";
    // The unreadable part ends its own sentence, so the closing words start with a capital
    // "Changes" after it and with a small "changes" after the semicolon.
    if (unreadable > 0)
        said += std::to_string(unreadable) +
                (unreadable == 1 ? " file could not be read and is" : " files could not be read and are") +
                " listed in Settings \u203a Live Folders. Changes";
    else
        said += "changes";
    return said + " update automatically while Glyphmere is open.";
}

}  // namespace

void LibraryCatalog::reload(bool registerFonts) {
    load({.registerFonts = registerFonts, .addedFolder = std::nullopt});
}

// Starts a load, or notes that one is due. It resolves the saved folders, points the watcher at
// them, drops outdated activations and then hands over to startLoad; completeLoad ends the cycle
// on the main thread.
void LibraryCatalog::load(const LoadRequest& request) {
    const bool registerFonts = request.registerFonts;
    if (loading_ || records_.recordsLoading()) {
        // Requests made meanwhile merge into one reload. Registration is kept if a single one
        // asked for it: reload(false) followed by reload(true) runs once, with true.
        queuedReload_ = true;
        queuedRegistration_ = queuedRegistration_ || registerFonts;
        // Nothing is loading yet, but the records are still being read. The loading state is set
        // now, so later requests queue too, and recordsRead clears it and starts the queued
        // reload.
        if (!loading_) {
            waitingForRecords_ = true;
            setLoading(true);
        }
        return;
    }
    setLoading(true);

    std::optional<AddedFolder> added;
    if (request.addedFolder) {
        added.emplace();
        added->path = *request.addedFolder;
    }
    std::vector<std::string> resolved;
    std::map<std::string, std::set<std::string>> savedPaths;
    std::set<std::string> paused;
    // Rebuilds the folder lists from the saved paths. Two saved paths that resolve to the same
    // folder give one entry in resolved, and savedPaths keeps both under it.
    for (const std::string& path : records_.saved().folders) {
        try {
            std::string readable = folderAccess().restore(path);
            if (std::find(resolved.begin(), resolved.end(), readable) == resolved.end())
                resolved.push_back(readable);
            // Stays unset when restore throws, and startLoad then skips the counts for the added
            // folder.
            if (added && added->path == path) added->readable = readable;
            savedPaths[readable].insert(path);
            reportedFolderAccessFailures_.erase(path);
        } catch (const std::exception& error) {
            if (FolderAccess::isPaused(error)) {
                // A paused folder isn't reported as an error; it only joins the paused set. Other
                // failures are said once, until a successful restore clears the path from
                // reportedFolderAccessFailures_.
                paused.insert(path);
            } else if (reportedFolderAccessFailures_.insert(path).second) {
                say(error.what());
            }
        }
    }
    setPausedFolders(std::move(paused));
    resolvedFolders_ = resolved;
    savedPathsByResolvedFolder_ = std::move(savedPaths);
    // Must follow the two assignments above, because configureWatcher reads both fields.
    configureWatcher();

    // Folder fonts activated for other applications that changed or left every watched folder.
    for (auto it = autoActivatedPaths_.begin(); it != autoActivatedPaths_.end();) {
        const std::string& path = *it;
        std::optional<FontFileStamp> current = FontFileStamp::read(path);
        auto stored = autoActivatedStamps_.find(path);
        std::optional<FontFileStamp> before = stored == autoActivatedStamps_.end()
                                                  ? std::nullopt
                                                  : std::optional<FontFileStamp>(stored->second);
        // Being inside a watched folder is not enough to stay active: the stamp must match too. A
        // file rewritten in place is deactivated here, and applyFolderActivation can activate it
        // again with a new stamp when the load completes.
        bool inside = std::any_of(resolved.begin(), resolved.end(), [&](const std::string& root) {
            return FontFolderSnapshot::contains(path, root);
        });
        if (current == before && inside) {
            ++it;
            continue;
        }
        try {
            ActivationManager::shared().deactivate(path, false);
            // path refers to the element that it points at, so the stamp is erased first; after
            // the next line the reference would dangle.
            autoActivatedStamps_.erase(path);
            it = autoActivatedPaths_.erase(it);
        } catch (const std::exception& error) {
            setFolderStatus(error.what());
            // Moves on but keeps the entry, so a later load tries again.
            ++it;
        }
    }

    startLoad(registerFonts, std::move(added));
}

void LibraryCatalog::refreshFonts() {
    // An earlier snapshot is kept, so a second refresh during a running one is still compared with
    // the names from before the first.
    if (!facesBeforeRefresh_) facesBeforeRefresh_ = faceNames(originalFamilies());
    reload(true);
}

// Runs the scan on a background thread and posts the result to the main thread. The thread works
// on copies of the folder list and flags, and touches the library only inside posted work, after
// locking the weak pointer.
void LibraryCatalog::startLoad(bool registerFonts, std::optional<AddedFolder> added) {
    // Taken before the thread starts, since the catalogue belongs to the main thread.
    bool firstLoad = originalFamilies().empty();
    std::vector<std::string> folders = resolvedFolders_;
    std::weak_ptr<LibraryCatalog*> weak = lifetime_;
    // The previous thread is joined before its object is replaced. Normally it has already posted
    // its result by now, because loading_ holds back a second load until completeLoad has run.
    if (loadThread_.joinable()) loadThread_.join();
    loadThread_ = BackgroundWork(
        [weak, firstLoad, registerFonts, folders, added = std::move(added)](std::stop_token stop) mutable {
            // A catalogue of tens of thousands of faces is made here.
            reserveThreadHeap(12 << 20);
            // Fonts installed or removed on the system since the text engine read its
            // configuration: read again here, off the main thread.
            TextEngine::reloadIfOutOfDate();
            if (stop.stop_requested()) return;
            // Called at most once per load, as it moves added away. The lookups are prepared here,
            // still off the main thread, and a requested stop drops the result.
            auto complete = [weak, stop, &added](std::vector<Family> catalog) {
                if (stop.stop_requested()) return;
                // Shared, so that no copy of the work moves the families from under their lookups.
                std::shared_ptr<LoadedCatalog> loaded = prepareLoaded(std::move(catalog));
                MainContext::post([weak, loaded, added = std::move(added)]() mutable {
                    if (auto alive = weak.lock())
                        (*alive)->completeLoad(std::move(*loaded), std::move(added));
                });
            };
            // Registers the folders' fonts, counting the added folder's; answers whether any
            // registration changed.
            auto reconcile = [&] {
                std::vector<int> registered;
                // registered is filled in the order of folders, so the position found below is
                // also the index of the added folder's count.
                const bool changed = FontCatalog::reconcileFolders(folders, &registered);
                if (added && added->readable) {
                    const auto at = std::find(folders.begin(), folders.end(), *added->readable);
                    // The folder may be absent from the list when it was paused or couldn't be
                    // resolved; its count is then left as it was.
                    if (at != folders.end())
                        added->registered = registered[std::size_t(at - folders.begin())];
                    added->unreadable = FontFolderSnapshot::read({*added->readable}, {}).skipped.size();
                }
                return changed;
            };
            // The first load shows the fonts already available before the folders are registered,
            // so the window needn't wait for them. With no folders there is nothing to wait for,
            // and the plain path below is taken.
            if (firstLoad && registerFonts && !folders.empty()) {
                std::vector<Family> early = FontCatalog::scan(stop);
                if (stop.stop_requested()) return;
                // early is copied into the posted work, because the same vector may still become
                // the final catalogue below.
                MainContext::post([weak, early] {
                    if (auto alive = weak.lock()) {
                        LibraryCatalog& library = **alive;
                        library.setOriginalFamilies(early);
                        library.regroup();
                    }
                });
                // If registration changed nothing, the early scan is still correct and serves as
                // the result, which saves a second scan.
                if (!reconcile()) {
                    complete(std::move(early));
                    return;
                }
            } else if (registerFonts) {
                reconcile();
            }
            // Registration can take long, so a stop is checked once more before the full scan.
            if (stop.stop_requested()) return;
            complete(FontCatalog::scan(stop));
        });
}

// Runs on the main thread. The catalogue is accepted first, because the summary, the import record
// and the folder activation below all read it.
void LibraryCatalog::completeLoad(LoadedCatalog&& loaded, std::optional<AddedFolder> added) {
    acceptLoaded(std::move(loaded));
    // With another reload queued the summary waits, so a refresh asked for during a load is
    // reported from the catalogue that includes it.
    if (facesBeforeRefresh_ && !queuedReload_) {
        say(refreshSummary(*facesBeforeRefresh_, faceNames(originalFamilies())));
        facesBeforeRefresh_.reset();
    }
    // The added folder and its Last Import reach the file in one write.
    if (added && added->registered > 0) recordImport(added->path);
    // Needed even when no font was registered: addChosenFolder only held the new folder back, and
    // this writes it out.
    if (added) records_.saveHeld();
    applyFolderActivation();
    // Comes after applyFolderActivation, so an error it put in the status is kept: only the exact
    // "Changes detected" text is replaced.
    if (folderStatus_ == changesDetected) setFolderStatus("Up to date");
    finishLoading();
    if (added) say(addedSentence(added->path, added->registered, added->unreadable));
    // The load's own copies of the catalogue are gone; their pages go back to the system once
    // the window has drawn what arrived.
    MainContext::postAfterIdle([] { releaseFreeMemory(); });
}

void LibraryCatalog::recordsRead() {
    // Without a load waiting for the records there is nothing to finish, and clearing the loading
    // state could cut into a running load.
    if (!waitingForRecords_) return;
    waitingForRecords_ = false;
    finishLoading();
}

void LibraryCatalog::finishLoading() {
    setLoading(false);
    if (queuedReload_) {
        bool registerFonts = queuedRegistration_;
        // Both flags are cleared before reload, which may queue again and set them anew; clearing
        // them afterwards would lose that request.
        queuedReload_ = false;
        queuedRegistration_ = false;
        reload(registerFonts);
    }
}

void LibraryCatalog::acceptCatalog(std::vector<Family> catalog) {
    setOriginalFamilies(std::move(catalog));
    regroup(nullptr);
    acceptedCatalog();
}

// Moving the vector hands over its storage, so the families keep their addresses and the lookups
// made for them still fit. regroup then takes those lookups from loaded.
void LibraryCatalog::acceptLoaded(LoadedCatalog&& loaded) {
    setOriginalFamilies(std::move(loaded.families));
    regroup(&loaded);
    acceptedCatalog();
}

void LibraryCatalog::acceptedCatalog() {
    accepted_.emit();
    if (pendingImportFolder_) {
        // The folder is taken out and the field reset before recording, so each pending import is
        // recorded for one catalogue only.
        std::string folder = std::move(*pendingImportFolder_);
        pendingImportFolder_.reset();
        recordImport(folder);
    }
}

namespace {

// Whether regrouping the families without family overrides gives them back unchanged: no
// face moves to another family, each family's faces are in style order and the families in
// name order (names unique), and each family's flags and writing systems are its faces' own.
// orders: adjacentNameOrders of the families.
bool keepsGrouping(const std::vector<Family>& families, const std::vector<signed char>& orders) {
    // Each family is looked at (beside the one before it) on its own, in parallel.
    std::atomic<bool> keeps = true;
    parallelFor(families.size(), 512, [&](std::size_t i) {
        // Only a shortcut once another family has failed. Relaxed order is enough, because a late
        // view of the flag costs some extra work but can't change the answer.
        if (!keeps.load(std::memory_order_relaxed)) return;
        const Family& family = families[i];
        const auto kept = [&] {
            if (family.faces.empty()) return false;
            // A negative order means the previous name sorts before this one. Zero, for equal
            // names, fails as well, since regrouping would merge the two families.
            if (i > 0 && orders[i] >= 0) return false;
            bool variable = false;
            std::set<WritingSystem> systems;
            for (std::size_t j = 0; j < family.faces.size(); ++j) {
                const Face& face = family.faces[j];
                if (face.originalFamily != family.name) return false;
                // Equal styles pass, because the stable sort in regroup would leave them in their
                // present order too.
                if (j > 0 && localizedStandardLess(face.style, family.faces[j - 1].style)) return false;
                variable = variable || face.facts.variable;
                systems.insert(face.writingSystems.begin(), face.writingSystems.end());
            }
            return variable == family.variable && systems == family.writingSystems;
        };
        if (!kept()) keeps = false;
    });
    return keeps;
}

}  // namespace

std::shared_ptr<LibraryCatalog::LoadedCatalog> LibraryCatalog::prepareLoaded(std::vector<Family> families) {
    auto loaded = std::make_shared<LoadedCatalog>();
    loaded->families = std::move(families);
    const std::vector<Family>& made = loaded->families;
    // Made before the parallel part, because part 0 builds its name lookup from these faces. The
    // name orders are also shared, by parts 2 and 3.
    loaded->lookups.faces = CatalogLookups::facesOf(made);
    const std::vector<signed char> orders = adjacentNameOrders(made);
    // What the main thread would otherwise do with the catalogue as it arrives, side by side.
    parallelFor(4, 1, [&](std::size_t part) {
        // Each part writes a different field of loaded and only reads the shared input, so no lock
        // is needed.
        switch (part) {
            case 0:
                loaded->lookups.facesByName = CatalogLookups::facesByNameOf(loaded->lookups.faces);
                break;
            case 1:
                loaded->lookups.familiesByName = CatalogLookups::familiesByNameOf(made);
                break;
            case 2:
                loaded->keepsGrouping = keepsGrouping(made, orders);
                break;
            default:
                loaded->nameRanks = familyNameRanks(made, orders);
                break;
        }
    });
    return loaded;
}

void LibraryCatalog::regroup() {
    regroup(nullptr);
}

// Turns the original families into the shown ones, applying the family overrides. loaded carries
// the results of prepareLoaded, or is null when the check must be made here.
void LibraryCatalog::regroup(LoadedCatalog* loaded) {
    const ProState& pro = records_.pro();
    // The common case, without a copy: the originals become the families themselves (with
    // the lookups a load made of them).
    const bool keeps = pro.familyOverrides.empty() &&
                       (loaded ? loaded->keepsGrouping
                               : keepsGrouping(originalFamilies(), adjacentNameOrders(originalFamilies())));
    if (keeps) {
        // families_ already holds the originals, so they are published again as they are.
        if (originalsAreFamilies_) {
            publishFamilies(families_);
        } else {
            // The originals are moved, not copied, and the flag records that families_ now stands
            // for both lists.
            std::vector<Family> families = std::move(originalFamilies_);
            originalFamilies_ = {};
            originalsAreFamilies_ = true;
            publishFamilies(std::move(families), loaded);
        }
        return;
    }
    if (originalsAreFamilies_) {
        // The originals live in families_ at this point and setFamilies below replaces it, so they
        // are copied back first.
        originalFamilies_ = families_;
        originalsAreFamilies_ = false;
    }
    std::map<std::string, Category> automaticByFamily;
    std::vector<std::string> order;  // group keys in order of first appearance
    std::map<std::string, std::vector<Face>> groups;
    for (const Family& family : originalFamilies_) {
        automaticByFamily.emplace(family.name, family.automaticCategory);
        for (const Face& face : family.faces) {
            auto override = pro.familyOverrides.find(face.name);
            // A face with an override goes to the family named there, the others to their original
            // family. If "Foo Bold" is overridden to "Bar", it joins the faces of "Bar", or starts
            // that group if there is none yet.
            const std::string& key =
                override != pro.familyOverrides.end() ? override->second : face.originalFamily;
            auto [group, created] = groups.try_emplace(key);
            if (created) order.push_back(key);
            group->second.push_back(face);
        }
    }

    std::vector<Family> regrouped;
    regrouped.reserve(order.size());
    for (const std::string& name : order) {
        std::vector<Face>& faces = groups[name];
        std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
            return localizedStandardLess(a.style, b.style);
        });
        // Picks the face that decides the category: the chosen main preview if it is in this
        // group, else the first "Regular" face, else the first in style order.
        const Face* categoryFace = nullptr;
        if (auto preview = pro.mainPreviews.find(name); preview != pro.mainPreviews.end()) {
            for (const Face& face : faces) {
                if (face.name == preview->second) {
                    categoryFace = &face;
                    break;
                }
            }
        }
        if (!categoryFace) {
            for (const Face& face : faces) {
                if (face.style == "Regular") {
                    categoryFace = &face;
                    break;
                }
            }
        }
        // front() exists, because a group is created only together with its first face.
        if (!categoryFace) categoryFace = &faces.front();

        Family family;
        family.name = name;
        // Looked up by the face's original family, not the group name: a group made purely by
        // overrides has no entry of its own in automaticByFamily.
        auto automatic = automaticByFamily.find(categoryFace->originalFamily);
        family.automaticCategory = automatic != automaticByFamily.end() ? automatic->second : Category::other;
        for (const Face& face : faces) {
            family.variable = family.variable || face.facts.variable;
            family.writingSystems.insert(face.writingSystems.begin(), face.writingSystems.end());
        }
        // Moved last, since the loop above and categoryFace still read the faces in this vector.
        family.faces = std::move(faces);
        regrouped.push_back(std::move(family));
    }
    std::stable_sort(regrouped.begin(), regrouped.end(),
                     [](const Family& a, const Family& b) { return localizedStandardLess(a.name, b.name); });
    setFamilies(std::move(regrouped));
}

// Makes the faces whose files lie below the folder the Last Import. Both sides are resolved, so a
// folder reached through a symbolic link still matches.
void LibraryCatalog::recordImport(const std::string& folder) {
    std::string root = resolvedPath(folder);
    // The closing "/" keeps neighbours apart: "/a/Fonts/" is no prefix of "/a/Fonts2/x.ttf".
    if (root.empty() || root.back() != '/') root += '/';
    std::set<std::string> names;
    for (const Face& face : catalogFaces_) {
        if (!face.url) continue;
        if (resolvedPath(*face.url).starts_with(root)) names.insert(face.name);
    }
    // With no matching face, the previous Last Import stays.
    if (names.empty()) return;
    // One update, so a failed save puts the previous Last Import back.
    records_.updateSaved([&](SavedLibrary& saved) {
        saved.lastImportNames = std::move(names);
        saved.lastImportDate = Date::now();
        saved.lastImportSource = folderName(folder);
    });
}

// Adds a folder, or replaces old with it. Access is remembered first, so a failure there leaves
// the saved folders untouched.
bool LibraryCatalog::addChosenFolder(const fs::path& chosen, const std::optional<std::string>& old) {
    try {
        folderAccess().remember(chosen);
    } catch (const std::exception& error) {
        say(std::string("Could not retain folder access: ") + error.what());
        return false;
    }
    std::string path = chosen.string();
    // Clearing the reported failures lets a new problem with either folder be said again.
    reportedFolderAccessFailures_.erase(path);
    if (old) reportedFolderAccessFailures_.erase(*old);

    // The changes are made on a copy and compared with the saved state, so choosing a folder that
    // is already watched writes nothing.
    SavedLibrary edited = records_.saved();
    bool relocated = false;
    if (old && std::find(edited.folders.begin(), edited.folders.end(), *old) != edited.folders.end()) {
        edited.replaceWatchedFolder(*old, path);
        relocated = true;
    }
    // A replaced folder is already in the list, and so may be a newly chosen one; it is appended
    // only if neither holds.
    if (!relocated && std::find(edited.folders.begin(), edited.folders.end(), path) == edited.folders.end())
        edited.folders.push_back(path);
    const SavedLibrary& before = records_.saved();
    const bool saveDue = old ? (path != *old && (edited.folders != before.folders ||
                                                 edited.autoActivateFolders != before.autoActivateFolders))
                             : edited.folders != before.folders;
    // A folder whose own load starts now is written with its Last Import once that load ends
    // (or by the records' flush, should the program end first).
    const bool loadsNow = !old && !loading_;
    // Moves edited away, so the comparisons behind saveDue come before it and edited isn't used
    // afterwards.
    const auto change = [&](SavedLibrary& saved) { saved = std::move(edited); };
    if (saveDue && !(loadsNow ? records_.updateSavedLater(change) : records_.updateSaved(change)))
        return false;

    // The lists are updated at once, because the load that rebuilds them from the saved folders
    // may only be queued.
    if (std::find(resolvedFolders_.begin(), resolvedFolders_.end(), path) == resolvedFolders_.end()) {
        resolvedFolders_.push_back(path);
    }
    savedPathsByResolvedFolder_[path].insert(path);

    if (old) {
        // The second condition keeps the entry when the same folder was chosen again, where old
        // and path are equal.
        std::erase_if(resolvedFolders_,
                      [&](const std::string& entry) { return entry == *old && entry != path; });
        reload(true);
        say("Watching " + folderName(path) + ". The previous folder location has been replaced.");
        return true;
    }
    // load would only queue here, so the user is told that the scan comes later. The full sentence
    // about the added folder follows only when its own load runs.
    if (loading_) {
        setFolderStatus(queuedMessage);
        reload(true);
        return true;
    }

    load({.registerFonts = true, .addedFolder = path});
    return true;
}

}  // namespace glyphmere
