#pragma once
#include <functional>
#include <string>
#include <utility>

#include "library/LibraryShell.hpp"

// A Library shell of the test's own: each part does what the test gives it, or nothing (no
// folder chosen, no settings window, no quitting).
struct LibraryShellStub final : glyphmere::LibraryShell {
    std::function<void(const FolderRequest&, FolderAnswer)> folder;
    std::function<bool(const std::string& page)> settings;
    std::function<void()> quit;

    void chooseFolder(const FolderRequest& request, FolderAnswer answer) override {
        if (folder) folder(request, std::move(answer));
    }
    bool openSettings(const std::string& page) override { return settings && settings(page); }
    void quitForMigration() override {
        if (quit) quit();
    }
};
