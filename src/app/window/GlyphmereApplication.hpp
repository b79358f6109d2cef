#pragma once
#include <gtkmm.h>

namespace glyphmere {

// The GTK application object. Its delegate (AppDelegate) makes the windows. Quits cleanly
// on SIGTERM, SIGINT and SIGHUP, and ends at once when the main loop cannot take the
// request within a moment of the signal.
//
// The interactive program is unique per user session: it owns its application id on the
// D-Bus session bus, and a second launch only activates the running one (which brings its
// window forward) and ends. Without a session bus it runs as a lone instance. Check runs
// and the programs that host the window for tests are not unique.
class GlyphmereApplication : public Gtk::Application {
public:
    static Glib::RefPtr<GlyphmereApplication> create(bool unique = false);

protected:
    explicit GlyphmereApplication(bool unique);
    void on_startup() override;
};

}  // namespace glyphmere
