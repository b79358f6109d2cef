// The main thread's share of one committed Spaces edit, as the program's store makes it, on a
// spaces.json of 200, 2,000 and 20,000 typeboards in one space: the typeboard edit itself (the
// store's update) plus every callback the store then runs on the main context until the edit is
// in the file (the debounced save's timer, the written save's completion). The main context is
// run by hand, so what it does for the store is timed and the waits between are not.
//   BENCH spaces-commit-<N>-main-thread <ms> ms   (median; target below 4 ms at 20,000)
//   BENCH spaces-commit-<N>-call <ms> ms          (median of the update call alone)
//   BENCH spaces-commit-<N>-written-after <s> s   (median time from the edit to the file)
//   BENCH spaces-commit-main-thread-target 4 ms
#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/store/StudioStore.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double targetMilliseconds = 4;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void writeDocument(const fs::path& file, int boards) {
    StudioState state;
    state.spaces.push_back(DesignSpace::make());
    state.spaces[0].name = "Bench";
    for (int i = 0; i < boards; ++i) {
        TypeBoard board = TypeBoard::make();
        board.name = "Board " + std::to_string(i);
        state.spaces[0].boards.push_back(std::move(board));
    }
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << Json(state).dump();
}

struct Figures {
    std::vector<double> mainThread, call, writtenAfter;
};

// Runs the main context's ready work until `done`, adding the time spent in it to `busy`.
void runUntil(const std::function<bool()>& done, double& busy) {
    GMainContext* context = g_main_context_default();
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    while (!done()) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "the edit did not reach the file within 5 minutes\n");
            std::exit(1);
        }
        if (!g_main_context_pending(context)) {
            ::usleep(200);
            continue;
        }
        const auto start = Clock::now();
        g_main_context_iteration(context, FALSE);
        busy += milliseconds(Clock::now() - start);
    }
}

Figures commits(const fs::path& file, int boards, int runs) {
    Figures figures;
    StudioStore store(file, std::nullopt, StoreOpening::now(), StoreSaving::inBackground());
    store.undoManager().setGroupsByEvent(false);
    if (!store.error().empty() || store.state().spaces.empty()) {
        std::fprintf(stderr, "the bench store did not open: %s\n", store.error().c_str());
        std::exit(1);
    }
    const std::string space = store.state().spaces[0].id;
    int saves = 0;
    store.signalSavedAt().connect([&] { ++saves; });
    for (int run = 0; run < runs; ++run) {
        const std::size_t index = std::size_t(run) * std::size_t(boards) / std::size_t(runs);
        TypeBoard board = store.state().spaces[0].boards[index];
        board.directions.front().notes = "Commit " + std::to_string(run);
        const int savesBefore = saves;
        const auto start = Clock::now();
        if (!store.update(space, board, "Edit Typeboard")) {
            std::fprintf(stderr, "the edit was refused: %s\n", store.error().c_str());
            std::exit(1);
        }
        double busy = milliseconds(Clock::now() - start);
        figures.call.push_back(busy);
        runUntil([&] { return saves > savesBefore && !store.saveOutstanding(); }, busy);
        figures.writtenAfter.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        figures.mainThread.push_back(busy);
        if (!store.error().empty()) {
            std::fprintf(stderr, "the save failed: %s\n", store.error().c_str());
            std::exit(1);
        }
    }
    // The file holds the last edit.
    StudioStore reopened(file);
    const std::size_t last = std::size_t(runs - 1) * std::size_t(boards) / std::size_t(runs);
    if (reopened.state().spaces.empty() || reopened.state().spaces[0].boards[last].directions.front().notes !=
                                               "Commit " + std::to_string(runs - 1)) {
        std::fprintf(stderr, "the file does not hold the last edit\n");
        std::exit(1);
    }
    return figures;
}

void print(const std::string& name, double value, const char* unit, int decimals) {
    std::printf("BENCH %s %s %s\n", name.c_str(), NumberFormat::fixed(value, decimals).c_str(), unit);
    std::fflush(stdout);
}

}  // namespace

int main() {
    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-bench-spaces-commit-");
    for (int boards : {200, 2'000, 20'000}) {
        const fs::path file = folder / std::to_string(boards) / "spaces.json";
        writeDocument(file, boards);
        const Figures figures = commits(file, boards, boards >= 20'000 ? 9 : 15);
        const std::string name = "spaces-commit-" + std::to_string(boards);
        print(name + "-main-thread", bench::median(figures.mainThread), "ms", 3);
        print(name + "-call", bench::median(figures.call), "ms", 3);
        print(name + "-written-after", bench::median(figures.writtenAfter), "s", 3);
    }
    print("spaces-commit-main-thread-target", targetMilliseconds, "ms", 0);
    fs::remove_all(folder);
    return 0;
}
