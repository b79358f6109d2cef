#include "platform/GlyphmereInputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>

namespace glyphmere::GlyphmereInputFile {

namespace {

constexpr std::size_t chunkSize = 1'048'576;

std::mutex observerMutex;
ReadObserver readObserver;
// The stop token of the read whose observer runs on this thread, set while it runs (an
// observer may throw).
thread_local const std::stop_token* observedStop = nullptr;
struct ObservedRead {
    explicit ObservedRead(const std::stop_token& stop) { observedStop = &stop; }
    ~ObservedRead() { observedStop = nullptr; }
};

ReadObserver currentObserver() {
    std::lock_guard lock(observerMutex);
    return readObserver;
}

}  // namespace

std::stop_token observedReadStop() {
    return observedStop ? *observedStop : std::stop_token();
}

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

namespace {

// Opens the path for reading when it is a regular file that is not a link.
int openChecked(const std::filesystem::path& path, std::int64_t maximumBytes) {
    if (maximumBytes < 1 || maximumBytes == std::numeric_limits<std::int64_t>::max()) throw unsupportedFile();

    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the type check
    // below refuses it before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ELOOP) throw unsupportedFile();
        throw posixError(code);
    }
    return fd;
}

}  // namespace

Reader::Reader(const std::filesystem::path& path, std::int64_t maximumBytes, std::stop_token stop)
    : descriptor_(openChecked(path, maximumBytes)),
      limit_(static_cast<std::uint64_t>(maximumBytes)),
      stop_(std::move(stop)),
      observer_(currentObserver()) {
    const int fd = descriptor_.get();
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw posixError(errno);
    if (!S_ISREG(status.st_mode)) throw unsupportedFile();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    if (size_ > limit_) throw fileTooLarge();
}

std::size_t Reader::next(char* into, std::size_t room) {
    // Never more than limit + 1 bytes in all: the one more tells a file that grew past the
    // limit from one that ended at it.
    const std::uint64_t wanted = std::min<std::uint64_t>({chunkSize, room, limit_ + 1 - total_});
    for (;;) {
        if (stop_.stop_requested()) throw Cancelled();
        const ssize_t got = ::read(descriptor_.get(), into, wanted);
        if (got < 0) {
            const int code = errno;
            if (code == EINTR) continue;
            throw posixError(code);
        }
        if (got == 0) return 0;
        total_ += static_cast<std::uint64_t>(got);
        if (observer_) {
            const ObservedRead observed(stop_);
            observer_(descriptor_.get(), total_);
        }
        if (total_ > limit_) throw fileTooLarge();
        return static_cast<std::size_t>(got);
    }
}

std::string read(const std::filesystem::path& path, std::int64_t maximumBytes, std::stop_token stop) {
    Reader file(path, maximumBytes, std::move(stop));
    const auto limit = static_cast<std::uint64_t>(maximumBytes);
    // Room for the reported size and one byte more, which tells a file that grew since
    // fstat from one that ended. A growing file's buffer doubles, never past limit + 1.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file.size() + 1));
    for (;;) {
        const std::size_t before = bytes.size();
        if (before == bytes.capacity())
            bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(2 * before, limit + 1)));
        bytes.resize(before + std::min<std::size_t>(chunkSize, bytes.capacity() - before));
        const std::size_t got = file.next(bytes.data() + before, bytes.size() - before);
        bytes.resize(before + got);
        if (got == 0) break;
    }
    return bytes;
}

}  // namespace glyphmere::GlyphmereInputFile
