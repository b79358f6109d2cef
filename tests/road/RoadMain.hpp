#pragma once
// The main of a road test program: the program as its interactive start makes it (the real
// Library services with the shell's hooks, the application delegate and its main window) over
// the fixture fonts in the temporary home, the main window given the input focus once the
// Library has loaded, then one walk; its screenshots go to the folder its first argument names,
// and its second argument names the walk (each walk is a ctest entry of its own). Checks a walk
// leaves in afterQuit() run once the program has ended. A program of several sources has each
// register its walks with a WalkSet and RoadProgram.cpp's main run the one named.
#include <glibmm/main.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "ui-checks/UiCheckSupport.hpp"
#include "ui-checks/UiFocus.hpp"

namespace glyphmere::road {

using Walk = std::function<void(AppDelegate&, AppServices&, const std::filesystem::path& shots)>;

// Checks a walk leaves for after the application has ended (what a quit stored on disk).
inline std::vector<std::function<void()>>& afterQuit() {
    static std::vector<std::function<void()>> checks;
    return checks;
}

inline int runWalk(int argc, char** argv, const std::map<std::string, Walk>& walks) {
    if (argc < 3) uicheck::fail("usage: PROGRAM SCREENSHOT_FOLDER WALK");
    const auto found = walks.find(argv[2]);
    if (found == walks.end()) uicheck::fail(std::string("no walk named ") + argv[2]);
    const Walk& walk = found->second;
    const std::filesystem::path shots = argv[1];
    std::filesystem::create_directories(shots);
    // A returning user's stored setting: the first-run tour was seen (it would sit over the
    // window as a sheet).
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    int status = 0;
    {
        // Started with no switches, as a person starts it.
        InteractiveProgram program({argv[0]}, argv[0]);
        uicheck::require(program.delegate() != nullptr, "the program runs as an instance of its own");
        AppDelegate& delegate = *program.delegate();
        AppServices& services = *program.services();
        GlyphmereApplication& application = program.application();
        // After the delegate's own launch, which shows the main window and starts the
        // Library's load.
        application.signal_activate().connect(
            [&] {
                Glib::signal_idle().connect_once([&] {
                    uicheck::waitUntil([&] { return delegate.window() && delegate.window()->get_mapped(); },
                                       "the main window mapped");
                    uicheck::require(services.library()->waitUntilLoaded(uicheck::ceiling),
                                     "the Library loads the fixture fonts");
                    uicheck::focus(*delegate.window(), "the main window");
                    walk(delegate, services, shots);
                    application.quit();
                });
            },
            true);
        status = program.run();
    }
    for (const auto& check : afterQuit()) check();
    return status;
}

// The walks the sources of a program registered, each with what runs before the program starts
// (the stored files it starts from), if anything.
struct RegisteredWalk {
    Walk walk;
    std::function<void()> before;
};
inline std::map<std::string, RegisteredWalk>& registeredWalks() {
    static std::map<std::string, RegisteredWalk> walks;
    return walks;
}

// Registers a source's walks, at namespace scope: `const road::WalkSet walks{{{"Name", walk}}};`.
struct WalkSet {
    explicit WalkSet(const std::map<std::string, Walk>& walks, const std::function<void()>& before = {}) {
        for (const auto& [name, walk] : walks) {
            if (!registeredWalks().emplace(name, RegisteredWalk{walk, before}).second)
                uicheck::fail("two walks named " + name);
        }
    }
};

// The named walk of the registered ones, its step before the start run first.
inline int runRegisteredWalk(int argc, char** argv) {
    std::map<std::string, Walk> walks;
    for (const auto& [name, registered] : registeredWalks()) walks.emplace(name, registered.walk);
    if (argc >= 3) {
        const auto found = registeredWalks().find(argv[2]);
        if (found != registeredWalks().end() && found->second.before) found->second.before();
    }
    return runWalk(argc, argv, walks);
}

}  // namespace glyphmere::road
