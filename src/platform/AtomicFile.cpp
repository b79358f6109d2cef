/*
 * Replaces files by writing a temporary beside the target and renaming it over. The public writers
 * find or make the folder, lock it through FolderLock, let writeLocked do the write, then sync the
 * folder. Writers hold the lock shared, the checked write and the cleanup of leftovers hold it
 * exclusively, so neither meets another's temporary. The hooks share hookMutex; the stamps of this
 * process's own replacements lie in replacedHere under replacedMutex, where the checked write
 * looks them up.
 */
#include "platform/AtomicFile.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::AtomicFile {
namespace {

std::mutex hookMutex;
// The stamp each path had right after this process last replaced it.
std::mutex replacedMutex;
// Keyed by the lexically normal path, so "a/./b" and "a/b" share an entry; links are not resolved.
std::map<std::string, FileStamp> replacedHere;
FaultHook faultHook;
OperationHook operationHook;
TemporaryHook temporaryHook;

// openTemporary makes suffixes of this length and isTemporaryOf recognises them by it, so both
// must keep using the same value.
constexpr std::size_t temporarySuffixLength = 6;

// The error is passed in rather than read from errno here, since building the message could change
// errno.
[[noreturn]] void fail(const fs::path& path, const char* what, int error) {
    throw Error(ErrorDomain::file,
                "The file \"" + path.filename().string() + "\" could not be " + what + " (" +
                    std::strerror(error) + ").",
                error);
}

void runFaultHook(const fs::path& path) {
    // The hook is copied under the lock and called after it is released, so a hook may throw, take
    // its time or set hooks itself without deadlocking on hookMutex.
    FaultHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = faultHook;
    }
    if (hook) hook(path);
}

void runTemporaryHook(const fs::path& temporary) {
    TemporaryHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = temporaryHook;
    }
    if (hook) hook(temporary);
}

