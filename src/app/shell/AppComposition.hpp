#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/LibraryShell.hpp"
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
    // storageLocation: the location of "library.json"; none means the data folder's. The
    // shell, when there is one, is handed to the Library.
    explicit AppComposition(const std::optional<std::filesystem::path>& storageLocation = std::nullopt,
                            StoreOpening opening = StoreOpening::inBackground(),
                            std::unique_ptr<LibraryShell> shell = nullptr);
    ~AppComposition();
    AppComposition(const AppComposition&) = delete;
    AppComposition& operator=(const AppComposition&) = delete;

    Library& library() { return *library_; }
    StudioStore& studio();
    VuveZirStore& vuveZir();
    // The Library's two records and the files of the stores made so far, each with its
    // workspace's name ("Library", "Spaces").
    std::vector<std::pair<std::string, StoreFile*>> openedStoreFiles();

private:
    // Outlives the Library it serves.
    std::unique_ptr<LibraryShell> shell_;
    std::unique_ptr<Library> library_;
    // Gone before the Library that reads them.
    std::unique_ptr<WorkspaceStores> stores_;
};

}  // namespace glyphmere
