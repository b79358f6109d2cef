// New typeboards in Spaces made with Control+K, in the built program started as a process under
// Xvfb in a temporary home that holds one space of typeboards, the Spaces workspace opened with
// Control+2. The main thread's work is read from /proc (its time on the CPU), the resident
// size from /proc too.
//   BENCH spaces-new-typeboard-200-main-thread <ms> ms  (target <= 16 ms)
// is the median time on the CPU of the program's main thread for one Control+K on a space of
// 200 typeboards, from the key until the new typeboard is in the file and the main thread has
// rested: the command, the store, the new board editor, its frames and the written save.
// Then a space of 65 typeboards given 100 Control+K presses 0.1 s apart, in a process of its
// own, and the same 100 presses made slowly (each once its typeboard is in the file and the
// main thread has rested) in another:
//   BENCH spaces-burst-new-typeboard-main-thread <ms> ms  (the burst's main-thread time per key)
//   BENCH spaces-burst-done-after <s> s  (from the first key until the file holds every board)
//   BENCH spaces-burst-oldest-unsaved <s> s  (the longest a key's typeboard was sent and not yet in
//     the file, read between the keys; target <= 2 s)
//   BENCH spaces-burst-rss <MB> MB  (resident size once the burst is in and the program rests)
//   BENCH spaces-slow-rss <MB> MB  (the same once the slow presses are in)
//   BENCH spaces-burst-vs-slow-rss <ratio> x  (target <= 1.3 x)
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "BoardBench.hpp"
#include "platform/Json.hpp"

using namespace glyphmere;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int presses = 100;

// Nanoseconds the process's main thread has spent on the CPU.
std::uint64_t mainThreadNanoseconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    std::uint64_t onCpu = 0;
    in >> onCpu;
    return onCpu;
}

// Waits until the main thread has spent less than a millisecond on the CPU in 400 ms.
void waitForRest(bench::DesktopSession& session, pid_t pid) {
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    std::uint64_t before = mainThreadNanoseconds(pid);
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::uint64_t now = mainThreadNanoseconds(pid);
        if (now - before < 1'000'000) return;
        before = now;
        if (Clock::now() > deadline) session.fail("the program did not rest within 5 minutes");
    }
}

// The typeboards the file holds, or -1 while it cannot be read.
int storedBoards(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.contains("spaces") || !json["spaces"].is_array()) return -1;
    int boards = 0;
    for (const Json& space : json["spaces"])
        if (space.contains("boards") && space["boards"].is_array()) boards += int(space["boards"].size());
    return boards;
}

void waitForBoards(bench::DesktopSession& session, const fs::path& file, int boards) {
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    while (storedBoards(file) < boards) {
        if (Clock::now() > deadline)
            session.fail("the file did not hold " + std::to_string(boards) + " typeboards within 10 minutes");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

void chord(Display* display, KeySym symbol) {
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L), key = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
}

// The program started over a home whose one space holds `boards` typeboards, resting in Spaces.
struct Started {
    pid_t program = 0;
    fs::path file;
};

Started start(bench::DesktopSession& session, bench::ScreenWatch& screen, bench::Watcher& watcher,
              int boards) {
    // The Spaces files of the run before (the document, its backup and daily copies) go.
    std::filesystem::remove_all(Locations::dataFolder());
    Started started;
    started.file = Locations::dataFolder() / "spaces.json";
    {
        Defaults defaults(Locations::configFolder() / "defaults.json");
        defaults.set("glyphmere.onboardingComplete", true);
        DesignSpace space = DesignSpace::make();
        space.name = "Work";
        for (int i = 0; i < boards; ++i) {
            TypeBoard board = TypeBoard::make();
            board.name = "Board " + std::to_string(i + 1);
            space.boards.push_back(std::move(board));
        }
        StudioState state;
        state.spaces = {space};
        state.selectedSpace = space.id;
        state.selectedBoard = space.boards.back().id;
        StudioStore store(started.file, std::nullopt);
        store.setState(state);
        if (!store.save()) session.fail("the typeboards could not be stored");
    }
    started.program = session.start({GLYPHMERE_PROGRAM});
    const Window window = watcher.waitForWindow(started.program, "the program");
    XTestFakeMotionEvent(screen.display(), -1, 620, 425, CurrentTime);
    chord(screen.display(), XK_2);
    if (watcher.lastChange(window, Clock::now(), 1500, "the Spaces workspace") == 0)
        session.fail("Control+2 did not open the Spaces workspace");
    waitForRest(session, started.program);
    return started;
}

}  // namespace

