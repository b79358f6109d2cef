/*
 * Supplies library backups with the Spaces and vuveZir documents and merges those of a backup back
 * into the two stores. contents() previews a backup; mergedSpaces() and importedVuveZir() then
 * build the new file's bytes together with a function that brings the store in memory into line.
 * Preview and merge share one cached decoding. The stores' states are replaced only when those
 * functions are called, so building a merge does not by itself adopt it.
 */
#include "app/shell/WorkspaceBackup.hpp"

#include <memory>
#include <optional>
#include <string>

#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/Uuid.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

constexpr const char* importedSuffix = " (imported)";

// Decodes a nested document of a backup with its owner's decoder.
template <class State>
State decodeDocument(const Json& json, const char* what) {
    try {
        return json.get<State>();
    } catch (const Error&) {
        // An Error keeps its own domain and message; other standard exceptions are wrapped below
        // with the name of the document that failed.
        throw;
    } catch (const std::exception& failure) {
        throw Error(ErrorDomain::json,
                    std::string("The backup's ") + what + " could not be read. " + failure.what());
    }
}

// A state of another version is refused even when its boards are sound.
bool spacesMergeable(const StudioState& state) {
    return state.version == StudioState::currentVersion && !state.boardProblem();
}

// A copy of a canvas with a new identifier, its own name and no board position.
TypeDirection copiedCanvas(const TypeDirection& canvas) {
    return canvas.copy(canvas.name);
}

// New identifiers for the space, its boards, canvases and checkpoints keep the copy apart from the
// original, so a backup of the same library can be merged beside it. A space "Drafts" arrives as
// "Drafts (imported)"; merging again adds another of that name, as names are not made unique.
DesignSpace copiedSpace(const DesignSpace& space) {
    DesignSpace copy = space;
    copy.id = makeUuid();
    copy.name = space.name + importedSuffix;
    for (TypeBoard& board : copy.boards) {
        board.id = makeUuid();
        // The selection would refer to a canvas by its old identifier, which the copies no longer
        // carry.
        board.selectedDirection.reset();
        for (TypeDirection& canvas : board.directions) canvas = copiedCanvas(canvas);
        if (board.checkpoints) {
            for (DirectionCheckpoint& checkpoint : *board.checkpoints) {
                checkpoint.id = makeUuid();
                checkpoint.direction = copiedCanvas(checkpoint.direction);
            }
        }
    }
    return copy;
}

// Keeps a reference to the library, which must outlive this object and the functions returned with
// the merged files.
class WorkspaceBackup final : public LibraryBackupWorkspaces {
public:
    explicit WorkspaceBackup(Library& library) : library_(library) {}

    bool spacesReadBlocked() override { return library_.studio().readBlocked(); }
    bool vuveZirReadBlocked() override { return library_.vuveZir().readBlocked(); }
    bool loading() override { return library_.studio().loading() || library_.vuveZir().loading(); }
    Json spacesDocument() override { return Json(library_.studio().state()); }
    Json vuveZirDocument() override { return Json(library_.vuveZir().state()); }
    bool documentsValid() override {
        return spacesMergeable(library_.studio().state()) && library_.vuveZir().state().isValid();
    }

    Contents contents(const LibraryBackup& backup) override {
        // The reference points into the cache and holds until decode() is called for a different
        // backup.
        const Decoded& decoded = decode(backup);
        Contents contents;
        contents.spacesMergeable = spacesMergeable(decoded.spaces);
        contents.spaces = static_cast<int>(decoded.spaces.spaces.size());
        for (const DesignSpace& space : decoded.spaces.spaces)
            contents.typeboards += static_cast<int>(space.boards.size());
        if (decoded.vuveZir) {
            contents.hasVuveZir = true;
            contents.vuveZirValid = decoded.vuveZir->isValid();
            contents.editorProjects = static_cast<int>(decoded.vuveZir->projects.size());
        }
        return contents;
    }

