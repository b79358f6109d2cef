/*
 * Makes the workspace stores of one Library on demand and hands out references to them. The
 * accessors build on each other: the seeding and the canvas font names both go through studio(),
 * so asking for either also opens the Spaces store. The Library is held by reference and must
 * outlive this object.
 */
#include "app/shell/WorkspaceStores.hpp"

#include "app/shell/StudioTypeboardSeeding.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {

WorkspaceStores::WorkspaceStores(Library& library) : library_(library) {}

// Defined here because the header only declares StudioTypeboardSeeding, and its unique_ptr needs
// the full type to delete it.
WorkspaceStores::~WorkspaceStores() = default;

StudioStore& WorkspaceStores::studio() {
    if (!studio_) {
        // The file sits beside the Library's own: a save path of /data/library.json gives
        // /data/spaces.json. The recovery error is asked for at this moment, on the first call.
        studio_ = std::make_unique<StudioStore>(library_.saveURL().parent_path() / "spaces.json",
                                                library_.backupRecoveryError(), library_.storeOpening(),
                                                StoreSaving::inBackground());
    }
    return *studio_;
}

VuveZirStore& WorkspaceStores::vuveZir() {
    if (!vuveZir_) {
        vuveZir_ = std::make_unique<VuveZirStore>(library_.saveURL().parent_path() / "vuve-zir.json",
                                                  library_.backupRecoveryError(), library_.storeOpening());
    }
    return *vuveZir_;
}

TypeboardSeeding& WorkspaceStores::typeboards() {
    // The seeding is built over the Spaces store; being declared after it, it is destroyed before
    // it.
    if (!typeboards_) typeboards_ = std::make_unique<StudioTypeboardSeeding>(studio());
    return *typeboards_;
}

std::vector<std::set<std::string>> WorkspaceStores::canvasFontNames() {
    std::vector<std::set<std::string>> canvases;
    for (const DesignSpace& space : studio().state().spaces) {
        for (const TypeBoard& board : space.boards) {
            // One set for each direction, in the order of the spaces and boards; names shared by
            // two directions stay in both sets.
            for (const TypeDirection& direction : board.directions)
                canvases.push_back(StudioFontCollection::fontNames(direction));
        }
    }
    return canvases;
}

std::shared_ptr<StudioEditorSession> WorkspaceStores::editorSession(const TypeBoard& board) {
    return sessions_.editorSession(board);
}

std::vector<WorkspaceStores::OpenedFile> WorkspaceStores::openedFiles() {
    std::vector<OpenedFile> files;
    // The pointers lead into the stores, so they must not be kept beyond this object's life.
    if (studio_) files.push_back({"Spaces", &studio_->file()});
    if (vuveZir_) files.push_back({"Dizivadevu Vodazi", &vuveZir_->file()});
    return files;
}

}  // namespace glyphmere
