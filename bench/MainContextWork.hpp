// The main thread's share of an edit as the commit benchmarks time it: the main context run by
// hand, so the waits between its pieces of work (a save's delay, a write on its queue) are not
// counted; and the Spaces store's own commit, which they measure or compare with.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glib.h>

#include "BenchTiming.hpp"
#include "spaces/store/StudioStore.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The moment a frame clock first starts a frame's phases after being armed (its watcher sets it).
struct FrameStart {
    std::optional<Clock::time_point> at;
};

// Runs the main context's ready work until `done` holds and nothing is left to run, answering
// the milliseconds spent in that work. Given `frame`, also answers in `beforeFrame` the part of
// that work done before the frame started. Ends the program when `done` takes 5 minutes.
inline double busyUntil(const std::function<bool()>& done, FrameStart* frame = nullptr,
                        double* beforeFrame = nullptr) {
    GMainContext* context = g_main_context_default();
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    double busy = 0;
    while (true) {
        const bool pending = g_main_context_pending(context);
        if (!pending && done()) {
            if (beforeFrame && !frame->at) *beforeFrame = busy;
            return busy;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "the edit did not reach the file within 5 minutes\n");
            std::exit(1);
        }
        if (!pending) {
            ::usleep(200);
            continue;
        }
        const bool framed = frame && frame->at;
        const auto start = Clock::now();
        g_main_context_iteration(context, FALSE);
        const auto end = Clock::now();
        if (beforeFrame && !framed && frame->at) *beforeFrame = busy + milliseconds(*frame->at - start);
        busy += milliseconds(end - start);
    }
}

// A spaces.json of one space "Bench" holding the typeboards, the middle one selected.
inline void writeSpacesDocument(const std::filesystem::path& file, int boards) {
    using namespace glyphmere;
    StudioState state;
    state.spaces.push_back(DesignSpace::make());
    state.spaces[0].name = "Bench";
    for (int i = 0; i < boards; ++i) {
        TypeBoard board = TypeBoard::make();
        board.name = "Board " + std::to_string(i);
        state.spaces[0].boards.push_back(std::move(board));
    }
    state.selectedSpace = state.spaces[0].id;
    state.selectedBoard = state.spaces[0].boards[std::size_t(boards / 2)].id;
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << Json(state).dump();
}

// The median main-thread share of a committed edit in the Spaces store alone: the edit given to
// its update, then its timer and the written save's completion run on the main context.
inline double storeCommits(const std::filesystem::path& file, int boards, int runs) {
    using namespace glyphmere;
    StudioStore store(file, std::nullopt, StoreOpening::now(), StoreSaving::inBackground());
    store.undoManager().setGroupsByEvent(false);
    if (!store.error().empty() || store.state().spaces.size() != 1) {
        std::fprintf(stderr, "the bench Spaces file was not read\n");
        std::exit(1);
    }
    const std::string space = store.state().spaces[0].id;
    int saves = 0;
    store.signalSavedAt().connect([&] { ++saves; });
    std::vector<double> busy;
    for (int run = 0; run < runs; ++run) {
        TypeBoard board =
            store.state().spaces[0].boards[std::size_t(run) * std::size_t(boards) / std::size_t(runs)];
        board.directions.front().notes = "Commit " + std::to_string(run);
        const int savesBefore = saves;
        const auto start = Clock::now();
        const bool taken = store.update(space, board, "Edit Typeboard");
        const double call = milliseconds(Clock::now() - start);
        if (!taken) {
            std::fprintf(stderr, "the Spaces store refused the edit\n");
            std::exit(1);
        }
        busy.push_back(call + busyUntil([&] { return saves > savesBefore && !store.saveOutstanding(); }));
        if (!store.error().empty()) {
            std::fprintf(stderr, "the Spaces edit was not saved: %s\n", store.error().c_str());
            std::exit(1);
        }
    }
    return median(busy);
}

}  // namespace bench
