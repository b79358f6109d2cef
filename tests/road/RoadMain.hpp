#pragma once
// The main of a road test program: the real main window over the fixture fonts, given the
// input focus, then one walk; its screenshots go to the folder its first argument names, and
// its second argument names the walk (each walk is a ctest entry of its own). Checks a walk
// leaves in afterQuit() run once the application has ended.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui-checks/UiFocus.hpp"
#include "ui-checks/UiMainWindow.hpp"

namespace glyphmere::road {

using Walk = std::function<void(AppDelegate&, LibraryModelServices&, const std::filesystem::path& shots)>;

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
    const int status = uicheck::runMainWindow(
        argv[0], [&](Gtk::Application&, AppDelegate& delegate, LibraryModelServices& services) {
            uicheck::focus(*delegate.window(), "the main window");
            walk(delegate, services, shots);
        });
    for (const auto& check : afterQuit()) check();
    return status;
}

}  // namespace glyphmere::road
