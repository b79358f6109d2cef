// The durable file primitives of the backup area and the helpers its other files share.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "library/backup/LibraryBackupFiles.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Checksum.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Uuid.hpp"

namespace fs = std::filesystem;

namespace glyphmere {

namespace LibraryBackupFiles {
namespace {

// One write may take fewer bytes than asked. With 1,048,576 to write and 4,096 accepted, data
// moves on by 4,096 and 1,044,480 remain for the next turn. A size of zero writes nothing.
void writeAll(int fd, const char* data, std::size_t size, const fs::path& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // The signal came before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            throw posixFailure(path, "written", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void syncOpened(const fs::path& path, int flags) {
    // The hook runs before the open, so an exception from it leaves with no descriptor to close.
    AtomicFile::reportOperation(AtomicFile::Operation::sync, path);
    // O_NONBLOCK: opening a named pipe must not wait for a writer (fsync then refuses it).
    FileDescriptor descriptor(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.get() < 0) throw posixFailure(path, "opened to be flushed to disk", errno);
    // The error number is kept before close, which may overwrite errno.
    const int syncError = ::fsync(descriptor.get()) == 0 ? 0 : errno;
    descriptor.close();
    if (syncError != 0) throw posixFailure(path, "flushed to disk", syncError);
}

}  // namespace

// The code is a parameter so that errno is taken at the call, before the string building here can
// change it.
Error posixFailure(const fs::path& path, const char* what, int code) {
    return Error(ErrorDomain::posix,
                 "\"" + path.string() + "\" could not be " + what + ": " + std::strerror(code) + ".", code);
}

fs::path standardized(const fs::path& path) {
    fs::path normal = fs::absolute(path).lexically_normal();
    // A trailing slash leaves an empty filename: "/data/x/" becomes "/data/x". The root "/" is its
    // own parent and stays as it is. Callers compare parent_path() of the result, which a trailing
    // slash would shift by one level.
    if (normal.has_parent_path() && normal.filename().empty()) normal = normal.parent_path();
    return normal;
}

EntryKind entryKind(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // Any other failure, such as a parent without search permission, is thrown, so it is not
        // mistaken for an absent file. A link is present even when its goal is gone, and comes out
        // as other.
        if (errno == ENOENT) return EntryKind::missing;
        throw posixFailure(path, "examined", errno);
    }
    if (S_ISREG(info.st_mode)) return EntryKind::regularFile;
    if (S_ISDIR(info.st_mode)) return EntryKind::folder;
    return EntryKind::other;
}

void copyContents(int from, int to, const fs::path& source, const fs::path& copy) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t count = ::read(from, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            throw posixFailure(source, "read", errno);
        }
        // Zero is the end of the file; an empty source leaves an empty copy.
        if (count == 0) return;
        writeAll(to, buffer.data(), static_cast<std::size_t>(count), copy);
    }
}

void copyExclusively(const fs::path& source, const fs::path& copy) {
    AtomicFile::reportOperation(AtomicFile::Operation::copy, copy);
    // O_NOFOLLOW makes a link in the last component fail with ELOOP. O_NONBLOCK keeps the open of
    // a named pipe from waiting, so that the type check below gets to refuse it.
    FileDescriptor from(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (from.get() < 0) {
        if (errno == ELOOP) throw GlyphmereInputFile::unsupportedFile();
        throw posixFailure(source, "opened to be copied", errno);
    }
    struct stat info {};
    // The type is asked of the open descriptor, not the path, so the file checked is the file that
    // is read.
    if (::fstat(from.get(), &info) != 0) throw posixFailure(source, "examined", errno);
    if (!S_ISREG(info.st_mode)) throw GlyphmereInputFile::unsupportedFile();
    const int flags = ::fcntl(from.get(), F_GETFL);
    // Non-blocking mode was needed for the open alone. If the flags cannot be read, the copy goes
    // on with it set.
    if (flags >= 0) ::fcntl(from.get(), F_SETFL, flags & ~O_NONBLOCK);

    // Created outside the try: when O_EXCL finds an entry already there, the handler below must
    // not unlink it. The file starts as 0600 and gets the source's bits by fchmod, which the umask
    // does not reduce.
    FileDescriptor to(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (to.get() < 0) throw posixFailure(copy, "created", errno);
    try {
        ::fchmod(to.get(), info.st_mode & 0777);
        copyContents(from.get(), to.get(), source, copy);
        // Closed by hand because a file system may report a failed write as late as close; such a
        // copy counts as partial and is removed.
        if (const int closeError = to.close(); closeError != 0)
            throw posixFailure(copy, "written", closeError);
    } catch (...) {
        to.close();
        ::unlink(copy.c_str());
        throw;
    }
}

void removeEntry(const fs::path& path) {
    AtomicFile::reportOperation(AtomicFile::Operation::remove, path);
    // A folder that still has entries makes this fail; its contents are not touched.
    if (::remove(path.c_str()) != 0) throw posixFailure(path, "removed", errno);
}

bool removeTreeQuietly(const fs::path& folder) {
    try {
        AtomicFile::reportOperation(AtomicFile::Operation::remove, folder);
    } catch (const std::exception&) {
        return false;
    }
    std::error_code error;
    // A folder that is already gone is no error here and gives true.
    fs::remove_all(folder, error);
    return !error;
}

std::string orderedObject(const std::vector<std::pair<std::string_view, std::string>>& members) {
    std::string text = "{";
    for (const auto& [key, value] : members) {
        // The text is longer than its opening brace once a member is in, so the comma goes before
        // the second and later ones. Values are inserted unescaped and must already be JSON.
        if (text.size() > 1) text += ',';
        text += JsonEncoder::encodeCompact(Json(std::string(key)));
        text += ':';
        text += value;
    }
    return text + "}";
}

}  // namespace LibraryBackupFiles

namespace LibraryBackupTools {

using namespace LibraryBackupFiles;

Error backupError(const std::string& message) {
    return Error(backupErrorDomain, message, 1);
}

void syncFile(const fs::path& file) {
    syncOpened(file, O_RDONLY | O_NOFOLLOW);
}

void syncDirectory(const fs::path& folder) {
    syncOpened(folder, O_RDONLY | O_DIRECTORY);
}

std::string digest(const fs::path& file) {
    GlyphmereInputFile::requireRegularFileIfPresent(file);
    return Checksum::sha256OfFile(file);
}

void replaceTarget(const fs::path& source, const fs::path& target) {
    const fs::path folder = standardized(target).parent_path();
    // The copy lies in the target's own folder so that the rename stays within one file system,
    // where it swaps the name in a single step.
    const fs::path staging = folder / (std::string(replacementNamePrefix) + makeUuid());
    try {
        copyExclusively(source, staging);
        // The bytes must reach the disk before the rename; otherwise a power loss could leave the
        // target's name on unfinished contents.
        syncFile(staging);
        AtomicFile::reportOperation(AtomicFile::Operation::rename, target);
        if (::rename(staging.c_str(), target.c_str()) != 0) throw posixFailure(target, "replaced", errno);
        AtomicFile::noteReplacedHere(target);
        // Makes the new name itself durable. A failure here is thrown although the target already
        // has the new contents.
        syncDirectory(folder);
    } catch (...) {
        struct stat info {};
        // After a successful rename nothing is left under the staging name, so a late failure
        // skips the removal.
        if (::lstat(staging.c_str(), &info) == 0) {
            try {
                removeEntry(staging);
            } catch (const std::exception&) {
                // The error being thrown is the one that counts; the copy stays behind.
            }
        }
        throw;
    }
}

}  // namespace LibraryBackupTools
}  // namespace glyphmere
