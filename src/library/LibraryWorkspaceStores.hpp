#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glyphmere {

class StudioEditorSession;
class StudioStore;
struct TypeBoard;
class TypeboardSeeding;
class VuveZirStore;

// The stores of the other workspaces kept beside "library.json". app/ creates them and hands
// them to the Library, which never includes either workspace.
class LibraryWorkspaceStores {
public:
    virtual ~LibraryWorkspaceStores() = default;
    virtual StudioStore& studio() = 0;
    virtual VuveZirStore& vuveZir() = 0;
    // Where typeboards seeded from Library fonts go.
    virtual TypeboardSeeding& typeboards() = 0;
    // The PostScript names each canvas of the Spaces document draws text with, one set per
    // canvas, as last stored (opens the document on first use).
    virtual std::vector<std::set<std::string>> canvasFontNames() = 0;
    // The one retained editing session: the same one for the same typeboard id, else a new one.
    virtual std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) = 0;
};

}  // namespace glyphmere
