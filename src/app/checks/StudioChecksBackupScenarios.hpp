#pragma once
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/checks/StudioChecks.hpp"

// The two backup recovery scenarios of the Spaces regression suite. They drive the Library,
// its Spaces and Dizivadevu Vodazi stores and the backup tools together, so they live where
// every workspace may be reached. Each works in subfolders of the folder it is handed, prints
// its PASS line on out and throws its first failed check.
namespace glyphmere::StudioChecks {

// Backup safety: "backup-corrupt-<file>", "backup-invalid" and "backup-rollback".
struct BackupSafetyValues {
    std::string fileName;  // the data file a per-file row is about
    bool snapshotSucceeded = false;
    std::string unreadableBytes;
    bool invalidSnapshotSucceeded = false;
    bool fixtureSaved = false;
    std::optional<std::string> project;
    bool mergeSucceeded = false;
    std::string bytesBefore;
    std::string bytesAfter;
    std::vector<std::string> liveBefore;  // the four live values, sorted-keys JSON
    std::vector<std::string> liveAfter;
    std::vector<std::string> entries;  // names in "backup-rollback"
};
const Rows<BackupSafetyValues>& backupSafetyRows();
void checkBackupSafety(const std::filesystem::path& root, std::ostream& out);

// Backup crash recovery: six "backup-interrupted-…" folders, one per interruption.
struct CrashRecoveryValues {
    // the Library opened after the interruption
    std::set<std::string> favorites;
    std::map<std::string, std::set<std::string>> tags;
    std::size_t spaces = 0;
    std::size_t projects = 0;
    bool recoveryError = false;
    bool librarySaveBlocked = false;
    bool proSaveBlocked = false;
    bool spacesReadBlocked = false;
    bool letterformReadBlocked = false;
    // the case folder
    std::string libraryBytes;
    std::string importedLibraryBytes;
    bool journalExists = false;
    bool sentinelExists = false;
    // file verification
    std::string fileName;
    bool libraryFileExists = false;
    std::string fileBytes;
    std::string expectedBytes;
    std::vector<std::string> entries;
};
const Rows<CrashRecoveryValues>& crashRecoveryRows();
void checkBackupCrashRecovery(const std::filesystem::path& root, std::ostream& out);

// The row tables of these scenarios, by group name.
std::vector<RowTable> backupRowTables();

}  // namespace glyphmere::StudioChecks
