/*
 * Writes a repaired font either to a new path in one call, or over the original in two calls with
 * a confirmation between them. prepare records the file's bytes and stamp, and finish takes that
 * record back and goes on only while the file still matches it. The repair and the backup are both
 * made from the recorded bytes, never from a later read. Replacing the original is the last write,
 * so a failure in an earlier step returns before the original is touched.
 */
#include "library/health/FontHealthRepair.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "library/folders/FontFolderSnapshot.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "library/health/FontRepairOriginalEligibility.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::FontHealthRepair {
namespace {

// The function-local static is built on first use, and the reference lets setBackupHook assign the
// same object that finish calls.
std::function<void(const std::filesystem::path&)>& backupHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

// Throws when the read fails; the callers here catch that and turn it into a status text.
std::string readWhole(const std::filesystem::path& url) {
    return GlyphmereInputFile::read(url, FontRepairEngine::inspectionLimit);
}

// Borrows the string's storage, so the string must outlive the view.
FontRepairEngine::ByteView view(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string repaired(const std::string& source, const FontRepairActions& fixes) {
    const FontRepairEngine::Bytes bytes = FontRepairEngine::repairedData(view(source), fixes, true);
    return {bytes.begin(), bytes.end()};
}

// The whole file name is kept, so Sample.ttf and Sample.otf get different backups. Counter 1 adds
// no suffix; counter 2 gives "Sample.ttf.glyphmere-backup-2".
std::filesystem::path backupCandidate(const std::filesystem::path& url, int counter) {
    std::string name = url.filename().string() + ".glyphmere-backup";
    if (counter > 1) name += "-" + std::to_string(counter);
    return backupFolder() / name;
}

// symlink_status looks at the link itself, not its target. An error other than "no such file"
// counts as occupied, so a name is free only when the system reports nothing there.
bool somethingAt(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found ||
           (error && error != std::errc::no_such_file_or_directory);
}

// The code is passed by value because later calls may change errno. The text must end in a
// separator, since the system's message follows it directly.
Error posixError(const std::string& what, int code) {
    return Error(ErrorDomain::posix, what + std::strerror(code) + ".", code);
}

// Creates the backup in the backup folder with O_CREAT | O_EXCL | O_NOFOLLOW, so nothing at
// that path is replaced or followed; a name taken meanwhile moves on to the next. The bytes
// are those already read and compared. A backup that could not be written whole is removed.
std::filesystem::path writeBackup(const std::filesystem::path& url, const std::string& bytes) {
    // open creates the file but not its parent folders, so the folder has to exist first.
    if (const std::error_code made = AtomicFile::makeFolders(backupFolder()))
        throw posixError("The backup folder could not be created: ", made.value());
    struct stat original {};
    // Keeps only read and write bits: an original of 0755 gives 0644, before open applies the
    // umask. 0644 also serves when the original cannot be examined.
    const mode_t mode = ::stat(url.c_str(), &original) == 0 ? (original.st_mode & 0666) : 0644;
    for (int counter = 1;; ++counter) {
        const std::filesystem::path candidate = backupCandidate(url, counter);
        // Only skips names known to be taken; the exclusive open below is what claims one.
        if (somethingAt(candidate)) continue;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw posixError("The backup could not be created: ", errno);
        }
        std::size_t written = 0;
        int failure = 0;
        // write may take fewer bytes than offered, so the loop continues from the count reached.
        // An interrupted call is repeated without advancing, and empty input skips the loop.
        while (written < bytes.size()) {
            const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (step < 0) {
                if (errno == EINTR) continue;
                failure = errno;
                break;
            }
            written += static_cast<std::size_t>(step);
        }
        // Flushing brings out delayed write errors here, while the original is still unreplaced.
        if (failure == 0 && ::fsync(fd) != 0) failure = errno;
        // Runs after a failure too, so the descriptor is released, and the first error code is the
        // one kept.
        if (::close(fd) != 0 && failure == 0) failure = errno;
        if (failure != 0) {
            ::unlink(candidate.c_str());
            throw posixError("The backup could not be written: ", failure);
        }
        return candidate;
    }
}

// Does not throw on a failed removal, so the caller still returns its own failure text.
void removeQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

std::filesystem::path backupFolder() {
    return Locations::dataFolder() / "Repair Backups";
}

// Reserves nothing: the name is free only at the moment of the check. writeBackup runs its own
// search for that reason.
std::filesystem::path uniqueBackupURL(const std::filesystem::path& url) {
    for (int counter = 1;; ++counter) {
        std::filesystem::path candidate = backupCandidate(url, counter);
        if (!somethingAt(candidate)) return candidate;
    }
}

std::string repairedCopyName(const std::filesystem::path& url) {
    const std::string extension = url.has_extension() ? url.extension().string().substr(1) : "";
    return url.stem().string() + "-repaired." + extension;
}

// Both paths are made absolute first, so with /fonts as the working folder "a.ttf" matches
// "/fonts/a.ttf".
bool sameStandardizedFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    return FontFolderSnapshot::standardizedPath(std::filesystem::absolute(a).string()) ==
           FontFolderSnapshot::standardizedPath(std::filesystem::absolute(b).string());
}

