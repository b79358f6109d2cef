#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/BackgroundLoad.hpp"

namespace glyphmere {

class Library;
class StudioStore;
class VuveZirStore;
class StoreFile;
class WorkspaceStores;

// The composition root: the Library and the stores of the other workspaces kept beside its
// "library.json", which it hands the Library (the stores are created on first use). Big
// files are read in the background, so the window draws while they load.
class AppComposition {
public:
    // storageLocation: the location of "library.json"; none means the data folder's.
    explicit AppComposition(const std::optional<std::filesystem::path>& storageLocation = std::nullopt,
                            StoreOpening opening = StoreOpening::inBackground());
    ~AppComposition();
    AppComposition(const AppComposition&) = delete;
    AppComposition& operator=(const AppComposition&) = delete;

    Library& library() { return *library_; }
    StudioStore& studio();
    VuveZirStore& vuveZir();
    // The files of the stores made so far, each with its workspace's name ("Spaces").
    std::vector<std::pair<std::string, StoreFile*>> openedStoreFiles();

private:
    std::unique_ptr<Library> library_;
    // Gone before the Library that reads them.
    std::unique_ptr<WorkspaceStores> stores_;
};

}  // namespace glyphmere
