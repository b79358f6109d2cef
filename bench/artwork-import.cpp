// Letter artwork as a person waits for it, against ImageMagick and potrace on the same sheet:
// the built program started as a process under Xvfb in a temporary home, the letter tool
// opened with Control+3, "Import artwork" and "Choose artwork…" clicked, and in the open
// chooser the sheet's path typed after Control+L. The figure runs from the Return that
// closes the chooser to the last change of the screen (grabbed from the X server every few
// milliseconds) before it rests for two seconds: the sheet's regions shown. The sheets are
// the alphabet artwork on a 1200 x 400 page, clean and as a scan (grain and 300 specks from a
// fixed seed). The peer converts the same PNG to a pixmap and traces it, two whole processes.
//   BENCH artwork-import-shown <ms> ms             (target <= 300 ms)
//   BENCH artwork-import-shown-noisy <ms> ms       (target <= 300 ms)
//   BENCH artwork-import-potrace <ms> ms           (and -noisy)
//   BENCH artwork-import-vs-potrace <r> x          (and -noisy)
// Then one start of the program chooses a sheet six times over in the import sheet's chooser,
// by turns by a typed path and Return and by a click on the file and on "Open" (its folder
// typed first). Each figure runs from the Return or the click to the last change of the screen
// once the chooser has gone: the chosen sheet's regions shown.
//   BENCH artwork-chooser-<n>-return <ms> ms       (target <= 300 ms)
//   BENCH artwork-chooser-<n>-open <ms> ms         (target <= 300 ms)
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ArtworkSheets.hpp"
#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "DesktopSession.hpp"
#include "ScreenDriver.hpp"
#include "ScreenWatch.hpp"
#include "SpawnedRun.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"

using namespace glyphmere;
using Clock = bench::ScreenWatch::Clock;
namespace fs = std::filesystem;

namespace {

using bench::Driver;

// From the chooser's Return to the regions shown, in a new start of the program.
// A new start of the program with its letter tool shown and its import sheet open ("Import
// artwork" in the letter tool's empty state, at its place in the window's default size).
pid_t startWithImportSheet(bench::DesktopSession& session, Driver& screen, bench::ScreenWatch& watch) {
    const pid_t program = session.start({GLYPHMERE_PROGRAM});
    screen.waitForWindow(program, 1500, "the program");
    XTestFakeMotionEvent(watch.display(), -1, 620, 425, CurrentTime);
    screen.key(XK_3, false, true);
    if (screen.lastChange(Clock::now(), 1500, "the letter tool") == 0)
        session.fail("Control+3 did not open the letter tool");
    screen.click(691, 537, "\"Import artwork\"");
    return program;
}

double importShown(bench::DesktopSession& session, Driver& screen, bench::ScreenWatch& watch,
                   const fs::path& sheet) {
    const pid_t program = startWithImportSheet(session, screen, watch);
    // "Choose artwork…" in the import sheet, at its place in the sheet's default size.
    screen.click(951, 38, "\"Choose artwork…\"");
    screen.key(XK_l, false, true);
    (void)screen.lastChange(Clock::now(), 500, "the chooser's location field");
    screen.type(sheet.string());
    (void)screen.lastChange(Clock::now(), 500, "the typed path");
    const auto returned = Clock::now();
    screen.key(XK_Return);
    const double shown = screen.lastChange(returned, 2000, "the sheet's regions");
    bench::DesktopSession::stop(program);
    if (shown == 0) session.fail("Return in the chooser changed nothing");
    return shown;
}

// The viewable top-level window titled `title` other than `besides`, with its place on the
// screen, or nullopt.
std::optional<XRectangle> windowTitled(Display* display, const std::string& title, Window* besides) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<XRectangle> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name && children[i] != *besides && *besides != 0)
                found = XRectangle{static_cast<short>(attributes.x), static_cast<short>(attributes.y),
                                   static_cast<unsigned short>(attributes.width),
                                   static_cast<unsigned short>(attributes.height)};
            if (title == name && *besides == 0) *besides = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Six choices of a sheet in one start of the program, by turns by Return and by "Open", each
