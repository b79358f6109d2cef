#include "library/Library.hpp"

#include "letterform/store/VuveZirStore.hpp"
#include "library/folders/FolderAccess.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/browse/LibraryFilterIndex.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "spaces/store/StudioStore.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

Library::FoldersSettingsOpener& foldersSettingsOpener() {
    static Library::FoldersSettingsOpener opener;
    return opener;
}

}  // namespace

void Library::setFoldersSettingsOpener(FoldersSettingsOpener opener) {
    foldersSettingsOpener() = std::move(opener);
}

Library::FolderChooser& Library::folderChooser() {
    static FolderChooser chooser;
    return chooser;
}

void Library::setFolderChooser(FolderChooser chooser) {
    folderChooser() = std::move(chooser);
}

Library::Library(std::optional<fs::path> storageURL, std::chrono::milliseconds watchInterval)
    : lifetime_(std::make_shared<Library*>(this)),
      folderWatcher_(std::make_unique<FolderWatcher>(watchInterval)) {
    saveURL_ = storageURL ? *storageURL : Locations::dataFolder() / "library.json";
    readRecords();
}

Library::~Library() {
    // Posted completions see the expired lifetime and do nothing; the worker is joined by
    // the jthread member.
    lifetime_.reset();
}

template <class T>
void Library::publish(LibraryProperty property, T& field, T value) {
    willChange_.emit(property);
    field = std::move(value);
    didStore(property);
    changed_.emit(property);
}

void Library::didStore(LibraryProperty property) {
    switch (property) {
        case LibraryProperty::families:
            // Both filtered catalogues and the index point into the families just replaced.
            uncachedFilteredCatalog_ = {};
            filterIndex_.reset();
            cachedFilteredCatalog_.reset();
            break;
        case LibraryProperty::pro:
            if (filterIndex_) filterIndex_->dropTags();
            cachedFilteredCatalog_.reset();
            break;
        case LibraryProperty::saved:
        case LibraryProperty::advanced:
        case LibraryProperty::tagQuery:
        case LibraryProperty::selection:
        case LibraryProperty::search:
        case LibraryProperty::sort:
        case LibraryProperty::source:
        case LibraryProperty::variableOnly:
        case LibraryProperty::writing:
        case LibraryProperty::requiredText:
        case LibraryProperty::requireCoverage:
            cachedFilteredCatalog_.reset();
            break;
        default:
            break;
    }
}

void Library::setWorkspace(WorkspaceMode value) {
    publish(LibraryProperty::workspace, workspace_, value);
}
void Library::setTagQuery(TagQuery value) {
    publish(LibraryProperty::tagQuery, tagQuery_, std::move(value));
}
void Library::setFolderStatus(std::string value) {
    publish(LibraryProperty::folderStatus, folderStatus_, std::move(value));
}
void Library::setFamilies(std::vector<Family> value) {
    rebuildCatalogIndexes(value);
    publish(LibraryProperty::families, families_, std::move(value));
}
void Library::setPro(ProState value) {
    publish(LibraryProperty::pro, pro_, std::move(value));
}
void Library::setAdvanced(AdvancedFilter value) {
    publish(LibraryProperty::advanced, advanced_, std::move(value));
}
void Library::setSelectedFamilies(std::set<std::string> value) {
    publish(LibraryProperty::selectedFamilies, selectedFamilies_, std::move(value));
}
void Library::setShowTools(bool value) {
    publish(LibraryProperty::showTools, showTools_, value);
}
void Library::setToolsTab(std::string value) {
    publish(LibraryProperty::toolsTab, toolsTab_, std::move(value));
}
void Library::setRepairURL(std::optional<fs::path> value) {
    publish(LibraryProperty::repairURL, repairURL_, std::move(value));
}
void Library::setShowAdvanced(bool value) {
    publish(LibraryProperty::showAdvanced, showAdvanced_, value);
}
void Library::setPausedFolders(std::set<std::string> value) {
    publish(LibraryProperty::pausedFolders, pausedFolders_, std::move(value));
}
void Library::setSaved(SavedLibrary value) {
    publish(LibraryProperty::saved, saved_, std::move(value));
}
void Library::setLoading(bool value) {
    publish(LibraryProperty::loading, loading_, value);
}
void Library::setMessage(std::string value) {
    publish(LibraryProperty::message, message_, std::move(value));
}
void Library::setResultNotice(std::string value) {
    publish(LibraryProperty::resultNotice, resultNotice_, std::move(value));
}
void Library::setSelection(std::string value) {
    publish(LibraryProperty::selection, selection_, std::move(value));
}
void Library::setSearch(std::string value) {
    publish(LibraryProperty::search, search_, std::move(value));
}
void Library::setSort(std::string value) {
    publish(LibraryProperty::sort, sort_, std::move(value));
}
void Library::setSource(std::string value) {
    publish(LibraryProperty::source, source_, std::move(value));
}
void Library::setVariableOnly(bool value) {
    publish(LibraryProperty::variableOnly, variableOnly_, value);
}
void Library::setDetail(std::optional<Family> value) {
    publish(LibraryProperty::detail, detail_, std::move(value));
}
void Library::setWriting(std::optional<WritingSystem> value) {
    publish(LibraryProperty::writing, writing_, std::move(value));
}
void Library::setRequiredText(std::string value) {
    publish(LibraryProperty::requiredText, requiredText_, std::move(value));
}
void Library::setRequireCoverage(bool value) {
    publish(LibraryProperty::requireCoverage, requireCoverage_, value);
}
void Library::setComparison(std::vector<std::string> value) {
    publish(LibraryProperty::comparison, comparison_, std::move(value));
}
void Library::setOverlayName(std::string value) {
    publish(LibraryProperty::overlayName, overlayName_, std::move(value));
}
void Library::setShowCompare(bool value) {
    publish(LibraryProperty::showCompare, showCompare_, value);
}

