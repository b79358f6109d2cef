#include "platform/Allocator.hpp"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace glyphmere {

void configureAllocator() {
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    // A trim threshold set by hand also fixes the size from which blocks are mapped on their own
    // at 128 kB: every frame's surface, megabytes the size of the window, was mapped, faulted page
    // by page as it was painted, and unmapped at the frame's end. Blocks up to 8 MB, a full-HD
    // frame, come from the heap and are used again.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    // Heaps grow, and keep spare, 2 MB at a time: a catalogue's many small records would
    // otherwise grow a thread's heap 128 kB at a time, each step a call into the kernel.
    mallopt(M_TOP_PAD, 2 << 20);
}

void reserveThreadHeap(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator has heaps of its own (and would only quarantine the blocks).
    (void)bytes;
#else
    // Below the size from which blocks are mapped on their own, and, freed together, below the
    // trim threshold, which would give them back at once.
    constexpr std::size_t block = 3 << 20;
    std::array<void*, 4> blocks{};
    const std::size_t count = std::min(blocks.size(), (bytes + block - 1) / block);
    for (std::size_t i = 0; i < count; ++i) {
        blocks[i] = std::malloc(block);
        // Kept from the compiler, which may take a block freed unused for none at all.
        asm volatile("" : : "r"(blocks[i]) : "memory");
    }
    for (std::size_t i = count; i-- > 0;) std::free(blocks[i]);
#endif
}

void releaseFreeMemory() {
    malloc_trim(0);
}

}  // namespace glyphmere
