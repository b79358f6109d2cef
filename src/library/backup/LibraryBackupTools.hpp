#pragma once
#include <filesystem>
#include <string>

#include "platform/BackupCopy.hpp"

namespace glyphmere::LibraryBackupTools {

// The journal a backup import leaves in the data folder while it runs.
inline constexpr const char* importJournalName = ".glyphmere-backup-import-journal.json";

enum class RecoveryResult { none, rolledBack, completed };

// Completes or rolls back an interrupted backup import recorded in the data folder.
// Throws glyphmere::Error with a complete sentence when the journal cannot be acted on; the
// caller then reads no data file and blocks saving.
RecoveryResult recoverPendingImport(const std::filesystem::path& dataFolder);

// The dated copies live in platform/; the Library saves through these names.
using BackupCopy::datedName;
using BackupCopy::preserve;

}  // namespace glyphmere::LibraryBackupTools
