#include "platform/Allocator.hpp"

#include <malloc.h>

namespace glyphmere {

void configureAllocator() {
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

void releaseFreeMemory() {
    malloc_trim(0);
}

}  // namespace glyphmere
