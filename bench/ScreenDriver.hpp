// Input sent to the whole screen through XTest, as a person gives it, and the screen watched
// until it rests; a step that does not come to rest within 120 s fails the session.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "DesktopSession.hpp"
#include "ScreenWatch.hpp"

namespace bench {

class Driver {
public:
    Driver(DesktopSession& session, ScreenWatch& watch) : session_(session), watch_(watch) {}

    // The milliseconds from `from` to the screen's last change before it rested for `quietMs`.
    double lastChange(Clock::time_point from, double quietMs, const std::string& what) {
        if (const auto ms = watch_.lastChange(DefaultRootWindow(watch_.display()), from, quietMs)) return *ms;
        session_.fail(what + " did not come to rest within 120 s");
    }

    // Waits for the process's top-level window, then for the screen to rest for `quietMs`.
    void waitForWindow(pid_t pid, double quietMs, const std::string& what) {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (watch_.windowOf(pid) == 0) {
            if (Clock::now() > deadline) session_.fail(what + " showed no window within 120 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        (void)lastChange(Clock::now(), quietMs, what);
    }

    void key(KeySym symbol, bool shift = false, bool control = false) {
        Display* display = watch_.display();
        const KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
        const KeyCode controlKey = XKeysymToKeycode(display, XK_Control_L);
        if (shift) XTestFakeKeyEvent(display, shiftKey, True, CurrentTime);
        if (control) XTestFakeKeyEvent(display, controlKey, True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), False, CurrentTime);
        if (control) XTestFakeKeyEvent(display, controlKey, False, CurrentTime);
        if (shift) XTestFakeKeyEvent(display, shiftKey, False, CurrentTime);
        XSync(display, False);
    }

    void type(const std::string& text) {
        for (const char c : text) {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                const char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(c))), 0};
                key(XStringToKeysym(lower), std::isupper(static_cast<unsigned char>(c)) != 0);
            } else if (c == '/') {
                key(XK_slash);
            } else if (c == '-') {
                key(XK_minus);
            } else if (c == '.') {
                key(XK_period);
            } else if (c == '_') {
                key(XK_minus, true);
            } else {
                session_.fail(std::string("no key for '") + c + "'");
            }
        }
    }

    void press(int x, int y) {
        Display* display = watch_.display();
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }

    void click(int x, int y, const std::string& what) {
        press(x, y);
        if (lastChange(Clock::now(), 1500, what) == 0) session_.fail(what + " changed nothing");
    }

private:
    DesktopSession& session_;
    ScreenWatch& watch_;
};

}  // namespace bench
