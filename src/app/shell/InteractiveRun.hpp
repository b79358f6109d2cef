#pragma once
#include <glibmm/refptr.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/BackgroundWork.hpp"

namespace glyphmere {

class AppDelegate;
class AppServices;
class DataFolderLock;
class GlyphmereApplication;

// The services of the interactive program on a library file; none means the normal
// "library.json" in the data folder.
std::unique_ptr<AppServices> makeAppServices(const std::optional<std::filesystem::path>& storageLocation);

// The interactive program, made in the order its start needs: the drawing backend chosen
// before GTK starts, the application registered as the session's one instance, the text
// engine's configuration read on a thread of its own, the one library's services (or the
// disposable window-testing one's with "--window-qa") and the application delegate. A second
// launch makes only the application, whose run activates the running instance; where no bus
// finds that instance, its lock on the data folder does, and the run only says so (status 1).
class InteractiveProgram {
public:
    InteractiveProgram(std::vector<std::string> arguments, char* programName);
    ~InteractiveProgram();
    InteractiveProgram(const InteractiveProgram&) = delete;
    InteractiveProgram& operator=(const InteractiveProgram&) = delete;

    GlyphmereApplication& application() { return *application_; }
    // None in a second launch.
    AppServices* services() { return services_.get(); }
    AppDelegate* delegate() { return delegate_.get(); }

    // The run loop; answers the exit status.
    int run();

private:
    char* programName_;
    Glib::RefPtr<GlyphmereApplication> application_;
    // Held for the run; a second launch on a held folder only says so and ends.
    std::unique_ptr<DataFolderLock> folderLock_;
    BackgroundWork fontConfiguration_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<AppDelegate> delegate_;
};

// The interactive start: the program made, then its run loop. Answers the exit status.
int runInteractive(const std::vector<std::string>& arguments, char* programName);

}  // namespace glyphmere
