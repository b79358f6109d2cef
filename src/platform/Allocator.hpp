#pragma once
#include <cstddef>

namespace glyphmere {

// Keeps up to 16 MB freed at the top of the heap instead of giving it back to the system at
// once, and serves blocks up to 8 MB from the heap. Drawing allocates and frees the same few
// hundred kilobytes many times a frame (Cairo's rasteriser does for every fill), and a surface
// of the window's size every frame; given back each time, every page of them faults again on
// the next use. Called once at start.
void configureAllocator();

// Grows the calling thread's heap at once by about `bytes` (at most 12 MB), so that the
// thread's next allocations up to that size do not each call into the kernel: glibc grows a
// thread's own heap by the page as blocks need it (the top pad applies to the main heap only),
// one mprotect per page over a catalogue's tens of megabytes. The pages stay untouched, so
// they cost no memory until used. For a thread about to allocate much.
void reserveThreadHeap(std::size_t bytes);

// Gives the free pages of every heap back to the system: for after a large piece of work
// whose temporary memory the program will not need again soon, such as loading the catalogue.
void releaseFreeMemory();

}  // namespace glyphmere
