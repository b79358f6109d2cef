/*
 * Builds the Library and the workspace stores and ties them together: the stores are constructed
 * from the Library, which then receives them and the shell as references it does not own.
 */
#include "app/shell/AppComposition.hpp"

#include "app/shell/WorkspaceStores.hpp"
#include "library/Library.hpp"
#include "library/LibraryShell.hpp"

namespace glyphmere {

AppComposition::AppComposition(const std::optional<std::filesystem::path>& storageLocation,
                               StoreOpening opening, std::unique_ptr<LibraryShell> shell)
    : shell_(std::move(shell)),
      library_(std::make_unique<Library>(storageLocation, FolderWatcher::defaultInterval, opening,
                                         StoreSaving::inBackground())),
      stores_(std::make_unique<WorkspaceStores>(*library_)) {
    // This cannot be done in the Library's constructor, because the stores need a finished Library
    // first.
    library_->setWorkspaceStores(*stores_);
    library_->setShell(shell_.get());
}

// Defaulted here because the header only forward-declares the types its owning pointers must
// delete.
AppComposition::~AppComposition() = default;

StudioStore& AppComposition::studio() {
    return stores_->studio();
}

VuveZirStore& AppComposition::vuveZir() {
    return stores_->vuveZir();
}

// The pointers are borrowed and must not outlive this object.
std::vector<std::pair<std::string, StoreFile*>> AppComposition::openedStoreFiles() {
    std::vector<std::pair<std::string, StoreFile*>> files{{"Library", &library_->libraryFile()},
                                                          {"Library", &library_->proFile()}};
    for (const WorkspaceStores::OpenedFile& opened : stores_->openedFiles())
        files.emplace_back(opened.workspace, opened.file);
    return files;
}

}  // namespace glyphmere
