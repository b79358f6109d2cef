// A desktop session for programs started as a person starts them: a temporary home (HOME,
// the XDG folders, the runtime folder) with the 3,000 cold-catalogue fonts in
// ~/.local/share/fonts, a fontconfig file that lists the bench fonts and the home's font
// folder, Xvfb on a display it picks itself and a session bus. The fontconfig cache lies
// outside the home, so a fresh home keeps it, as the system's font cache outlives a new account.
// The caret does not blink and scroll bars do not fade (neither is a change a person waits
// for).
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ProgramUnderXvfb.hpp"
#include "platform/Locations.hpp"

namespace bench {

class DesktopSession {
public:
    DesktopSession(const std::string& name, const fs::path& benchFontsConf, const fs::path& homeFonts)
        : name_(name), root_(glyphmere::Locations::makeTemporaryFolder(name + "-")) {
        makeHome();
        if (!homeFonts.empty()) {
            const fs::path fonts = root_ / "home/.local/share/fonts";
            fs::create_directories(fonts);
            for (const auto& entry : fs::directory_iterator(homeFonts)) {
                if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
                std::error_code linked;
                fs::create_hard_link(entry.path(), fonts / entry.path().filename(), linked);
                if (linked) fs::copy_file(entry.path(), fonts / entry.path().filename());
            }
        }
        useFontconfig(root_, benchFontsConf, "  <dir prefix=\"xdg\">fonts</dir>\n");
        useX11();
        unsetenv("GLYPHMERE_BENCH_FIRST_FRAME");
        setenv("GTK_A11Y", "none", 1);

        quiet_ = open("/dev/null", O_WRONLY);
        if (const std::string failure = startXvfb(xvfb_, quiet_, quiet_); !failure.empty()) fail(failure);

        int address[2];
        if (pipe(address) != 0) fail("no pipe for the session bus");
        bus_ = daemon({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, address[1]);
        close(address[1]);
        if (bus_ == 0) fail("the session bus could not be started");
        const auto bus = readLine(address[0], Clock::now() + std::chrono::seconds(60));
        close(address[0]);
        if (!bus || bus->empty()) fail("the session bus did not report its address within 60 s");
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->c_str(), 1);
    }

    ~DesktopSession() { cleanUp(); }
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    const fs::path& root() const { return root_; }
    fs::path home() const { return root_ / "home"; }

    // Starts a program with its output thrown away; answers its process id.
    pid_t start(std::vector<std::string> arguments) { return daemon(std::move(arguments), -1); }

private:
    // Starts a program with its output thrown away and fd 3 onto `reportFd` (when not -1).
    pid_t daemon(std::vector<std::string> arguments, int reportFd) {
        const std::string program = arguments.front();
        const pid_t pid = spawn(std::move(arguments), quiet_, reportFd, quiet_);
        if (pid == 0) fail("could not start " + program);
        return pid;
    }

public:
    // Ends a program this session started and waits for it.
    static void stop(pid_t pid) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    // Replaces the home by an empty one, as a new account's, but for its fonts: no data files,
    // settings or caches of any program.
    void freshHome() {
        const fs::path fonts = root_ / "home/.local/share/fonts", kept = root_ / "fonts-kept";
        fs::rename(fonts, kept);
        std::error_code ignored;
        fs::remove_all(root_ / "home", ignored);
        fs::remove_all(root_ / "runtime", ignored);
        makeHome();
        fs::rename(kept, fonts);
    }

    [[noreturn]] void fail(const std::string& what) {
        std::fprintf(stderr, "%s: %s.\n", name_.c_str(), what.c_str());
        cleanUp();
        std::exit(1);
    }

private:
    void makeHome() {
        const fs::path home = makeTemporaryHome(root_);
        for (const char* toolkit : {"gtk-3.0", "gtk-4.0"}) {
            fs::create_directories(home / ".config" / toolkit);
            std::ofstream(home / ".config" / toolkit / "settings.ini")
                << "[Settings]\ngtk-cursor-blink=false\ngtk-overlay-scrolling=false\n";
        }
    }

    void cleanUp() {
        for (pid_t* pid : {&bus_, &xvfb_}) {
            if (*pid == 0) continue;
            kill(*pid, SIGTERM);
            waitpid(*pid, nullptr, 0);
            *pid = 0;
        }
        if (quiet_ != -1) close(quiet_);
        quiet_ = -1;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string name_;
    fs::path root_;
    pid_t xvfb_ = 0;
    pid_t bus_ = 0;
    int quiet_ = -1;
};

}  // namespace bench
