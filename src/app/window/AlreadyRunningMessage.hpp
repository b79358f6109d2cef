#pragma once
#include <filesystem>

namespace Gtk {
class Application;
}

namespace glyphmere {

// A second launch on a data folder another running Glyphmere holds: says so in a window of
// its own, naming the folder (and on standard error, for a launch from a terminal), and runs
// the application until that window is closed. Reads and writes no store.
void runAlreadyRunningMessage(Gtk::Application& application, const std::filesystem::path& folder,
                              char* programName);

}  // namespace glyphmere
