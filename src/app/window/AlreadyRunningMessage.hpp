#pragma once
#include <filesystem>

namespace Gtk {
class Application;
}

namespace glyphmere {

// A second launch on a data folder another running Glyphmere holds: says so in a window of
// its own, naming the folder (and on standard error, for a launch from a terminal), and runs
// the application until that window is closed, in the program's appearance and kept above the
// other windows. Reads the settings for the look; reads and writes no store.
void runAlreadyRunningMessage(Gtk::Application& application, const std::filesystem::path& folder,
                              char* programName);

}  // namespace glyphmere
