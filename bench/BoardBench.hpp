// The typeboard board of 24 canvases in the built program, watched from outside as a person
// watches it: the pieces the board benchmarks share.
#pragma once

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>

#include "DesktopSession.hpp"
#include "ScreenWatch.hpp"
#include "SpacesBench.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/store/StudioStore.hpp"

namespace bench {

class Watcher {
public:
    using Clock = ScreenWatch::Clock;

    Watcher(DesktopSession& session, ScreenWatch& screen) : session_(session), screen_(screen) {}

    // Waits for the process's window and for its picture to rest for 1.5 s.
    Window waitForWindow(pid_t pid, const std::string& what) {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        Window window = 0;
        while (window == 0) {
            if (Clock::now() > deadline) session_.fail(what + " showed no window within 120 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            window = screen_.windowOf(pid);
        }
        (void)lastChange(window, Clock::now(), 1500, what);
        return window;
    }

    // The milliseconds from `from` to the last change of the window's picture before it rested
    // for `quietMs`; 0 when it did not change.
    double lastChange(Window window, Clock::time_point from, double quietMs, const std::string& what,
                      XRectangle region = {0, 0, 0x7fff, 0x7fff}) {
        if (const auto ms = screen_.lastChange(window, from, quietMs, region)) return *ms;
        session_.fail(what + " did not come to rest within 120 s");
    }

private:
    DesktopSession& session_;
    ScreenWatch& screen_;
};

// The program shown with the board: its process, its window and the window's place and size.
struct ShownBoard {
    pid_t program = 0;
    Window window = 0;
    XWindowAttributes attributes{};
};

// Stores `board` in the session's home (the first-run tour seen), starts the program, opens the
// Spaces workspace with Control+2 and clicks the toolbar's "Canvases" menu and its "Show every
// canvas", at their places in the window's default size (1240 x 850).
inline ShownBoard showEveryCanvas(DesktopSession& session, ScreenWatch& screen, Watcher& watcher,
                                  const glyphmere::TypeBoard& board) {
    using namespace glyphmere;
    {
        Defaults defaults(Locations::configFolder() / "defaults.json");
        defaults.set("glyphmere.onboardingComplete", true);
        DesignSpace space = DesignSpace::make();
        space.name = "Work";
        space.boards = {board};
        StudioStore store(Locations::dataFolder() / "spaces.json", std::nullopt);
        StudioState state;
        state.spaces = {space};
        store.setState(state);
        if (!store.save()) session.fail("the board could not be stored");
    }
    Display* display = screen.display();
    ShownBoard shown;
    shown.program = session.start({GLYPHMERE_PROGRAM});
    shown.window = watcher.waitForWindow(shown.program, "the program");
    XTestFakeMotionEvent(display, -1, 620, 425, CurrentTime);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L), two = XKeysymToKeycode(display, XK_2);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, two, True, CurrentTime);
    XTestFakeKeyEvent(display, two, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    if (watcher.lastChange(shown.window, Watcher::Clock::now(), 1500, "the Spaces workspace") == 0)
        session.fail("Control+2 did not open the Spaces workspace");
    XGetWindowAttributes(display, shown.window, &shown.attributes);
    if (shown.attributes.width != 1240 || shown.attributes.height != 850)
        session.fail("the window is not 1240 x 850, the size the toolbar's places are read in");
    auto click = [&](int px, int py, const std::string& what) {
        XTestFakeMotionEvent(display, -1, shown.attributes.x + px, shown.attributes.y + py, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        if (watcher.lastChange(shown.window, Watcher::Clock::now(), 1500, what) == 0)
            session.fail(what + " changed nothing");
    };
    click(1083, 119, "the Canvases menu");
    click(1081, 198, "\"Show every canvas\"");
    return shown;
}

// The board's developer handoff specimen in Chromium, in an application window at the top-left
// corner of the screen of the given size: Chromium's process and window.
inline std::pair<pid_t, Window> showSpecimen(DesktopSession& session, Watcher& watcher,
                                             const glyphmere::TypeBoard& board, int width, int height) {
    using namespace glyphmere;
    std::filesystem::create_directories(session.root() / "handoff");
    const std::filesystem::path package =
        DeveloperHandoff::write("Bench", {board}, installedCatalogue([](const ListedFace&) { return true; }),
                                session.root() / "handoff");
    const pid_t chromium =
        session.start({"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                       "--user-data-dir=" + (session.root() / "chromium").string(), "--window-position=0,0",
                       "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                       "--app=file://" + (package / "index.html").string()});
    return {chromium, watcher.waitForWindow(chromium, "Chromium")};
}

}  // namespace bench
