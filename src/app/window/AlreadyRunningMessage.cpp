#include "app/window/AlreadyRunningMessage.hpp"

#include <gtkmm.h>

#include "ui/NestAccessible.hpp"

#include <iostream>
#include <memory>
#include <string>

namespace glyphmere {

void runAlreadyRunningMessage(Gtk::Application& application, const std::filesystem::path& folder,
                              char* programName) {
    const std::string title = "Glyphmere is already running";
    const std::string sentence = "Another Glyphmere is using the data folder \"" + folder.string() +
                                 "\". Switch to its window, or quit it before you open Glyphmere again.";
    std::cerr << title << ". " << sentence << std::endl;
    std::unique_ptr<Gtk::Window> window;
    application.signal_activate().connect([&] {
        if (window) {
            window->present();
            return;
        }
        window = std::make_unique<Gtk::Window>();
        window->set_title(title);
        NestAccessible::announce(*window, NestAccessible::WindowKind::alert, title, sentence);
        window->set_hide_on_close(true);
        window->set_resizable(false);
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
        window->present();
        ok->grab_focus();
    });
    char* arguments[] = {programName, nullptr};
    application.run(1, arguments);
}

}  // namespace glyphmere
