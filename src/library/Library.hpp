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

#include "library/browse/AdvancedFilter.hpp"
#include "library/records/CollectionCreationResult.hpp"
#include "library/catalog/Family.hpp"
#include "library/browse/FilteredFamilies.hpp"
#include "library/folders/FolderWatcher.hpp"
#include "library/folders/FontFileStamp.hpp"
#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "library/browse/TagQuery.hpp"
#include "library/browse/WorkspaceMode.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "spaces/document/TypeboardSeedDraft.hpp"

namespace glyphmere {

class FolderAccess;
struct FontSearchQuery;
struct LibraryFilterIndex;
class StudioStore;
class VuveZirStore;

// The published properties of the Library, named in the change signals.
enum class LibraryProperty {
    workspace,
    tagQuery,
    folderStatus,
    families,
    pro,
    advanced,
    selectedFamilies,
    showTools,
    toolsTab,
    repairURL,
    showAdvanced,
    pausedFolders,
    saved,
    loading,
    message,
    resultNotice,
    selection,
    search,
    sort,
    source,
    variableOnly,
    detail,
    writing,
    requiredText,
    requireCoverage,
    comparison,
    overlayName,
    showCompare,
    typeboardDraft,
};

// The program's one observable model: the catalogue as shown with its indexes, the Library
// view state, the two records "library.json" (saved) and "pro-library.json" (pro), the status
// lines, the live-folder state and, lazily, the stores kept beside "library.json".
//
// Main thread only. Every published property announces itself on signalWillChange() before
// the new value is stored and on signalChanged() afterwards. Catalogue loads run on a worker
// thread and hand their result back through the main context.
class Library {
public:
    // The memoised filtered and sorted catalogue; its families are those of families().
    struct FilteredCatalog {
        FilteredFamilies families;
        std::int64_t styleCount = 0;
    };

    // Opens the settings window on its Folders page; installed by the application shell.
    // Without one (check runs, tests) openTools("Folders") opens the Library tools instead.
    using FoldersSettingsOpener = std::function<void(Library&)>;
    static void setFoldersSettingsOpener(FoldersSettingsOpener opener);

    // Shows a folder chooser and calls back with the chosen folder, or nothing when it was
    // cancelled; installed by the application shell.
    struct FolderChooserRequest {
        std::string prompt;
        std::string message;
        std::optional<std::filesystem::path> startingFolder;
    };
    using FolderChooser = std::function<void(const FolderChooserRequest&,
                                             std::function<void(std::optional<std::filesystem::path>)>)>;
    static void setFolderChooser(FolderChooser chooser);

    // storageURL: the location of "library.json"; none means the data folder's. The watch
    // interval is the folder watcher's (tests shorten it).
    explicit Library(std::optional<std::filesystem::path> storageURL = std::nullopt,
                     std::chrono::milliseconds watchInterval = FolderWatcher::defaultInterval);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    sigc::signal<void(LibraryProperty)>& signalWillChange() { return willChange_; }
    sigc::signal<void(LibraryProperty)>& signalChanged() { return changed_; }

    // Locations.
    const std::filesystem::path& saveURL() const { return saveURL_; }
    std::filesystem::path proURL() const { return saveURL_.parent_path() / "pro-library.json"; }

    // Published properties.
    WorkspaceMode workspace() const { return workspace_; }
    const TagQuery& tagQuery() const { return tagQuery_; }
    const std::string& folderStatus() const { return folderStatus_; }
    const std::vector<Family>& families() const { return families_; }
    const ProState& pro() const { return pro_; }
    const AdvancedFilter& advanced() const { return advanced_; }
    const std::set<std::string>& selectedFamilies() const { return selectedFamilies_; }
    bool showTools() const { return showTools_; }
    const std::string& toolsTab() const { return toolsTab_; }
    const std::optional<std::filesystem::path>& repairURL() const { return repairURL_; }
    bool showAdvanced() const { return showAdvanced_; }
    const std::set<std::string>& pausedFolders() const { return pausedFolders_; }
    const SavedLibrary& saved() const { return saved_; }
    bool loading() const { return loading_; }
    const std::string& message() const { return message_; }
    const std::string& resultNotice() const { return resultNotice_; }
    const std::string& selection() const { return selection_; }
    const std::string& search() const { return search_; }
    const std::string& sort() const { return sort_; }
    const std::string& source() const { return source_; }
    bool variableOnly() const { return variableOnly_; }
    const std::optional<Family>& detail() const { return detail_; }
    const std::optional<WritingSystem>& writing() const { return writing_; }
    const std::string& requiredText() const { return requiredText_; }
    bool requireCoverage() const { return requireCoverage_; }
    const std::vector<std::string>& comparison() const { return comparison_; }
    const std::string& overlayName() const { return overlayName_; }
    bool showCompare() const { return showCompare_; }