void Library::blockForBackupRecovery(const std::string& sentence) {
    backupRecoveryError_ = sentence;
    librarySaveBlocked_ = true;
    proSaveBlocked_ = true;
}

const Family* Library::family(const std::string& name) const {
    auto it = catalogFamiliesByName_.find(name);
    return it == catalogFamiliesByName_.end() ? nullptr : it->second;
}

void Library::rebuildCatalogIndexes(const std::vector<Family>& families) {
    size_t total = 0;
    for (const Family& family : families) total += family.faces.size();
    std::vector<Face> faces;
    faces.reserve(total);
    for (const Family& family : families) faces.insert(faces.end(), family.faces.begin(), family.faces.end());
    // A later entry of a repeated name wins.
    std::map<std::string, const Face*> facesByName;
    for (const Face& face : faces) facesByName.insert_or_assign(face.name, &face);
    std::map<std::string, const Family*> familiesByName;
    for (const Family& family : families) familiesByName.insert_or_assign(family.name, &family);
    std::set<std::string> names;
    for (const auto& entry : facesByName) names.insert(names.end(), entry.first);
    catalogFaces_ = std::move(faces);
    catalogFacesByName_ = std::move(facesByName);
    catalogFamiliesByName_ = std::move(familiesByName);
    catalogFaceNames_ = std::move(names);
    styleCount_ = std::int64_t(catalogFaces_.size());
}

FolderAccess& Library::folderAccess() {
    if (!folderAccess_) folderAccess_ = std::make_unique<FolderAccess>(saveURL_.parent_path());
    return *folderAccess_;
}

StudioStore& Library::studio() {
    if (!studio_)
        studio_ = std::make_unique<StudioStore>(saveURL_.parent_path() / "spaces.json", backupRecoveryError_);
    return *studio_;
}

VuveZirStore& Library::vuveZir() {
    if (!vuveZir_) {
        vuveZir_ =
            std::make_unique<VuveZirStore>(saveURL_.parent_path() / "vuve-zir.json", backupRecoveryError_);
    }
    return *vuveZir_;
}

void Library::openTools(const std::string& tab) {
    if (tab == "Folders" && foldersSettingsOpener()) {
        foldersSettingsOpener()(*this);
        return;
    }
    setToolsTab(tab);
    setShowTools(true);
}

bool Library::waitUntilLoaded(std::chrono::milliseconds timeout) {
    return MainContext::runUntil([this] { return !loading_; }, timeout);
}

}  // namespace glyphmere
