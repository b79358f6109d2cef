/*
 * Carries the application shell's commands and queries to one Library, either composed here or
 * lent by the caller. Both constructors relay the Library's change signal to changed_, and the
 * Spaces undo manager's signal joins it when the undo target is first asked for. The composition
 * is present only when these services built the Library; the methods that write store files look
 * for it first and fall back without it. Connections made along the way are kept in one list,
 * which the destructor cuts.
 */
#include "app/shell/LibraryServices.hpp"

#include "app/shell/AppComposition.hpp"
#include "app/shell/UndoTarget.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/LibraryShell.hpp"
#include "library/StoreMigration.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/tools/FontExporter.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/StoreFile.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {

// The Edit menu's view of the Spaces store's undo manager.
class StudioUndoTarget : public UndoTarget {
public:
    explicit StudioUndoTarget(StudioUndoManager& manager) : manager_(manager) {}
    bool canUndo() const override { return manager_.canUndo(); }
    bool canRedo() const override { return manager_.canRedo(); }
    std::string undoMenuTitle() const override { return title("Undo", manager_.undoActionName()); }
    std::string redoMenuTitle() const override { return title("Redo", manager_.redoActionName()); }
    void undo() override { manager_.undo(); }
    void redo() override { manager_.redo(); }
    StudioUndoManager& manager() { return manager_; }

private:
    // An unnamed action leaves the bare verb: "Undo" with "Move" gives "Undo Move", while an empty
    // name gives "Undo".
    static std::string title(const std::string& verb, const std::string& name) {
        return name.empty() ? verb : verb + " " + name;
    }
    StudioUndoManager& manager_;
};

// library_ is bound to a Library inside composition_, so composition_ has to be initialised first.
// The declaration order in the class ensures this, and at the end it keeps the composition alive
// until the members declared after it are gone.
LibraryServices::LibraryServices(const std::optional<std::filesystem::path>& storageLocation,
                                 std::unique_ptr<LibraryShell> shell)
    : composition_(
          std::make_unique<AppComposition>(storageLocation, StoreOpening::inBackground(), std::move(shell))),
      library_(composition_->library()) {
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) { changed_.emit(); }));
}

// composition_ stays null here, which is how the file-writing methods tell a lent Library from a
// composed one.
LibraryServices::LibraryServices(Library& library) : library_(library) {
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) { changed_.emit(); }));
}

// The handlers capture this, and a lent Library lives on after these services, so each connection
// is cut before the members go.
LibraryServices::~LibraryServices() {
    for (sigc::connection& connection : connections_) connection.disconnect();
}

WorkspaceMode LibraryServices::workspace() const {
    return library_.workspace();
}

void LibraryServices::setWorkspace(WorkspaceMode mode) {
    library_.setWorkspace(mode);
}

std::vector<std::string> LibraryServices::selectedFamilies() const {
    // Catalogue order; selected names the catalogue no longer holds follow in name order.
    std::vector<std::string> ordered;
    std::set<std::string> remaining = library_.selectedFamilies();
    for (const Family& family : library_.families()) {
        // erase answers 1 only the first time a name is met, so a repeated family is listed once.
        // With the catalogue C, A, B and the selection A, C, Z the result is C, A, Z.
        if (remaining.erase(family.name)) ordered.push_back(family.name);
    }
    ordered.insert(ordered.end(), remaining.begin(), remaining.end());
    return ordered;
}

bool LibraryServices::hasVisibleFamilies() const {
    return !library_.filtered().empty();
}

bool LibraryServices::loading() const {
    return library_.loading();
}

void LibraryServices::addFolder() {
    library_.addFolder();
}

void LibraryServices::pairSelection(const std::vector<std::string>& fonts, const std::string& source) {
    library_.pairSelection(fonts, source, std::nullopt);
}

TypeboardSeed LibraryServices::contextualTypeboardSeed() const {
    Library::TypeboardSeed seed = library_.contextualTypeboardSeed();
    return {std::move(seed.fonts), std::move(seed.source)};
}

// A name the Library does not know is returned unchanged, so the answer falls back to the family
// itself.
std::string LibraryServices::chosenFaceName(const std::string& family) const {
    if (const Family* found = library_.family(family)) return library_.chosenFace(*found).name;
    return family;
}

void LibraryServices::openTools(const std::string& tab) {
    library_.openTools(tab);
}

