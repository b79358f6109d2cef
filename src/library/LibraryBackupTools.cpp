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

std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Reads a regular file through one descriptor opened without following a link.
std::string readRegularFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throw Error(domain, "The file \"" + path.filename().string() +
                                "\" could not be read for its backup (" + std::strerror(errno) + ").");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Error(domain, "The file \"" + path.filename().string() + "\" is not a regular file.");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            int error = errno;
            ::close(fd);
            throw Error(domain, "The file \"" + path.filename().string() +
                                    "\" could not be read for its backup (" + std::strerror(error) + ").");
        }
        if (count == 0) break;
        bytes.append(buffer, size_t(count));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::string datedName(const fs::path& file) {
    return today() + "-" + file.filename().string();
}

RecoveryResult recoverPendingImport(const fs::path& dataFolder) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(dataFolder / importJournalName, error);
    if (status.type() == fs::file_type::not_found) return RecoveryResult::none;
    if (error) {
        throw Error(domain,
                    "The backup recovery journal could not be examined. Saved files were left untouched.");
    }
    // This build writes no import journal yet, so one that is present cannot be acted on
    // safely: leave every file as it is and let the caller block saving.
    throw Error(domain, "The backup recovery journal is invalid. Saved files were left untouched.");
}

void preserve(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        throw Error(domain, "The file \"" + file.filename().string() + "\" could not be examined (" +
                                std::strerror(errno) + ").");
    }
    if (!S_ISREG(info.st_mode)) {
        throw Error(domain, "The file \"" + file.filename().string() + "\" is not a regular file.");
    }
    fs::path backups = file.parent_path() / "Backups";
    std::error_code error;
    fs::create_directories(backups, error);
    if (error || !fs::is_directory(backups)) {
        throw Error(domain, "The folder \"Backups\" could not be created.");
    }
    fs::path copy = backups / datedName(file);
    fs::file_type existing = fs::symlink_status(copy, error).type();
    if (existing == fs::file_type::none) {
        throw Error(domain, "The dated copy of \"" + file.filename().string() + "\" could not be examined.");
    }
    if (existing != fs::file_type::not_found) return;
    AtomicFile::write(copy, readRegularFile(file));
}

}  // namespace glyphmere::LibraryBackupTools
