#pragma once
// The Library window the UI checks open: the light appearance, the Library of the fixture
// catalogue (its store in the test home) and a window holding the Library workspace view,
// presented and mapped. The caller sets any other preference before making it.
#include <gtkmm.h>

#include <filesystem>

#include "UiCheckSupport.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "platform/Defaults.hpp"
#include "support/HandedStores.hpp"
#include "ui/Appearance.hpp"

namespace glyphmere::uicheck {

class LibraryWindowFixture {
public:
    LibraryWindowFixture(Gtk::Application& application, int width, int height)
        : appearance_(lightDefaults()),
          library(std::filesystem::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json") {
        appearance_.install();
        library.setFamilies(FontCatalog::scan());
        window = new Gtk::Window();
        window->set_default_size(width, height);
        view = Gtk::make_managed<LibraryWorkspaceView>(library, [] { return false; });
        window->set_child(*view);
        application.add_window(*window);
        window->present();
        waitForMapped(GTK_WIDGET(window->gobj()), "the Library window");
        view->windowMapped();
    }

private:
    static Defaults& lightDefaults() {
        Defaults::standard().set("appearance", "Light");
        return Defaults::standard();
    }

    Appearance appearance_;

public:
    Library library;
    HandedStores libraryStores{library};
    Gtk::Window* window = nullptr;
    LibraryWorkspaceView* view = nullptr;
};

}  // namespace glyphmere::uicheck
