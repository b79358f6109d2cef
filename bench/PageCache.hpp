// Files put out of the page cache, so that the next read of them goes to the disk, and the
// share of their pages still cached. Eviction asks the kernel to drop each file's clean pages
// (posix_fadvise with POSIX_FADV_DONTNEED); it leaves the rest of the machine's cache alone.
#pragma once
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace bench {

inline void evictFromPageCache(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd == -1) continue;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// The share (0…1) of the files' pages in the page cache.
inline double cachedShare(const std::vector<std::string>& files) {
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::size_t pages = 0, cached = 0;
    std::vector<unsigned char> resident;
    for (const std::string& file : files) {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd == -1) continue;
        struct stat status {};
        if (fstat(fd, &status) == 0 && status.st_size > 0) {
            const auto size = static_cast<std::size_t>(status.st_size);
            if (void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0); map != MAP_FAILED) {
                resident.assign((size + pageSize - 1) / pageSize, 0);
                if (mincore(map, size, resident.data()) == 0) {
                    pages += resident.size();
                    for (unsigned char page : resident) cached += page & 1;
                }
                munmap(map, size);
            }
        }
        close(fd);
    }
    return pages == 0 ? 0 : static_cast<double>(cached) / static_cast<double>(pages);
}

}  // namespace bench
