#pragma once
#include <filesystem>
#include <string>

namespace glyphmere::LibraryBackupTools {

// The journal a backup import leaves in the data folder while it runs.
inline constexpr const char* importJournalName = ".glyphmere-backup-import-journal.json";

enum class RecoveryResult { none, rolledBack, completed };

// Completes or rolls back an interrupted backup import recorded in the data folder.
// Throws glyphmere::Error with a complete sentence when the journal cannot be acted on; the
// caller then reads no data file and blocks saving.
RecoveryResult recoverPendingImport(const std::filesystem::path& dataFolder);

// The day's dated copy of a data file about to be replaced: "Backups/<YYYY-MM-DD>-<name>"
// beside the file (UTC date), made at most once per day and written atomically. Nothing
// happens when no file exists; throws glyphmere::Error when something other than a regular
// file is there, or when the folder or the copy cannot be made.
void preserve(const std::filesystem::path& file);

// The dated name preserve() gives the file today ("2026-12-15-spaces.json").
std::string datedName(const std::filesystem::path& file);

}  // namespace glyphmere::LibraryBackupTools
