// Peak memory of reading a big store, measured in a process of its own: the test program
// runs itself again on one read, which reports the growth of its peak resident size
// (VmHWM, reset through clear_refs just before the read) over its resident size then, and
// what stays resident with the store open once freed memory is given back. The read's peak
// stays within four times the file's size (what the store keeps included), and beside what
// the store keeps the read holds little: neither the whole document as a tree (which took 6
// to 11 times the file's size) nor all of the file's bytes at once.
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"
#include "spaces/store/StudioStore.hpp"

namespace StoreReadMemoryTests {

// Gives the sanitizer's freed memory back to the system (under AddressSanitizer only).
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

constexpr const char* storeVariable = "GLYPHMERE_MEASURED_STORE";
constexpr const char* fileVariable = "GLYPHMERE_MEASURED_FILE";
constexpr const char* reportVariable = "GLYPHMERE_MEASURED_REPORT";

// A line of /proc/self/status in bytes ("VmRSS:  1234 kB").
long long statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stoll(line.substr(prefix.size())) * 1024;
    return -1;
}

struct Measurement {
    long long growth = -1;  // peak resident bytes during the read over the resident bytes before it
    long long kept = -1;    // resident bytes after the read, with the store open, over those before it
    std::string read;       // what the read found, or why it failed
};

// Runs the read of one store kind on one file in a new process of this program.
Measurement measure(const std::string& kind, const fs::path& file) {
    const fs::path report = file.parent_path() / "memory-report.txt";
    fs::remove(report);
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // Freed memory held back in the sanitizer's quarantine would count as in use.
    asan += (asan.empty() ? "" : ":") + std::string("quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    const pid_t child = fork();
    if (child == 0) {
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        setenv(storeVariable, kind.c_str(), 1);
        setenv(fileVariable, file.c_str(), 1);
        setenv(reportVariable, report.c_str(), 1);
        const char* arguments[] = {"glyphmere-tests", "--gtest_filter=DISABLED_StoreReadMemoryChild.OneRead",
                                   "--gtest_also_run_disabled_tests", nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(arguments));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Measurement result;
    std::ifstream in(report);
    in >> result.growth >> result.kept;
    std::getline(in >> std::ws, result.read);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result.read += " (the measuring process failed)";
    return result;
}

std::string libraryOfCollections(int count) {
    std::string text = R"({"favorites":["Inter"],"overrides":{},"folders":[],"collections":{)";
    char name[48];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s\"Collection %06d\":[\"Inter\"]", i ? "," : "", i);
        text += name;
    }
    return text + "}}";
}

std::string libraryOfFavorites(int count) {
    std::string text = R"({"overrides":{},"folders":[],"collections":{},"favorites":[)";
    char name[48];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s\"Family %07d\"", i ? "," : "", i);
        text += name;
    }
    return text + "]}";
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

std::string spacesOfBoards(int count) {
    StudioState state;
    state.spaces.push_back(DesignSpace::make());
    state.spaces[0].name = "Big";
    state.spaces[0].boards.reserve(count);
    for (int i = 0; i < count; ++i) {
        TypeBoard board = TypeBoard::make();
        board.name = "Board " + std::to_string(i);
        state.spaces[0].boards.push_back(std::move(board));
    }
    return Json(state).dump();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// AddressSanitizer pads every allocation and keeps its own books: there a store takes more
// than the program users run, and the peak has a ceiling of its own.
bool sanitized() {
    return __sanitizer_purge_allocator != nullptr;
}
constexpr double peakTarget = 4.0;
constexpr double sanitizedPeakCeiling = 6.0;
// Beside what the store keeps, at most this part of the file's size while reading.
constexpr double readingCeiling = 0.75;

struct StoreReadMemory : testing::Test {
    fs::path folder = Locations::makeTemporaryFolder("store-memory-");
    ~StoreReadMemory() override { fs::remove_all(folder); }

    // Reads `bytes` as the `kind` store and checks the read's peak and what it holds beside
    // what the store keeps.
    void expectWithin(const std::string& kind, const std::string& fileName, const std::string& bytes,
                      const std::string& expectedRead) {
        const fs::path file = folder / kind / fileName;
        fs::create_directories(file.parent_path());
        writeFile(file, bytes);
        const Measurement measured = measure(kind, file);
        const double size = double(bytes.size());
        std::printf(
            "MEMORY %s %zu bytes: peak %.2fx the file above the baseline, %.2fx kept by the store, "
            "%.2fx more while reading\n",
            kind.c_str(), bytes.size(), double(measured.growth) / size, double(measured.kept) / size,
            double(measured.growth - measured.kept) / size);
        EXPECT_EQ(measured.read, expectedRead) << kind;
        EXPECT_GT(measured.kept, 0) << kind;
        const double peakCeiling = sanitized() ? sanitizedPeakCeiling : peakTarget;
        EXPECT_LE(double(measured.growth), peakCeiling * size)
            << kind << ": the read peaked " << measured.growth << " bytes above the baseline for a file of "
            << bytes.size();
        EXPECT_LE(double(measured.growth - measured.kept), readingCeiling * size)
            << kind << ": the read peaked " << measured.growth
            << " bytes above the baseline, the store keeps " << measured.kept << ", for a file of "
            << bytes.size();
        std::ifstream in(file, std::ios::binary);
        std::stringstream after;
        after << in.rdbuf();
        EXPECT_TRUE(after.str() == bytes) << "the " << kind << " file was changed by reading it";
    }
};

}  // namespace

