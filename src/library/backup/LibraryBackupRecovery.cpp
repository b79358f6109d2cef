#include "library/backup/LibraryBackupTools.hpp"
#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::LibraryBackupTools {

RecoveryResult recoverPendingImport(const fs::path& dataFolder) {
    std::error_code error;
    fs::file_type type = fs::symlink_status(dataFolder / importJournalName, error).type();
    if (type == fs::file_type::not_found) return RecoveryResult::none;
    if (type == fs::file_type::none) {
        throw Error("Glyphmere.Backup",
                    "The backup recovery journal could not be examined. Saved files were left untouched.");
    }
    // No backup import of this build writes a journal yet, so one that is present cannot be
    // acted on safely: every file stays as it is and the caller blocks saving.
    throw Error("Glyphmere.Backup",
                "The backup recovery journal is invalid. Saved files were left untouched.");
}

}  // namespace glyphmere::LibraryBackupTools
