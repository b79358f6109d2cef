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

#include "library/LibraryPublisher.hpp"
#include "library/browse/LibraryBrowseState.hpp"
#include "library/catalog/LibraryCatalogState.hpp"
#include "library/intelligence/FontPairingEngine.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"
#include "library/records/LibraryRecordsState.hpp"
#include "platform/BackgroundLoad.hpp"
#include "platform/TypeboardSeedDraft.hpp"

namespace glyphmere {

class LibraryWorkspaceStores;
class StudioEditorSession;
class StudioStore;
struct TypeBoard;
class VuveZirStore;

// The program's one observable model: the catalogue with its indexes, reloads and live
// folders (LibraryCatalogState), the two records and their edits (LibraryRecordsState), and the
// Library view state with its filtering (LibraryBrowseState), over one pair of change
// signals; beside them the stores of the other workspaces, which app/ hands it.
//
// Main thread only. Every published property announces itself on signalWillChange() before
// the new value is stored and on signalChanged() afterwards.
class Library final : public LibraryCatalogState, public LibraryRecordsState, public LibraryBrowseState {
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

    // What the program around the Library offers (folder chooser, settings window, quitting),
    // handed over by the composition root; it outlives the Library or is replaced first.
    void setShell(LibraryShell* shell) { shell_ = shell; }
    LibraryShell* shell() const override { return shell_; }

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
    void openTools(const std::string& tab) override;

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
    // category overrides, tags, main previews and usage (intelligence/LibraryIntelligenceQueries.cpp).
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
    LibraryCatalogState& catalog() override { return *this; }
    const LibraryCatalogState& catalog() const override { return *this; }
    LibraryRecordsState& records() override { return *this; }
    const LibraryRecordsState& records() const override { return *this; }
    LibraryBrowseState& browse() override { return *this; }
    const LibraryBrowseState& browse() const override { return *this; }
    LibraryWorkspaceStores& workspaceStores();

    StoreOpening opening_;
    LibraryShell* shell_ = nullptr;
    LibraryWorkspaceStores* stores_ = nullptr;
    std::optional<TypeboardSeedDraft> typeboardDraft_;
    std::shared_ptr<StudioEditorSession> retainedStudioSession_;
};

}  // namespace glyphmere
