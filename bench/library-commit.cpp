// The main thread's share of one favourite in the Library, on a library.json of 1,000, 100,000
// and 1,000,000 favourites, beside the main thread's share of one committed Spaces edit on a
// spaces.json of about the same size, in one run. Each share is the edit's own call plus the
// callbacks it then runs on the main context until the edit is in the file (the save's timer and
// the written save's completion); the waits between are not counted.
//   BENCH library-commit-<N>-file-size <bytes> B
//   BENCH library-commit-<N>-main-thread <ms> ms          (median; target below 1 ms at 100,000)
//   BENCH library-commit-<N>-spaces-main-thread <ms> ms   (median, same file size)
//   BENCH library-commit-<N>-vs-spaces <ratio> x          (target below 1.5 at 100,000)
//   BENCH library-commit-main-thread-target 1 ms
//   BENCH library-commit-vs-spaces-target 1.5 x
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "MainContextWork.hpp"
#include "library/Library.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using bench::busyUntil;
using bench::Clock;
using bench::milliseconds;

namespace {

constexpr double targetMilliseconds = 1;
constexpr double targetRatio = 1.5;
constexpr int runs = 15;

void print(const std::string& name, double value, const char* unit, int decimals) {
    std::printf("BENCH %s %s %s\n", name.c_str(), NumberFormat::fixed(value, decimals).c_str(), unit);
    std::fflush(stdout);
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "library-commit: %s\n", what.c_str());
    std::exit(1);
}

std::uintmax_t writeLibrary(const fs::path& file, int favourites) {
    std::string text = R"({"overrides":{},"folders":[],"collections":{},"favorites":[)";
    char name[48];
    for (int i = 0; i < favourites; ++i) {
        std::snprintf(name, sizeof name, "%s\"Family %07d\"", i ? "," : "", i);
        text += name;
    }
    text += "]}";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return fs::file_size(file);
}

// A spaces.json of about `bytes`, from the size of a small one.
int writeSpacesOfSize(const fs::path& file, std::uintmax_t bytes) {
    constexpr int sample = 100;
    bench::writeSpacesDocument(file, sample);
    const double perBoard = double(fs::file_size(file)) / sample;
    const int boards = std::max(1, int(double(bytes) / perBoard));
    bench::writeSpacesDocument(file, boards);
    return boards;
}

double libraryCommits(const fs::path& file, int favourites) {
    Library library(file, FolderWatcher::defaultInterval, StoreOpening::now(), StoreSaving::inBackground());
    if (library.saved().favorites.size() != std::size_t(favourites)) fail("the bench library was not read");
    std::vector<double> busy;
    for (int run = 0; run < runs; ++run) {
        Family family;
        family.name = "Bench " + std::to_string(run);
        const std::uintmax_t before = library.libraryFile().finishedRevision();
        const auto start = Clock::now();
        if (!library.favorite(family)) fail("the favourite was refused: " + library.message());
        const double call = milliseconds(Clock::now() - start);
        busy.push_back(call + busyUntil([&] {
                           return !library.recordsSaveOutstanding() &&
                                  std::uintmax_t(library.libraryFile().finishedRevision()) > before;
                       }));
        if (library.libraryFile().failed()) fail("the favourite was not written: " + library.message());
    }
    return bench::median(busy);
}

}  // namespace

int main() {
    for (int favourites : {1'000, 100'000, 1'000'000}) {
        const fs::path folder = Locations::makeTemporaryFolder("library-commit-");
        const std::uintmax_t bytes = writeLibrary(folder / "library" / "library.json", favourites);
        const int boards = writeSpacesOfSize(folder / "spaces" / "spaces.json", bytes);
        const std::string name = "library-commit-" + std::to_string(favourites);
        print(name + "-file-size", double(bytes), "B", 0);
        const double library = libraryCommits(folder / "library" / "library.json", favourites);
        print(name + "-main-thread", library, "ms", 3);
        const double spaces = bench::storeCommits(folder / "spaces" / "spaces.json", boards, runs);
        print(name + "-spaces-main-thread", spaces, "ms", 3);
        print(name + "-vs-spaces", spaces > 0 ? library / spaces : 0, "x", 2);
        fs::remove_all(folder);
    }
    print("library-commit-main-thread-target", targetMilliseconds, "ms", 0);
    print("library-commit-vs-spaces-target", targetRatio, "x", 1);
    return 0;
}
