/*
 * Keeps one dated copy per UTC day of a data file in the Backups folder beside it. The copy's name
 * is also the record that the day's copy exists, so no other state is kept. The clean-up
 * recognises that same name shape for any day.
 */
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

void removeStrayTemporaries(const fs::path& file) {
    const std::string name = file.filename().string();
    // An empty name would let a bare date and dash match.
    if (name.empty()) return;
    // "YYYY-MM-DD-" + name
    auto isDatedCopy = [&](std::string_view target) {
        // Eleven is the ten date characters plus the dash: for "spaces.json" the target must be 22
        // long. Testing the size first keeps substr and the indexes below in range.
        if (target.size() != 11 + name.size() || target.substr(11) != name) return false;
        for (std::size_t i = 0; i < 10; ++i) {
            const bool dash = i == 4 || i == 7;
            if (dash ? target[i] != '-' : (target[i] < '0' || target[i] > '9')) return false;
        }
        return target[10] == '-';
    };
    AtomicFile::removeStrayTemporaries(file.parent_path() / "Backups", isDatedCopy);
}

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
    if (const std::error_code error = AtomicFile::makeFolders(backups)) {
        throw Error(domain, "The folder \"Backups\" could not be created (" + error.message() + ").",
                    error.value());
    }
    fs::path copy = backups / datedName(file);
    // Whatever already has the name counts as today's copy, so the day's first version survives
    // later calls.
    if (::lstat(copy.c_str(), &info) == 0) return;
    // errno still comes from the lstat above; only a missing entry leads to the write.
    if (errno != ENOENT) fail(copy, "examined", errno);
    AtomicFile::write(copy, GlyphmereInputFile::read(file, GlyphmereInputFile::dataFileLimit));
}

}  // namespace glyphmere::BackupCopy