// from its own folder (where it is the one file the chooser lists).
void chooserAnswers(bench::DesktopSession& session, Driver& screen, bench::ScreenWatch& watch,
                    const fs::path& sheet) {
    constexpr const char* title = "Import letter artwork";
    const pid_t program = startWithImportSheet(session, screen, watch);
    // The import sheet bears the chooser's title too: the chooser is the other window.
    Window importSheet = 0;
    (void)windowTitled(watch.display(), title, &importSheet);
    if (importSheet == 0) session.fail("\"Import artwork\" showed no import sheet");
    auto chooser = [&](bool shown) {
        const auto until = Clock::now() + std::chrono::seconds(120);
        std::optional<XRectangle> place;
        while ((place = windowTitled(watch.display(), title, &importSheet)).has_value() != shown) {
            if (Clock::now() > until)
                session.fail(std::string("the chooser did not ") + (shown ? "come up" : "close") +
                             " within 120 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return place;
    };
    for (int n = 1; n <= 6; ++n) {
        const bool byOpen = n % 2 == 0;
        const fs::path folder = session.root() / ("choice-" + std::to_string(n)), file = folder / "sheet.png";
        fs::create_directories(folder);
        fs::copy_file(sheet, file, fs::copy_options::overwrite_existing);
        // "Choose artwork…", then "Choose another file…" in the same place; the pointer then
        // rests outside the sheet.
        screen.press(951, 38);
        XTestFakeMotionEvent(watch.display(), -1, 1590, 990, CurrentTime);
        const XRectangle place = *chooser(true);
        if (std::getenv("GLYPHMERE_BENCH_TRACE"))
            std::fprintf(stderr, "choice %d: chooser at %d,%d %ux%u\n", n, place.x, place.y, place.width,
                         place.height);
        (void)screen.lastChange(Clock::now(), 500, "the chooser");
        screen.key(XK_l, false, true);
        (void)screen.lastChange(Clock::now(), 500, "the chooser's location field");
        Clock::time_point answered;
        if (byOpen) {
            screen.type(folder.string() + "/");
            (void)screen.lastChange(Clock::now(), 500, "the typed folder");
            screen.key(XK_Return);
            (void)screen.lastChange(Clock::now(), 500, "the folder's files");
            // The one file listed, under the list's header, and "Open" at the bottom right.
            screen.press(place.x + place.width / 2, place.y + 82);
            (void)screen.lastChange(Clock::now(), 500, "the file selected");
            answered = Clock::now();
            screen.press(place.x + place.width - 40, place.y + place.height - 23);
            // The pointer leaves the sheet: a tooltip where the button was is no answer.
            XTestFakeMotionEvent(watch.display(), -1, 1590, 990, CurrentTime);
        } else {
            screen.type(file.string());
            (void)screen.lastChange(Clock::now(), 500, "the typed path");
            answered = Clock::now();
            screen.key(XK_Return);
        }
        (void)chooser(false);
        const double closed = std::chrono::duration<double, std::milli>(Clock::now() - answered).count();
        const double shown = std::max(closed, screen.lastChange(answered, 1000, "the sheet's regions"));
        if (std::getenv("GLYPHMERE_BENCH_TRACE"))
            std::fprintf(stderr, "choice %d: chooser gone after %.0f ms\n", n, closed);
        bench::print("artwork-chooser-" + std::to_string(n) + (byOpen ? "-open" : "-return"), shown, 1, "ms",
                     "<= 300 ms");
    }
    bench::DesktopSession::stop(program);
}

// ImageMagick's convert to a portable pixmap, then potrace on it, as whole processes.
double potraceMilliseconds(bench::DesktopSession& session, const fs::path& sheet) {
    std::vector<double> times;
    const fs::path bitmap = sheet.parent_path() / "sheet.ppm", traced = sheet.parent_path() / "sheet.svg";
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        if (!bench::spawnAndWait({"convert", sheet.string(), "ppm:-"}, bitmap.string()).ok ||
            !bench::spawnAndWait({"potrace", "-s", "-o", traced.string(), bitmap.string()}, "/dev/null").ok)
            session.fail("convert and potrace could not trace the sheet");
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return bench::median(times);
}

}  // namespace

int main() {
    bench::DesktopSession session("artwork-import", GLYPHMERE_BENCH_FONTS_CONF, "");
    bench::ScreenWatch watch;
    if (!watch.open()) session.fail("the display could not be opened");
    Driver screen(session, watch);
    Defaults(Locations::configFolder() / "defaults.json").set("glyphmere.onboardingComplete", true);
    for (const auto& [sheet, suffix] : bench::writeSheets(session)) {
        std::vector<double> shown;
        for (int run = 0; run < 3; ++run) shown.push_back(importShown(session, screen, watch, sheet));
        const double ours = bench::median(shown), peer = potraceMilliseconds(session, sheet);
        bench::print(std::string("artwork-import-shown") + suffix, ours, 1, "ms", "<= 300 ms");
        bench::print(std::string("artwork-import-potrace") + suffix, peer, 1, "ms");
        bench::print(std::string("artwork-import-vs-potrace") + suffix, ours / peer, 2, "x");
    }
    chooserAnswers(session, screen, watch, bench::writeSheets(session).front().first);
    return 0;
}
