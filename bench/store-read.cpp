// Big stores read at once on the calling thread (the program reads them so on a worker): a
// library.json of 200,000 collections and one of 1,000,000 favourites, a spaces.json of 20,000
// typeboards and a vuve-zir.json of 100 drawn projects. For each, the peak resident size while
// reading above the resident size before it, and what stays resident with the store open, as
// multiples of the file's size (each measured in a fresh process of this program, after a read
// of an empty folder has done the one-time set-up), and the median time of a read. Then the
// Library sidebar's count snapshot over the 200,000 collections (made again on every change
// the sidebar shows).
//   BENCH store-read-<store>-rss-vs-size <multiple> x
//   BENCH store-read-<store>-kept-vs-size <multiple> x
//   BENCH store-read-<store> <ms> ms
//   BENCH library-sidebar-snapshot-200000-collections <ms> ms
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BenchTiming.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/browse/LibrarySidebarSnapshot.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/Uuid.hpp"
#include "spaces/store/StudioStore.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

constexpr int runs = 3;
constexpr const char* measureSwitch = "--measure-peak";

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string numbered(const char* prefix, int i) {
    char name[48];
    std::snprintf(name, sizeof name, "\"%s %07d\"", prefix, i);
    return name;
}

std::string libraryOfCollections(int count) {
    std::string text = R"({"favorites":[],"overrides":{},"folders":[],"collections":{)";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + numbered("Collection", i) + ":[\"Inter\"]";
    return text + "}}";
}

std::string libraryOfFavourites(int count) {
    std::string text = R"({"overrides":{},"folders":[],"collections":{},"favorites":[)";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + numbered("Family", i);
    return text + "]}";
}

std::string spacesOfBoards(int count) {
    StudioState state;
    state.spaces.push_back(DesignSpace::make());
    state.spaces[0].name = "Big";
    for (int i = 0; i < count; ++i) {
        TypeBoard board = TypeBoard::make();
        board.name = "Board " + std::to_string(i);
        state.spaces[0].boards.push_back(std::move(board));
    }
    return Json(state).dump();
}

std::string lettersOfProjects(int count) {
    VuveZirState state;
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Drawn");
    for (auto& [character, glyph] : project.glyphs) {
        VuveZirStroke stroke;
        for (int i = 0; i < 40; ++i)
            stroke.points.push_back(VuveZirPoint{0.01 * i, 0.5, 0.8, std::nullopt, std::nullopt});
        stroke.width = 0.03;
        glyph.strokes.push_back(stroke);
    }
    for (int i = 0; i < count; ++i) {
        project.id = makeUuid();
        project.name = "Project " + std::to_string(i);
        state.projects.push_back(project);
    }
    return state.encoded();
}

// Opens the file as its kind of store, calls opened with the store open, and aborts unless the
// store holds `expected` of its things.
void readStore(const std::string& kind, const fs::path& file, std::size_t expected,
               const std::function<void()>& opened) {
    std::size_t found = 0;
    if (kind == "library") {
        Library library(file);
        opened();
        found = library.saved().collections.size() + library.saved().favorites.size();
    } else if (kind == "spaces") {
        StudioStore store(file);
        opened();
        for (const DesignSpace& space : store.state().spaces) found += space.boards.size();
    } else {
        VuveZirStore store(file);
        opened();
        found = store.state().projects.size();
    }
    if (found != expected) {
        std::fprintf(stderr, "%s: read %zu of %zu\n", file.c_str(), found, expected);
        std::abort();
    }
}

// A line of /proc/self/status in bytes ("VmRSS:  1234 kB").
long long statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stoll(line.substr(prefix.size())) * 1024;
    return -1;
}

// In the measuring process: prints the peak's growth and what stays resident, in bytes.
int measureChild(const std::string& kind, const fs::path& file, std::size_t expected) {
    const fs::path warm = Locations::makeTemporaryFolder("glyphmere-bench-warm-");
    readStore(kind, warm / file.filename(), 0, [] {});
    fs::remove_all(warm);
    malloc_trim(0);
    const long long before = statusBytes("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";  // VmHWM starts again from VmRSS
    long long kept = 0;
    readStore(kind, file, expected, [&] {
        malloc_trim(0);
        kept = statusBytes("VmRSS") - before;
    });
    std::printf("%lld %lld\n", statusBytes("VmHWM") - before, kept);
    return 0;
}

// Runs the measured read in a new process of this program; the growth and what is kept, in bytes.
std::pair<long long, long long> measure(const std::string& kind, const fs::path& file, std::size_t expected) {
    const std::string count = std::to_string(expected);
    int output[2];
    if (pipe(output) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], 1);
        close(output[0]);
        close(output[1]);
        execl("/proc/self/exe", "store-read", measureSwitch, kind.c_str(), file.c_str(), count.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long long growth = 0, kept = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lld %lld", &growth, &kept) != 2)
        std::abort();
    return {growth, kept};
}

void printMilliseconds(const std::string& name, double milliseconds) {
    std::printf("BENCH %s %s ms\n", name.c_str(), NumberFormat::fixed(milliseconds, 1).c_str());
}

// Writes the store's file, then prints its memory figures and its read time.
fs::path benchStore(const fs::path& folder, const std::string& name, const std::string& kind,
                    const std::string& fileName, std::string bytes, std::size_t expected) {
    const fs::path file = folder / name / fileName;
    writeFile(file, bytes);
    const double size = double(bytes.size());
    bytes = {};
    malloc_trim(0);
    const auto [growth, kept] = measure(kind, file, expected);
    std::printf("BENCH store-read-%s-rss-vs-size %s x\n", name.c_str(),
                NumberFormat::fixed(double(growth) / size, 2).c_str());
    std::printf("BENCH store-read-%s-kept-vs-size %s x\n", name.c_str(),
                NumberFormat::fixed(double(kept) / size, 2).c_str());
    printMilliseconds("store-read-" + name,
                      bench::medianMilliseconds(runs, [&] { readStore(kind, file, expected, [] {}); }));
    std::fflush(stdout);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], measureSwitch) == 0)
        return measureChild(argv[2], argv[3], std::stoul(argv[4]));

    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    const fs::path collections = benchStore(folder, "library-200000-collections", "library", "library.json",
                                            libraryOfCollections(200'000), 200'000);
    {
        Library library(collections);
        (void)LibrarySidebarSnapshot(library);  // warm up
        printMilliseconds("library-sidebar-snapshot-200000-collections", bench::medianMilliseconds(runs, [&] {
                              const LibrarySidebarSnapshot snapshot(library);
                              if (snapshot.sections.empty()) std::abort();
                          }));
    }
    benchStore(folder, "library-1000000-favourites", "library", "library.json",
               libraryOfFavourites(1'000'000), 1'000'000);
    benchStore(folder, "spaces-20000-typeboards", "spaces", "spaces.json", spacesOfBoards(20'000), 20'000);
    benchStore(folder, "letters-100-projects", "letters", "vuve-zir.json", lettersOfProjects(100), 100);
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
