#pragma once
#include <filesystem>

namespace Gtk {
class Window;
}  // namespace Gtk

namespace glyphmere {

// The desktop side of the Library's file actions: the folder chooser of font exports and
// showing a file or folder in the file manager.
namespace LibraryFilePanels {

// The application's active window, over which panels open; null without one.
Gtk::Window* activeWindow();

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