std::optional<std::string> LibraryServices::exportSelectedFonts() {
    // The export asks for its folder first and reports when it is done.
    std::weak_ptr<int> alive = alive_;
    FontExporter::exportFaces(library_.selectedFaces(), [this, alive](std::optional<std::string> status) {
        // The callback may come after these services are gone. The weak pointer expires with
        // alive_, and it is tested before library_ is reached through this; no status means there
        // is nothing to report.
        if (!status || alive.expired()) return;
        if (FontExporter::isFailureReport(*status))
            library_.setMessage(*status);
        else
            library_.setResultNotice(FontExporter::noticeText(*status));
    });
    return std::nullopt;
}

void LibraryServices::setMessage(const std::string& message) {
    library_.setMessage(message);
}

void LibraryServices::setResultNotice(const std::string& notice) {
    library_.setResultNotice(notice);
}

void LibraryServices::selectVisibleFamilies() {
    library_.selectVisibleFamilies();
}

void LibraryServices::deselectFamilies() {
    library_.setSelectedFamilies({});
}

// No name, or one the catalogue does not hold, leaves the detail as it was.
void LibraryServices::inspect(const std::optional<std::string>& family) {
    if (!family) return;
    if (const Family* found = library_.family(*family)) library_.setDetail(*found);
}

std::set<std::string> LibraryServices::favorites() const {
    return library_.saved().favorites.toSet();
}

// Edits a copy of the whole saved record and hands it back, so the other saved fields keep their
// values. The cached filtered catalogue is then dropped, so that a list computed before the change
// is not used again.
void LibraryServices::setFavorites(const std::set<std::string>& favorites) {
    SavedLibrary saved = library_.saved();
    saved.favorites = favorites;
    library_.setSaved(std::move(saved));
    library_.setCachedFilteredCatalog(std::nullopt);
}

bool LibraryServices::save() {
    // In the program the record is written a moment later in the background; a refusal is
    // known at once, a failed write once it is known.
    return library_.save();
}

void LibraryServices::setComparison(const std::vector<std::string>& families) {
    library_.setComparison(families);
}

void LibraryServices::setShowCompare(bool show) {
    library_.setShowCompare(show);
}

void LibraryServices::toggleShowAdvanced() {
    library_.setShowAdvanced(!library_.showAdvanced());
}

void LibraryServices::clearFiltersPreservingSection() {
    library_.clearFiltersPreservingSection();
}

void LibraryServices::reload(bool registerFolders) {
    library_.reload(registerFolders);
}

void LibraryServices::refreshFonts() {
    library_.refreshFonts();
}

std::vector<AppServices::UnsavedWork> LibraryServices::saveUnsavedWork(bool waiting) {
    std::vector<UnsavedWork> unsaved;
    if (!composition_) return unsaved;
    for (const auto& [workspace, file] : composition_->openedStoreFiles()) {
        // Without waiting, only stores that have already failed are tried again; with it, every
        // opened store is flushed.
        if (!file->failed() && !waiting) continue;
        // A store that may write nothing (its file unreadable) made no change to lose.
        if (!file->flush() && file->failed())
            unsaved.push_back({workspace, file->url(), file->failure(), file->failedAtCopy()});
    }
    return unsaved;
}

void LibraryServices::saveCopyOfWork(const std::filesystem::path& file,
                                     const std::filesystem::path& destination) {
    // An opened store writes the copy itself, matched by its exact url; any other file, or
    // services without a composition, falls to the base class.
    if (composition_)
        for (const auto& opened : composition_->openedStoreFiles())
            if (opened.second->url() == file) return opened.second->writeCopy(destination);
    AppServices::saveCopyOfWork(file, destination);
}

UndoTarget* LibraryServices::studioUndoManager() {
    // Created on the first request and kept, so the signal is connected once and later calls
    // return the same pointer, which these services own.
    if (!studioUndo_) {
        studioUndo_ = std::make_unique<StudioUndoTarget>(library_.studio().undoManager());
        connections_.push_back(studioUndo_->manager().signalChanged().connect([this] { changed_.emit(); }));
    }
    return studioUndo_.get();
}

void LibraryServices::createBoard(const std::string& defaultSpaceName,
                                  const std::vector<std::string>& fonts) {
    library_.studio().createBoard(std::nullopt, defaultSpaceName, fonts, {});
}

void LibraryServices::addVuveZirProject(const std::string& name) {
    library_.vuveZir().addProject(name);
}

std::vector<std::string> LibraryServices::clearTemporaryActivations() {
    return ActivationManager::shared().clear(false);
}

void LibraryServices::exportBackup() {
    LibraryBackupTools::exportBackup(library_);
}

void LibraryServices::restoreBackup() {
    LibraryBackupTools::restore(library_);
}

int LibraryServices::importLegacyPreferences(const std::filesystem::path& file) {
    return StoreMigration::importPreferences(file, Defaults::standard());
}

}  // namespace glyphmere
