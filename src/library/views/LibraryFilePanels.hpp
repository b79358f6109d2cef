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
class FileChooserNative;
class Window;
}  // namespace Gtk

namespace glyphmere {

// The desktop side of the Library's file actions: the folder chooser of font exports and
// showing a file or folder in the file manager.
namespace LibraryFilePanels {

// The application's active window, over which panels open; null without one.
Gtk::Window* activeWindow();

// Shows the chooser modal over the active window and hands the chosen path, or nothing when
// it is cancelled, to the answer; the chooser is kept until its response has been handled.
void runChooser(const Glib::RefPtr<Gtk::FileChooserNative>& chooser,
                std::function<void(std::optional<std::filesystem::path>)> answer);

// A file chooser window with a short title and, above the files, the sentence that says what
// to choose (GTK's native chooser has no place for one).
struct Chooser {
    std::string title;
    std::string message;  // none when empty
    Gtk::FileChooser::Action action = Gtk::FileChooser::Action::OPEN;
    std::string accept = "Open";
    bool multiple = false;
    bool createFolders = false;
    std::string currentName;                      // a save panel's proposed name
    std::optional<std::filesystem::path> folder;  // where it starts, when that is a folder
    std::vector<Glib::RefPtr<Gtk::FileFilter>> filters;
    Gtk::Window* parent = nullptr;  // else the active window
};
// Shows the chooser modal and hands the chosen files (none when cancelled) to the answer; the
// chooser is kept until its response has been handled. Its message label is named
// "file-chooser-message".
void showChooser(const Chooser& chooser, std::function<void(std::vector<std::filesystem::path>)> answer);
// The same for one file or folder.
void showChooser(const Chooser& chooser, std::function<void(std::optional<std::filesystem::path>)> answer);

// Installs the export folder chooser and reveal for FontExporter, unless already set.
void installFontExportPanels();
// Installs the save chooser of specimen PDFs for SpecimenExporter, unless already set.
void installSpecimenPanel();

// Shows the item selected in the desktop's file manager (org.freedesktop.FileManager1);
// without one, opens the folder that holds it.
void revealInFileManager(const std::filesystem::path& item);
// Shows the folder itself in the file manager (ShowFolders); without one, opens it.
void showFolderInFileManager(const std::filesystem::path& folder);

}  // namespace LibraryFilePanels
}  // namespace glyphmere
