/*
 * Runs the GTK side of the program: startup ties three termination signals to the main loop, and
 * activation shows one window, built the first time and raised again on later activations.
 */
#include "app/GlyphmereApplication.hpp"

#include <csignal>

#include <glib-unix.h>

namespace glyphmere {

GlyphmereApplication::GlyphmereApplication()
    : Gtk::Application("app.glyphmere.Glyphmere", Gio::Application::Flags::NON_UNIQUE) {}

Glib::RefPtr<GlyphmereApplication> GlyphmereApplication::create() {
    return Glib::make_refptr_for_instance(new GlyphmereApplication());
}

void GlyphmereApplication::on_startup() {
    Gtk::Application::on_startup();
    auto quit = [](gpointer data) -> gboolean {
        static_cast<GlyphmereApplication*>(data)->quit();
        // Keeps the handler installed, so a second signal is handled the same way.
        return G_SOURCE_CONTINUE;
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, quit, this);
}

void GlyphmereApplication::on_activate() {
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<Gtk::Window>();
        mainWindow_->set_title("Glyphmere");
        mainWindow_->set_default_size(1280, 820);
        add_window(*mainWindow_);
    }
    mainWindow_->present();
}

}  // namespace glyphmere
