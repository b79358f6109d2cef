#pragma once
#include <chrono>
#include <memory>

#include "app/shell/AppServices.hpp"
#include "library/LibraryShell.hpp"

namespace glyphmere {

class AppComposition;
class Library;
class StudioUndoTarget;

// The services over the real Library model: every member forwards to the Library's own
// operations and stores, and every change the Library announces is announced again on
// signalChanged(). Main thread only.
class LibraryServices : public AppServices {
public:
    // storageLocation: the location of "library.json"; none means the data folder's. The
    // shell, when there is one, is handed to the Library.
    explicit LibraryServices(const std::optional<std::filesystem::path>& storageLocation = std::nullopt,
                             std::unique_ptr<LibraryShell> shell = nullptr);
    // Wraps an existing Library (tests); it must outlive these services.
    explicit LibraryServices(Library& library);
    ~LibraryServices() override;
    LibraryServices(const LibraryServices&) = delete;
    LibraryServices& operator=(const LibraryServices&) = delete;

    Library* library() override { return &library_; }

    WorkspaceMode workspace() const override;
    void setWorkspace(WorkspaceMode mode) override;
    std::vector<std::string> selectedFamilies() const override;
    bool hasVisibleFamilies() const override;
    bool loading() const override;

    void addFolder() override;
    void pairSelection(const std::vector<std::string>& fonts, const std::string& source) override;
    TypeboardSeed contextualTypeboardSeed() const override;
    std::string chosenFaceName(const std::string& family) const override;
    void openTools(const std::string& tab) override;
    // Starts the export of the selected faces, which reports to the message or the notice
    // once the folder was chosen and the files copied; answers nothing itself.
    std::optional<std::string> exportSelectedFonts() override;
    void setMessage(const std::string& message) override;
    void setResultNotice(const std::string& notice) override;
    void selectVisibleFamilies() override;
    void deselectFamilies() override;
    void inspect(const std::optional<std::string>& family) override;
    std::set<std::string> favorites() const override;
    void setFavorites(const std::set<std::string>& favorites) override;
    bool save() override;
    void setComparison(const std::vector<std::string>& families) override;
    void setShowCompare(bool show) override;
    void toggleShowAdvanced() override;
    void clearFiltersPreservingSection() override;
    void reload(bool registerFolders) override;
    void refreshFonts() override;

    // Services over a Library they do not compose have no stores of their own to write.
    std::vector<UnsavedWork> saveUnsavedWork(bool waiting) override;
    void saveCopyOfWork(const std::filesystem::path& file, const std::filesystem::path& destination) override;

    UndoTarget* studioUndoManager() override;
    void createBoard(const std::string& defaultSpaceName, const std::vector<std::string>& fonts) override;
    void addVuveZirProject(const std::string& name) override;

    std::vector<std::string> clearTemporaryActivations() override;

    void exportBackup() override;
    void restoreBackup() override;
    bool canImportLegacyPreferences() const override { return true; }
    int importLegacyPreferences(const std::filesystem::path& file) override;

    sigc::signal<void()>& signalChanged() override { return changed_; }

private:
    std::unique_ptr<AppComposition> composition_;
    Library& library_;
    std::unique_ptr<StudioUndoTarget> studioUndo_;
    sigc::signal<void()> changed_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