// The measured read itself, run only by measure() in a process of its own.
TEST(DISABLED_StoreReadMemoryChild, OneRead) {
    const char* kind = std::getenv(storeVariable);
    const char* file = std::getenv(fileVariable);
    const char* report = std::getenv(reportVariable);
    ASSERT_TRUE(kind && file && report);
    const std::string store = kind;
    // Reads the file as its store; answers what it found. A first read of an empty folder
    // of the same kind lets one-time set-up (code pages, caches) happen before the measure.
    auto read = [&](const fs::path& path, const std::function<void()>& opened) -> std::string {
        if (store == "library") {
            Library library(path);
            opened();
            if (!library.message().empty()) return library.message();
            return std::to_string(library.saved().collections.size()) + " collections, " +
                   std::to_string(library.saved().favorites.size()) + " favourites";
        }
        if (store == "spaces") {
            StudioStore studio(path);
            opened();
            if (!studio.error().empty()) return studio.error();
            std::size_t boards = 0;
            for (const DesignSpace& space : studio.state().spaces) boards += space.boards.size();
            return std::to_string(boards) + " typeboards";
        }
        VuveZirStore letters(path);
        opened();
        if (!letters.error().empty()) return letters.error();
        return std::to_string(letters.state().projects.size()) + " projects";
    };
    const fs::path warmFolder = Locations::makeTemporaryFolder("store-memory-warm-");
    read(warmFolder / fs::path(file).filename(), [] {});
    fs::remove_all(warmFolder);

    std::string found;
    long long before = 0;
    long long peak = 0;
    long long kept = 0;
    before = statusBytes("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    found = read(file, [&] {
        // Freed memory given back first, so what stays resident is what the store keeps.
        if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
        malloc_trim(0);
        kept = statusBytes("VmRSS");
    });
    peak = statusBytes("VmHWM");
    std::ofstream(report) << (peak - before) << " " << (kept - before) << "\n" << found << "\n";
}

TEST_F(StoreReadMemory, ALibraryOf200000CollectionsIsReadWithinFourTimesItsSize) {
    expectWithin("library", "library.json", libraryOfCollections(200'000),
                 "200000 collections, 1 favourites");
}

TEST_F(StoreReadMemory, SpacesOf20000TypeboardsAreReadWithinFourTimesTheirSize) {
    expectWithin("spaces", "spaces.json", spacesOfBoards(20'000), "20000 typeboards");
}

TEST_F(StoreReadMemory, ALetterToolDocumentOf100DrawnProjectsIsReadWithinFourTimesItsSize) {
    expectWithin("letters", "vuve-zir.json", lettersOfProjects(100), "100 projects");
}

TEST_F(StoreReadMemory, ALibraryOfAMillionFavouritesIsReadWithinFourTimesItsSize) {
    expectWithin("library", "library.json", libraryOfFavorites(1'000'000),
                 "0 collections, 1000000 favourites");
}

}  // namespace StoreReadMemoryTests
