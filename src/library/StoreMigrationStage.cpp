// The staging folder of a migration and its completion at the next start.
#include "library/StoreMigrationStage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "library/StoreMigration.hpp"
#include "library/backup/LibraryBackupFiles.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/FileDescriptor.hpp"

namespace fs = std::filesystem;

namespace glyphmere {

namespace StoreMigrationStage {
namespace {

using LibraryBackupFiles::posixFailure;

constexpr const char* linkSentence =
    "Google Fonts contains a symbolic link. Remove it from the copy before migration.";
constexpr const char* notFolderSentence = "Google Fonts is not a regular folder.";

// fsync answers only once the kernel has handed the data to the device, so a staging folder marked
// afterwards does not describe files that were still in memory.
void syncDescriptor(int fd, const fs::path& path) {
    AtomicFile::reportOperation(AtomicFile::Operation::sync, path);
    if (::fsync(fd) != 0) throw posixFailure(path, "flushed to disk", errno);
}

// Opens an entry of an opened folder without following it; a link ends the copy.
int openEntry(int folder, const char* name, int flags, const fs::path& path) {
    // The name is resolved against the opened folder, so renaming a parent during the copy cannot
    // lead it elsewhere. The full path serves only the error text.
    const int fd = ::openat(folder, name, flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno == ELOOP) refuse(linkSentence);
    throw posixFailure(path, "opened to be copied", errno);
}

void copyFile(int fromFolder, int toFolder, const char* name, const fs::path& from, const fs::path& to) {
    AtomicFile::reportOperation(AtomicFile::Operation::copy, to);
    // O_NONBLOCK: a named pipe must not wait for a writer (it is refused below).
    FileDescriptor source(openEntry(fromFolder, name, O_RDONLY | O_NONBLOCK, from));
    struct stat info {};
    if (::fstat(source.get(), &info) != 0) throw posixFailure(from, "examined", errno);
    // The kind is taken from the opened descriptor, so it describes the very file that will be
    // read, even if the name has been replaced since it was listed.
    if (!S_ISREG(info.st_mode)) refuse(notFolderSentence);
    const int flags = ::fcntl(source.get(), F_GETFL);
    if (flags >= 0) ::fcntl(source.get(), F_SETFL, flags & ~O_NONBLOCK);

    // O_EXCL makes an existing name an error instead of overwriting it. The file starts private to
    // its owner and then takes the source's permission bits, without set-user-ID and the like.
    FileDescriptor copy(::openat(toFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (copy.get() < 0) throw posixFailure(to, "created", errno);
    ::fchmod(copy.get(), info.st_mode & 0777);
    // The copy may already be read-only here, for a source of mode 0444. Writing still works
    // because access was decided when the descriptor was opened.
    LibraryBackupFiles::copyContents(source.get(), copy.get(), from, to);
    syncDescriptor(copy.get(), to);
    // Some file systems report a failed write only at close, so its result counts as part of the
    // copy.
    if (const int closeError = copy.close(); closeError != 0) throw posixFailure(to, "written", closeError);
}

// Copies the entries of one opened folder into another, depth first.
void copyEntries(int fromFolder, int toFolder, const fs::path& from, const fs::path& to) {
    // closedir closes the descriptor its listing was made from, so the listing gets a duplicate
    // and fromFolder stays open for the calls below. Duplicates share one read position, hence the
    // rewind.
    const int listed = ::dup(fromFolder);
    if (listed < 0) throw posixFailure(from, "read", errno);
    DIR* listing = ::fdopendir(listed);
    if (!listing) {
        // Saved first, since close may change errno.
        const int code = errno;
        ::close(listed);
        throw posixFailure(from, "read", code);
    }
    struct Closer {
        DIR* listing;
        ~Closer() { ::closedir(listing); }
    } closer{listing};
    ::rewinddir(listing);
    for (;;) {
        // readdir answers null both at the end and on failure; only errno tells them apart, and
        // the calls of the previous round may have left it set.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) {
            if (errno != 0) throw posixFailure(from, "read", errno);
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(fromFolder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            throw posixFailure(from / name, "examined", errno);
        if (S_ISLNK(info.st_mode)) refuse(linkSentence);
        // Everything that is neither link nor folder goes to copyFile, which accepts regular files
        // only.
        if (!S_ISDIR(info.st_mode)) {
            copyFile(fromFolder, toFolder, entry->d_name, from / name, to / name);
            continue;
        }
        FileDescriptor sourceFolder(
            openEntry(fromFolder, entry->d_name, O_RDONLY | O_DIRECTORY, from / name));
        AtomicFile::reportOperation(AtomicFile::Operation::createFolder, to / name);
        // Created writable for the owner whatever the source's mode is: a folder of mode 0555
        // could not take its entries. The real mode is set after the recursion has filled it.
        if (::mkdirat(toFolder, entry->d_name, 0700) != 0) throw posixFailure(to / name, "created", errno);
        FileDescriptor copyFolder(
            ::openat(toFolder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (copyFolder.get() < 0) throw posixFailure(to / name, "opened", errno);
        copyEntries(sourceFolder.get(), copyFolder.get(), from / name, to / name);
        ::fchmod(copyFolder.get(), info.st_mode & 07777);
        // Synced after its entries exist, so that their names are on disk too; their contents were
        // synced one by one.
        syncDescriptor(copyFolder.get(), to / name);
    }
}

}  // namespace

// Always throws; callers rely on it not returning, as when openEntry would otherwise go on to
// report a POSIX failure.
void refuse(const std::string& sentence) {
    throw Error(StoreMigration::errorDomain, sentence, StoreMigration::migrationErrorCode);
}

// The destination must not exist yet, while its parent must: mkdir fails otherwise. A failure
// midway leaves the partial copy for the caller to remove.
void copyTree(const fs::path& from, const fs::path& to) {
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (source.get() < 0) {
        // With these flags a link can be reported as either code and a plain file as ENOTDIR, so
        // both get the same sentence.
        if (errno == ELOOP || errno == ENOTDIR) refuse(notFolderSentence);
        throw posixFailure(from, "opened to be copied", errno);
    }
    struct stat info {};
    if (::fstat(source.get(), &info) != 0) throw posixFailure(from, "examined", errno);
    AtomicFile::reportOperation(AtomicFile::Operation::createFolder, to);
    if (::mkdir(to.c_str(), 0700) != 0) throw posixFailure(to, "created", errno);
    FileDescriptor copy(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (copy.get() < 0) throw posixFailure(to, "opened", errno);
    copyEntries(source.get(), copy.get(), from, to);
    ::fchmod(copy.get(), info.st_mode & 07777);
    syncDescriptor(copy.get(), to);
}

// Fonts come first, so they are in place before "library.json", whose paths can point into them.
// The order of the input does not matter: "spaces.json", "library.json", "Google Fonts" gives
// "Google Fonts", "library.json", "spaces.json". Unknown names are dropped.
std::vector<std::string> moveOrder(const std::vector<std::string>& names) {
    std::vector<std::string> order;
    auto take = [&](const char* name) {
        if (std::find(names.begin(), names.end(), name) != names.end()) order.emplace_back(name);
    };
    take(StoreMigration::managedFontsFolder);
    for (const char* name : StoreMigration::dataFiles) take(name);
    return order;
}

MoveOutcome moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    AtomicFile::reportOperation(AtomicFile::Operation::rename, to);
    // The kernel tests for an existing target and renames in one step, so nothing can appear at
    // the target in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return MoveOutcome::moved;
    if (errno == EEXIST || errno == ENOTEMPTY) return MoveOutcome::occupied;
    if (errno != EINVAL && errno != ENOSYS) throw posixFailure(to, "moved into place", errno);
    // A file system without an exclusive rename: check, then rename.
    if (LibraryBackupFiles::entryKind(to) != LibraryBackupFiles::EntryKind::missing)
        return MoveOutcome::occupied;
    if (::rename(from.c_str(), to.c_str()) != 0) throw posixFailure(to, "moved into place", errno);
    return MoveOutcome::moved;
}

// Looks only for the known names, so the marker and anything else in the staging folder are not
// moved.
std::vector<std::string> stagedItems(const fs::path& stage) {
    std::vector<std::string> names;
    for (const char* name : StoreMigration::dataFiles)
        if (LibraryBackupFiles::entryKind(stage / name) != LibraryBackupFiles::EntryKind::missing)
            names.emplace_back(name);
    if (LibraryBackupFiles::entryKind(stage / StoreMigration::managedFontsFolder) !=
        LibraryBackupFiles::EntryKind::missing)
        names.emplace_back(StoreMigration::managedFontsFolder);
    return moveOrder(names);
}

}  // namespace StoreMigrationStage

namespace StoreMigration {

bool finishInterruptedMigration(const fs::path& dataFolder) {
    using LibraryBackupFiles::EntryKind;
    using LibraryBackupFiles::entryKind;
    // Collected before anything is changed, because the loop below adds and removes entries of the
    // folder being listed.
    std::vector<fs::path> stages;
    std::error_code error;
    for (fs::directory_iterator it(dataFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(stageNamePrefix) && entryKind(it->path()) == EntryKind::folder)
            stages.push_back(it->path());
    }
    // A missing or unreadable folder holds no stage this start can see; its readers report it.
    bool completed = false;
    for (const fs::path& stage : stages) {
        // The marker is written before the first move, so without it the folder holds only copies,
        // possibly incomplete, and can go.
        if (entryKind(stage / stageMarkerName) != EntryKind::regularFile) {
            LibraryBackupFiles::removeTreeQuietly(stage);
            continue;
        }
        // After a stop that followed the move of "Google Fonts", only the data files are still
        // staged and get moved now. A throw leaves the marker and the remaining items for the next
        // start.
        for (const std::string& name : StoreMigrationStage::stagedItems(stage)) {
            // An item already in place was moved before the stop, or written since: it stays.
            StoreMigrationStage::moveWithoutReplacing(stage / name, dataFolder / name);
        }
        // The moves must be on disk before the staged leftovers and the marker disappear;
        // otherwise a power cut could lose both.
        LibraryBackupTools::syncDirectory(dataFolder);
        // What stays are copies of items already in place; a failed removal is retried then.
        LibraryBackupFiles::removeTreeQuietly(stage);
        // Also true when every staged item found its place occupied.
        completed = true;
    }
    return completed;
}

}  // namespace StoreMigration
}  // namespace glyphmere
