#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sigc++/signal.h>

#include "library/catalog/CatalogLookups.hpp"
#include "library/catalog/FaceList.hpp"
#include "library/catalog/Family.hpp"
#include "library/folders/FolderWatcher.hpp"
#include "library/folders/FontFileStamp.hpp"
#include "library/values/LibraryMessage.hpp"
#include "library/values/LibraryPublisher.hpp"
#include "platform/BackgroundWork.hpp"

namespace glyphmere {

class FolderAccess;
class LibraryRecords;

// The Library's catalogue as shown, with its indexes, its reloads and the watched folders:
// their resolved paths, pauses, the watcher and the folder fonts activated for other
// applications. Catalogue loads run on a worker thread and hand their result back through
// the main context. It reads the records (the watched folders, the family overrides) and
// changes them only through their operations; what it has to say leaves on signalMessage().
class LibraryCatalog : public virtual LibraryPublisher {
public:
    sigc::signal<void(const LibraryMessage&)>& signalMessage() { return message_; }
    // A catalogue was read and its families are in place.
    sigc::signal<void()>& signalAccepted() { return accepted_; }

    // Published properties.
    const std::string& folderStatus() const { return folderStatus_; }
    // "path: reason" of each font file in the watched folders that could not be read, as the
    // watcher's last walk met them (these lines end the folder status too).
    const std::vector<std::string>& unreadableFiles() const { return unreadableFiles_; }
    const std::vector<Family>& families() const { return families_; }
    const std::set<std::string>& pausedFolders() const { return pausedFolders_; }
    bool loading() const { return loading_; }

    void setFolderStatus(std::string value);
    void setUnreadableFiles(std::vector<std::string> value);
    // Rebuilds the catalogue indexes from the new families before anyone is told.
    void setFamilies(std::vector<Family> value);
    void setPausedFolders(std::set<std::string> value);
    void setLoading(bool value);

    // Plain state.
    const std::optional<std::string>& pendingImportFolder() const { return pendingImportFolder_; }
    void setPendingImportFolder(std::optional<std::string> folder) {
        pendingImportFolder_ = std::move(folder);
    }
    bool queuedReload() const { return queuedReload_; }
    bool queuedRegistration() const { return queuedRegistration_; }
    const std::vector<std::string>& resolvedFolders() const { return resolvedFolders_; }
    const std::map<std::string, std::set<std::string>>& savedPathsByResolvedFolder() const {
        return savedPathsByResolvedFolder_;
    }
    const std::set<std::string>& reportedFolderAccessFailures() const {
        return reportedFolderAccessFailures_;
    }
    const std::set<std::string>& autoActivatedPaths() const { return autoActivatedPaths_; }
    const std::map<std::string, FontFileStamp>& autoActivatedStamps() const { return autoActivatedStamps_; }
    // The catalogue as read, before regrouping.
    const std::vector<Family>& originalFamilies() const {
        return originalsAreFamilies_ ? families_ : originalFamilies_;
    }
    FolderWatcher& folderWatcher() { return *folderWatcher_; }

    // Catalogue indexes, always describing the current families.
    const FaceList& allFaces() const { return catalogFaces_; }
    const FaceList& catalogFaces() const { return catalogFaces_; }
    // Made on first use.
    const std::set<std::string>& availableFaceNames() const;
    std::int64_t styleCount() const { return styleCount_; }
    // The ranks of every family name of families() in the localized order when the load that
    // brought them made them (see familyNameRanks); nullptr otherwise.
    const std::unordered_map<std::string, std::size_t>* loadedNameRanks() const {
        return loadedNameRanks_ ? &*loadedNameRanks_ : nullptr;
    }
    const Family* family(const std::string& name) const;
    const Face* face(const std::string& postScriptName) const;
    // The families holding any of the faces.
    std::set<std::string> familyNames(const std::set<std::string>& postScriptNames) const;

    // Created on first use, beside "library.json".
    FolderAccess& folderAccess();

    // Catalogue reload, folder registration and import (LibraryCatalogReload.cpp). The start,
    // a reload and an added folder all run one load (see load()).
    void reload(bool registerFonts);
    // Refresh Fonts: a reload with folder registration that tells the user, once the fonts
    // are read again, how many were added and removed.
    void refreshFonts();
    void finishLoading();
    void acceptCatalog(std::vector<Family> catalog);
    void regroup();
    void recordImport(const std::string& folder);
    // The add flow after the user chose a folder (or the new place of old): false when the
    // folder was not taken (the message says why).
    bool addChosenFolder(const std::filesystem::path& chosen, const std::optional<std::string>& old);

    // Live folders (LibraryCatalogLiveFolders.cpp).
    void configureWatcher();
    void pauseProtectedWatchRoots(const std::set<std::string>& roots);
    bool stopWatchingFolder(const std::string& path);
    bool setFolderActivation(const std::string& path, bool enabled);
    void applyFolderActivation();

