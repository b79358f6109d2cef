#pragma once
#include <memory>

#include <gtkmm.h>

namespace glyphmere {

// The GTK application: one main window titled "Glyphmere". Quits cleanly on SIGTERM,
// SIGINT and SIGHUP.
class GlyphmereApplication : public Gtk::Application {
public:
    static Glib::RefPtr<GlyphmereApplication> create();

protected:
    GlyphmereApplication();
    void on_startup() override;
    void on_activate() override;

private:
    std::unique_ptr<Gtk::Window> mainWindow_;
};

}  // namespace glyphmere
