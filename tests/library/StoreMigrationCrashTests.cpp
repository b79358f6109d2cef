// A migration killed at any moment leaves the data folder with none or all of the earlier
// items once the next start has run, and never changes the source.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/StoreMigrationTestFiles.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "support/HandedStores.hpp"

// Under AddressSanitizer freed memory waits in a quarantine, which makes every fork copy
// ever more page tables; purging it before each fork keeps the rounds quick.
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace glyphmere {
namespace StoreMigrationCrashTests {

namespace {

namespace fs = std::filesystem;
using migrationtest::read;
using migrationtest::tree;
using migrationtest::write;

// A child that migrates the source into the destination and reports through a pipe: "s"
// once it starts, the operation it was stopped before, or "done".
class MigratingChild {
public:
    // stopAt: the child ends itself just before its stopAt-th file operation (0: never).
    MigratingChild(const fs::path& source, const fs::path& destination, int stopAt) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
        child_ = fork();
        if (child_ < 0) throw std::runtime_error("fork failed");
        if (child_ == 0) {
            ::close(ends[0]);
            auto say = [&](const std::string& text) {
                if (::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(2);
            };
            int operations = 0;
            if (stopAt > 0) {
                AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
                    if (++operations < stopAt) return;
                    say(std::to_string(static_cast<int>(kind)) + " " + path.string());
                    _exit(0);
                });
            }
            say("s");
            try {
                StoreMigration::migrate(source, destination);
            } catch (...) {
                _exit(3);
            }
            say("done");
            _exit(0);
        }
        ::close(ends[1]);
        reader_ = ends[0];
    }
    ~MigratingChild() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (reader_ >= 0) ::close(reader_);
    }

    // Waits for the child's first report, 60 s at most.
    bool waitForStart() {
        pollfd ready{reader_, POLLIN, 0};
        for (;;) {
            const int polled = poll(&ready, 1, 60'000);
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return false;
            char tag = 0;
            const ssize_t count = ::read(reader_, &tag, 1);
            if (count < 0 && errno == EINTR) continue;
            return count == 1 && tag == 's';
        }
    }

    // Ends the child (killing it when `kill`) and answers its exit status and what it said.
    std::pair<int, std::string> finish(bool kill) {
        if (kill) ::kill(child_, SIGKILL);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
        std::string report;
        char buffer[4096];
        for (ssize_t count; (count = ::read(reader_, buffer, sizeof buffer)) != 0;) {
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) break;
            report.append(buffer, static_cast<std::size_t>(count));
        }
        return {status, report};
    }

private:
    pid_t child_ = -1;
    int reader_ = -1;
};

class MigrationCrash : public testing::Test {
protected:
    void SetUp() override {
        root = Locations::makeTemporaryFolder("glyphmere-migration-crash-");
        source = root / "old" / "Quillnest";
        const auto fixture = StoreMigration::documents()->checkFixture();
        SavedLibrary library;
        library.favorites = {"Earlier"};
        library.folders = {(source / "Google Fonts" / "a").string(), "/elsewhere"};
        write(source / "library.json", Json(library).dump());
        write(source / "pro-library.json", R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},)"
                                           R"("features":{},"notes":{}})");
        write(source / "spaces.json", fixture.spaces);
        write(source / "vuve-zir.json", fixture.vuveZir);
        write(source / "Google Fonts" / "a" / "a.ttf", "font a");
        write(source / "Google Fonts" / ".b" / "b.ttf", std::string(70'000, 'b'));
        sourceTree = tree(source);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // After the next start on the destination: none of the earlier items, or all of them with
    // "library.json" remapped; the source as it was.
    testing::AssertionResult noneOrAll(const fs::path& destination, const std::string& report) {
        Library library(destination / "library.json");
        HandedStores libraryStores{library};
        const auto found = tree(destination);
        if (tree(source) != sourceTree)
            return testing::AssertionFailure() << "the source changed; " << report;
        if (found.empty()) {
            if (library.saved() != SavedLibrary{})
                return testing::AssertionFailure() << "a library without its file; " << report;
            return testing::AssertionSuccess();
        }
        auto expected = sourceTree;
        expected["library.json"] = found.count("library.json") ? found.at("library.json") : "(missing)";
        if (found != expected) {
            std::string names;
            for (const auto& [name, what] : found) names += " " + name;
            return testing::AssertionFailure() << "a part of the earlier data:" << names << "; " << report;
        }
        const std::vector<std::string> folders{(destination / "Google Fonts" / "a").string(), "/elsewhere"};
        if (library.saved().favorites != std::set<std::string>{"Earlier"} ||
            library.saved().folders != folders)
            return testing::AssertionFailure() << "library.json is not the remapped record; " << report;
        return testing::AssertionSuccess();
    }

    fs::path root, source;
    std::map<std::string, std::string> sourceTree;
};

TEST_F(MigrationCrash, KilledMigrationLeavesNoneOrAllOfTheEarlierData) {
    // (a) Stopped just before each of its file operations in turn, until one gets through.
    bool finished = false;
    int round = 0;
    for (int stopAt = 1; !finished; ++stopAt) {
        ASSERT_LT(stopAt, 400) << "the migration never got through";
        const fs::path destination = root / ("stopped-" + std::to_string(stopAt)) / "Quillnest";
        MigratingChild child(source, destination, stopAt);
        const auto [status, report] = child.finish(false);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << stopAt << ": " << status;
        ASSERT_TRUE(report.starts_with("s") && report.size() > 1) << "round " << stopAt << ": " << report;
        finished = report == "sdone";
        ASSERT_TRUE(noneOrAll(destination, report));
        if (finished) {
            EXPECT_FALSE(tree(destination).empty()) << "a finished migration copied nothing";
        }
        ++round;
    }
    EXPECT_GT(round, 10);

    // (b) Killed at random moments over the length of one migration.
    const auto started = std::chrono::steady_clock::now();
    {
        MigratingChild child(source, root / "timed" / "Quillnest", 0);
        ASSERT_TRUE(child.waitForStart());
        ASSERT_EQ(child.finish(false).second, "done");
    }
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(74);
    std::uniform_int_distribution<long> delay(0, std::max<long>(200, span.count() * 3 / 2));
    int complete = 0, empty = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const fs::path destination = root / ("killed-" + std::to_string(kill)) / "Quillnest";
        std::string report;
        {
            MigratingChild child(source, destination, 0);
            ASSERT_TRUE(child.waitForStart()) << "kill " << kill;
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            const auto [status, said] = child.finish(true);
            report = "kill " + std::to_string(kill) + " (" + said + ")";
        }
        ASSERT_TRUE(noneOrAll(destination, report));
        (tree(destination).empty() ? empty : complete) += 1;
        std::error_code ignored;
        fs::remove_all(destination.parent_path(), ignored);
    }
    // Which rounds end early depends on the machine; every one of them ended in a whole state.
    RecordProperty("killedBeforeTheMoves", empty);
    RecordProperty("killedAfterTheMoves", complete);
}

}  // namespace
}  // namespace StoreMigrationCrashTests

}  // namespace glyphmere
