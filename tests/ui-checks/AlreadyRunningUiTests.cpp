// The message of a second launch on a data folder another Glyphmere holds takes the program's
// appearance: with no "appearance" setting the program is dark, and so is the message, over
// the stock light theme. Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>

#include <filesystem>
#include <string>

#include "app/window/AlreadyRunningMessage.hpp"
#include "app/window/GlyphmereApplication.hpp"

#include "UiCheckMain.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"

namespace AlreadyRunningUiTests {

using namespace glyphmere;

int runAlreadyRunningCheck(int argc, char** argv) {
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    std::filesystem::create_directories(shots);
    auto application = GlyphmereApplication::create(false);
    application->signal_activate().connect([&] {
        Glib::signal_idle().connect_once([&] {
            Gtk::Window& message = uicheck::windowTitled("Glyphmere is already running");
            uicheck::waitForFrame(GTK_WIDGET(message.gobj()), "the message drawn");
            uicheck::writeWindowScreenshot(message, shots / "already-running.png");
            const uicheck::MeanColor mean = uicheck::meanColor(message);
            const double light = 0.2126 * mean.red + 0.7152 * mean.green + 0.0722 * mean.blue;
            uicheck::require(light < 0.35, "the message of a dark program is dark, not of mean lightness " +
                                               std::to_string(light) + " (see already-running.png)");
            uicheck::pass("the message of a second launch is dark like the program (mean lightness " +
                          std::to_string(light) + ")");
            message.close();
        });
    });
    runAlreadyRunningMessage(*application, Glib::get_user_data_dir(), argv[0]);
    return 0;
}

const uicheck::CheckSet registered{"AlreadyRunning", runAlreadyRunningCheck};

}  // namespace AlreadyRunningUiTests