    void setWorkspace(WorkspaceMode value);
    void setTagQuery(TagQuery value);
    void setFolderStatus(std::string value);
    // Rebuilds the catalogue indexes from the new families before anyone is told.
    void setFamilies(std::vector<Family> value);
    void setPro(ProState value);
    void setAdvanced(AdvancedFilter value);
    void setSelectedFamilies(std::set<std::string> value);
    void setShowTools(bool value);
    void setToolsTab(std::string value);
    void setRepairURL(std::optional<std::filesystem::path> value);
    void setShowAdvanced(bool value);
    void setPausedFolders(std::set<std::string> value);
    // Changes memory only; save() or updateSaved() write the file.
    void setSaved(SavedLibrary value);
    void setLoading(bool value);
    void setMessage(std::string value);
    void setResultNotice(std::string value);
    void setSelection(std::string value);
    void setSearch(std::string value);
    void setSort(std::string value);
    void setSource(std::string value);
    void setVariableOnly(bool value);
    void setDetail(std::optional<Family> value);
    void setWriting(std::optional<WritingSystem> value);
    void setRequiredText(std::string value);
    void setRequireCoverage(bool value);
    void setComparison(std::vector<std::string> value);
    void setOverlayName(std::string value);
    void setShowCompare(bool value);

    // Plain state.
    bool librarySaveBlocked() const { return librarySaveBlocked_; }
    bool proSaveBlocked() const { return proSaveBlocked_; }
    const std::optional<std::string>& backupRecoveryError() const { return backupRecoveryError_; }
    // Blocks both records and the stores created later, after a failed recovery of a merge.
    void blockForBackupRecovery(const std::string& sentence);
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
    const std::vector<Family>& originalFamilies() const { return originalFamilies_; }
    FolderWatcher& folderWatcher() { return *folderWatcher_; }
    const std::optional<FilteredCatalog>& cachedFilteredCatalog() const { return cachedFilteredCatalog_; }
    void setCachedFilteredCatalog(std::optional<FilteredCatalog> value) {
        cachedFilteredCatalog_ = std::move(value);
    }

    // Catalogue indexes, always describing the current families.
    const std::vector<Face>& allFaces() const { return catalogFaces_; }
    const std::vector<Face>& catalogFaces() const { return catalogFaces_; }
    const std::set<std::string>& availableFaceNames() const { return catalogFaceNames_; }
    std::int64_t styleCount() const { return styleCount_; }
    const Family* family(const std::string& name) const;

    // Lazily created stores beside "library.json"; a store created after a failed backup
    // recovery starts with saving disabled.
    FolderAccess& folderAccess();
    StudioStore& studio();
    VuveZirStore& vuveZir();

    // Opens the Library tools on a tab ("Folders" opens the settings window when the
    // application shell installed its opener).
    void openTools(const std::string& tab);

    // Records (Library persistence). Each answers whether the file was written; on false
    // the sentence is already in message().
    bool save();
    bool savePro();
    bool updateSaved(const std::function<void(SavedLibrary&)>& change);
    bool updatePro(const std::function<void(ProState&)>& change);

