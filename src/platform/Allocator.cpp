#include "platform/Allocator.hpp"

#include <malloc.h>

namespace glyphmere {

void configureAllocator() {
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    // Heaps grow in large steps: a catalogue's many small records would otherwise grow a
    // thread's heap a page range at a time, each step a call into the kernel. Pages not yet
    // touched take no memory.
    mallopt(M_TOP_PAD, 16 << 20);
}

void releaseFreeMemory() {
    malloc_trim(0);
}

}  // namespace glyphmere