int main() {
    bench::DesktopSession session("spaces-burst", GLYPHMERE_BENCH_FONTS_CONF, "");
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    bench::Watcher watcher(session, screen);
    Display* display = screen.display();

    // One key at a time on 200 typeboards.
    {
        const Started started = start(session, screen, watcher, 200);
        std::vector<double> keys;
        for (int i = 1; i <= 15; ++i) {
            const std::uint64_t before = mainThreadNanoseconds(started.program);
            chord(display, XK_k);
            waitForBoards(session, started.file, 200 + i);
            waitForRest(session, started.program);
            keys.push_back(double(mainThreadNanoseconds(started.program) - before) / 1e6);
        }
        bench::DesktopSession::stop(started.program);
        bench::print("spaces-new-typeboard-200-main-thread", bench::median(keys), 1, "ms", "<= 16 ms");
    }

    // The burst: 100 keys 0.1 s apart on 65 typeboards.
    double burstResident = 0;
    {
        const Started started = start(session, screen, watcher, 65);
        const std::uint64_t before = mainThreadNanoseconds(started.program);
        const auto first = Clock::now();
        // Between the keys the file is read: the oldest key whose typeboard is not yet in it.
        std::vector<Clock::time_point> sent;
        double oldestUnsaved = 0;
        int stored = 0;
        const auto look = [&] {
            if (const int boards = storedBoards(started.file) - 65; boards > stored) stored = boards;
            if (stored < int(sent.size()))
                oldestUnsaved = std::max(oldestUnsaved,
                                         std::chrono::duration<double>(Clock::now() - sent[stored]).count());
        };
        for (int i = 0; i < presses; ++i) {
            while (Clock::now() < first + i * std::chrono::milliseconds(100)) {
                look();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            chord(display, XK_k);
            sent.push_back(Clock::now());
        }
        while (stored < presses) {
            if (Clock::now() > first + std::chrono::minutes(10))
                session.fail("the file did not hold every new typeboard within 10 minutes");
            look();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const double doneAfter = std::chrono::duration<double>(Clock::now() - first).count();
        waitForRest(session, started.program);
        const double busy = double(mainThreadNanoseconds(started.program) - before) / 1e6;
        burstResident = residentMegabytes(started.program);
        bench::DesktopSession::stop(started.program);
        bench::print("spaces-burst-new-typeboard-main-thread", busy / presses, 1, "ms");
        bench::print("spaces-burst-done-after", doneAfter, 1, "s");
        bench::print("spaces-burst-oldest-unsaved", oldestUnsaved, 2, "s", "<= 2 s");
        bench::print("spaces-burst-rss", burstResident, 0, "MB");
    }

    // The same keys made slowly.
    {
        const Started started = start(session, screen, watcher, 65);
        for (int i = 1; i <= presses; ++i) {
            chord(display, XK_k);
            waitForBoards(session, started.file, 65 + i);
            waitForRest(session, started.program);
        }
        waitForRest(session, started.program);
        const double slowResident = residentMegabytes(started.program);
        bench::DesktopSession::stop(started.program);
        bench::print("spaces-slow-rss", slowResident, 0, "MB");
        bench::print("spaces-burst-vs-slow-rss", burstResident / slowResident, 2, "x", "<= 1.3 x");
    }
    return 0;
}
