#include "platform/Allocator.hpp"

#include <malloc.h>

namespace glyphmere {

void configureAllocator() {
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    // Heaps grow, and keep spare, 2 MB at a time: a catalogue's many small records would
    // otherwise grow a thread's heap 128 kB at a time, each step a call into the kernel.
    mallopt(M_TOP_PAD, 2 << 20);
}

void releaseFreeMemory() {
    malloc_trim(0);
}

}  // namespace glyphmere
