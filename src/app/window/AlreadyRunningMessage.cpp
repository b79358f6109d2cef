/*
 * Shows one small alert window and blocks until it is closed. The activation handler builds the
 * window, hiding it quits the application, and that lets the run call return. On X11 the window
 * also asks the window manager to stay on top each time it is mapped.
 */
#include "app/window/AlreadyRunningMessage.hpp"

#include <gtkmm.h>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>
#endif

#include "platform/Defaults.hpp"
#include "ui/Appearance.hpp"
#include "ui/NestAccessible.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace glyphmere {

namespace {

// Asks the window manager to keep the mapped window above the others (EWMH's
// _NET_WM_STATE_ABOVE): the first program's window, which may have been used since this
// launch began, is not to cover it. GTK 4 has no call for this.
void keepAbove(Gtk::Window& window) {
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window.gobj()));
    // Without a surface, or on another backend such as Wayland, there is nobody to send the
    // request to, and the window simply opens as usual.
    if (!surface || !GDK_IS_X11_SURFACE(surface)) return;
    GdkDisplay* display = gdk_surface_get_display(surface);
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    // The braces zero the event, so data.l[2], the second property to change, stays 0 for none.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gdk_x11_surface_get_xid(surface);
    event.xclient.message_type = gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] =
        static_cast<long>(gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_STATE_ABOVE"));
    event.xclient.data.l[3] = 1;  // from an application
    // The request goes to the root window with these two masks because that is where a window
    // manager listens for it.
    XSendEvent(xdisplay, gdk_x11_display_get_xrootwindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Sends the request out now instead of leaving it in Xlib's output buffer.
    XFlush(xdisplay);
#else
    (void)window;
#endif
}

}  // namespace

void runAlreadyRunningMessage(Gtk::Application& application, const std::filesystem::path& folder,
                              char* programName) {
    const std::string title = "Glyphmere is already running";
    const std::string sentence = "Another Glyphmere is using the data folder \"" + folder.string() +
                                 "\". Switch to its window, or quit it before you open Glyphmere again.";
    std::cerr << title << ". " << sentence << std::endl;
    std::unique_ptr<Gtk::Window> window;
    // The program's look, from its settings (read, never written).
    std::unique_ptr<Appearance> appearance;
    application.signal_activate().connect([&] {
        // A further activation while the message is up brings the same window forward instead of
        // building a second one.
        if (window) {
            window->present();
            return;
        }
        // Made inside the handler, when GTK has been initialised, and installed before the first
        // widget exists.
        appearance = std::make_unique<Appearance>(Defaults::standard());
        appearance->install();
        window = std::make_unique<Gtk::Window>();
        window->set_title(title);
        NestAccessible::announce(*window, NestAccessible::WindowKind::alert, title, sentence);
        // Closing then only hides the window: the hide handler below runs, and the object stays
        // with its unique_ptr until after the run.
        window->set_hide_on_close(true);
        window->set_resizable(false);
        // The width is 420 and -1 leaves the height to the content, so a long folder path wraps
        // onto more lines.
        window->set_default_size(420, -1);
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
        box->set_margin(20);
        auto* heading = Gtk::make_managed<Gtk::Label>(title);
        heading->add_css_class("title-3");
        heading->set_halign(Gtk::Align::START);
        box->append(*heading);
        auto* line = Gtk::make_managed<Gtk::Label>(sentence);
        line->set_wrap(true);
        line->set_max_width_chars(60);
        line->set_xalign(0);
        box->append(*line);
        auto* ok = Gtk::make_managed<Gtk::Button>("OK");
        ok->add_css_class("suggested-action");
        ok->set_halign(Gtk::Align::END);
        ok->signal_clicked().connect([&] { window->close(); });
        box->append(*ok);
        window->set_child(*box);
        window->set_default_widget(*ok);
        window->signal_hide().connect([&] { application.quit(); });
        application.add_window(*window);
        // Connected before present(), or the first mapping could be missed; the message only
        // concerns a window already mapped.
        window->signal_map().connect([&] { keepAbove(*window); });
        window->present();
        ok->grab_focus();
    });
    // Only the program's name is passed on, so GTK does not see the arguments of this launch. The
    // null ends the list as in main's argv.
    char* arguments[] = {programName, nullptr};
    application.run(1, arguments);
    // The window goes before the appearance it was drawn with, and both go before control returns
    // to the caller.
    window.reset();
    appearance.reset();
}

}  // namespace glyphmere
