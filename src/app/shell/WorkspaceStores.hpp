#pragma once
#include <memory>
#include <string>
#include <vector>

#include "library/LibraryWorkspaceStores.hpp"
#include "spaces/editor/StudioEditorSession.hpp"

namespace glyphmere {

class Library;
class StoreFile;
class StudioTypeboardSeeding;

// The Spaces and Dizivadevu Vodazi stores beside a Library's "library.json", each created on
// first use and read as the Library's own records are; a store created after a failed backup
// recovery starts with saving disabled.
class WorkspaceStores : public LibraryWorkspaceStores {
public:
    explicit WorkspaceStores(Library& library);
    ~WorkspaceStores() override;
    WorkspaceStores(const WorkspaceStores&) = delete;
    WorkspaceStores& operator=(const WorkspaceStores&) = delete;

    StudioStore& studio() override;
    VuveZirStore& vuveZir() override;
    TypeboardSeeding& typeboards() override;
    std::vector<std::set<std::string>> canvasFontNames() override;
    std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) override;

    // The files of the stores made so far (none is made here), each with its workspace's name
    // as the product says it.
    struct OpenedFile {
        std::string workspace;
        StoreFile* file = nullptr;
    };
    std::vector<OpenedFile> openedFiles();

private:
    Library& library_;
    std::unique_ptr<StudioStore> studio_;
    std::unique_ptr<VuveZirStore> vuveZir_;
    std::unique_ptr<StudioTypeboardSeeding> typeboards_;
    StudioEditorSessionSlot sessions_;
};

}  // namespace glyphmere
