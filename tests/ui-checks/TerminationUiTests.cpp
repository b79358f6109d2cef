// SIGTERM ends the program even while its main thread is held in the middle of reading a store:
// a child runs the application, opens "spaces.json" on its main loop and is held inside the
// read; the parent sends SIGTERM and the child must end with the signal's status, the file
// left as it was.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <glibmm/main.h>

#include "UiCheckSupport.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "spaces/store/StudioStore.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace glyphmere::uicheck;

namespace {

[[noreturn]] void runHeldChild(const fs::path& file, int report, int hold) {
    auto application = GlyphmereApplication::create();
    application->signal_activate().connect([&] {
        application->hold();
        Glib::signal_idle().connect_once([&] {
            GlyphmereInputFile::setReadObserver([&](int, std::uint64_t) {
                [[maybe_unused]] const ssize_t told = ::write(report, "L", 1);
                char never = 0;
                while (::read(hold, &never, 1) < 0 && errno == EINTR) {
                }
            });
            StudioStore store(file);  // held in its read until the process ends
            std::_Exit(3);
        });
    });
    char* arguments[] = {const_cast<char*>("glyphmere-termination-checks"), nullptr};
    application->run(1, arguments);
    std::_Exit(4);
}

}  // namespace

int main() {
    const fs::path file = Locations::dataFolder() / "spaces.json";
    fs::create_directories(file.parent_path());
    const std::string bytes = "{\"version\":1,\"spaces\":[" + std::string(1 << 20, ' ') + "]}";
    std::ofstream(file, std::ios::binary) << bytes;

    int report[2], hold[2];
    require(::pipe2(report, O_CLOEXEC) == 0 && ::pipe2(hold, O_CLOEXEC) == 0, "pipes are made");
    const pid_t child = ::fork();
    require(child >= 0, "the child is forked");
    if (child == 0) {
        ::close(report[0]);
        ::close(hold[1]);
        runHeldChild(file, report[1], hold[0]);
    }
    ::close(report[1]);
    ::close(hold[0]);

    pollfd loading{report[0], POLLIN, 0};
    require(::poll(&loading, 1, static_cast<int>(ceiling.count()) * 1000) == 1,
            "the child reports that it is reading the store");
    char mark = 0;
    require(::read(report[0], &mark, 1) == 1 && mark == 'L', "the child is inside the read");
    require(::kill(child, SIGTERM) == 0, "SIGTERM is sent");

    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    require(pidfd >= 0, "the child can be watched");
    pollfd ended{pidfd, POLLIN, 0};
    if (::poll(&ended, 1, static_cast<int>(ceiling.count()) * 1000) != 1) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        fail("the program ended after SIGTERM while it was reading a store");
    }
    int status = 0;
    require(::waitpid(child, &status, 0) == child, "the child's status is gathered");
    require(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM,
            "the program ended with status 143 (" + std::to_string(status) + ")");
    std::ifstream in(file, std::ios::binary);
    require(std::string((std::istreambuf_iterator<char>(in)), {}) == bytes,
            "the store is left byte-identical");
    pass("SIGTERM ends the program while a store is being read");
    return 0;
}
