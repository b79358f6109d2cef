#pragma once
// The times a folder is opened for reading, seen through inotify: a poller's walk of the
// folder is an event a test can wait for, where it would otherwise wait a fixed time to
// see that a poll changed nothing.
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/MainContext.hpp"

namespace glyphmere::test {

class FolderReads {
public:
    explicit FolderReads(const std::filesystem::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0)
            throw std::runtime_error("inotify cannot watch " + folder.string() + ": " + std::strerror(errno));
    }
    ~FolderReads() { ::close(fd_); }
    FolderReads(const FolderReads&) = delete;
    FolderReads& operator=(const FolderReads&) = delete;

    // Waits, running the main context, until a walk of the folder that began after this call
    // has ended and what it posted to the main context has run: the folder opened twice more
    // (a poller opens it once a walk, so the second opening starts the walk after that one),
    // then everything the main context has ready. False when the ceiling passes first.
    bool waitForAWholeWalk(std::chrono::milliseconds ceiling = std::chrono::seconds(60)) {
        opened();  // openings before now do not count
        int seen = 0;
        if (!MainContext::runUntil([&] { return (seen += opened()) >= 2; }, ceiling)) return false;
        auto ran = std::make_shared<bool>(false);
        MainContext::postAfterIdle([ran] { *ran = true; });
        return MainContext::runUntil([&] { return *ran; }, ceiling);
    }

private:
    // The openings of the folder itself reported since the last call.
    int opened() {
        int count = 0;
        alignas(inotify_event) std::array<char, 4096> buffer;
        for (;;) {
            const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
            if (length <= 0) return count;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if ((event->mask & IN_OPEN) && event->len == 0) ++count;  // the folder, not an item in it
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int fd_;
};

}  // namespace glyphmere::test
