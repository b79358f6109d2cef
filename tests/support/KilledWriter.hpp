#pragma once
// A forked child that repeats a save and writes one byte to a pipe after each completed one,
// so the parent knows how far it got when it kills it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// Under AddressSanitizer freed memory waits in a quarantine, which makes every fork copy
// ever more page tables; purging it before each fork keeps the rounds quick.
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace glyphmere::test {

class KilledWriter {
public:
    // The child calls save(0), save(1), … and after each writes the byte it returned.
    explicit KilledWriter(const std::function<char(int)>& save) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
        child_ = fork();
        if (child_ < 0) throw std::runtime_error("fork failed");
        if (child_ == 0) {
            close(ends[0]);
            try {
                for (int index = 0;; ++index) {
                    const char tag = save(index);
                    if (write(ends[1], &tag, 1) != 1) _exit(2);
                }
            } catch (...) {
                _exit(3);
            }
        }
        close(ends[1]);
        reader_ = ends[0];
    }

    KilledWriter(const KilledWriter&) = delete;
    KilledWriter& operator=(const KilledWriter&) = delete;

    ~KilledWriter() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (reader_ >= 0) close(reader_);
    }

    // Waits until the child has reported `count` completed saves in all, 60 s at most.
    testing::AssertionResult waitForSaves(std::size_t count) {
        while (tags_.size() < count) {
            pollfd ready{reader_, POLLIN, 0};
            const int polled = poll(&ready, 1, 60'000);
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0)
                return testing::AssertionFailure()
                       << "the writer did not report save " << tags_.size() + 1 << " within 60 s";
            if (!readOne())
                return testing::AssertionFailure()
                       << "the writer ended after " << tags_.size() << " saves, before save " << count;
        }
        return testing::AssertionSuccess();
    }

    // Kills the child and gathers the bytes it wrote before it died: one per completed save.
    testing::AssertionResult kill() {
        const pid_t child = child_;
        child_ = -1;
        if (::kill(child, SIGKILL) != 0)
            return testing::AssertionFailure() << "the writer could not be killed";
        int status = 0;
        if (waitpid(child, &status, 0) != child)
            return testing::AssertionFailure() << "the writer was not reaped";
        while (readOne()) {
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return testing::AssertionFailure() << "the writer ended by itself (status " << status << ")";
        return testing::AssertionSuccess();
    }

    // The bytes of the saves the child completed, in order.
    const std::string& tags() const { return tags_; }

private:
    bool readOne() {
        char tag = 0;
        for (;;) {
            const ssize_t count = read(reader_, &tag, 1);
            if (count == 1) {
                tags_.push_back(tag);
                return true;
            }
            if (count < 0 && errno == EINTR) continue;
            return false;
        }
    }

    pid_t child_ = -1;
    int reader_ = -1;
    std::string tags_;
};

}  // namespace glyphmere::test
