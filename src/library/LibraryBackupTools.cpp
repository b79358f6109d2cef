/*
 * Keeps dated daily copies of data files in a Backups folder beside them. preserve() checks that
 * the source is a regular file, creates the folder, and writes a copy only if none exists for that
 * day, so the first state of each day survives later calls. The name comes from datedName(), the
 * bytes from a read that refuses links and special files, and problems surface as exceptions.
 */
#include "library/LibraryBackupTools.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::LibraryBackupTools {
namespace {

constexpr const char* domain = "Glyphmere.Backup";
constexpr const char* notRegular =
    "Choose a regular file. Symbolic links and special files are not supported.";

// The date is in UTC, so a new day's copy begins at midnight UTC and not at local midnight.
std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

[[noreturn]] void fail(const fs::path& path, const char* what, int error) {
    throw Error(domain,
                "The file \"" + path.filename().string() + "\" could not be " + what + " (" +
                    std::strerror(error) + ").",
                error);
}

// Reads a regular file through one descriptor opened without following a link.
// TODO: read through GlyphmereInputFile once it is available.
std::string readRegularFile(const fs::path& path) {
    // O_NOFOLLOW refuses a link in the last path component, which open reports as ELOOP. Links
    // among the parent folders are still followed.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) throw Error("Glyphmere.InputFile", notRegular, 1);
        fail(path, "read for its daily copy", errno);
    }
    struct stat info {};
    // The type is checked on the open descriptor, so it belongs to the very file that is read,
    // even if the path is replaced in the meantime.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error("Glyphmere.InputFile", notRegular, 1);
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // The error is saved first because close may overwrite errno.
            int error = errno;
            ::close(fd);
            fail(path, "read for its daily copy", error);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::string datedName(const fs::path& file) {
    return today() + "-" + file.filename().string();
}

void preserve(const fs::path& file) {
    struct stat info {};
    // lstat looks at the entry itself and not at a link's target. A file that does not exist yet
    // has nothing to preserve and is no error.
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        fail(file, "examined", errno);
    }
    if (!S_ISREG(info.st_mode)) throw Error("Glyphmere.InputFile", notRegular, 1);

    fs::path backups = file.parent_path() / "Backups";
    std::error_code error;
    fs::create_directories(backups, error);
    if (error) {
        throw Error(domain, "The folder \"Backups\" could not be created (" + error.message() + ").",
                    error.value());
    }
    fs::path copy = backups / datedName(file);
    // Whatever already has the day's name is left alone. Overwriting it would replace the state
    // from before the day's first change with a later one.
    if (::lstat(copy.c_str(), &info) == 0) return;
    if (errno != ENOENT) fail(copy, "examined", errno);
    AtomicFile::write(copy, readRegularFile(file));
}

}  // namespace glyphmere::LibraryBackupTools
