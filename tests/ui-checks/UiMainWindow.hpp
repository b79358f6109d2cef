#pragma once
// The real main window a UI check drives: the first-run tour marked done (it would sit over
// the window as a sheet), the Library of the fixture fonts, and `body` run once the window is
// mapped and the Library has loaded; then the application quits.
#include <glibmm/main.h>

#include <functional>

#include "UiCheckSupport.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "platform/Defaults.hpp"
#include "support/LibraryModelServices.hpp"

namespace glyphmere::uicheck {

struct MainWindowRun {
    // Runs on the services before the window is made.
    std::function<void(LibraryModelServices&)> prepare;
    // Holds once the Library is ready, beyond having loaded.
    std::function<bool(LibraryModelServices&)> loaded;
};

inline int runMainWindow(
    char* program, const std::function<void(Gtk::Application&, AppDelegate&, LibraryModelServices&)>& body,
    const MainWindowRun& options = {}) {
    auto application = GlyphmereApplication::create();
    Defaults::standard().set("glyphmere.onboardingComplete", true);
    LibraryModelServices services;
    services.model().reload(false);
    if (options.prepare) options.prepare(services);
    AppDelegate delegate(application, services, {program});
    application->signal_activate().connect(
        [&] {
            Glib::signal_idle().connect_once([&] {
                waitUntil([&] { return delegate.window() && delegate.window()->get_mapped(); },
                          "the main window mapped");
                require(services.model().waitUntilLoaded(ceiling) &&
                            (!options.loaded || options.loaded(services)),
                        "the Library loads the fixture fonts");
                body(*application, delegate, services);
                application->quit();
            });
        },
        true);
    char* arguments[] = {program, nullptr};
    return application->run(1, arguments);
}

}  // namespace glyphmere::uicheck
