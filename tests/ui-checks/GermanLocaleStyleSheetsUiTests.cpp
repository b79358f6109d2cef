// The program's style sheets under a locale whose decimal separator is a comma (the test runs
// with LC_ALL=de_DE.UTF-8): the main window through its three workspaces, the letterform one
// with a project and its character browser, in light, dark and increased contrast. GTK's CSS
// parser must report nothing. Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "support/Road.hpp"

namespace GermanLocaleStyleSheetsUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;

int parserErrors = 0;
std::string firstParserError;

// Counts GTK's "Theme parser error" warnings and passes every message on as GLib would.
GLogWriterOutput countParserErrors(GLogLevelFlags level, const GLogField* fields, gsize count,
                                   gpointer data) {
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "MESSAGE") != 0) continue;
        const char* text = static_cast<const char*>(fields[i].value);
        if (text && std::strstr(text, "Theme parser error")) {
            if (parserErrors++ == 0) firstParserError = text;
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

void requireNoParserError(const std::string& where) {
    require(parserErrors == 0, where + ": no CSS parser error (" + std::to_string(parserErrors) +
                                   ", the first: " + firstParserError + ")");
}

void run(AppServices& services, WorkspaceWindows& windows) {
    // The locale is in force for C's formatting: a number written through it has a comma.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 0.5);
    require(std::string(probe) == "0,50", "the process formats numbers with a decimal comma (\"" +
                                              std::string(probe) + "\", LC_ALL=de_DE.UTF-8)");
    settle();
    requireNoParserError("the Library workspace");
    uicheck::pass("the Library workspace");

    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    requireNoParserError("the Spaces workspace");
    uicheck::pass("the Spaces workspace");

    services.setWorkspace(WorkspaceMode::vuveZir);
    settle();
    auto& host = dynamic_cast<EditorHost&>(windows.host(WorkspaceMode::vuveZir));
    VuveZirView* view = host.vuveZirView();
    require(view != nullptr && view->get_mapped(), "the letterform workspace shows");
    road::clickButton(GTK_WIDGET(view->blankButton().gobj()), "\"Blank project\"");
    settle();
    require(services.library()->vuveZir().state().projects.size() == 1, "a blank project is made");
    require(view->projectWorkspace().workingArea().characterBrowser().get_mapped(),
            "the character browser shows");
    requireNoParserError("the character browser");
    uicheck::pass("the letterform workspace and its character browser");

    Defaults& defaults = Defaults::standard();
    defaults.set("appearance", "Dark");
    settle();
    requireNoParserError("the dark appearance");
    auto settings = Gtk::Settings::get_default();
    settings->property_gtk_theme_name() = "HighContrast";
    settle();
    requireNoParserError("increased contrast");
    settings->reset_property("gtk-theme-name");
    defaults.set("appearance", "Light");
    settle();
    requireNoParserError("the light appearance");
    uicheck::pass("dark, increased contrast and light");
}

}  // namespace

int runGermanLocaleStyleSheetsCheck(int argc, char** argv) {
    g_log_set_writer_func(countParserErrors, nullptr, nullptr);
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    auto application = GlyphmereApplication::create();
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) /
                                    "german-locale-checks" / "library.json");
    AppDelegate delegate(application, *services, {argv[0]});
    application->signal_activate().connect(
        [&] {
            Glib::signal_idle().connect_once([&] {
                run(*services, delegate.workspaceWindows());
                application->quit();
            });
        },
        true);
    char* arguments[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    return application->run(1, arguments);
}

const uicheck::CheckSet registered{"GermanLocaleStyleSheets", runGermanLocaleStyleSheetsCheck};

}  // namespace GermanLocaleStyleSheetsUiTests
