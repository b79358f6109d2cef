#include "app/window/GlyphmereApplication.hpp"

#include <csignal>

#include <glib-unix.h>

#include "app/shell/LaunchSequence.hpp"

namespace glyphmere {

GlyphmereApplication::GlyphmereApplication()
    : Gtk::Application(glyphmereApplicationId, Gio::Application::Flags::NON_UNIQUE) {}

Glib::RefPtr<GlyphmereApplication> GlyphmereApplication::create() {
    return Glib::make_refptr_for_instance(new GlyphmereApplication());
}

void GlyphmereApplication::on_startup() {
    Gtk::Application::on_startup();
    auto quit = [](gpointer data) -> gboolean {
        static_cast<GlyphmereApplication*>(data)->quit();
        return G_SOURCE_CONTINUE;
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, quit, this);
}

}  // namespace glyphmere
