// Scans a temporary folder holding every fixture font file plus a byte copy of each, and in
// the same run times sha256sum over exactly the files the scan hashed (every file shares its
// size with its copy): "BENCH duplicates-vs-sha256sum <scan time / sha256sum time> x".
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "library/duplicates/DuplicateFinder.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"

// Fills a temporary folder with paired copies of the fixture fonts, times the duplicate scan and
// then sha256sum over the same paths, and prints the scan's median time divided by the tool's. The
// folder must be complete before the first scan and stay until the last child process has exited,
// since both sides read from it. The result of the last timed scan is kept and checked before any
// figure is printed, so a scan with errors or without an exact group ends in exit status 1.
extern char** environ;

namespace {

using bench::median;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int runs = 5;

// Runs sha256sum over the files, its output discarded; answers the seconds it took, or a
// negative number when it failed.
double timeSha256sum(const std::vector<std::string>& files) {
    std::vector<char*> argv;
    std::string program = "sha256sum", separator = "--";
    argv.push_back(program.data());
    argv.push_back(separator.data());
    // argv takes writable pointers, so they point into these copies. The vector is filled before
    // any pointer is taken and lives until the child has been waited for.
    std::vector<std::string> copies = files;
    for (std::string& file : copies) argv.push_back(file.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is discarded; error messages from sha256sum still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    // posix_spawnp reports failure through its return value, as an error number, not through
    // errno.
    const int spawned = posix_spawnp(&child, "sha256sum", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    using namespace glyphmere;
    // Faces from one collection file, or paths that are links to one file, collapse into a single
    // canonical entry, so each file is copied in once.
    std::set<fs::path> sources;
    for (const ListedFace& face : TextEngine::listFaces())
        if (face.file && DuplicateFinder::hasFontExtension(face.file->path.filename().string()))
            sources.insert(fs::canonical(face.file->path));
    if (sources.empty()) {
        std::fprintf(stderr, "duplicates: no fixture font files found.\n");
        return 1;
    }
    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-bench-duplicates-");
    std::vector<std::string> files;
    std::uintmax_t bytes = 0;
    int index = 0;
    for (const fs::path& source : sources) {
        // The running number keeps sources with equal file names apart; copy_file throws when its
        // target already exists.
        const std::string stem = "font-" + std::to_string(index++);
        const std::string extension = source.extension().string();
        for (const std::string& name : {stem + extension, stem + "-copy" + extension}) {
            fs::copy_file(source, folder / name);
            files.push_back((folder / name).string());
            // Runs once for the file and once for its copy, so a 3 MiB font adds 6 MiB to the
            // total.
            bytes += fs::file_size(source);
        }
    }

    DuplicateFinder::ScanResult result =
        DuplicateFinder::scan({}, {folder.string()});  // warms the page cache
    std::vector<double> scans;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        result = DuplicateFinder::scan({}, {folder.string()});
        scans.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::vector<double> sums;
    for (int i = 0; i < runs; ++i) sums.push_back(timeSha256sum(files));
    fs::remove_all(folder);

    std::size_t exact = 0;
    for (const DuplicateGroup& group : result.groups) exact += group.exact ? 1 : 0;
    const double ours = median(scans), theirs = median(sums);
    if (theirs <= 0 || !result.errors.empty() || exact == 0) {
        std::fprintf(stderr, "duplicates: sha256sum failed or the scan found no copies (%zu errors).\n",
                     result.errors.size());
        return 1;
    }
    std::printf("BENCH duplicates-files %zu files\n", files.size());
    std::printf("BENCH duplicates-bytes %s MiB\n", NumberFormat::fixed(double(bytes) / (1 << 20), 1).c_str());
    std::printf("BENCH duplicates-scan %s ms\n", NumberFormat::fixed(ours * 1000, 1).c_str());
    std::printf("BENCH duplicates-sha256sum %s ms\n", NumberFormat::fixed(theirs * 1000, 1).c_str());
    // Below 1 the scan was faster: 0.3 s against 0.6 s prints 0.50.
    std::printf("BENCH duplicates-vs-sha256sum %s x\n", NumberFormat::fixed(ours / theirs, 2).c_str());
    return 0;
}