    // For tests and check runs: waits on the main context until no load runs.
    bool waitUntilLoaded(std::chrono::milliseconds timeout);

protected:
    // The watch interval is the folder watcher's (tests shorten it).
    LibraryCatalog(LibraryRecords& records, std::chrono::milliseconds watchInterval);
    ~LibraryCatalog() override;

private:
    // The records were read in the background: a reload that waited for their folders starts.
    void recordsRead();
    void say(std::string sentence) { message_.emit(LibraryMessage::said(std::move(sentence))); }

    // A catalogue read by a load with what its thread made of it for the main thread.
    struct LoadedCatalog {
        std::vector<Family> families;
        CatalogLookups lookups;  // of families
        // Whether regrouping without family overrides gives the families back unchanged.
        bool keepsGrouping = false;
        std::unordered_map<std::string, std::size_t> nameRanks;
    };
    // Made on the load's thread.
    static std::shared_ptr<LoadedCatalog> prepareLoaded(std::vector<Family> families);
    void acceptLoaded(LoadedCatalog&& loaded);
    void acceptedCatalog();
    void regroup(LoadedCatalog* loaded);

    // Indexes the families about to be moved into families_ (moving keeps their addresses).
    void rebuildCatalogIndexes(const std::vector<Family>& families);
    void adoptLookups(CatalogLookups lookups);
    // Publishes the families with the load's lookups and ranks of them, when it brought them.
    void publishFamilies(std::vector<Family> value, LoadedCatalog* loaded = nullptr);
    void setOriginalFamilies(std::vector<Family> value);

    // What one load is asked for beyond reading the catalogue again.
    struct LoadRequest {
        bool registerFonts = false;
        // The saved path of a folder just added, passed while no load runs: its new files are
        // counted and become the Last Import, and the record's change that added it, held
        // until then, is written with them.
        std::optional<std::string> addedFolder;
    };
    // What the load found in the added folder.
    struct AddedFolder {
        std::string path;                     // as saved
        std::optional<std::string> readable;  // as read and watched; none when it could not be restored
        int registered = 0;                   // its files registered anew
        std::size_t unreadable = 0;           // its font files that could not be read
    };
    // The one load: resolves the watched folders, configures the watcher, then registers
    // their fonts (when asked) and reads the catalogue on the load's worker; queued behind a
    // running load.
    void load(const LoadRequest& request);
    void startLoad(bool registerFonts, std::optional<AddedFolder> added);
    void completeLoad(LoadedCatalog&& loaded, std::optional<AddedFolder> added);

    LibraryRecords& records_;
    sigc::signal<void(const LibraryMessage&)> message_;
    sigc::signal<void()> accepted_;
    // Work posted to the main context holds this weakly and does nothing once the Library is gone.
    std::shared_ptr<LibraryCatalog*> lifetime_;
    std::string folderStatus_;
    std::vector<std::string> unreadableFiles_;
    std::unique_ptr<FolderWatcher> folderWatcher_;
    std::set<std::string> autoActivatedPaths_;
    std::map<std::string, FontFileStamp> autoActivatedStamps_;
    std::vector<Family> families_;
    std::vector<Family> originalFamilies_;
    // Set while regrouping changes nothing: the original families are then families_ itself
    // (originalFamilies_ is empty), not a copy.
    bool originalsAreFamilies_ = false;
    std::optional<std::string> pendingImportFolder_;
    bool queuedReload_ = false;
    bool queuedRegistration_ = false;
    // A reload waits for the records, which name the watched folders.
    bool waitingForRecords_ = false;
    // The face names before Refresh Fonts, until its load completes.
    std::optional<std::set<std::string>> facesBeforeRefresh_;
    std::vector<std::string> resolvedFolders_;
    std::map<std::string, std::set<std::string>> savedPathsByResolvedFolder_;
    std::set<std::string> pausedFolders_;
    std::set<std::string> reportedFolderAccessFailures_;
    // The faces of families_, in order.
    FaceList catalogFaces_;
    // By name (the names of families_ themselves), into families_.
    std::unordered_map<std::string_view, const Face*> catalogFacesByName_;
    std::unordered_map<std::string_view, const Family*> catalogFamiliesByName_;
    mutable std::optional<std::set<std::string>> catalogFaceNames_;
    std::optional<std::unordered_map<std::string, std::size_t>> loadedNameRanks_;
    std::int64_t styleCount_ = 0;
    bool loading_ = false;
    std::unique_ptr<FolderAccess> folderAccess_;

    // The worker of the running (or last) load; joined before the next one and at teardown,
    // left behind at the program's end (it holds only a weak pointer to this state).
    BackgroundWork loadThread_;
};

}  // namespace glyphmere
