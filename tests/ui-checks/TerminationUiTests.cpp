// SIGTERM ends the program even while its main thread is held in the middle of reading a store:
// a child runs the application, opens "spaces.json" on its main loop and is held inside the
// read; the parent sends SIGTERM and the child must end with the signal's status, the file
// left as it was. Then a child opens a library.json of 200,000 collections on its main loop and
// gets SIGTERM as it starts: it ends, in the read or after it, and the file stays as it was.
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

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "library/Library.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "spaces/store/StudioStore.hpp"

namespace TerminationUiTests {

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

// Opens the Library on `file` on the main loop, told through `report` just before, then runs on.
[[noreturn]] void runLoadingChild(const fs::path& file, int report) {
    auto application = GlyphmereApplication::create();
    std::unique_ptr<Library> library;
    application->signal_activate().connect([&] {
        application->hold();
        Glib::signal_idle().connect_once([&] {
            [[maybe_unused]] const ssize_t told = ::write(report, "L", 1);
            library = std::make_unique<Library>(file);
        });
    });
    char* arguments[] = {const_cast<char*>("glyphmere-termination-checks"), nullptr};
    application->run(1, arguments);
    std::_Exit(0);
}

// Waits for the child's "L", sends SIGTERM and answers the child's status once it ended.
int terminateWhenLoading(pid_t child, int report) {
    pollfd loading{report, POLLIN, 0};
    require(::poll(&loading, 1, static_cast<int>(ceiling.count()) * 1000) == 1,
            "the child reports that it is reading the store");
    char mark = 0;
    require(::read(report, &mark, 1) == 1 && mark == 'L', "the child is at the read");
    require(::kill(child, SIGTERM) == 0, "SIGTERM is sent");
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    require(pidfd >= 0, "the child can be watched");
    pollfd ended{pidfd, POLLIN, 0};
    if (::poll(&ended, 1, static_cast<int>(ceiling.count()) * 1000) != 1) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        fail("the program ended after SIGTERM while it was reading a store");
    }
    ::close(pidfd);
    int status = 0;
    require(::waitpid(child, &status, 0) == child, "the child's status is gathered");
    return status;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

int runTerminationCheck(int, char**) {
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

    int status = terminateWhenLoading(child, report[0]);
    require(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM,
            "the program ended with status 143 (" + std::to_string(status) + ")");
    require(fileText(file) == bytes, "the store is left byte-identical");
    ::close(report[0]);
    ::close(hold[1]);

    const fs::path library = Locations::dataFolder() / "library.json";
    std::string collections = R"({"favorites":[],"overrides":{},"folders":[],"collections":{)";
    for (int i = 0; i < 200'000; ++i)
        collections += (i ? ",\"Collection " : "\"Collection ") + std::to_string(i) + "\":[\"Inter\"]";
    collections += "}}";
    std::ofstream(library, std::ios::binary) << collections;
    require(::pipe2(report, O_CLOEXEC) == 0, "the pipe is made");
    const pid_t loading = ::fork();
    require(loading >= 0, "the loading child is forked");
    if (loading == 0) {
        ::close(report[0]);
        runLoadingChild(library, report[1]);
    }
    ::close(report[1]);
    status = terminateWhenLoading(loading, report[0]);
    // Ended in the read by the signal's status, or quit once the read was done.
    require(WIFEXITED(status) && (WEXITSTATUS(status) == 128 + SIGTERM || WEXITSTATUS(status) == 0),
            "the program loading a big library ended with status 143 or 0 (" + std::to_string(status) + ")");
    require(fileText(library) == collections, "the big library is left byte-identical");
    pass("SIGTERM ends the program while a store is being read");
    return 0;
}

const uicheck::CheckSet registered{"Termination", runTerminationCheck};

}  // namespace TerminationUiTests
