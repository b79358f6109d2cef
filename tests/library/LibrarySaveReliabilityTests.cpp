// A child process saves "library.json" in a loop and is killed at random moments; the file
// left on disk must always be one whole record, the last one saved or the one being saved.
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "platform/JsonEncoder.hpp"
#include "support/KilledWriter.hpp"
#include "support/TemporaryHome.hpp"

namespace LibrarySaveReliabilityTests {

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
    // Eight records in turn, so each save differs from the one before.
    std::vector<SavedLibrary> records;
    std::vector<std::string> encoded;
    for (char variant = 'a'; variant < 'i'; ++variant) {
        records.push_back(record(variant));
        encoded.push_back(JsonEncoder::encodeCompact(records.back()));
    }
    // Each round's writer runs on the Library of the start after the previous round.
    auto library = std::make_unique<Library>(file);
    ASSERT_TRUE(library->updateSaved([&](SavedLibrary& saved) { saved = records[0]; }));

    // The kill falls after a random number of completed saves, at a random moment within
    // about the next save or two (how long a save takes on this machine only spreads the
    // moments; any moment must leave a whole record).
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(library->updateSaved([&](SavedLibrary& saved) { saved = records[1]; }));
    ASSERT_TRUE(library->updateSaved([&](SavedLibrary& saved) { saved = records[0]; }));
    auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 2;
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> completed(0, 3);
    std::uniform_int_distribution<long> delay(0, 2 * saveTime.count());  // microseconds
    std::string before = encoded[0];
    for (int round = 0; round < 200; ++round) {
        // The child runs on the parent's idle Library (its watcher thread stays behind in the
        // parent; saving does not use it); save i writes record (i + 1) mod 8.
        auto variant = [](std::size_t save) { return (save + 1) % 8; };
        test::KilledWriter writer([&](int index) {
            const std::size_t chosen = variant(static_cast<std::size_t>(index));
            if (!library->updateSaved([&](SavedLibrary& saved) { saved = records[chosen]; })) _exit(4);
            return char('a' + chosen);
        });
        const std::size_t saves = static_cast<std::size_t>(completed(random));
        ASSERT_TRUE(writer.waitForSaves(saves)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_TRUE(writer.kill()) << "round " << round;

        // Byte for byte the last completed save's record, or the next one, which the kill may
        // have caught between its rename and its report (decoding 200 files would make the
        // parent large, and every fork slower).
        const std::size_t done = writer.tags().size();
        const std::string& last = done == 0 ? before : encoded[variant(done - 1)];
        const std::string& next = encoded[variant(done)];
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(bytes == last || bytes == next)
            << "round " << round << " after " << done << " completed saves: " << bytes.size() << " bytes";
        before = bytes;
        // The kill may leave a temporary of the interrupted write; the next start removes it.
        library.reset();
        library = std::make_unique<Library>(file);
        EXPECT_FALSE(library->librarySaveBlocked()) << "round " << round;
        for (const fs::path& each : {file.parent_path(), file.parent_path() / "Backups"}) {
            std::error_code missing;
            for (const auto& entry : fs::directory_iterator(each, missing)) {
                const std::string name = entry.path().filename().string();
                ASSERT_FALSE(name.starts_with(".library.json.") ||
                             (name.starts_with(".") && name.find("-library.json.") != std::string::npos))
                    << "round " << round << ": " << name << " was left";
            }
        }
    }
    // The program reads what was left as a normal record.
    Library reader(file);
    EXPECT_FALSE(reader.librarySaveBlocked());
}

}  // namespace LibrarySaveReliabilityTests
