#pragma once

namespace glyphmere {

class StudioStore;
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
};

}  // namespace glyphmere
