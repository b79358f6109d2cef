#pragma once
// The saved client board of the Figma round-trip group, saved through the main store, and a
// temporary folder scope for a run's folders.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/StudioChecksDirectionB.hpp"

namespace glyphmere::testsupport {

// The stand-in values, with the saved client board saved through the main store.
inline void seedSavedClientBoard(StudioChecks::Run& run) {
    seedDirectionB(run);
    StudioChecks::CarriedFixtures& carried = run.carried();
    carried.mainStore->update(*carried.clientSpace, *carried.savedClientBoard, "Edit Typeboard");
}

// TMPDIR inside the given folder for the scope's lifetime, so a run's folders land there.
class TemporaryFolderIn {
public:
    explicit TemporaryFolderIn(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        if (const char* old = std::getenv("TMPDIR")) previous_ = old;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderIn() {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFolderIn(const TemporaryFolderIn&) = delete;
    TemporaryFolderIn& operator=(const TemporaryFolderIn&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace glyphmere::testsupport
