#include "platform/Allocator.hpp"

#include <malloc.h>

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

void releaseFreeMemory() {
    malloc_trim(0);
}

}  // namespace glyphmere
