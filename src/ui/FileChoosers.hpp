#pragma once
#include <glibmm/refptr.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm/filechooser.h>
#include <gtkmm/filefilter.h>

namespace Gtk {
class Window;
}  // namespace Gtk

// Every file chooser of the program: one dialog with a short title, the sentence that says what
// to choose above the files, and its filters, starting in the folder asked for or else the home
// folder. The answer is read as files of this computer; an accepted location that is not one is
// refused with an alert and answers nothing.
namespace glyphmere::FileChoosers {

struct Request {
    std::string title;
    std::string message;  // none when empty; the label is named "file-chooser-message"
    Gtk::FileChooser::Action action = Gtk::FileChooser::Action::OPEN;
    std::string accept = "Open";
    bool multiple = false;
    bool createFolders = false;                   // save panels always may
    std::string currentName;                      // a save panel's proposed name
    std::optional<std::filesystem::path> folder;  // where it starts, when that is a folder
    std::vector<Glib::RefPtr<Gtk::FileFilter>> filters;
    Gtk::Window* parent = nullptr;  // else the application's active window
};

using FilesAnswer = std::function<void(std::vector<std::filesystem::path>)>;
using FileAnswer = std::function<void(std::optional<std::filesystem::path>)>;

// Shows the chooser modal over its parent, once it shows its starting folder, and hands the
// chosen files (none when cancelled or refused) to the answer, once; the chooser is kept until
// its response has been handled and goes after it. While one chooser waits for its answer, a
// further request brings it forward and is answered with none.
void chooseFiles(const Request& request, FilesAnswer answer);
// The same for one file or folder.
void chooseFile(const Request& request, FileAnswer answer);

}  // namespace glyphmere::FileChoosers
