#pragma once
#include <gtkmm.h>

namespace glyphmere {

// The GTK application object. Its delegate (AppDelegate) makes the windows. Quits cleanly
// on SIGTERM, SIGINT and SIGHUP.
class GlyphmereApplication : public Gtk::Application {
public:
    static Glib::RefPtr<GlyphmereApplication> create();

protected:
    GlyphmereApplication();
    void on_startup() override;
};

}  // namespace glyphmere
