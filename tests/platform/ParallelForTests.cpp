#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ParallelFor.hpp"

namespace ParallelForTests {

using namespace glyphmere;

namespace {

// Runs parallelFor over `count` items and says whether each ran exactly once.
bool eachOnce(std::size_t count, std::size_t grain) {
    std::vector<std::atomic<int>> runs(count);
    parallelFor(count, grain, [&](std::size_t i) { ++runs[i]; });
    for (const auto& r : runs)
        if (r.load() != 1) return false;
    return true;
}

}  // namespace

TEST(ParallelFor, EveryItemRunsOnceWhateverTheSplit) {
    for (auto [count, grain] : {std::pair<std::size_t, std::size_t>{0, 1},
                                {1, 1},
                                {7, 1},
                                {1000, 1},
                                {1000, 32},
                                {100000, 8},
                                {5, 0}})
        EXPECT_TRUE(eachOnce(count, grain)) << count << " items, grain " << grain;
}

TEST(ParallelFor, CallsFromTheWorkAndFromManyThreadsAtOnceFinish) {
    // Nested calls run on threads of the same pool; many callers share it.
    std::atomic<std::size_t> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 6; ++c) {
        callers.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                parallelFor(16, 1, [&](std::size_t) { parallelFor(64, 1, [&](std::size_t) { ++total; }); });
            }
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(total.load(), std::size_t{6} * 20 * 16 * 64);
}

}  // namespace ParallelForTests
