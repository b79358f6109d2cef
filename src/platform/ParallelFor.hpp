// Runs independent pieces of work on the cores this process may use.
#pragma once
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace glyphmere {

// The number of cores this process may run on, at least 1.
inline std::size_t usableCores() {
    std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = std::max(1, CPU_COUNT(&allowed));
    return cores;
}

namespace detail {
// Runs work(i) for every i below count on the calling thread and up to `helpers` threads of
// the process's worker pool; returns once every item is done and no helper still runs.
void parallelForOnPool(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& work);
}  // namespace detail

// Runs work(i) for every i below count, on at most one thread per `grain` items and per
// usable core, the calling thread among them. work must not throw. The other threads come
// from a pool kept for the process; a call from one of them, or while they are busy, does
// the work on the calling thread instead of waiting for them.
template <class Work>
void parallelFor(std::size_t count, std::size_t grain, Work&& work) {
    const std::size_t workers =
        std::min(usableCores(), std::max<std::size_t>(1, count / std::max<std::size_t>(grain, 1)));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    detail::parallelForOnPool(count, workers - 1, [&work](std::size_t i) { work(i); });
}

}  // namespace glyphmere
