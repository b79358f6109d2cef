#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/backup/LibraryBackup.hpp"
#include "library/backup/LibraryBackupWorkspaces.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/Error.hpp"

// The crash-safe replacement of the Library's data files: durable file primitives, the import
// journal that a multi-file replacement goes through, and its recovery at the next start.
// Every operation reports its copies, syncs, renames and removals to AtomicFile's operation hook.
// Beside them the backup document's export, merge preview, merge and restore.
namespace glyphmere {
class Library;
}

namespace glyphmere::LibraryBackupTools {

inline constexpr const char* backupErrorDomain = "Glyphmere.Backup";
// The journal a backup import leaves in the data folder while it runs.
inline constexpr const char* importJournalName = ".glyphmere-backup-import-journal.json";
// Staging folders of an import: this prefix and a UUID.
inline constexpr const char* stageNamePrefix = ".glyphmere-backup-import-";
// Sibling copies of replaceTarget: this prefix and a UUID, beside the target.
inline constexpr const char* replacementNamePrefix = ".glyphmere-backup-recovery-";
inline constexpr std::int64_t journalReadLimit = 16'384;

// Error("Glyphmere.Backup", message, 1).
Error backupError(const std::string& message);

// Flushes one file to disk; the last component is never followed. Throws a POSIX error.
void syncFile(const std::filesystem::path& file);
// Flushes a folder's entries to disk (links are followed). Throws a POSIX error.
void syncDirectory(const std::filesystem::path& folder);
// SHA-256 of the file as 64 lower-case hexadecimal digits. An existing path that is not a
// regular file throws the guarded reader's error; a missing or unreadable file a read error.
std::string digest(const std::filesystem::path& file);
// Replaces target by a copy of source: a sibling copy ".glyphmere-backup-recovery-<UUID>",
// synced, renamed over the target, then the folder synced. The copy is removed on every way out
// (that removal's failure is ignored); source is never changed.
void replaceTarget(const std::filesystem::path& source, const std::filesystem::path& target);

// The journal of a multi-file import, ".glyphmere-backup-import-journal.json" in the data folder.
struct ImportJournal {
    enum class Phase { prepared, committed };

    struct Entry {
        std::string name;                      // one of the four data file names
        std::optional<std::string> oldDigest;  // absent when no file existed before the import
        std::string newDigest;
        bool operator==(const Entry&) const = default;
    };

    std::int64_t version = 1;
    std::string stageName;  // ".glyphmere-backup-import-" + UUID, inside the data folder
    std::vector<Entry> entries;
    Phase phase = Phase::prepared;
    bool operator==(const ImportJournal&) const = default;

