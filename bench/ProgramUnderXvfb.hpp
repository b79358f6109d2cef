// The program under Xvfb for the start-up benchmarks: a temporary home (HOME, the XDG
// folders, the runtime folder), a fontconfig file that lists the bench fonts and the folder
// of 3,000 cold-catalogue fonts, and Xvfb on a display it picks itself. Each run starts the
// program with GLYPHMERE_BENCH_FIRST_FRAME set and waits for the line it prints once the
// Library grid first draws rows.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Locations.hpp"

extern char** environ;

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Spawns a program with its standard output into outputFd, fd 3 onto extraFd and its standard
// error into errorFd (each left as it is when -1); answers its process id, or 0.
inline pid_t spawn(std::vector<std::string> arguments, int outputFd, int extraFd = -1, int errorFd = -1) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd != -1) posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    if (errorFd != -1) posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
    if (extraFd != -1) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Reads one line from fd within the time left until deadline; nullopt at end or timeout.
inline std::optional<std::string> readLine(int fd, Clock::time_point deadline) {
    std::string line;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char c = 0;
        if (read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

// Makes a home under root (HOME and the XDG folders in root/home, the runtime folder
// root/runtime) and points the environment at it; answers the home.
inline fs::path makeTemporaryHome(const fs::path& root) {
    const fs::path home = root / "home";
    const std::vector<std::pair<const char*, fs::path>> folders = {{"HOME", home},
                                                                   {"XDG_DATA_HOME", home / ".local/share"},
                                                                   {"XDG_CONFIG_HOME", home / ".config"},
                                                                   {"XDG_CACHE_HOME", home / ".cache"},
                                                                   {"XDG_RUNTIME_DIR", root / "runtime"}};
    for (const auto& [variable, folder] : folders) {
        fs::create_directories(folder);
        setenv(variable, folder.c_str(), 1);
    }
    chmod((root / "runtime").c_str(), 0700);
    return home;
}

// Writes root/fonts.conf, which lists the bench fonts and then `folders` (whole <dir> lines),
// and points FONTCONFIG_FILE at it. The first cache folder is the one fontconfig writes: the
// temporary one, before the bench fonts' own. It lies outside the home, so a fresh home keeps
// it, as the system's font cache outlives a new account.
inline void useFontconfig(const fs::path& root, const fs::path& benchFontsConf, const std::string& folders) {
    const fs::path conf = root / "fonts.conf";
    std::ofstream out(conf);
    out << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>" << (root / "fontconfig-cache").string()
        << "</cachedir>\n  <include>" << benchFontsConf.string() << "</include>\n"
        << folders << "</fontconfig>\n";
    out.close();
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
}

// The toolkit on X11 with the renderer the program picks for this machine and no
// accessibility bridge.
inline void useX11() {
    unsetenv("GSK_RENDERER");
    unsetenv("GDK_DEBUG");
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
}

// Starts Xvfb on a display it picks itself, its standard output and error into outputFd and
// errorFd (left as they are when -1), and points DISPLAY at it. Sets pid (0 when it could not
// start); answers what went wrong, or nothing.
inline std::string startXvfb(pid_t& pid, int outputFd, int errorFd) {
    int display[2];
    if (pipe(display) != 0) return "no pipe for Xvfb";
    pid = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, outputFd,
                display[1], errorFd);
    close(display[1]);
    if (pid == 0) {
        close(display[0]);
        return "Xvfb could not be started";
    }
    const auto number = readLine(display[0], Clock::now() + std::chrono::seconds(120));
    close(display[0]);
    if (!number || number->empty()) return "Xvfb did not report its display within 120 s";
    setenv("DISPLAY", (":" + *number).c_str(), 1);
    return {};
}

class ProgramUnderXvfb {
public:
    ProgramUnderXvfb(const std::string& name, const fs::path& benchFontsConf, const fs::path& coldFonts)
        : name_(name), root_(glyphmere::Locations::makeTemporaryFolder(name + "-")) {
        makeTemporaryHome(root_);
        // Without a cold-fonts folder only the bench fonts.
        useFontconfig(root_, benchFontsConf,
                      coldFonts.empty() ? "" : "  <dir>" + coldFonts.string() + "</dir>\n");
        useX11();
        // No session bus: the program gives up on it at once instead of trying to start one.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);

        // Xvfb's notes on the displays it passes over (other servers hold them) are not kept.
        const int quiet = open("/dev/null", O_WRONLY);
        const std::string failure = startXvfb(xvfb_, quiet, quiet);
        close(quiet);
        if (!failure.empty()) fail(failure);
        setenv("GLYPHMERE_BENCH_FIRST_FRAME", "1", 1);
    }

    ~ProgramUnderXvfb() { cleanUp(); }

    ProgramUnderXvfb(const ProgramUnderXvfb&) = delete;
    ProgramUnderXvfb& operator=(const ProgramUnderXvfb&) = delete;

    // Starts the program and waits for its first drawn grid rows; answers the milliseconds
    // from the start.
    double start(const std::string& program) {
        int output[2];
        if (pipe(output) != 0) fail("no pipe for the program");
        const auto started = Clock::now();
        pid_ = spawn({program}, output[1]);
        close(output[1]);
        if (pid_ == 0) fail("the program could not be started");
        output_ = output[0];
        const auto deadline = started + std::chrono::seconds(300);
        while (auto line = readLine(output_, deadline)) {
            if (*line == "glyphmere: first grid rows drawn")
                return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        }
        fail("the program drew no grid rows within 300 s");
    }

    // Replaces the home (HOME and the XDG folders) by an empty one, as a new account's: no
    // data files and no caches of the program.
    void freshHome() {
        stop();
        std::error_code ignored;
        fs::remove_all(root_ / "home", ignored);
        fs::remove_all(root_ / "runtime", ignored);
        makeTemporaryHome(root_);
    }

    // Resident size of the running program in MB.
    double residentMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("VmRSS:")) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        return 0;
    }

    // Asks the program to quit and waits for it.
    void stop() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(output_);
        pid_ = 0;
    }

private:
    void cleanUp() {
        stop();
        if (xvfb_ != 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
            xvfb_ = 0;
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    [[noreturn]] void fail(const std::string& what) {
        std::fprintf(stderr, "%s: %s.\n", name_.c_str(), what.c_str());
        cleanUp();
        std::exit(1);
    }

    std::string name_;
    fs::path root_;
    pid_t xvfb_ = 0;
    pid_t pid_ = 0;
    int output_ = -1;
};

}  // namespace bench
