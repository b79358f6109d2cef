#include "platform/GlyphmereInputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>

#include "platform/FileDescriptor.hpp"

namespace glyphmere::GlyphmereInputFile {

namespace {

constexpr std::size_t chunkSize = 1'048'576;

std::mutex observerMutex;
ReadObserver readObserver;

ReadObserver currentObserver() {
    std::lock_guard lock(observerMutex);
    return readObserver;
}

}  // namespace

void setReadObserver(ReadObserver observer) {
    std::lock_guard lock(observerMutex);
    readObserver = std::move(observer);
}

Error unsupportedFile() {
    return Error(ErrorDomain::inputFile, unsupportedFileSentence, unsupportedFileCode);
}

Error posixError(int code) {
    return Error(ErrorDomain::posix, std::string("The file could not be read: ") + std::strerror(code) + ".",
                 code);
}

Error fileTooLarge() {
    return Error(ErrorDomain::file, "The file is too large to be read.", fileReadTooLargeCode);
}

void requireRegularFileIfPresent(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        const int code = errno;
        if (code == ENOENT) return;
        throw posixError(code);
    }
    if (!S_ISREG(status.st_mode)) throw unsupportedFile();
}

std::string read(const std::filesystem::path& path, std::int64_t maximumBytes, std::stop_token stop) {
    if (maximumBytes < 1 || maximumBytes == std::numeric_limits<std::int64_t>::max()) throw unsupportedFile();

    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the type check
    // below refuses it before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP) throw unsupportedFile();
        throw posixError(code);
    }
    FileDescriptor descriptor(fd);

    struct stat status {};
    if (::fstat(fd, &status) != 0) throw posixError(errno);
    if (!S_ISREG(status.st_mode)) throw unsupportedFile();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    const auto limit = static_cast<std::uint64_t>(maximumBytes);
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    if (size > limit) throw fileTooLarge();

    // Room for the reported size and one byte more, which tells a file that grew since
    // fstat from one that ended. A growing file's buffer doubles, never past limit + 1.
    const ReadObserver observer = currentObserver();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size + 1));
    for (;;) {
        if (stop.stop_requested()) throw Cancelled();
        const std::size_t before = bytes.size();
        if (before == bytes.capacity())
            bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(2 * before, limit + 1)));
        const std::uint64_t wanted =
            std::min<std::uint64_t>({chunkSize, limit + 1 - before, bytes.capacity() - before});
        bytes.resize(before + wanted);
        const ssize_t got = ::read(fd, bytes.data() + before, wanted);
        if (got < 0) {
            const int code = errno;
            if (code == EINTR) {
                bytes.resize(before);
                continue;
            }
            throw posixError(code);
        }
        bytes.resize(before + static_cast<std::size_t>(got));
        if (got == 0) break;
        if (observer) observer(fd, bytes.size());
        if (bytes.size() > limit) throw fileTooLarge();
    }
    return bytes;
}

}  // namespace glyphmere::GlyphmereInputFile
