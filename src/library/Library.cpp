#include "library/Library.hpp"

#include "library/google-fonts/GoogleFontStore.hpp"

#include "library/LibraryShell.hpp"
#include "library/LibraryWorkspaceStores.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
Library::Library(std::optional<fs::path> storageURL, std::chrono::milliseconds watchInterval,
                 StoreOpening opening, StoreSaving saving)
    : LibraryCatalogState(watchInterval),
      LibraryRecordsState(storageURL ? *storageURL : Locations::dataFolder() / "library.json", saving),
      opening_(opening) {
    readRecords(opening_);
}

Library::~Library() {
    GoogleFontStore::abandonDownloads(*this);
    // The last change is written while every part that hears of its outcome is there.
    flushRecords();
}

void Library::setWorkspaceStores(LibraryWorkspaceStores& stores) {
    stores_ = &stores;
}

LibraryWorkspaceStores& Library::workspaceStores() {
    if (!stores_)
        throw Error("Glyphmere.Library", "Spaces and Dizivadevu Vodazi are not available in this program.");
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
    if (tab == "Folders" && shell_ && shell_->openSettings(tab)) return;
    setToolsTab(tab);
    setShowTools(true);
}

}  // namespace glyphmere
