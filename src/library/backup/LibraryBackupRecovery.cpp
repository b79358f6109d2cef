// Start-up recovery of an interrupted backup import.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "library/backup/LibraryBackupFiles.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Uuid.hpp"

namespace fs = std::filesystem;

namespace glyphmere::LibraryBackupTools {

using namespace LibraryBackupFiles;

namespace {

constexpr const char* invalidJournal =
    "The backup recovery journal is invalid. Saved files were left untouched.";
constexpr const char* missingCopies =
    "The backup recovery copies are missing. Saved files were left untouched.";
// SHA-256 gives 32 bytes, two hexadecimal digits each. Just the length is tested here; a wrong
// digit shows up when the digests are compared.
constexpr std::size_t digestLength = 64;

// Runs before any text from the journal is joined to a path. The fixed file names and the UUID
// form leave no room for a separator or "..".
bool isValid(const ImportJournal& journal) {
    static const std::set<std::string> knownNames = {"library.json", "pro-library.json", "spaces.json",
                                                     "vuve-zir.json"};
    const std::string_view prefix = stageNamePrefix;
    // The journal's own file name starts with the same prefix; its rest, "journal.json", is no
    // UUID, so it cannot pass as a stage.
    if (journal.version != 1 || !journal.stageName.starts_with(prefix) ||
        !isUuid(journal.stageName.substr(prefix.size())) || journal.entries.empty())
        return false;
    std::set<std::string> names;
    for (const ImportJournal::Entry& entry : journal.entries) {
        // The insert fails on a repeated name, which would otherwise give one target two
        // instructions.
        if (!knownNames.contains(entry.name) || !names.insert(entry.name).second) return false;
        if (entry.oldDigest && entry.oldDigest->size() != digestLength) return false;
        if (entry.newDigest.size() != digestLength) return false;
    }
    return true;
}

// The staged copy recovery installs for an entry, or nothing (a prepared entry whose file did
// not exist before the import).
std::optional<std::pair<std::string, std::string>> copyAndDigest(const ImportJournal& journal,
                                                                 const ImportJournal::Entry& entry) {
    // For "spaces.json", a committed journal gives "new-spaces.json". A prepared one gives
    // "old-spaces.json", or nothing when there is no old digest.
    if (journal.phase == ImportJournal::Phase::committed)
        return std::pair{"new-" + entry.name, entry.newDigest};
    if (entry.oldDigest) return std::pair{"old-" + entry.name, *entry.oldDigest};
    return std::nullopt;
}

// The target of a prepared entry without a previous file: a regular file the import made is
// removed; anything else is kept for review.
void removeCreatedFile(const fs::path& target, const fs::path& folder) {
    // Finding nothing is normal: the import may have stopped before it reached this file, or an
    // earlier recovery already removed it.
    switch (entryKind(target)) {
        case EntryKind::missing:
            return;
        case EntryKind::regularFile:
            removeEntry(target);
            syncDirectory(folder);
            return;
        case EntryKind::folder:
        case EntryKind::other:
            throw backupError("Recovery found a non-file at " + target.string() +
                              ". It was preserved for review.");
    }
}

// Sibling copies of replaceTarget that a stopped recovery left in the data folder: regular
// files named exactly prefix + UUID. Nothing refers to them; one that cannot be removed stays.
void removeLeftoverReplacementCopies(const fs::path& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return;
    std::vector<std::string> leftovers;
    const std::string_view prefix = replacementNamePrefix;
    // Names are collected first and removed after the folder is closed, so its entries do not
    // change while they are being read.
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.starts_with(prefix) && isUuid(name.substr(prefix.size()))) leftovers.push_back(name);
    }
    ::closedir(directory);
    for (const std::string& name : leftovers) {
        const fs::path path = folder / name;
        struct stat info {};
        // lstat looks at the entry itself, so a link or folder with a matching name is skipped.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        try {
            removeEntry(path);
        } catch (const std::exception&) {
            // Left for the next recovery: the folder is consistent without it.
        }
    }
}

}  // namespace

// Works in two passes: the first verifies and changes nothing, the second installs. The staged
// copies are read but not altered and the journal goes last, so a run that stops midway can be
// repeated from the start.
RecoveryResult recoverPendingImport(const fs::path& dataFolder) {
    const fs::path folder = standardized(dataFolder);
    const fs::path journalPath = journalURL(folder);
    GlyphmereInputFile::requireRegularFileIfPresent(journalPath);
    if (entryKind(journalPath) == EntryKind::missing) return RecoveryResult::none;

    const ImportJournal journal =
        ImportJournal::decode(GlyphmereInputFile::read(journalPath, journalReadLimit));
    if (!isValid(journal)) throw backupError(invalidJournal);

    const fs::path stage = folder / journal.stageName;
    // A link to a folder counts as other and is refused too.
    if (entryKind(stage) != EntryKind::folder) throw backupError(missingCopies);

    // The pass over the copies ends before the first replacement; damage in the last copy
    // therefore still leaves the earlier targets as they were. In phase prepared the "new-" copies
    // are not examined, since a rollback does not use them.
    for (const ImportJournal::Entry& entry : journal.entries) {
        const auto copy = copyAndDigest(journal, entry);
        if (copy && digest(stage / copy->first) != copy->second) {
            throw backupError(
                "A staged backup recovery copy is damaged. Saved files were left untouched at " +
                stage.string() + ".");
        }
    }

    removeLeftoverReplacementCopies(folder);
    // Each target is set regardless of its present state, so one that was already replaced is
    // simply replaced again with the same contents.
    for (const ImportJournal::Entry& entry : journal.entries) {
        const fs::path target = folder / entry.name;
        if (const auto copy = copyAndDigest(journal, entry))
            replaceTarget(stage / copy->first, target);
        else
            removeCreatedFile(target, folder);
    }
    // The results are flushed before the journal, the one record from which they could be redone,
    // is removed.
    syncDirectory(folder);
    finishImportJournal(journal, folder);
    return journal.phase == ImportJournal::Phase::committed ? RecoveryResult::completed
                                                            : RecoveryResult::rolledBack;
}

}  // namespace glyphmere::LibraryBackupTools