    // Catalogue reload, folder registration and import.
    void reload(bool registerFonts);
    void finishLoading();
    void acceptCatalog(std::vector<Family> catalog);
    void regroup();
    void recordImport(const std::string& folder);
    // Shows the folder chooser, then adds the chosen folder (or relocates old to it).
    void addFolder(const std::optional<std::string>& old = std::nullopt);
    // The add flow after the user chose a folder.
    void addChosenFolder(const std::filesystem::path& chosen, const std::optional<std::string>& old);

    // Live folders.
    void configureWatcher();
    void pauseProtectedWatchRoots(const std::set<std::string>& roots);
    bool stopWatchingFolder(const std::string& path);
    bool setFolderActivation(const std::string& path, bool enabled);
    void applyFolderActivation();

    // Filtering, sections and sorting (LibraryFiltering.cpp). The filtered catalogue is
    // memoised until a filter, the section, the sort, the catalogue or a record changes;
    // results that depend on activation state are recomputed on every read. The families
    // shown refer into families() and stay valid until the next read or catalogue change.
    const FilteredFamilies& filtered();
    std::int64_t matchingStyleCount();
    std::vector<Face> filteredFaces();
    std::vector<Face> matchingFaces(const Family& family) const;
    bool matchesSection(const Family& family, std::string_view section) const;
    Category category(const Family& family) const;
    std::set<std::string> tags(const Family& family) const;
    const Face* face(const std::string& postScriptName) const;
    bool hasActiveFilters() const;
    void clearFiltersPreservingSection();
    std::vector<Face> selectedFaces() const;
    void selectVisibleFamilies();
    std::size_t selectedOutsideViewCount();
    std::string selectedScopeLabel();
    void compare(const Family& family);
    std::vector<Family> compared() const;
    void toggleOverlay(const std::string& name);

    // Favourites, categories, collections, tags and family editing (LibraryEditing.cpp).
    // Each saves its record at once and answers false, with the record as it was, when
    // that fails.
    bool favorite(const Family& family);
    bool setCategory(std::optional<Category> category, const std::string& family);
    bool toggleCollectionMembership(const std::string& family, const std::string& collection);
    bool createEmptyCollection(const std::string& name);
    CollectionCreationResult createCollection(const std::string& name, const std::set<std::string>& postScriptNames);
    std::set<std::string> familyNames(const std::set<std::string>& postScriptNames) const;
    bool renameCollection(const std::string& name, const std::string& newName);
    bool deleteCollection(const std::string& name);
    bool applyTags(const std::set<std::string>& tags, const std::vector<std::string>& faces, bool removing);
    bool mergeTagBackup(const std::map<std::string, std::set<std::string>>& backup);
    bool editFamily(const std::set<std::string>& names, const std::optional<std::string>& target);

    // Saved searches (LibrarySavedSearches.cpp).
    bool saveCurrentSearch(const std::string& name, const std::optional<std::string>& previewText);
    std::optional<std::string> applySavedSearch(const std::string& name);
    bool deleteSavedSearch(const std::string& name);

    // Typeboard seeding (LibraryTypeboardSeeding.cpp).
    const std::optional<TypeboardSeedDraft>& typeboardDraft() const { return typeboardDraft_; }
    void setTypeboardDraft(std::optional<TypeboardSeedDraft> value);
    const Face& chosenFace(const Family& family) const;
    struct TypeboardSeed {
        std::vector<std::string> fonts;
        std::string source;
        bool operator==(const TypeboardSeed&) const = default;
    };
    TypeboardSeed contextualTypeboardSeed() const;
    void pairSelection(const std::vector<std::string>& fonts, const std::string& source,
                       const std::optional<std::string>& spaceID);
    void createTypeboard(const TypeboardSeedDraft& draft, const std::map<std::string, std::string>& roles);

    // Font usage (LibraryFontUsage.cpp).
    bool recordFontUses(const std::vector<std::string>& postScriptNames, Date date);
    bool recordFontUse(const std::string& postScriptName, Date date);
    std::optional<FontUsageRecord> fontUsage(const std::string& postScriptName) const;

