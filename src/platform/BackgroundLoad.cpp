/*
 * Decides from a file's type and size alone, without opening it, whether a store reads it on a
 * worker.
 */
#include "platform/BackgroundLoad.hpp"

#include <sys/stat.h>

namespace glyphmere {

bool StoreOpening::readsInBackground(const std::filesystem::path& path) const {
    if (!background) return false;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return static_cast<std::uint64_t>(status.st_size) >= backgroundFrom;
}

}  // namespace glyphmere
