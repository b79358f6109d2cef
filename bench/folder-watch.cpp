// A font written into a watched folder, with the watcher's default interval: the seconds
// from the write, made just after the watcher's first poll, to its report of the change
// (median of 3).
//   BENCH folder-watch-detection <s> s
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "library/folders/FolderWatcher.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"

using namespace glyphmere;
namespace fs = std::filesystem;

int main() {
    const fs::path folder = Locations::makeTemporaryFolder("bench-folder-watch-");
    std::vector<double> seconds;
    for (int round = 0; round < 3; ++round) {
        bool initialized = false, changed = false;
        FolderWatcher watcher;
        watcher.configure(
            {folder.string()}, {}, [&](const auto&, const auto&, const auto&) { initialized = true; },
            [&](const auto&, const auto&, const auto&) { changed = true; });
        if (!MainContext::runUntil([&] { return initialized; }, std::chrono::seconds(60))) break;
        const auto start = std::chrono::steady_clock::now();
        std::ofstream(folder / ("font-" + std::to_string(round) + ".ttf")) << "not yet a font";
        if (!MainContext::runUntil([&] { return changed; }, std::chrono::seconds(60))) break;
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    fs::remove_all(folder);
    if (seconds.size() != 3) {
        std::fprintf(stderr, "The watcher did not report the change.\n");
        return 1;
    }
    std::printf("BENCH folder-watch-detection %.3f s\n", bench::median(seconds));
    return 0;
}