    // For tests and check runs: waits on the main context until no load runs.
    bool waitUntilLoaded(std::chrono::milliseconds timeout);

private:
    static FolderChooser& folderChooser();
    const FilteredCatalog& filteredCatalog();
    const LibraryFilterIndex& filterIndex();
    std::vector<Face> matchingFaces(const Family& family, const FontSearchQuery& query) const;
    bool faceMatches(const Face& face, const Family& family, const FontSearchQuery& query) const;
    const std::set<std::string>& faceTags(const std::string& postScriptName) const;
    template <class T>
    void publish(LibraryProperty property, T& field, T value);
    // Indexes the families about to be moved into families_ (moving keeps their addresses).
    void rebuildCatalogIndexes(const std::vector<Family>& families);
    void didStore(LibraryProperty property);
    void readRecords();
    void startLoad(bool registerFonts);
    void completeLoad(std::vector<Family> catalog);
    bool saveRecord(const std::filesystem::path& url, const std::function<Json()>& encode,
                    const char* failurePrefix);

    sigc::signal<void(LibraryProperty)> willChange_;
    sigc::signal<void(LibraryProperty)> changed_;
    // Work posted to the main context holds this weakly and does nothing once the Library is gone.
    std::shared_ptr<Library*> lifetime_;

    // Fields in the order of the model.
    WorkspaceMode workspace_ = WorkspaceMode::library;
    TagQuery tagQuery_;
    std::string folderStatus_;
    std::unique_ptr<FolderWatcher> folderWatcher_;
    std::set<std::string> autoActivatedPaths_;
    std::map<std::string, FontFileStamp> autoActivatedStamps_;
    std::vector<Family> families_;
    std::vector<Family> originalFamilies_;
    ProState pro_;
    AdvancedFilter advanced_;
    std::set<std::string> selectedFamilies_;
    bool showTools_ = false;
    std::string toolsTab_ = "Tags";
    std::optional<std::filesystem::path> repairURL_;
    bool showAdvanced_ = false;
    bool librarySaveBlocked_ = false;
    std::optional<std::string> backupRecoveryError_;
    std::optional<std::string> pendingImportFolder_;
    bool queuedReload_ = false;
    bool queuedRegistration_ = false;
    std::vector<std::string> resolvedFolders_;
    std::map<std::string, std::set<std::string>> savedPathsByResolvedFolder_;
    std::set<std::string> pausedFolders_;
    std::set<std::string> reportedFolderAccessFailures_;
    bool proSaveBlocked_ = false;
    std::vector<Face> catalogFaces_;
    // By name, into catalogFaces_ and families_.
    std::map<std::string, const Face*> catalogFacesByName_;
    std::map<std::string, const Family*> catalogFamiliesByName_;
    std::set<std::string> catalogFaceNames_;
    std::int64_t styleCount_ = 0;
    SavedLibrary saved_;
    bool loading_ = false;
    std::string message_;
    std::string resultNotice_;
    std::string selection_ = "All Fonts";
    std::string search_;
    std::string sort_ = "Name A\u2013Z";
    std::string source_ = "All sources";
    bool variableOnly_ = false;
    std::optional<Family> detail_;
    std::optional<WritingSystem> writing_;
    std::string requiredText_;
    bool requireCoverage_ = false;
    std::vector<std::string> comparison_;
    std::string overlayName_;
    bool showCompare_ = false;
    std::filesystem::path saveURL_;
    std::unique_ptr<FolderAccess> folderAccess_;
    std::unique_ptr<StudioStore> studio_;
    std::unique_ptr<VuveZirStore> vuveZir_;
    std::optional<FilteredCatalog> cachedFilteredCatalog_;
    // The filtered catalogue of the last read that could not be memoised.
    FilteredCatalog uncachedFilteredCatalog_;
    // The localized order of every family name seen, as ranks (equal names share one).
    std::unordered_map<std::string, std::size_t> familyNameRanks_;
    // Built on the first filter after the catalogue or the pro record changed.
    std::unique_ptr<LibraryFilterIndex> filterIndex_;
    std::optional<TypeboardSeedDraft> typeboardDraft_;

    // The worker of the running (or last) load; joined before the next one and at teardown.
    std::jthread loadThread_;
};

}  // namespace glyphmere
