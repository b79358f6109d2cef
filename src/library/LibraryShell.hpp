#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace glyphmere {

// What the Library asks of the program around it: a folder chooser, the settings window and
// the program's end. The composition root hands one to the Library (Library::setShell); a
// program without a window hands its own or none: then no folder can be chosen,
// openTools("Folders") opens the Library tools and a finished migration leaves the program
// running.
class LibraryShell {
public:
    struct FolderRequest {
        std::string title;  // the chooser window's short title
        std::string prompt;
        std::string message;
        std::optional<std::filesystem::path> startingFolder;
    };
    // The chosen folder, or none when the chooser was cancelled.
    using FolderAnswer = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~LibraryShell() = default;
    virtual void chooseFolder(const FolderRequest& request, FolderAnswer answer) = 0;
    // Opens the settings window on a page ("Folders"); false when the program has none.
    virtual bool openSettings(const std::string& page) = 0;
    // Ends the program through its normal termination, once a migration copied earlier data.
    virtual void quitForMigration() = 0;
};

}  // namespace glyphmere
