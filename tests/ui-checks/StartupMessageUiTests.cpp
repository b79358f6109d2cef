// The program stays closable while the start-up message about an unreadable library is up:
// closing the main window (the close request a window manager sends) ends the program with
// the message still showing, and the unreadable file is left as it was.
#include <filesystem>
#include <fstream>

#include <glibmm/main.h>

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "support/LibraryModelServices.hpp"

namespace StartupMessageUiTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace glyphmere::uicheck;

// The check falls into two halves around the blocking run call: what comes before it prepares the
// file, the settings and the handlers, and what comes after it judges how the program ended. The
// handlers capture locals by reference, which holds because run returns before those locals go.
int runStartupMessageCheck(int argc, char** argv) {
    require(argc >= 2, "usage: PROGRAM SCREENSHOT_FOLDER");
    const fs::path shots = argv[1];
    fs::create_directories(shots);
    const fs::path file = Locations::dataFolder() / "library.json";
    fs::create_directories(file.parent_path());
    // JSON cut off inside its array, so no parser can accept it. The text stays in a variable for
    // the byte comparison at the end.
    const std::string unreadable = "{\"favorites\": [";
    std::ofstream(file, std::ios::binary) << unreadable;

    auto application = GlyphmereApplication::create();
    Defaults::standard().set("glyphmere.onboardingComplete", true);
    LibraryModelServices services;
    require(services.model().librarySaveBlocked(), "the unreadable library blocks saving");
    services.model().reload(false);
    AppDelegate delegate(application, services, {argv[0]});
    bool closed = false;
    application->signal_activate().connect(
        [&] {
            // The waiting is done from the main loop, not inside the activate handler itself.
            Glib::signal_idle().connect_once([&] {
                waitUntil([&] { return delegate.window() && delegate.window()->get_mapped(); },
                          "the main window mapped");
                Gtk::Window* message = nullptr;
                waitUntil(
                    [&] {
                        for (Gtk::Window* window : application->get_windows()) {
                            // Being a second window is not enough: the message must be mapped,
                            // modal and attached to the main window, so an unrelated window can't
                            // satisfy the wait.
                            if (window != delegate.window() && window->get_mapped() && window->get_modal() &&
                                window->get_transient_for() == delegate.window())
                                message = window;
                        }
                        return message != nullptr;
                    },
                    "the start-up message shown over the main window");
                writeWindowScreenshot(*message, shots / "startup-message.png");
                // Fails the check when the program is still running long after the close.
                Glib::signal_timeout().connect_seconds_once(
                    [] { fail("the program ended after its main window was closed under the message"); },
                    ceiling.count());
                // Set before the close, to prove this point was reached. Without it, a program
                // that quit early with status 0 would pass the status check below.
                closed = true;
                gtk_window_close(GTK_WINDOW(delegate.window()->gobj()));
            });
        },
        true);
    // Only the program name is handed on, which keeps the screenshot folder out of the
    // application's own command line handling.
    char* arguments[] = {argv[0], nullptr};
    const int status = application->run(1, arguments);
    require(closed, "the main window was closed");
    require(status == 0, "the program ends with status 0");
    std::ifstream in(file, std::ios::binary);
    // The stream buffer iterators keep whitespace, so this compares every byte. A missing file
    // reads as an empty string and fails too.
    require(std::string((std::istreambuf_iterator<char>(in)), {}) == unreadable,
            "the unreadable library is left byte-identical");
    pass("the program ends when its main window is closed under the start-up message");
    return 0;
}

const uicheck::CheckSet registered{"StartupMessage", runStartupMessageCheck};

}  // namespace StartupMessageUiTests
