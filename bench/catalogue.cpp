// Times the catalogue scan over the fixture fonts against fc-scan over the same files, in
// the same run: "BENCH catalogue-vs-fc-scan <scan time / fc-scan time> x".
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"

// Runs the catalogue scan inside this process and fc-scan as a child process, taking turns for
// seven rounds, and divides the median of the one by the median of the other. An untimed scan
// comes first, and the faces listed after it supply the paths that fc-scan is given.
extern char** environ;

namespace {

using bench::median;

using Clock = std::chrono::steady_clock;
constexpr int runs = 7;

template <class Work>
double seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns true only if the child started and exited with status 0; a death by signal counts as
// failure. The wait is part of the call, so a timing around it covers process start, scan and
// exit.
bool runFcScan(const std::vector<std::string>& files) {
    std::vector<std::string> arguments = {"fc-scan", "--format", "%{postscriptname}\n"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn. The null ends the list, as posix_spawnp requires.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "fc-scan", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    using namespace glyphmere;
    if (!std::getenv("FONTCONFIG_FILE")) {
        std::fprintf(stderr, "bench-catalogue: set FONTCONFIG_FILE to the fixture fontconfig file.\n");
        return 1;
    }
    // Warm up: builds fontconfig's cache and the configuration once.
    const std::size_t families = FontCatalog::scan().size();
    // A set, because a collection file lists several faces under one path: four faces in one file
    // add 4 to faces but one path here.
    std::set<std::string> unique;
    std::size_t faces = 0;
    for (const ListedFace& face : TextEngine::listFaces()) {
        if (face.file) unique.insert(face.file->path.string());
        ++faces;
    }
    const std::vector<std::string> files(unique.begin(), unique.end());
    if (!runFcScan(files)) {
        std::fprintf(stderr, "bench-catalogue: fc-scan could not be run.\n");
        return 1;
    }

    std::vector<double> scanTimes, fcScanTimes;
    // Alternating the two spreads any drift in machine load over both.
    for (int i = 0; i < runs; ++i) {
        scanTimes.push_back(seconds([] { FontCatalog::scan(); }));
        fcScanTimes.push_back(seconds([&] { runFcScan(files); }));
    }
    const double scan = median(scanTimes);
    const double fcScan = median(fcScanTimes);
    std::printf("BENCH catalogue-files %zu files\n", files.size());
    std::printf("BENCH catalogue-faces %zu faces\n", faces);
    std::printf("BENCH catalogue-families %zu families\n", families);
    std::printf("BENCH catalogue-scan %s ms\n", NumberFormat::fixed(scan * 1000, 2).c_str());
    std::printf("BENCH fc-scan %s ms\n", NumberFormat::fixed(fcScan * 1000, 2).c_str());
    // Below 1 means the scan was faster: 50 ms against 200 ms prints 0.250.
    std::printf("BENCH catalogue-vs-fc-scan %s x\n", NumberFormat::fixed(scan / fcScan, 3).c_str());
    return 0;
}
