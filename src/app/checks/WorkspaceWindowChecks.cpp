/*
 * Drives a real WorkspaceWindows through pop-out, docking, browser windows and font payloads, on a
 * library in a temporary folder. Each step acts on the windows, then lets the main context run
 * until the expected state shows; an unmet requirement throws, and check turns the exception into
 * its returned text. The steps build on each other, so the first failure ends the suite. run maps
 * the outcome to the process status.
 */
#include "app/checks/WorkspaceWindowChecks.hpp"

#include <gtk/gtk.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/shell/CheckRuns.hpp"
#include "app/shell/LibraryServices.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::WorkspaceWindowChecks {

namespace {

namespace fs = std::filesystem;

constexpr const char* errorDomain = "Glyphmere.WindowChecks";
constexpr auto ceiling = std::chrono::seconds(60);

void require(bool condition, const std::string& requirement) {
    if (!condition) throw Error(errorDomain, requirement);
}

// Iterates the main context until the condition holds or the ceiling passes.
bool reach(const std::function<bool()>& condition) {
    // The ceiling is counted afresh for each call, not for the suite as a whole.
    const auto deadline = std::chrono::steady_clock::now() + ceiling;
    GMainContext* context = g_main_context_default();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // FALSE keeps the iteration from blocking, so the deadline is still tested when no event
        // arrives; the short sleep below stops the loop from spinning while it waits.
        g_main_context_iteration(context, FALSE);
        if (!condition()) g_usleep(1000);
    }
    while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
    // Events still pending were handled just above, so the caller's next step does not start in
    // the middle of them.
    return true;
}

// Counts visible browsers only, so a window that is closed but still listed as a toplevel does not
// count.
int openBrowsers(const WorkspaceWindows& windows) {
    int count = 0;
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        if (windows.isBrowser(window) && window->get_visible()) ++count;
    }
    return count;
}

Gtk::Window* firstBrowser(const WorkspaceWindows& windows) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        if (windows.isBrowser(window) && window->get_visible()) return window;
    }
    return nullptr;
}

// Walks one workspace through mount, pop-out, second pop-out, close, pop-out again and dock. The
// host's address is taken once and compared throughout, which shows that the same widget moves
// between container and window and is never rebuilt.
void editorChecks(WorkspaceWindows& windows, WorkspaceMode mode) {
    const std::string name(rawName(mode));
    Gtk::Box container;
    container.set_size_request(1000, 700);
    windows.mount(mode, container);
    Gtk::Widget* host = &windows.host(mode);
    require(host->get_parent() == &container, name + ": the host is in its container");

    windows.detach(mode);
    Gtk::Window* window = windows.editorWindow(mode);
    require(window != nullptr && windows.detached().contains(mode), name + ": the pop-out window is open");
    require(reach([&] { return window->get_mapped(); }), name + ": the pop-out window maps");
    require(host->get_root() == window && window->get_child() == host,
            name + ": the pop-out window holds the host");
    require(window->get_resizable(), name + ": the pop-out window is resizable");
    require(!window->get_modal() && window->get_transient_for() == nullptr,
            name + ": the pop-out window is a normal top-level window");

    windows.detach(mode);
    require(windows.editorWindow(mode) == window && host->get_root() == window,
            name + ": a second pop-out reuses the window");

    window->close();
    // Docking may finish only in later main context iterations, hence the wait on both the
    // detached set and the host's parent.
    require(reach([&] { return !windows.detached().contains(mode) && host->get_parent() == &container; }),
            name + ": closing the pop-out window docks the host");

    windows.detach(mode);
    require(reach([&] { return windows.editorWindow(mode) && windows.editorWindow(mode)->get_mapped(); }),
            name + ": the workspace pops out again");
    windows.dock(mode);
    require(&windows.host(mode) == host, name + ": the host is the same widget");
    require(reach([&] { return host->get_parent() == &container; }), name + ": docking puts the host back");
    // The container is local to this function, so the host is taken out before the container is
    // destroyed.
    container.remove(*host);
}

void browserChecks(WorkspaceWindows& windows) {
    windows.openBrowser("Shortlist");
    require(reach([&] { return firstBrowser(windows) != nullptr; }), "A font browser window opens");
    Gtk::Window* first = firstBrowser(windows);
    windows.openBrowser("Favorites");
    require(reach([&] { return openBrowsers(windows) == 2; }), "Two font browser windows are open");
    first->close();
    require(reach([&] { return openBrowsers(windows) == 1; }), "Closing one browser leaves the other open");
    // One browser is already gone here; closing the rest must also empty the list that windows
    // keeps, not just hide them.
    for (Gtk::Window* browser : windows.browsers()) browser->close();
    require(reach([&] { return openBrowsers(windows) == 0 && windows.browsers().empty(); }),
            "Every font browser window closes");
}

void payloadChecks(const Sources& sources) {
    FontDragPayload::Pasteboard pasteboard;
    pasteboard.plainString = "Helvetica";
    require(!sources.readPayload(pasteboard), "A bare name is not a font payload");
    // The plain string stays set, so from here on the result shows that the typed payload alone
    // decides.
    pasteboard.fontPayload = "Helvetica";
    require(sources.readPayload(pasteboard) == std::optional<std::string>("Helvetica"),
            "The font payload gives its name");
    pasteboard.fontPayload = std::string(1025, 'A');
    require(!sources.readPayload(pasteboard), "An oversized font payload is refused");
}

}  // namespace

std::optional<std::string> check(const Sources& sources) {
    if (!gtk_init_check()) return std::string(noDisplay);
    Gtk::init_gtkmm_internals();

    const fs::path folder = Locations::makeTemporaryFolder(folderPrefix);
    try {
        LibraryServices services(folder / "library.json");
        {
            // The inner scope destroys the windows before the services they were built on, and
            // before the final drain below.
            WorkspaceWindows windows(services);
            editorChecks(windows, WorkspaceMode::spaces);
            editorChecks(windows, WorkspaceMode::vuveZir);
            browserChecks(windows);
            payloadChecks(sources);
        }
        // The condition holds at once, so this only handles the events that destroying the windows
        // left pending.
        reach([] { return true; });
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    std::cout << passLine << '\n' << std::flush;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return std::nullopt;
}

void run() {
    // Tested here as well as in check, so that a missing display is reported without the "Window
    // check failed" prefix.
    if (!gtk_init_check()) {
        CheckRuns::writeToStandardError(std::string(noDisplay) + "\n");
        std::exit(1);
    }
    if (auto failure = check()) {
        CheckRuns::writeToStandardError("Window check failed: " + *failure + "\n");
        std::exit(1);
    }
}

}  // namespace glyphmere::WorkspaceWindowChecks
