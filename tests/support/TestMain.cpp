// A test program runs one suite or more per process: every test still starts in a fresh
// temporary home of its own with only the fixture fonts, as it would in a process of its own.
//
// With `--suites-in-children=FOLDER SUITE...` it runs each suite in a child forked from a
// parent that ran no test, so each suite starts from the state a fresh process has, without
// paying for loading the program again. FOLDER receives SUITE.log (the child's output) and
// SUITE.status (the status the suite's own process would have ended with); the suite's ctest
// entry reads them. A child that does not end within `--suite-timeout=SECONDS` is killed.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/TemporaryHome.hpp"

extern "C" int __sanitizer_symbolize_pc(void* pc, const char* format, char* buffer, std::size_t size)
    __attribute__((weak));

namespace {

namespace fs = std::filesystem;

class FreshHomePerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        home_ = std::make_unique<glyphmere::test::TemporaryHome>();
    }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

private:
    std::unique_ptr<glyphmere::test::TemporaryHome> home_;
};

int runTests() {
    glyphmere::test::TemporaryHome home;
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}

void writeText(const fs::path& file, const std::string& text) {
    const fs::path partial = file.string() + ".partial";
    std::ofstream(partial) << text;
    fs::rename(partial, file);
}

// Waits for the child up to the timeout; kills it past that. Returns its wait status, or
// nullopt when it was killed for the timeout.
std::optional<int> waitForChild(pid_t child, std::chrono::seconds timeout) {
    int status = 0;
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    // Without process descriptors the child is waited for without a timeout.
    if (handle < 0) {
        waitpid(child, &status, 0);
        return status;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{handle, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 60'000)));
        if (polled > 0) break;
        if (polled < 0 && errno != EINTR) break;
    }
    ::close(handle);
    if (waitpid(child, &status, WNOHANG) == child) return status;
    ::kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return std::nullopt;
}

int runSuitesInChildren(const fs::path& folder, const std::vector<std::string>& suites,
                        std::chrono::seconds timeout) {
    fs::create_directories(folder);
    // Symbolizing once here spares each child reading the libraries' symbols again when its
    // leak check matches what the system libraries keep for the process's life.
    if (__sanitizer_symbolize_pc) {
        char buffer[256];
        __sanitizer_symbolize_pc(reinterpret_cast<void*>(&runTests), "%F", buffer, sizeof buffer);
    }
    // A parameterised suite's name holds a slash.
    const auto stem = [&](std::string suite) {
        std::replace(suite.begin(), suite.end(), '/', '_');
        return folder / suite;
    };
    // No result of an earlier run may stand for a suite this run does not reach.
    for (const std::string& suite : suites) {
        std::error_code ignored;
        fs::remove(stem(suite) += ".status", ignored);
    }
    bool allRan = true;
    for (const std::string& suite : suites) {
        const fs::path log = stem(suite) += ".log";
        const fs::path statusFile = stem(suite) += ".status";
        const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (output < 0) {
            std::cerr << "cannot write " << log << ": " << std::strerror(errno) << '\n';
            return 1;
        }
        std::cout.flush();
        std::fflush(nullptr);
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child < 0) {
            std::cerr << "cannot start the suite " << suite << ": " << std::strerror(errno) << '\n';
            return 1;
        }
        if (child == 0) {
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            GTEST_FLAG_SET(filter, suite + ".*");
            std::exit(runTests());
        }
        ::close(output);
        const std::optional<int> status = waitForChild(child, timeout);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int code = 0;
        std::string ending;
        if (!status) {
            code = 1;
            ending = "the suite did not end within " + std::to_string(timeout.count()) + " s and was killed";
        } else if (WIFSIGNALED(*status)) {
            code = 128 + WTERMSIG(*status);
            ending = std::string("the suite's process ended on signal ") + strsignal(WTERMSIG(*status));
        } else {
            code = WEXITSTATUS(*status);
            if (code != 0) ending = "the suite's process ended with status " + std::to_string(code);
        }
        if (!ending.empty()) std::ofstream(log, std::ios::app) << ending << '\n';
        writeText(statusFile, std::to_string(code) + "\n");
        std::printf("%-60s %s in %.1f s\n", suite.c_str(), code == 0 ? "passed" : "FAILED", seconds);
        if (code != 0) {
            std::ifstream text(log);
            std::cout << text.rdbuf() << std::flush;
        }
        allRan = allRan && fs::exists(statusFile);
    }
    return allRan ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view childrenFlag = "--suites-in-children=";
    constexpr std::string_view timeoutFlag = "--suite-timeout=";
    if (argc > 1 && std::string_view(argv[1]).rfind(childrenFlag, 0) == 0) {
        const fs::path folder(std::string_view(argv[1]).substr(childrenFlag.size()));
        std::chrono::seconds timeout{900};
        std::vector<std::string> suites;
        for (int i = 2; i < argc; ++i) {
            const std::string_view argument(argv[i]);
            if (argument.rfind(timeoutFlag, 0) == 0)
                timeout = std::chrono::seconds(std::atoi(argv[i] + timeoutFlag.size()));
            else
                suites.emplace_back(argument);
        }
        return runSuitesInChildren(folder, suites, timeout);
    }
    return runTests();
}
