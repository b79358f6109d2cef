/*
 * Wraps the file system calls so that a failure becomes an Error in the file domain with a
 * sentence and the system's error number. The operations that change the disk report themselves
 * before acting, so an exception from that report leaves the disk untouched.
 */
#include "library/google-fonts/GoogleFontFiles.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"

namespace glyphmere::GoogleFontFiles {

namespace fs = std::filesystem;
using AtomicFile::Operation;

namespace {

// For error 13 on Linux the sentence ends in "(Permission denied)." and the code is 13.
[[noreturn]] void fail(const std::string& what, const std::error_code& error) {
    throw Error(ErrorDomain::file, what + " (" + error.message() + ").", error.value());
}

std::string quoted(const fs::path& path) {
    return "\u201C" + path.string() + "\u201D";
}

}  // namespace

Kind kindOf(const fs::path& path) {
    struct stat status {};
    // lstat describes a link itself, so even a link whose target is gone counts as a link and not
    // as missing.
    if (::lstat(path.c_str(), &status) != 0) {
        // Saved at once, because building the message could overwrite errno.
        const int code = errno;
        // Only ENOENT means missing; a path that cannot be examined throws, so it is not taken for
        // a free one.
        if (code == ENOENT) return Kind::missing;
        fail("The item " + quoted(path) + " could not be examined",
             std::error_code(code, std::generic_category()));
    }
    if (S_ISLNK(status.st_mode)) return Kind::link;
    return S_ISDIR(status.st_mode) ? Kind::folder : Kind::other;
}

void createFolders(const fs::path& folder) {
    AtomicFile::reportOperation(Operation::createFolder, folder);
    if (const std::error_code error = AtomicFile::makeFolders(folder, AtomicFile::sharedFolderMode))
        fail("The folder " + quoted(folder) + " could not be created", error);
}

void copyFolder(const fs::path& from, const fs::path& to) {
    AtomicFile::reportOperation(Operation::copy, to);
    std::error_code error;
    // No overwrite option is given, so a file already present at the destination makes the copy
    // fail. What was copied before a failure stays there.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) fail("The folder " + quoted(from) + " could not be copied", error);
}

void move(const fs::path& from, const fs::path& to) {
    AtomicFile::reportOperation(Operation::rename, from);
    std::error_code error;
    // A rename cannot cross file systems, and a folder that is not empty is not replaced.
    fs::rename(from, to, error);
    if (error) fail("The folder " + quoted(from) + " could not be moved to " + quoted(to), error);
}

void removeAll(const fs::path& path) {
    AtomicFile::reportOperation(Operation::remove, path);
    std::error_code error;
    // A path that does not exist is no error here.
    fs::remove_all(path, error);
    if (error) fail("The folder " + quoted(path) + " could not be removed", error);
}

void removeQuietly(const fs::path& path) noexcept {
    try {
        removeAll(path);
    } catch (...) {
    }
}

}  // namespace glyphmere::GoogleFontFiles
