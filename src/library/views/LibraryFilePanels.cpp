#include "library/views/LibraryFilePanels.hpp"

#include <gtkmm.h>

#include <utility>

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

void showChooser(const Chooser& request, std::function<void(std::vector<std::filesystem::path>)> answer) {
    // Made as GTK's own dialog type: a subclass of it (a gtkmm-made dialog) trips GTK 4.8's
    // template check when it is disposed.
    Gtk::Window* parent = request.parent ? request.parent : activeWindow();
    GtkWidget* raw = gtk_file_chooser_dialog_new(request.title.c_str(), parent ? parent->gobj() : nullptr,
                                                 static_cast<GtkFileChooserAction>(request.action), "Cancel",
                                                 GTK_RESPONSE_CANCEL, request.accept.c_str(),
                                                 GTK_RESPONSE_ACCEPT, nullptr);
    Gtk::FileChooserDialog* dialog = Glib::wrap(GTK_FILE_CHOOSER_DIALOG(raw));
    dialog->set_name("file-chooser");
    dialog->set_default_response(Gtk::ResponseType::ACCEPT);
    dialog->set_select_multiple(request.multiple);
    if (request.action == Gtk::FileChooser::Action::SAVE ||
        request.action == Gtk::FileChooser::Action::SELECT_FOLDER)
        dialog->set_create_folders(request.createFolders || request.action == Gtk::FileChooser::Action::SAVE);
    for (const auto& filter : request.filters) dialog->add_filter(filter);
    if (request.folder) {
        std::error_code error;
        if (std::filesystem::is_directory(*request.folder, error)) {
            try {
                dialog->set_current_folder(Gio::File::create_for_path(request.folder->string()));
            } catch (const Glib::Error&) {
                // The chooser starts where it likes; what is chosen is still checked.
            }
        }
    }
    if (!request.currentName.empty()) dialog->set_current_name(request.currentName);
    if (!request.message.empty()) {
        auto* text = Gtk::make_managed<Gtk::Label>(request.message);
        text->set_name("file-chooser-message");
        text->set_wrap(true);
        text->set_max_width_chars(70);
        text->set_xalign(0);
        text->set_margin(12);
        dialog->get_content_area()->prepend(*text);
    }
    dialog->set_modal(true);
    dialog->set_hide_on_close(true);
    dialog->signal_response().connect(
        [dialog, answer = std::move(answer), answered = false](int response) mutable {
            // Closing the window after a button answered does not answer again.
            if (std::exchange(answered, true)) return;
            std::vector<std::filesystem::path> chosen;
            if (response == static_cast<int>(Gtk::ResponseType::ACCEPT)) {
                auto files = dialog->get_files();
                for (guint i = 0; files && i < files->get_n_items(); ++i)
                    if (auto file = std::dynamic_pointer_cast<Gio::File>(files->get_object(i)))
                        if (!file->get_path().empty()) chosen.emplace_back(file->get_path());
            }
            dialog->hide();
            // The window goes once this emission is over.
            Glib::signal_idle().connect_once([raw = GTK_WINDOW(dialog->gobj())] { gtk_window_destroy(raw); });
            answer(std::move(chosen));
        });
    dialog->present();
}

void showChooser(const Chooser& request, std::function<void(std::optional<std::filesystem::path>)> answer) {
    showChooser(request, [answer = std::move(answer)](std::vector<std::filesystem::path> chosen) {
        answer(chosen.empty() ? std::nullopt : std::optional(chosen.front()));
    });
}

void installFontExportPanels() {
    if (!FontExporter::hasFolderChooser()) {
        FontExporter::setFolderChooser([](const std::string& message, auto reply) {
            Chooser chooser;
            chooser.title = "Export Fonts";
            chooser.message = message;
            chooser.action = Gtk::FileChooser::Action::SELECT_FOLDER;
            chooser.accept = "Export";
            chooser.createFolders = true;
            showChooser(chooser, std::function<void(std::optional<std::filesystem::path>)>(reply));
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
