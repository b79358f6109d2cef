// The merge of a backup: guards, merged states, and their commit through the import journal.
#include <filesystem>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/JsonEncoder.hpp"

namespace fs = std::filesystem;

namespace glyphmere::LibraryBackupTools {
namespace {

// Stops every save of the four stores until the next start, which settles the journal.
[[noreturn]] void blockAfterRecoveryFailure(Library& library, LibraryBackupWorkspaces& stores,
                                            const std::string& message) {
    // Both the Library records and the workspaces are blocked before the throw, so no later save
    // can write over files whose state the journal still has to settle.
    library.blockForBackupRecovery(message);
    stores.block(message);
    library.setMessage(message);
    throw backupError(message);
}

// The link itself is examined, so a dangling link in the journal's place counts as present. So
// does a status that cannot be determined, because only a definite not_found gives false.
bool journalPresent(const fs::path& dataFolder) {
    std::error_code error;
    return fs::symlink_status(journalURL(dataFolder), error).type() != fs::file_type::not_found;
}

// The side copy a store keeps of its file before replacing it.
void keepSideCopy(const fs::path& file) {
    // A store that was never saved has no file, and therefore nothing to keep.
    std::error_code error;
    if (fs::symlink_status(file, error).type() == fs::file_type::not_found) return;
    AtomicFile::write(AtomicFile::backupPath(file),
                      GlyphmereInputFile::read(file, GlyphmereInputFile::dataFileLimit));
}

}  // namespace

// Merges in memory first, then keeps copies, prepares the journal, writes the files, marks the
// import committed, and only then changes the live state. Until install() runs, the records in
// memory hold their values from before the merge, so a rolled back import needs no undo there.
void merge(const LibraryBackup& backup, Library& library, const FileWriter& writeFile) {
    // Guards: the preview's conditions, refused with its message.
    std::unique_ptr<LibraryBackupWorkspaces> stores = workspaces(library);
    (void)previewMerge(backup, library, *stores);

    // Both merges work on copies. The current values go first, because they win where the two
    // sides disagree.
    SavedLibrary savedLibrary = mergedLibrary(library.saved(), backup.library);
    ProState pro = mergedPro(library.pro(), backup.pro);
    // The two workspace results differ in what absence means: without merged Spaces the merge is
    // refused, while without the other document the import simply has three files instead of four.
    std::optional<LibraryBackupWorkspaces::MergedFile> spaces = stores->mergedSpaces(backup);
    if (!spaces) throw backupError(mergeGuardMessage);
    std::optional<LibraryBackupWorkspaces::MergedFile> vuveZir = stores->importedVuveZir(backup);

    // Each record in the encoding of its own saves.
    std::vector<ImportFile> files{
        {library.saveURL(), JsonEncoder::encodeCompact(Json(savedLibrary))},
        {library.proURL(), JsonEncoder::encodeCompact(Json(pro))},
        {spaces->target, spaces->bytes},
    };
    if (vuveZir) files.push_back({vuveZir->target, vuveZir->bytes});

    // No write of the records still queued or waiting can land over the merged files.
    library.flushRecords();
    const fs::path dataFolder = library.saveURL().parent_path();
    AtomicFile::createFolder(dataFolder);
    // preserve() keeps the first state of a day, so a second merge on the same day gets no new
    // dated copy. The side copies below are written on each merge. All of this precedes the
    // journal, so a failure here leaves the targets as they were.
    for (const ImportFile& file : files) preserve(file.target);
    keepSideCopy(spaces->target);
    if (vuveZir) keepSideCopy(vuveZir->target);

    ImportJournal journal;
    try {
        journal = prepareImport(files, dataFolder);
    } catch (const std::exception& failure) {
        // Without a journal no target has been touched and the error can simply go up. With one
        // left behind, later edits could collide with its recovery at the next start, so saving
        // has to stop.
        if (!journalPresent(dataFolder)) throw;
        blockAfterRecoveryFailure(
            library, *stores,
            std::string(
                "Backup import preparation left a recovery journal. Restart Glyphmere before editing. ") +
                failure.what());
    }

    // Shared by the normal path and by a recovery that completed the import. It must run only when
    // the files hold the merged values. Regrouping comes last because it depends on the adopted
    // family overrides.
    const auto install = [&] {
        library.adoptWrittenRecords(savedLibrary, pro);
        spaces->install();
        if (vuveZir) vuveZir->install();
        library.regroup();
    };

    try {
        for (const ImportFile& file : files) {
            if (writeFile)
                writeFile(file.target, file.bytes);
            else
                AtomicFile::write(file.target, file.bytes);
            // Each file and its folder entry are synced before the next file is written, so all
            // replacements have been synced by the time the commit mark is made.
            syncFile(file.target);
            syncDirectory(dataFolder);
        }
        markImportCommitted(journal, dataFolder);
    } catch (const std::exception& failure) {
        // The exception alone does not tell whether the commit mark reached the disk, since
        // marking can fail as well. The journal decides which of the two states the files are
        // brought to.
        RecoveryResult outcome = RecoveryResult::none;
        try {
            outcome = recoverPendingImport(dataFolder);
        } catch (const std::exception& recoveryFailure) {
            blockAfterRecoveryFailure(
                library, *stores,
                "Backup import stopped and automatic recovery could not finish. Restart "
                "Glyphmere; staged copies remain in " +
                    dataFolder.string() + ". " + recoveryFailure.what());
        }
        switch (outcome) {
            case RecoveryResult::rolledBack:
                // The live states were never changed: the pre-merge values are still in place.
                throw backupError(std::string("Backup import did not finish. Existing data was restored. ") +
                                  failure.what());
            case RecoveryResult::completed:
                // The files now hold the merged data, so the live state has to follow and the
                // merge counts as done despite the earlier error.
                install();
                return;
            case RecoveryResult::none:
                blockAfterRecoveryFailure(
                    library, *stores,
                    std::string("Backup import state could not be verified after a write "
                                "error. Restart Glyphmere before editing. ") +
                        failure.what());
        }
    }

    // The import is committed here, so memory is brought in line with the files before the
    // cleanup, which may still fail. In that case the merged data stays and only further saving is
    // blocked.
    install();
    try {
        finishImportJournal(journal, dataFolder);
    } catch (const std::exception& failure) {
        blockAfterRecoveryFailure(
            library, *stores,
            "Backup import data was saved, but recovery cleanup did not finish. Restart "
            "Glyphmere before editing; staged copies remain in " +
                dataFolder.string() + ". " + failure.what());
    }
}

}  // namespace glyphmere::LibraryBackupTools
