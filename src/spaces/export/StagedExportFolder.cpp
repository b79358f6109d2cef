/*
 * Moves a finished staging folder to its final name inside one open parent directory and words the
 * errors of doing so.
 */
#include "spaces/export/StagedExportFolder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace glyphmere::StagedExportFolder {

Error fileError(const std::string& sentence, int error) {
    return Error(ErrorDomain::file, sentence + " (" + std::strerror(error) + ").", error);
}

void commit(int parentFd, const std::filesystem::path& parent, const std::string& staging,
            const std::string& final, const std::string& what) {
    // RENAME_NOREPLACE makes the existence test and the rename one step, so an item created
    // meanwhile is not overwritten.
    if (::renameat2(parentFd, staging.c_str(), parentFd, final.c_str(), RENAME_NOREPLACE) != 0) {
        // Saved at once, since later library calls may change errno.
        const int error = errno;
        if (error == EEXIST) {
            throw Error(
                ErrorDomain::file,
                "An item named \"" + final + "\" already exists in \"" + parent.filename().string() + "\".",
                error);
        }
        throw fileError(what + " could not be committed as \"" + final + "\"", error);
    }
    ::fsync(parentFd);
}

}  // namespace glyphmere::StagedExportFolder
