#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

class FontBrowserLibrary;
class Library;
class UndoTarget;

// PostScript names and a source label for a new typeboard.
struct TypeboardSeed {
    std::vector<std::string> fonts;
    std::string source;
    bool operator==(const TypeboardSeed&) const = default;
};

// What the application shell uses of the other subsystems: the Library model, the Spaces
// and Dizivadevu Vodazi stores, temporary activation and backups. One implementation
// wraps the real objects; the shell itself only ever talks to this interface.
class AppServices {
public:
    virtual ~AppServices() = default;

    // The Library model behind these services; null in implementations without one.
    virtual Library* library() { return nullptr; }
    // What the font browser windows list: the Library's catalogue, shortlist and sections.
    // Throws glyphmere::Error for services without a Library model unless they override it.
    virtual std::unique_ptr<FontBrowserLibrary> makeFontBrowserLibrary();

    // Library: the workspace the main window shows.
    virtual WorkspaceMode workspace() const = 0;
    virtual void setWorkspace(WorkspaceMode mode) = 0;
    // The selected families in catalogue order.
    virtual std::vector<std::string> selectedFamilies() const = 0;
    // Whether the filtered catalogue shows at least one family.
    virtual bool hasVisibleFamilies() const = 0;
    virtual bool loading() const = 0;

    virtual void addFolder() = 0;
    virtual void pairSelection(const std::vector<std::string>& fonts, const std::string& source) = 0;
    virtual TypeboardSeed contextualTypeboardSeed() const = 0;
    // The PostScript name of the face shown for a family.
    virtual std::string chosenFaceName(const std::string& family) const = 0;
    virtual void openTools(const std::string& tab) = 0;
    // Exports the selected faces' files; nothing when no folder was chosen.
    virtual std::optional<std::string> exportSelectedFonts() = 0;
    virtual void setMessage(const std::string& message) = 0;
    virtual void setResultNotice(const std::string& notice) = 0;
    virtual void selectVisibleFamilies() = 0;
    virtual void deselectFamilies() = 0;
    // Opens the family inspector on the family; nothing closes it.
    virtual void inspect(const std::optional<std::string>& family) = 0;
    virtual std::set<std::string> favorites() const = 0;
    // Stores the favourites in the record and clears the filtered-catalogue cache.
    virtual void setFavorites(const std::set<std::string>& favorites) = 0;
    // Writes the library record; false after a failure, which it reports itself.
    virtual bool save() = 0;
    virtual void setComparison(const std::vector<std::string>& families) = 0;
    virtual void setShowCompare(bool show) = 0;
    virtual void toggleShowAdvanced() = 0;
    virtual void clearFiltersPreservingSection() = 0;
    virtual void reload(bool registerFolders) = 0;
    // Refresh Fonts: reads every listed font again and says what changed.
    virtual void refreshFonts() = 0;

    // The stores of the workspaces at the program's end. A workspace whose changes are not all
    // in its file: its name ("Spaces"), the file and why the file could not be written.
    struct UnsavedWork {
        std::string workspace;
        std::filesystem::path file;
        std::string failure;
        bool failedAtCopy = false;  // the day's dated copy of the file could not be made
        bool operator==(const UnsavedWork&) const = default;
    };
    // Writes every store whose last write failed again (with `waiting` also those whose write
    // waits or has not run), waiting for it; answers the workspaces whose files still do not
    // hold their changes.
    virtual std::vector<UnsavedWork> saveUnsavedWork([[maybe_unused]] bool waiting) { return {}; }
    // Writes the document of the store of `file` as it is now to destination; throws
    // glyphmere::Error.
    virtual void saveCopyOfWork(const std::filesystem::path& file, const std::filesystem::path& destination);

    // Spaces: the store's undo manager, when the store exists.
    virtual UndoTarget* studioUndoManager() = 0;
    virtual void createBoard(const std::string& defaultSpaceName, const std::vector<std::string>& fonts) = 0;
    // Dizivadevu Vodazi.
    virtual void addVuveZirProject(const std::string& name) = 0;

    // Temporary activation: clears the journal's activations; the failures' descriptions.
    virtual std::vector<std::string> clearTemporaryActivations() = 0;

    // Backups and the earlier product's preferences.
    virtual void exportBackup() = 0;
    virtual void restoreBackup() = 0;
    // False while the importer is not part of this build: the launch then leaves the
    // earlier preferences alone, to be imported once it is.
    virtual bool canImportLegacyPreferences() const = 0;
    // Copies the known values into the standard defaults; throws glyphmere::Error.
    virtual int importLegacyPreferences(const std::filesystem::path& file) = 0;

    // Announced after any change menu validation reads (workspace, selection, catalogue,
    // loading).
    virtual sigc::signal<void()>& signalChanged() = 0;
};

}  // namespace glyphmere
