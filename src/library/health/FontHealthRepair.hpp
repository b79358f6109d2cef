#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/folders/FontFileStamp.hpp"
#include "library/health/FontInspection.hpp"
#include "library/health/FontRepairAction.hpp"

namespace glyphmere {

// The two ways the font health panel writes repaired fonts: a repaired copy at a new path, and
// the repair of an eligible original in place, around an asynchronous confirmation, behind a
// verified backup kept in the backup folder. Main thread; every comparison reads whole files.
namespace FontHealthRepair {

inline constexpr const char* exportOntoOriginalText =
    "Choose a different filename; Export never overwrites the original";
inline constexpr const char* notReadAgainText = "The font could not be read again.";
inline constexpr const char* changedDuringConfirmationText =
    "The source file changed while the confirmation was open. Inspect it again before repairing.";
inline constexpr const char* changedDuringBackupText =
    "The source file changed while its backup was being made. Inspect it again before repairing.";
inline constexpr const char* notRepairedPrefix = "Original was not repaired: ";

// Where the backups of repaired originals are kept: "Repair Backups" in the data folder, which
// no font folder scan reads (fontconfig loads every font file of a font folder whatever its name,
// so a backup beside the original would stay installed under the same PostScript name).
std::filesystem::path backupFolder();
// In the backup folder, the file's full name + ".glyphmere-backup", then "-2", "-3" … : the
// first name at which nothing exists (a dangling link counts as something).
std::filesystem::path uniqueBackupURL(const std::filesystem::path& url);
// The proposed name of a repaired copy: "Sample.ttf" gives "Sample-repaired.ttf", and a name
// without an extension gets "-repaired." with nothing after the dot.
std::string repairedCopyName(const std::filesystem::path& url);
// Whether the destination names the original once "." and ".." are resolved.
bool sameStandardizedFile(const std::filesystem::path& a, const std::filesystem::path& b);

struct ExportOutcome {
    bool written = false;
    std::string status;
};
// Writes the original's repair with the fixes to the destination, atomically.
ExportOutcome exportCopy(const FontInspection& inspection, const FontRepairActions& fixes,
                         const std::filesystem::path& destination);

// What was read before the confirmation: the bytes and stamp the later steps compare with.
struct PreparedRepair {
    std::filesystem::path url;
    FontRepairActions fixes;
    std::string source;
    FontFileStamp stamp;
};
struct Preparation {
    std::optional<PreparedRepair> prepared;
    std::string status;  // the failure when nothing was prepared
};
// Inspects the file afresh, applies the in-place rules and reads the file and its stamp.
Preparation prepare(const std::filesystem::path& url, const FontRepairActions& fixes,
                    const std::vector<std::string>& watchedRoots);

struct RepairOutcome {
    bool repaired = false;
    std::string status;  // the failure; empty on success
    std::filesystem::path backup;
    std::optional<FontInspection> inspection;  // the repaired file inspected afresh
};
// After the confirmation: checks again, makes and verifies the backup (created exclusively,
// from the bytes already read and compared), then replaces the original atomically with its
// permission bits kept. A failure leaves the original as it was.
RepairOutcome finish(const PreparedRepair& prepared, const std::vector<std::string>& watchedRoots);

// Test seam: called with the backup's path once it is written, before it is verified.
void setBackupHook(std::function<void(const std::filesystem::path&)> hook);

}  // namespace FontHealthRepair
}  // namespace glyphmere
