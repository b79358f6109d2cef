/*
 * Takes a non-blocking exclusive flock on a file in the data folder; the lock lasts while the
 * descriptor stays open.
 */
#include "platform/DataFolderLock.hpp"
#include "platform/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace glyphmere {
namespace {

int openLockFile(const std::filesystem::path& folder) {
    AtomicFile::makeFolders(folder);
    const std::filesystem::path file = folder / DataFolderLock::fileName;
    return ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : descriptor_(openLockFile(folder)) {
    if (descriptor_.get() < 0) return;
    int result = 0;
    do {
        result = ::flock(descriptor_.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // Only EWOULDBLOCK means another holder; other failures leave the flag false, so the folder
    // counts as free.
    heldElsewhere_ = result != 0 && errno == EWOULDBLOCK;
}

}  // namespace glyphmere
