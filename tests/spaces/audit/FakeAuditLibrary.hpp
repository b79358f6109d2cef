#pragma once
// The Library as the web font audit sheet sees it, for tests: folders that restore while they
// exist, saves that succeed or fail on request, an empty catalogue.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "platform/Error.hpp"
#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAuditLibrary.hpp"

namespace glyphmere::test {

// The Library as the sheet sees it: folders that restore or fail, saves that succeed or fail.
class FakeAuditLibrary final : public WebFontAuditLibrary {
public:
    std::shared_ptr<const std::vector<WebFontCatalogFamily>> catalog() override { return families; }
    std::vector<WebWritingSystem> writingSystems() const override { return webWritingSystems(); }
    std::optional<std::vector<std::string>> webAssetFolders() const override { return folders; }
    void setWebAssetFolders(std::optional<std::vector<std::string>> value) override {
        folders = std::move(value);
    }
    bool save() override {
        ++saves;
        if (failSaves) {
            libraryMessage = "Could not save your library: the disk is full.";
            return false;
        }
        savedFolders = folders;
        return true;
    }
    std::string message() const override { return libraryMessage; }
    void rememberFolder(const std::filesystem::path& folder) override {
        if (!std::filesystem::is_directory(folder)) throw Error("Quillnest", "That folder is not available.");
        remembered.push_back(folder.string());
    }
    std::string restoreFolder(const std::string& path) override {
        if (!std::filesystem::is_directory(path))
            throw Error("Quillnest", "The saved folder is no longer available.");
        return path;
    }
    sigc::signal<void()>& signalChanged() override { return changed_; }

    std::optional<std::vector<std::string>> folders;
    std::optional<std::vector<std::string>> savedFolders;
    std::vector<std::string> remembered;
    bool failSaves = false;
    int saves = 0;
    std::string libraryMessage;

    std::shared_ptr<const std::vector<WebFontCatalogFamily>> families =
        std::make_shared<const std::vector<WebFontCatalogFamily>>();

private:
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere::test