    // Compact JSON with the keys in the order above; an absent old digest is left out.
    std::string encoded() const;
    // Reads by key, strict about types; an absent or null "oldDigest" reads as absent.
    // Throws Error (Glyphmere.JSON) naming what is wrong.
    static ImportJournal decode(std::string_view bytes);
};

std::string_view rawName(ImportJournal::Phase phase);
std::optional<ImportJournal::Phase> phaseFromRawName(std::string_view name);

// One file of an import: where it goes and its new bytes.
struct ImportFile {
    std::filesystem::path target;
    std::string bytes;
};

std::filesystem::path journalURL(const std::filesystem::path& dataFolder);
// Writes the journal atomically, then syncs it and the data folder.
void writeJournal(const ImportJournal& journal, const std::filesystem::path& dataFolder);
// Stages the new bytes and copies of the current files with their digests, then writes the
// journal in phase prepared. No target is touched. Throws backup errors for an unfinished
// earlier import or a list that is not of known data files in this folder.
ImportJournal prepareImport(const std::vector<ImportFile>& files, const std::filesystem::path& dataFolder);
// Writes the journal again in phase committed.
void markImportCommitted(const ImportJournal& journal, const std::filesystem::path& dataFolder);
// Removes the journal (a failure is thrown), syncs the folder and removes the staging folder
// (a failure there is ignored: nothing refers to it any more).
void finishImportJournal(const ImportJournal& journal, const std::filesystem::path& dataFolder);

enum class RecoveryResult { none, rolledBack, completed };

// Completes (committed) or rolls back (prepared) an interrupted backup import recorded in the
// data folder, after verifying every staged copy it will use. Throws glyphmere::Error with a
// complete sentence when the folder cannot be proved consistent; the journal then stays, so a
// later start can try again, and the caller reads no data file and blocks saving.
RecoveryResult recoverPendingImport(const std::filesystem::path& dataFolder);

// The dated copies live in platform/; the Library saves through these names.
using BackupCopy::datedName;
using BackupCopy::preserve;

// ---- the backup document: export, preview, merge and restore (main thread only) ----

inline constexpr const char* proposedBackupName = "Glyphmere-library.json";
inline constexpr std::int64_t backupReadLimit = 512'000'000;
inline constexpr const char* mergeGuardMessage =
    "This backup is invalid or current saved data needs recovery before a merge.";
inline constexpr const char* restorePanelMessage =
    "Merge a Glyphmere backup. Existing settings are kept; spaces and Dizivadevu Vodazi projects are "
    "imported as copies.";

// The Spaces and Dizivadevu Vodazi side of a Library's backups; registered by app/.
using WorkspacesFactory = std::function<std::unique_ptr<LibraryBackupWorkspaces>(Library&)>;
void setWorkspaces(WorkspacesFactory factory);
std::unique_ptr<LibraryBackupWorkspaces> workspaces(Library& library);

// The desktop's side, installed by the application shell: a save chooser proposing a name, an
// open chooser with a message, the merge confirmation and showing a folder. Each answers
// through its continuation, at once or later; a chooser answers nothing when cancelled.
using FileAnswer = std::function<void(std::optional<std::filesystem::path>)>;
using SaveChooser = std::function<void(const std::string& proposedName, FileAnswer answer)>;
using OpenChooser = std::function<void(const std::string& message, FileAnswer answer)>;
struct MergeConfirmationRequest {
    std::string message;      // "Merge backup “<file>”?"
    std::string informative;  // the preview's description
    std::string confirm = "Merge Backup";
    std::string cancel = "Cancel";
};
using MergeConfirmation =
    std::function<void(const MergeConfirmationRequest&, std::function<void(bool merge)>)>;
using FolderShower = std::function<void(const std::filesystem::path&)>;
void setSaveChooser(SaveChooser chooser);
void setOpenChooser(OpenChooser chooser);
void setMergeConfirmation(MergeConfirmation confirmation);
void setFolderShower(FolderShower shower);

// What follows works on the whole Library, above it: defined beside it in src/library
// (LibraryBackupExchange.cpp, LibraryBackupMerge.cpp, LibraryBackupMergeRules.cpp).

// The live records and documents as a backup, refused (backup errors) while a data file could
// not be read or saving is blocked, or while the live data is invalid; a trial encoding runs
// before it returns.
LibraryBackup snapshot(Library& library);
// snapshot, then the save chooser, then an atomic write; the outcome goes to Library.message.
void exportBackup(Library& library);

// What a merge would add.
struct MergePreview {
    std::int64_t newCollections = 0;
    std::int64_t existingCollections = 0;
    std::int64_t addedMemberships = 0;
    std::int64_t addedFavorites = 0;
    std::int64_t spaces = 0;
    std::int64_t typeboards = 0;
    std::int64_t editorProjects = 0;
    // The backup's saved searches whose names this Library lacks.
    std::int64_t addedSearches = 0;
    // What the backup holds that a merge leaves out: watched folders this Library lacks, and
    // the names of saved searches that differ from this Library's own of the same name.
    std::int64_t skippedFolders = 0;
    std::vector<std::string> keptSearches = {};
    bool operator==(const MergePreview&) const = default;
    // The informative text of the merge confirmation.
    std::string description() const;
    // The sentence naming what the merge leaves out of the backup, and why; empty when nothing.
    std::string notRestoredText() const;
};
// The counts of a merge, or the backup error mergeGuardMessage when the backup may not be
// merged into this Library. Changes nothing.
MergePreview previewMerge(const LibraryBackup& backup, Library& library);
// The same over given workspace stores, which keep what they decoded for a later merge.
MergePreview previewMerge(const LibraryBackup& backup, Library& library, LibraryBackupWorkspaces& stores);

// Writes given bytes to a file; the default is AtomicFile::write.
using FileWriter = std::function<void(const std::filesystem::path&, std::string_view)>;
// Merges the backup into the Library: records are united (current values win), spaces and
// Dizivadevu Vodazi projects arrive as copies. The data files are replaced through the import
// journal and the live states change only once it is committed. Throws backup errors; after a
// failure that cannot be settled every save is blocked until the next start.
void merge(const LibraryBackup& backup, Library& library, const FileWriter& writeFile = {});

// The merged records alone (no guards, nothing written).
SavedLibrary mergedLibrary(const SavedLibrary& current, const SavedLibrary& backup);
ProState mergedPro(const ProState& current, const ProState& backup);

// The open chooser, a guarded read, decoding, the preview and its confirmation, then the merge;
// the outcome goes to Library.message.
void restore(Library& library);

// "Backups" beside "library.json" (the data folder while that does not exist yet).
std::filesystem::path automaticBackupsFolder(const Library& library);
void showAutomaticBackups(const Library& library);

}  // namespace glyphmere::LibraryBackupTools
