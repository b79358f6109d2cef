#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/browse/LibraryBrowse.hpp"
#include "library/catalog/LibraryCatalog.hpp"
#include "library/intelligence/FontPairingEngine.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"
#include "library/records/CollectionCreationResult.hpp"
#include "library/records/LibraryRecords.hpp"
#include "platform/BackgroundLoad.hpp"
#include "platform/TypeboardSeedDraft.hpp"

namespace glyphmere {

class LibraryShell;
class LibraryWorkspaceStores;
class StudioEditorSession;
class StudioStore;
struct TypeBoard;
class VuveZirStore;

// The program's one observable model, a façade over three parts that depend one way: the two
// records and their edits (LibraryRecords), which know nothing of the others; the catalogue
// with its indexes, reloads and live folders (LibraryCatalog), which reads the records and
// changes them through their operations; and the Library view state with its filtering
// (LibraryBrowse), which reads both. They share one pair of change signals. The façade
// routes what the records and the catalogue say to the message line, and holds the edits that
// reach into more than one part; beside them the stores of the other workspaces, which app/
// hands it.
//
// Main thread only. Every published property announces itself on signalWillChange() before
// the new value is stored and on signalChanged() afterwards.
class Library final : public LibraryRecords, public LibraryCatalog, public LibraryBrowse {
public:
    // storageURL: the location of "library.json"; none means the data folder's. The watch
    // interval is the folder watcher's (tests shorten it). opening says how the records and
    // the stores beside them are read: at once, or big files in the background; saving, when
    // the records' changes reach their files.
    explicit Library(std::optional<std::filesystem::path> storageURL = std::nullopt,
                     std::chrono::milliseconds watchInterval = FolderWatcher::defaultInterval,
                     StoreOpening opening = StoreOpening::now(), StoreSaving saving = StoreSaving::now());
    ~Library() override;

    const StoreOpening& storeOpening() const { return opening_; }
    // Emitted as the Library ends, while all of it is still there: work it started stops here.
    sigc::signal<void()>& signalEnding() { return ending_; }

    // What the program around the Library offers (folder chooser, settings window, quitting),
    // handed over by the composition root; it outlives the Library or is replaced first.
    void setShell(LibraryShell* shell) { shell_ = shell; }
    LibraryShell* shell() const { return shell_; }

    // The stores beside "library.json", created on first use; a store created after a failed
    // backup recovery starts with saving disabled. Whoever makes the Library hands them over
    // (the composition root, a test its own) before any is used; they are not used after they
    // are gone. Without them studio() and the calls that need the stores throw Error.
    void setWorkspaceStores(LibraryWorkspaceStores& stores);
    StudioStore& studio();
    VuveZirStore& vuveZir();
    // The editing session of a typeboard: the retained one while its board has the same id
    // (its working copy is not refreshed), else a new one kept in its place. Never fails.
    std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board);
    // The one editing session the Library keeps alive: the last one editorSession handed out.
    const std::shared_ptr<StudioEditorSession>& retainedStudioSession() const {
        return retainedStudioSession_;
    }

    // Opens the Library tools on a tab ("Folders" opens the settings window when the shell
    // has one).
    void openTools(const std::string& tab);

    // Shows the shell's folder chooser, then adds the chosen folder (or relocates old to it).
    void addFolder(const std::optional<std::string>& old = std::nullopt);
    // The add flow after the user chose a folder: the catalogue's, then the folder settings.
    void addChosenFolder(const std::filesystem::path& chosen, const std::optional<std::string>& old);

    // Edits of the records that the catalogue or the view take part in (LibraryEditing.cpp).
    // Each saves at once and answers false, with everything as it was, when that fails.
    bool favorite(const Family& family) { return toggleFavorite(family.name); }
    bool toggleCollectionMembership(const std::string& family, const std::string& collection);
    bool createEmptyCollection(const std::string& name);
    CollectionCreationResult createCollection(const std::string& name,
                                              const std::set<std::string>& postScriptNames);
    bool renameCollection(const std::string& name, const std::string& newName);
    bool deleteCollection(const std::string& name);
    // Moves the faces into the target family (none: back to their own), carrying the stored
    // family names, the comparison and the selection over to the new grouping.
    bool editFamily(const std::set<std::string>& names, const std::optional<std::string>& target);
    bool saveCurrentSearch(const std::string& name, const std::optional<std::string>& previewText);
    std::optional<std::string> applySavedSearch(const std::string& name);
    // One more use of each face the catalogue holds; false when it holds none of them.
    bool recordFontUses(const std::vector<std::string>& postScriptNames, Date date);
    bool recordFontUse(const std::string& postScriptName, Date date);

    // Typeboard seeding (LibraryTypeboardSeeding.cpp).
    const std::optional<TypeboardSeedDraft>& typeboardDraft() const { return typeboardDraft_; }
    void setTypeboardDraft(std::optional<TypeboardSeedDraft> value);
    const Face& chosenFace(const Family& family) const;
    struct TypeboardSeed {
        std::vector<std::string> fonts;
        std::string source;
        bool operator==(const TypeboardSeed&) const = default;
    };
    TypeboardSeed contextualTypeboardSeed() const;
    void pairSelection(const std::vector<std::string>& fonts, const std::string& source,
                       const std::optional<std::string>& spaceID);
    void createTypeboard(const TypeboardSeedDraft& draft, const std::map<std::string, std::string>& roles);

    // Similar families, pairing suggestions and rediscovery over the current catalogue, the
    // category overrides, tags, main previews and usage (LibraryIntelligenceQueries.cpp).
    std::vector<FontSimilarityResult> similarFamilies(const Face& reference, int limit) const;
    std::vector<FontPairingResult> pairingSuggestions(const Face& reference, TypeRole intendedRole,
                                                      FontPairingMode mode, int limit = 12) const;
    // scope: the families to consider (matched by name, in catalogue order), or all; without
    // counts, those of the Spaces document's canvases (which opens it).
    std::vector<FontDiscoveryResult> discoveryCandidates(
        const std::optional<std::vector<Family>>& scope,
        const std::optional<CanvasUseCounts>& currentUseCounts,
        const std::set<std::string>& excludingFamilyNames, bool includeSystemFonts, std::uint64_t seed,
        int limit);

private:
    // Interrupted migrations and backup imports are settled before the records are read.
    void recoverInterruptedImports();
    LibraryWorkspaceStores& workspaceStores();

    StoreOpening opening_;
    LibraryShell* shell_ = nullptr;
    LibraryWorkspaceStores* stores_ = nullptr;
    std::optional<TypeboardSeedDraft> typeboardDraft_;
    std::shared_ptr<StudioEditorSession> retainedStudioSession_;
    // A chooser's answer after the Library is gone finds it expired.
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
    sigc::signal<void()> ending_;
};

}  // namespace glyphmere
