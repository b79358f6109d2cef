// A child process saves "library.json" in a loop and is killed at random moments; the file
// left on disk must always be one whole record, the old one or the new one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "platform/JsonEncoder.hpp"
#include "support/TemporaryHome.hpp"

// Under AddressSanitizer freed memory waits in a quarantine, which makes every fork copy
// ever more page tables; purging it before each fork keeps the rounds quick.
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// Two records large enough that a write takes a while.
SavedLibrary record(char variant) {
    SavedLibrary saved;
    for (int i = 0; i < 800; ++i)
        saved.favorites.insert(std::string(1, variant) + "-family-" + std::to_string(i));
    saved.folders = {std::string("/fonts/") + variant};
    return saved;
}

// Runs in the forked child on the parent's idle Library (its watcher thread stays behind in
// the parent; saving does not use it).
[[noreturn]] void saveForever(Library& library, const SavedLibrary& a, const SavedLibrary& b,
                              bool startWithA) {
    for (bool useA = startWithA;; useA = !useA) {
        const SavedLibrary& next = useA ? a : b;
        library.updateSaved([&](SavedLibrary& saved) { saved = next; });
    }
}

}  // namespace

TEST(LibrarySaveReliability, KilledSavesLeaveTheOldOrTheNewRecord) {
    test::TemporaryHome home;
    // A killed process loses nothing that reached the page cache, so syncing to a disk adds
    // nothing to this check; a memory file system keeps the 200 rounds fast.
    fs::path folder = home.root() / "data";
    std::string shm = "/dev/shm/glyphmere-save-XXXXXX";
    if (fs::is_directory("/dev/shm") && mkdtemp(shm.data())) folder = shm;
    fs::path file = folder / "library.json";
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{folder};
    const SavedLibrary a = record('a');
    const SavedLibrary b = record('b');
    Library library(file);
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& saved) { saved = a; }));

    std::mt19937 random(20261215);
    // Kill within the first save or two, scaled to how long a save takes on this machine.
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& saved) { saved = b; }));
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& saved) { saved = a; }));
    auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 2;
    std::uniform_int_distribution<long> delay(0, 1000 + 2 * saveTime.count());  // microseconds
    const std::string bytesA = JsonEncoder::encodeCompact(a);
    const std::string bytesB = JsonEncoder::encodeCompact(b);
    int seenA = 0, seenB = 0;
    for (int round = 0; round < 200; ++round) {
        if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(library, a, b, round % 2 == 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Byte for byte one of the two encodings (decoding 200 files would make the parent
        // large, and every fork slower).
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(bytes == bytesA || bytes == bytesB)
            << "round " << round << ": " << bytes.size() << " bytes";
        ++(bytes == bytesA ? seenA : seenB);
        // Temporary files of interrupted writes are left behind by the kill; clear them.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().starts_with(".library.json.")) fs::remove(entry.path());
        }
    }
    // The children did get to replace the file, many times.
    EXPECT_GT(seenA, 10);
    EXPECT_GT(seenB, 10);
    // The program reads what was left as a normal record.
    Library reader(file);
    EXPECT_FALSE(reader.librarySaveBlocked());
}
