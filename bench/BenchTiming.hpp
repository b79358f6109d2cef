// Timing helpers the benchmarks share: medians and 95th percentiles of repeated runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace bench {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double percentile95(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(values.size() * 0.95));
    return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// The median milliseconds of `runs` runs of `work`, each after an untimed `setup`.
template <class Setup, class Work>
double medianMilliseconds(int runs, Setup&& setup, Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return median(std::move(times));
}

template <class Work>
double medianMilliseconds(int runs, Work&& work) {
    return medianMilliseconds(
        runs, [] {}, work);
}

}  // namespace bench
