#include "app/window/GlyphmereApplication.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/shell/LaunchSequence.hpp"

namespace glyphmere {
namespace {

// SIGTERM, SIGINT and SIGHUP reach the main loop through a pipe and a watcher thread: the
// handler only writes the signal's number. The watcher asks the main loop to quit; if the
// main loop has not taken the request soon after (it is held up by a long load, say), the
// watcher ends the process itself, as the signal's default action would. Every data file is
// replaced atomically, so no file is torn either way.
constexpr auto quitAllowance = std::chrono::milliseconds(1500);
int signalPipe[2] = {-1, -1};
std::atomic<bool> quitTaken{false};

void onSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

gboolean quitDefaultApplication(gpointer) {
    quitTaken.store(true);
    if (GApplication* application = g_application_get_default()) g_application_quit(application);
    return G_SOURCE_REMOVE;
}

void watchSignals() {
    unsigned char number = 0;
    for (;;) {
        const ssize_t got = ::read(signalPipe[0], &number, 1);
        if (got == 1) break;
        if (got < 0 && errno == EINTR) continue;
        return;
    }
    g_idle_add_full(G_PRIORITY_HIGH, quitDefaultApplication, nullptr, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + quitAllowance;
    while (!quitTaken.load() && std::chrono::steady_clock::now() < deadline) {
        // Further signals are read too, so a second one never blocks its handler.
        pollfd ready{signalPipe[0], POLLIN, 0};
        if (::poll(&ready, 1, 50) > 0) {
            unsigned char more = 0;
            [[maybe_unused]] const ssize_t ignored = ::read(signalPipe[0], &more, 1);
        }
    }
    if (!quitTaken.load()) ::_exit(128 + number);
}

void installSignalHandlers() {
    static bool installed = false;
    if (installed || ::pipe2(signalPipe, O_CLOEXEC) != 0) return;
    installed = true;
    std::thread(watchSignals).detach();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

GlyphmereApplication::GlyphmereApplication(bool unique)
    : Gtk::Application(glyphmereApplicationId, unique ? Gio::Application::Flags::DEFAULT_FLAGS
                                                      : Gio::Application::Flags::NON_UNIQUE) {}

Glib::RefPtr<GlyphmereApplication> GlyphmereApplication::create(bool unique) {
    return Glib::make_refptr_for_instance(new GlyphmereApplication(unique));
}

void GlyphmereApplication::on_startup() {
    Gtk::Application::on_startup();
    installSignalHandlers();
}

}  // namespace glyphmere