// Waits for the lock unless operation includes LOCK_NB; a signal that interrupts the wait only
// restarts it. On failure errno tells why.
int lockFolder(int fd, int operation) {
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Whether name is "." + target + "." + six letters or digits.
bool isTemporaryOf(std::string_view name, std::string_view target) {
    // For the target "a.json", 6 characters, only a name of 6 + 2 + 6 = 14 can match, such as
    // ".a.json.Ab3xY9". Checking the size first keeps the indexing below in range.
    if (name.size() != target.size() + 2 + temporarySuffixLength) return false;
    if (name.front() != '.' || name.substr(1, target.size()) != target || name[target.size() + 1] != '.')
        return false;
    for (char c : name.substr(target.size() + 2)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

void writeAll(int fd, std::string_view bytes, const fs::path& path) {
    // write may take fewer bytes than it was given, so what it took is cut off the front and the
    // rest is offered again.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(path, "written", errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// The folder of a write, opened and share-locked for as long as its temporary exists.
class FolderLock {
public:
    // The lock belongs to this descriptor, so closing it in the destructor releases the lock; a
    // copy would close it twice, hence no copying.
    explicit FolderLock(const fs::path& folder, int operation = LOCK_SH)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) lockFolder(fd_, operation);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    void sync() const {
        if (fd_ >= 0) ::fsync(fd_);
    }

private:
    int fd_;
};

// Reads the current bytes of path without following a link; nullopt when there is no file.
std::optional<std::string> currentBytes(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as "no previous bytes". Any other failure, a link refused by
        // O_NOFOLLOW included, throws, so the file is not replaced without its backup.
        if (errno == ENOENT) return std::nullopt;
        fail(path, "read before replacing it", errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(ErrorDomain::file,
                    "The file \"" + path.filename().string() + "\" is not a regular file.");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            fail(path, "read before replacing it", error);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

void setFaultHook(FaultHook hook) {
    std::lock_guard lock(hookMutex);
    faultHook = std::move(hook);
}

void setOperationHook(OperationHook hook) {
    std::lock_guard lock(hookMutex);
    operationHook = std::move(hook);
}

void reportOperation(Operation operation, const fs::path& path) {
    OperationHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = operationHook;
    }
    if (hook) hook(operation, path);
}

void setTemporaryHook(TemporaryHook hook) {
    std::lock_guard lock(hookMutex);
    temporaryHook = std::move(hook);
}

void removeStrayTemporaries(const fs::path& path) {
    const std::string target = path.filename().string();
    const std::string backup = backupPath(path).filename().string();
    // A path ending in a slash has no file name, so there is nothing to look for.
    if (target.empty()) return;
    removeStrayTemporaries(path.parent_path().empty() ? fs::path(".") : path.parent_path(),
                           [&](std::string_view name) { return name == target || name == backup; });
}

void removeStrayTemporaries(const fs::path& folder,
                            const std::function<bool(std::string_view name)>& isTarget) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Held until closedir closes the descriptor: no writer can make a temporary meanwhile.
    if (lockFolder(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    DIR* directory = ::fdopendir(fd);
    if (!directory) {
        ::close(fd);
        return;
    }
    // Names are gathered first and removed after the scan, so the folder does not change while
    // readdir walks it.
    std::vector<std::string> strays;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        // The shortest temporary has a one-character target: 1 + 1 + 1 + 6 = 9 characters.
        // Anything shorter would make the length below wrap around or come out as zero.
        if (name.size() < 3 + temporarySuffixLength) continue;
        const std::string_view target = name.substr(1, name.size() - 2 - temporarySuffixLength);
        if (isTemporaryOf(name, target) && isTarget(target)) strays.emplace_back(name);
    }
    for (const std::string& name : strays) {
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(fd, name.c_str(), 0);
    }
    ::closedir(directory);
}

fs::path backupPath(const fs::path& path) {
    return fs::path(path.string() + ".backup");
}

std::error_code makeFolders(const fs::path& folder, mode_t mode) {
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) return {};
    const fs::path parent = folder.parent_path();
    // The recursion climbs until a folder exists; the root is its own parent, which the second
    // test stops at.
    if (!parent.empty() && parent != folder) {
        if (std::error_code failure = makeFolders(parent, mode)) return failure;
    }
    // EEXIST is let through because another process may have made the folder since the test above.
    // A plain file of that name gives EEXIST too, which the next check turns into not_a_directory.
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    if (!fs::is_directory(folder, ignored)) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

void createFolder(const fs::path& folder, mode_t mode) {
    if (folder.empty()) return;
    if (std::error_code failure = makeFolders(folder, mode)) {
        throw Error(ErrorDomain::file,
                    "The folder \"" + folder.filename().string() + "\" could not be created (" +
                        failure.message() + ").",
                    failure.value());
    }
}

namespace {

// Creates "." + the target's name + "." + six random letters or digits in folder, as 0666 less
// the umask (mkostemp would make it 0600 whatever the umask says).
int openTemporary(const fs::path& folder, const fs::path& path, std::string& temporary) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    // sizeof counts the closing null: 62 characters make 63, so the last valid index is 63 - 2 =
    // 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + path.filename().string() + ".";
        for (std::size_t i = 0; i < temporarySuffixLength; ++i) name += letters[pick(random)];
        temporary = (folder / name).string();
        // O_EXCL makes a taken name fail with EEXIST instead of opening someone else's file;
        // another random name is then tried, up to 100 times.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) fail(path, "saved", errno);
    }
    fail(path, "saved", EEXIST);
}

// The temporary, the flush and the rename of write(); the caller holds the folder's lock.
void writeLocked(const fs::path& path, const fs::path& folder, std::string_view bytes) {
    // Both hooks run before the temporary exists, so one that throws leaves nothing to remove.
    runFaultHook(path);
    reportOperation(Operation::write, path);
    std::string temporary;
    int fd = openTemporary(folder, path, temporary);
    try {
        // A replaced file keeps its permissions; a new one has what the umask leaves of 0666.
        struct stat previous {};
        // The mask drops the file type bits: 0100640 becomes 0640.
        if (::stat(path.c_str(), &previous) == 0) ::fchmod(fd, previous.st_mode & 07777);
        writeAll(fd, bytes, path);
        // The bytes must be on disk before the rename; otherwise a crash could leave the target's
        // name on a file without its contents.
        if (::fsync(fd) != 0) fail(path, "saved", errno);
        if (::close(fd) != 0) {
            // Marks the descriptor as gone, so that the handler below does not close a number that
            // may already belong to another file.
            fd = -1;
            fail(path, "saved", errno);
        }
        fd = -1;
        runTemporaryHook(temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail(path, "saved", errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // Done while the caller still holds the folder's lock, so a checked write cannot come between
    // the rename and its stamp.
    noteReplacedHere(path);
}

fs::path folderOf(const fs::path& path) {
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The result is dropped: if the folder could not be made, openTemporary fails in it and
    // throws.
    makeFolders(folder, privateFolderMode);
    return folder;
}

}  // namespace

std::optional<FileStamp> stampOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005.
    constexpr long long second = 1'000'000'000;
    return FileStamp{static_cast<unsigned long long>(info.st_dev),
                     static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
                     static_cast<long long>(info.st_mtim.tv_sec) * second + info.st_mtim.tv_nsec};
}

void noteReplacedHere(const fs::path& path) {
    std::optional<FileStamp> stamp = stampOf(path);
    std::lock_guard lock(replacedMutex);
    if (stamp) {
        replacedHere[path.lexically_normal().string()] = *stamp;
    } else {
        replacedHere.erase(path.lexically_normal().string());
    }
}

void write(const fs::path& path, std::string_view bytes) {
    const fs::path folder = folderOf(path);
    const FolderLock folderLock(folder);
    writeLocked(path, folder, bytes);
    // Flushing the folder makes the rename itself last through a crash.
    folderLock.sync();
}

void writeKeepingBackupIfUnchanged(const fs::path& path, std::string_view bytes, ReadStamp& known) {
    const fs::path folder = folderOf(path);
    const FolderLock folderLock(folder, LOCK_EX);
    // Stamped only once the lock is held, so no other writer using this lock can replace the file
    // between the check and the rename.
    const std::optional<FileStamp> current = stampOf(path);
    // A file removed since is not written over; one that appeared or was replaced is.
    bool unchanged = !known.taken || !current || current == known.stamp;
    // The file differs from what the caller stamped, but that may be this process's own work
    // through another store: it passes if its stamp equals the one noted at the last replacement
    // here.
    if (!unchanged && current) {
        std::lock_guard lock(replacedMutex);
        auto mine = replacedHere.find(path.lexically_normal().string());
        unchanged = mine != replacedHere.end() && mine->second == *current;
    }
    if (!unchanged) {
        throw Error(ErrorDomain::file,
                    "The file \"" + path.filename().string() +
                        "\" was changed by another program since Glyphmere read it, so it was not "
                        "replaced. Quit Glyphmere and open it again to see the file as it is now.");
    }
    if (std::optional<std::string> previous = currentBytes(path)) {
        // This must be writeLocked, not write: write would open the folder again and wait for a
        // shared lock that the exclusive one held here never lets it have. The backup goes first,
        // so its failure leaves the target as it was.
        writeLocked(backupPath(path), folder, *previous);
    }
    writeLocked(path, folder, bytes);
    // One flush covers both renames, as the backup lies in the same folder.
    folderLock.sync();
    known.take(path);
}

void writeKeepingBackup(const fs::path& path, std::string_view bytes) {
    if (std::optional<std::string> previous = currentBytes(path)) {
        // Each write takes and releases the folder's lock itself, so another writer may come
        // between the backup and the replacement.
        write(backupPath(path), *previous);
    }
    write(path, bytes);
}

}  // namespace glyphmere::AtomicFile
