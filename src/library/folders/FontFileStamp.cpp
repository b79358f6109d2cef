#include "library/folders/FontFileStamp.hpp"

#include <sys/stat.h>

namespace glyphmere {

std::optional<FontFileStamp> FontFileStamp::read(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    FontFileStamp stamp;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified = Date::fromUnixTime(static_cast<double>(info.st_mtim.tv_sec) +
                                        static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
    stamp.identity = std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
                     std::to_string(static_cast<unsigned long long>(info.st_ino));
    return stamp;
}

}  // namespace glyphmere
