#pragma once
// The main of a road test program: the real main window over the fixture fonts, given the
// input focus, then the walk; its screenshots go to the folder its first argument names.
#include <filesystem>
#include <functional>

#include "ui-checks/UiFocus.hpp"
#include "ui-checks/UiMainWindow.hpp"

namespace glyphmere::road {

using Walk = std::function<void(AppDelegate&, LibraryModelServices&, const std::filesystem::path& shots)>;

inline int runWalk(int argc, char** argv, const Walk& walk) {
    if (argc < 2) uicheck::fail("usage: PROGRAM SCREENSHOT_FOLDER");
    const std::filesystem::path shots = argv[1];
    std::filesystem::create_directories(shots);
    return uicheck::runMainWindow(
        argv[0], [&](Gtk::Application&, AppDelegate& delegate, LibraryModelServices& services) {
            uicheck::focus(*delegate.window(), "the main window");
            walk(delegate, services, shots);
        });
}

}  // namespace glyphmere::road
