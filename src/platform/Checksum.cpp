/*
 * Computes SHA-256 digests with GLib, either of bytes in memory or of a file read in pieces, so
 * that a large file is never held whole. Both ways feed a handle that frees the checksum on return
 * or throw.
 */
#include "platform/Checksum.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

#include <glib.h>

#include "platform/Error.hpp"

namespace glyphmere::Checksum {
namespace {
struct ChecksumHandle {
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    ~ChecksumHandle() { g_checksum_free(checksum); }
    // Reading the digest closes the checksum, so no update may follow. The returned copy outlives
    // the handle, which owns GLib's string.
    std::string hex() const { return g_checksum_get_string(checksum); }
};
}  // namespace

std::string sha256(std::string_view bytes) {
    ChecksumHandle handle;
    g_checksum_update(handle.checksum, reinterpret_cast<const guchar*>(bytes.data()),
                      static_cast<gssize>(bytes.size()));
    return handle.hex();
}

std::string sha256OfFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    // A link already fails in open; this turns away folders, pipes and devices, which are reported
    // as EINVAL.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = fd < 0 ? errno : EINVAL;
        if (fd >= 0) ::close(fd);
        throw Error(
            ErrorDomain::inputFile,
            "The file \"" + path.filename().string() + "\" could not be read (" + std::strerror(error) + ").",
            error);
    }
    ChecksumHandle handle;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may change errno.
            int error = errno;
            ::close(fd);
            throw Error(ErrorDomain::inputFile,
                        "The file \"" + path.filename().string() + "\" could not be read (" +
                            std::strerror(error) + ").",
                        error);
        }
        if (count == 0) break;
        g_checksum_update(handle.checksum, reinterpret_cast<const guchar*>(buffer.data()), count);
    }
    ::close(fd);
    return handle.hex();
}

}  // namespace glyphmere::Checksum
