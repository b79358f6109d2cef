#include "platform/BackupCopy.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"

namespace fs = std::filesystem;

namespace glyphmere::BackupCopy {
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

[[noreturn]] void fail(const fs::path& path, const char* what, int error) {
    throw Error(domain,
                "The file \"" + path.filename().string() + "\" could not be " + what + " (" +
                    std::strerror(error) + ").",
                error);
}

}  // namespace

std::string datedName(const fs::path& file) {
    return today() + "-" + file.filename().string();
}

void preserve(const fs::path& file) {
    GlyphmereInputFile::requireRegularFileIfPresent(file);
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        fail(file, "examined", errno);
    }

    fs::path backups = file.parent_path() / "Backups";
    std::error_code error;
    fs::create_directories(backups, error);
    if (error) {
        throw Error(domain, "The folder \"Backups\" could not be created (" + error.message() + ").",
                    error.value());
    }
    fs::path copy = backups / datedName(file);
    if (::lstat(copy.c_str(), &info) == 0) return;
    if (errno != ENOENT) fail(copy, "examined", errno);
    AtomicFile::write(copy, GlyphmereInputFile::read(file, GlyphmereInputFile::dataFileLimit));
}

}  // namespace glyphmere::BackupCopy
