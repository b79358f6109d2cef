#include "library/Library.hpp"

#include "library/google-fonts/GoogleFontStore.hpp"

#include "library/LibraryWorkspaceStores.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

Library::FoldersSettingsOpener& foldersSettingsOpener() {
    static Library::FoldersSettingsOpener opener;
    return opener;
}

Library::WorkspaceStoresFactory& defaultWorkspaceStores() {
    static Library::WorkspaceStoresFactory factory;
    return factory;
}

}  // namespace

void Library::setFoldersSettingsOpener(FoldersSettingsOpener opener) {
    foldersSettingsOpener() = std::move(opener);
}

void Library::setDefaultWorkspaceStores(WorkspaceStoresFactory factory) {
    defaultWorkspaceStores() = std::move(factory);
}

Library::Library(std::optional<fs::path> storageURL, std::chrono::milliseconds watchInterval,
                 StoreOpening opening)
    : LibraryCatalogState(watchInterval),
      LibraryRecordsState(storageURL ? *storageURL : Locations::dataFolder() / "library.json"),
      opening_(opening) {
    readRecords(opening_);
}

Library::~Library() {
    GoogleFontStore::abandonDownloads(*this);
}

void Library::setWorkspaceStores(LibraryWorkspaceStores& stores) {
    stores_ = &stores;
}

LibraryWorkspaceStores& Library::workspaceStores() {
    if (!stores_) {
        if (!defaultWorkspaceStores())
            throw Error("Glyphmere.Library",
                        "Spaces and Dizivadevu Vodazi are not available in this program.");
        ownStores_ = defaultWorkspaceStores()(*this);
        stores_ = ownStores_.get();
    }
    return *stores_;
}

StudioStore& Library::studio() {
    return workspaceStores().studio();
}

VuveZirStore& Library::vuveZir() {
    return workspaceStores().vuveZir();
}

std::shared_ptr<StudioEditorSession> Library::editorSession(const TypeBoard& board) {
    retainedStudioSession_ = workspaceStores().editorSession(board);
    return retainedStudioSession_;
}

void Library::openTools(const std::string& tab) {
    if (tab == "Folders" && foldersSettingsOpener()) {
        foldersSettingsOpener()(*this);
        return;
    }
    setToolsTab(tab);
    setShowTools(true);
}

}  // namespace glyphmere
