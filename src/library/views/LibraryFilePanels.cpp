#include "library/views/LibraryFilePanels.hpp"

#include <gtkmm.h>

#include "library/preview/SpecimenExporter.hpp"
#include "library/tools/FontExporter.hpp"
#include "ui/FileManagerReveal.hpp"

namespace glyphmere::LibraryFilePanels {

Gtk::Window* activeWindow() {
    auto application = Gtk::Application::get_default();
    auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application);
    return gtkApplication ? gtkApplication->get_active_window() : nullptr;
}

void runChooser(const Glib::RefPtr<Gtk::FileChooserNative>& chooser,
                std::function<void(std::optional<std::filesystem::path>)> answer) {
    if (Gtk::Window* window = activeWindow()) chooser->set_transient_for(*window);
    chooser->set_modal(true);
    chooser->signal_response().connect([chooser, answer = std::move(answer)](int response) mutable {
        std::optional<std::filesystem::path> chosen;
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
            if (auto file = chooser->get_file(); file && !file->get_path().empty())
                chosen = std::filesystem::path(file->get_path());
        chooser->hide();
        // The handler holds the chooser; let it go once this emission is over.
        Glib::signal_idle().connect_once([keep = std::move(chooser)] {});
        answer(chosen);
    });
    chooser->show();
}

void revealInFileManager(const std::filesystem::path& item) {
    FileManagerReveal::revealInFileManager(item);
}

void showFolderInFileManager(const std::filesystem::path& folder) {
    FileManagerReveal::showFolderInFileManager(folder);
}

void installFontExportPanels() {
    if (!FontExporter::hasFolderChooser()) {
        FontExporter::setFolderChooser([](const std::string& message, auto reply) {
            // GTK's native chooser has no message line; the message is its title.
            auto chooser = Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::SELECT_FOLDER,
                                                          "Export", "Cancel");
            if (Gtk::Window* window = activeWindow()) chooser->set_transient_for(*window);
            chooser->set_modal(true);
            chooser->set_create_folders(true);
            chooser->signal_response().connect([chooser, reply](int response) mutable {
                std::optional<std::filesystem::path> folder;
                if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
                    if (auto file = chooser->get_file()) folder = std::filesystem::path(file->get_path());
                chooser->hide();
                // The handler holds the chooser; let it go once this emission is over.
                Glib::signal_idle().connect_once([keep = std::move(chooser)] {});
                reply(folder);
            });
            chooser->show();
        });
        FontExporter::setRevealer(revealInFileManager);
    }
}

void installSpecimenPanel() {
    if (SpecimenExporter::hasFileChooser()) return;
    SpecimenExporter::setFileChooser([](const std::string& proposedName, auto reply) {
        auto chooser = Gtk::FileChooserNative::create("Export specimen PDF", Gtk::FileChooser::Action::SAVE,
                                                      "Save", "Cancel");
        if (Gtk::Window* window = activeWindow()) chooser->set_transient_for(*window);
        chooser->set_modal(true);
        chooser->set_current_name(proposedName);
        auto filter = Gtk::FileFilter::create();
        filter->set_name("PDF document");
        filter->add_mime_type("application/pdf");
        filter->add_suffix("pdf");
        chooser->add_filter(filter);
        chooser->signal_response().connect([chooser, reply](int response) mutable {
            std::optional<std::filesystem::path> file;
            if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
                if (auto chosen = chooser->get_file()) file = std::filesystem::path(chosen->get_path());
            chooser->hide();
            Glib::signal_idle().connect_once([keep = std::move(chooser)] {});
            reply(file);
        });
        chooser->show();
    });
}

}  // namespace glyphmere::LibraryFilePanels