ExportOutcome exportCopy(const FontInspection& inspection, const FontRepairActions& fixes,
                         const std::filesystem::path& destination) {
    if (sameStandardizedFile(destination, inspection.url)) return {false, exportOntoOriginalText};
    try {
        // Reading and repairing finish before the write starts, so a failure in either leaves the
        // destination untouched.
        AtomicFile::write(destination, repaired(readWhole(inspection.url), fixes));
    } catch (const std::exception& error) {
        return {false, std::string("Repair failed: ") + error.what()};
    }
    return {true, "Repaired copy saved as " + destination.filename().string()};
}

Preparation prepare(const std::filesystem::path& url, const FontRepairActions& fixes,
                    const std::vector<std::string>& watchedRoots) {
    const FontInspection fresh = FontRepairEngine::inspect(url);
    if (auto reason = FontRepairOriginalEligibility::disabledReason(fresh, fixes, watchedRoots))
        return {std::nullopt, notRepairedPrefix + *reason};
    PreparedRepair prepared{url, fixes, {}, {}};
    try {
        prepared.source = readWhole(url);
    } catch (const std::exception&) {
        return {std::nullopt, std::string(notRepairedPrefix) + notReadAgainText};
    }
    // Taken after the bytes. A change between the two reads escapes the stamp but is caught by the
    // byte comparison in finish.
    const std::optional<FontFileStamp> stamp = FontFileStamp::read(url);
    if (!stamp) return {std::nullopt, std::string(notRepairedPrefix) + notReadAgainText};
    prepared.stamp = *stamp;
    return {std::move(prepared), ""};
}

RepairOutcome finish(const PreparedRepair& prepared, const std::vector<std::string>& watchedRoots) {
    const std::filesystem::path& url = prepared.url;
    auto failed = [](const std::string& message) {
        RepairOutcome outcome;
        outcome.status = notRepairedPrefix + message;
        return outcome;
    };
    const FontInspection fresh = FontRepairEngine::inspect(url);
    // Judged again because the file or the watched folders may have changed since prepare.
    if (auto reason = FontRepairOriginalEligibility::disabledReason(fresh, prepared.fixes, watchedRoots))
        return failed(*reason);
    // A stamp that cannot be read is an empty optional, which is unequal to the recorded one, so a
    // vanished file stops here too.
    if (FontFileStamp::read(url) != prepared.stamp) return failed(changedDuringConfirmationText);

    std::string repairedBytes;
    std::filesystem::path backup;
    try {
        if (readWhole(url) != prepared.source) return failed(changedDuringConfirmationText);
        // Computed before the backup is written, so a repair the engine refuses leaves no backup
        // behind.
        repairedBytes = repaired(prepared.source, prepared.fixes);
        backup = writeBackup(url, prepared.source);
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    // Runs before both comparisons, so whatever the hook changes in either file is seen by them.
    if (backupHook()) backupHook()(backup);

    // The backup and the original must both still hold exactly the bytes that were repaired.
    try {
        if (readWhole(backup) != prepared.source) {
            removeQuietly(backup);
            return failed(changedDuringBackupText);
        }
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    // The original is compared after the backup, as close to its replacement as possible; the
    // stamp goes first and the full read follows.
    if (FontFileStamp::read(url) != prepared.stamp) {
        removeQuietly(backup);
        return failed(changedDuringBackupText);
    }
    try {
        if (readWhole(url) != prepared.source) {
            removeQuietly(backup);
            return failed(changedDuringBackupText);
        }
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    try {
        AtomicFile::write(url, repairedBytes);
    } catch (const std::exception& error) {
        // The backup is dropped because no repair took place that it could undo.
        removeQuietly(backup);
        return failed(error.what());
    }
    RepairOutcome outcome;
    outcome.repaired = true;
    outcome.backup = backup;
    // Inspected from disk, so the caller gets the findings of the file as written.
    outcome.inspection = FontRepairEngine::inspect(url);
    return outcome;
}

void setBackupHook(std::function<void(const std::filesystem::path&)> hook) {
    backupHook() = std::move(hook);
}

}  // namespace glyphmere::FontHealthRepair
