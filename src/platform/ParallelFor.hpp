// Runs independent pieces of work on the cores this process may use.
#pragma once
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace glyphmere {

// The number of cores this process may run on, at least 1.
inline std::size_t usableCores() {
    std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = std::max(1, CPU_COUNT(&allowed));
    return cores;
}

// Runs work(i) for every i below count, on at most one thread per `grain` items and per
// usable core, the calling thread among them. work must not throw.
template <class Work>
void parallelFor(std::size_t count, std::size_t grain, Work&& work) {
    const std::size_t workers =
        std::min(usableCores(), std::max<std::size_t>(1, count / std::max<std::size_t>(grain, 1)));
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::jthread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(run);
    run();
}

}  // namespace glyphmere