    std::optional<MergedFile> mergedSpaces(const LibraryBackup& backup) override {
        StudioStore& store = library_.studio();
        // A background write still to come would land over the merged file.
        store.flushPendingSave();
        const StudioState& incoming = decode(backup).spaces;
        auto merged = std::make_shared<StudioState>(store.state());
        merged->spaces.reserve(merged->spaces.size() + incoming.spaces.size());
        for (const DesignSpace& space : incoming.spaces) merged->spaces.push_back(copiedSpace(space));
        // The user's present focus is kept; the selection stored in the backup is ignored.
        merged->selectedSpace = store.focusedSpace();
        merged->selectedBoard = store.focusedBoard();
        // The check covers the combined state, since existing and incoming spaces may be
        // acceptable apart but not together. Returning here leaves the store's state as it was.
        if (merged->boardProblem()) return std::nullopt;
        // The encoding of the store's own saves.
        std::string bytes = Json(*merged).dump();
        // The function shares ownership of the merged state, so it can run after this method has
        // returned and adopts exactly what was encoded.
        return MergedFile{store.url(), std::move(bytes), [&store, merged] {
                              store.setState(*merged);
                              store.setSavedAt(Date::now());
                              store.setError("");
                          }};
    }

    std::optional<MergedFile> importedVuveZir(const LibraryBackup& backup) override {
        // This test must come before the dereference below, because decode() leaves vuveZir empty
        // for a backup without that document.
        if (!backup.vuveZir) return std::nullopt;
        const VuveZirState& incoming = *decode(backup).vuveZir;
        if (incoming.projects.empty()) return std::nullopt;
        VuveZirStore& store = library_.vuveZir();
        // The store's error is read when refuse() is called, not here, so it carries the message
        // left by whichever step failed.
        const auto refuse = [&store] {
            return LibraryBackupTools::backupError(
                store.error().empty() ? std::string("Dizivadevu Vodazi projects could not be imported.")
                                      : store.error());
        };
        // The store has to agree to the import before the combined state is built from it. Either
        // refusal throws, whereas a backup with no projects merely gives none.
        if (!store.prepareForBackupImport()) throw refuse();
        std::optional<VuveZirState> imported = store.stateByImportingProjects(incoming.projects);
        if (!imported) throw refuse();
        auto state = std::make_shared<VuveZirState>(std::move(*imported));
        return MergedFile{store.url(), state->encoded(),
                          [&store, state] { store.acceptSavedBackupImport(*state); }};
    }

    void block(const std::string& message) override {
        library_.studio().blockForBackupRecovery(message);
        library_.vuveZir().blockForBackupRecovery(message);
    }

private:
    struct Decoded {
        const LibraryBackup* source = nullptr;
        StudioState spaces;
        std::optional<VuveZirState> vuveZir;
    };

    // The backup's two documents, decoded once per backup: a merge previews, then merges.
    const Decoded& decode(const LibraryBackup& backup) {
        // The cache goes by the object's address and not its contents, so a backup must stay in
        // place and unchanged from preview to merge.
        if (decoded_ && decoded_->source == &backup) return *decoded_;
        // Clearing first and filling a local value means that a failed decoding leaves the cache
        // empty, never half filled; the next call tries again.
        decoded_.reset();
        Decoded decoded;
        decoded.source = &backup;
        decoded.spaces = decodeDocument<StudioState>(backup.spaces, "Spaces document");
        if (backup.vuveZir)
            decoded.vuveZir = decodeDocument<VuveZirState>(*backup.vuveZir, "Dizivadevu Vodazi document");
        decoded_ = std::move(decoded);
        return *decoded_;
    }

    Library& library_;
    std::optional<Decoded> decoded_;
};

}  // namespace

// Registers a factory rather than an object: each call makes a new WorkspaceBackup for the given
// library, starting with nothing decoded.
void installWorkspaceBackup() {
    LibraryBackupTools::setWorkspaces(
        [](Library& library) { return std::make_unique<WorkspaceBackup>(library); });
}

}  // namespace glyphmere
