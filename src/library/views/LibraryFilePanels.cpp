/*
 * Connects the exporters to the desktop: it registers the file choosers they ask through and
 * forwards reveal requests to FileManagerReveal. The install functions can be called repeatedly,
 * since a chooser that is already registered is kept. Each chooser fills in a request and passes
 * the exporter's reply on to FileChoosers.
 */
#include "library/views/LibraryFilePanels.hpp"

#include <gtkmm.h>

#include "library/preview/SpecimenExporter.hpp"
#include "library/tools/FontExporter.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/FileManagerReveal.hpp"

namespace glyphmere::LibraryFilePanels {

Gtk::Window* activeWindow() {
    auto application = Gtk::Application::get_default();
    // The cast gives null both when there is no default application and when it isn't a GTK one,
    // so callers have to expect a null window.
    auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application);
    return gtkApplication ? gtkApplication->get_active_window() : nullptr;
}

void revealInFileManager(const std::filesystem::path& item) {
    FileManagerReveal::revealInFileManager(item);
}

void showFolderInFileManager(const std::filesystem::path& folder) {
    FileManagerReveal::showFolderInFileManager(folder);
}

void installFontExportPanels() {
    // The revealer is set together with the chooser: where a chooser is already present, the
    // current revealer stays too.
    if (!FontExporter::hasFolderChooser()) {
        FontExporter::setFolderChooser([](const std::string& message, auto reply) {
            FileChoosers::Request chooser;
            chooser.title = "Export Fonts";
            chooser.message = message;
            chooser.action = Gtk::FileChooser::Action::SELECT_FOLDER;
            chooser.accept = "Export";
            chooser.createFolders = true;
            FileChoosers::chooseFile(chooser, reply);
        });
        FontExporter::setRevealer(revealInFileManager);
    }
}

void installSpecimenPanel() {
    if (SpecimenExporter::hasFileChooser()) return;
    SpecimenExporter::setFileChooser([](const std::string& proposedName, auto reply) {
        FileChoosers::Request chooser;
        chooser.title = "Export specimen PDF";
        chooser.action = Gtk::FileChooser::Action::SAVE;
        chooser.accept = "Save";
        chooser.currentName = proposedName;
        auto filter = Gtk::FileFilter::create();
        filter->set_name("PDF document");
        // A file passes the filter by its MIME type or by its suffix; one match is enough.
        filter->add_mime_type("application/pdf");
        filter->add_suffix("pdf");
        chooser.filters = {filter};
        FileChoosers::chooseFile(chooser, reply);
    });
}

}  // namespace glyphmere::LibraryFilePanels
