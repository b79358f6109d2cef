/*
 * Answers the shell's queries from private fields that its commands write, so a check can run a
 * command and read the outcome back. Commands that change the workspace, the messages or the
 * selection emit changed_, while inspect, setFavorites, setComparison and the compare and advanced
 * switches write silently. setFamilies supplies the list that selectVisibleFamilies and
 * hasVisibleFamilies work from; until it is called there are no families and no selection.
 */
#pragma once
#include "app/shell/AppServices.hpp"

namespace glyphmere {

// Services for checks of the shell without the real Library: the workspace, selection,
// favourites, comparison and messages kept in memory, every other operation doing nothing
// (backups saying they are not available). The font browsers list the installed fonts
// unless a subclass gives a Library model.
class StandInServices : public AppServices {
public:
    WorkspaceMode workspace() const override { return workspace_; }
    void setWorkspace(WorkspaceMode mode) override;
    std::vector<std::string> selectedFamilies() const override { return selected_; }
    // Asks about the families shown, not the selected ones, so deselectFamilies leaves the answer
    // unchanged.
    bool hasVisibleFamilies() const override { return !families_.empty(); }
    bool loading() const override { return false; }

    void addFolder() override {}
    void pairSelection(const std::vector<std::string>&, const std::string&) override {}
    TypeboardSeed contextualTypeboardSeed() const override { return {{}, "Blank typeboard"}; }
    std::string chosenFaceName(const std::string& family) const override { return family; }
    void openTools(const std::string&) override {}
    std::optional<std::string> exportSelectedFonts() override { return std::nullopt; }
    void setMessage(const std::string& message) override;
    void setResultNotice(const std::string& notice) override;
    void selectVisibleFamilies() override;
    void deselectFamilies() override;
    void inspect(const std::optional<std::string>& family) override { inspected_ = family; }
    std::set<std::string> favorites() const override { return favorites_; }
    // Replaces the whole set instead of adding to it; to add one favourite, a caller passes
    // favorites() with the name inserted.
    void setFavorites(const std::set<std::string>& favorites) override { favorites_ = favorites; }
    // Reports success without writing anything, so a caller's handling of a failed save needs a
    // subclass that returns false.
    bool save() override { return true; }
    void setComparison(const std::vector<std::string>& families) override { comparison_ = families; }
    void setShowCompare(bool show) override { showCompare_ = show; }
    // Flips the stored value: from the initial false, one call gives true and a second gives false
    // again, whereas repeating setShowCompare(true) changes nothing.
    void toggleShowAdvanced() override { showAdvanced_ = !showAdvanced_; }
    void clearFiltersPreservingSection() override {}
    void reload(bool) override {}
    void refreshFonts() override {}

    // Null means there is no undo target, so a caller has to test the pointer before using it.
    UndoTarget* studioUndoManager() override { return nullptr; }
    void createBoard(const std::string&, const std::vector<std::string>&) override {}
    void addVuveZirProject(const std::string&) override {}
    std::vector<std::string> clearTemporaryActivations() override { return {}; }

    void exportBackup() override;
    void restoreBackup() override;
    bool canImportLegacyPreferences() const override { return false; }
    int importLegacyPreferences(const std::filesystem::path&) override { return 0; }

    std::unique_ptr<FontBrowserLibrary> makeFontBrowserLibrary() override;
    // Hands out the member itself, not a copy: slots connected here are the ones the commands
    // reach, and the reference is valid only while this object lives.
    sigc::signal<void()>& signalChanged() override { return changed_; }

    // Read back what the commands did.
    const std::string& message() const { return message_; }
    const std::string& resultNotice() const { return resultNotice_; }
    const std::vector<std::string>& comparison() const { return comparison_; }
    bool showCompare() const { return showCompare_; }
    bool showAdvanced() const { return showAdvanced_; }
    const std::optional<std::string>& inspected() const { return inspected_; }
    // The families shown and selected (catalogue order), for checks of the shell.
    void setFamilies(std::vector<std::string> families, std::vector<std::string> selected);

private:
    WorkspaceMode workspace_ = WorkspaceMode::library;
    std::vector<std::string> families_;
    // Not checked against families_, so setFamilies can hold a selected name that is not among the
    // families shown.
    std::vector<std::string> selected_;
    std::set<std::string> favorites_;
    std::vector<std::string> comparison_;
    bool showCompare_ = false;
    bool showAdvanced_ = false;
    // Empty before the first inspect and again after inspect(nullopt), so the two cases read the
    // same.
    std::optional<std::string> inspected_;
    std::string message_;
    std::string resultNotice_;
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
