#include "library/views/StoreMigrationPanels.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtkmm.h>

#include "library/views/LibraryFilePanels.hpp"

namespace glyphmere {
namespace {

using LibraryFilePanels::activeWindow;

void runChooser(const char* title, const std::string& message, Gtk::FileChooser::Action action,
                const char* accept, const Glib::RefPtr<Gtk::FileFilter>& filter,
                StoreMigration::PathAnswer answer) {
    auto dialog = std::make_shared<Gtk::FileChooserDialog>(title, action);
    dialog->set_name("migration-chooser");
    dialog->add_button("Cancel", Gtk::ResponseType::CANCEL);
    dialog->add_button(accept, Gtk::ResponseType::ACCEPT);
    dialog->set_default_response(Gtk::ResponseType::ACCEPT);
    if (filter) dialog->add_filter(filter);
    auto* text = Gtk::make_managed<Gtk::Label>(message);
    text->set_name("migration-chooser-text");
    text->set_wrap(true);
    text->set_max_width_chars(70);
    text->set_xalign(0);
    text->set_margin(12);
    dialog->get_content_area()->prepend(*text);
    if (Gtk::Window* window = activeWindow()) dialog->set_transient_for(*window);
    dialog->set_modal(true);
    dialog->set_hide_on_close(true);
    Gtk::FileChooserDialog& shown = *dialog;
    shown.signal_response().connect([dialog, answer = std::move(answer)](int response) mutable {
        std::optional<std::filesystem::path> chosen;
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
            if (auto file = dialog->get_file(); file && !file->get_path().empty())
                chosen = std::filesystem::path(file->get_path());
        dialog->hide();
        // The handler holds the dialog; let it go once this emission is over.
        Glib::signal_idle().connect_once([keep = std::move(dialog)] {});
        answer(chosen);
    });
    shown.present();
}

}  // namespace

MigrationCopyAlert::MigrationCopyAlert(const StoreMigration::ConfirmationRequest& request,
                                       std::function<void(bool)> answer)
    : LibraryConfirmationAlert({"migration-copy-alert", "Migrate Quillnest Data", "migration-copy-detail",
                                "migration-copy-confirm", "migration-copy-cancel", true},
                               {request.message, request.informative, request.confirm, request.cancel},
                               std::move(answer)) {}

namespace StoreMigrationPanels {

void install() {
    // The chooser carries a short title and, above the files, the text of what to choose.
    StoreMigration::setSourceChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        runChooser(StoreMigration::sourcePanelTitle, message, Gtk::FileChooser::Action::SELECT_FOLDER,
                   "Choose", nullptr, std::move(answer));
    });
    StoreMigration::setPreferencesChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name("Property lists");
        filter->add_suffix("plist");
        runChooser(StoreMigration::preferencesPanelTitle, message, Gtk::FileChooser::Action::OPEN, "Open",
                   filter, std::move(answer));
    });
    StoreMigration::setConfirmation([](const StoreMigration::ConfirmationRequest& request,
                                       std::function<void(bool)> answer) {
        // The alert keeps itself until it has answered, then goes once that emission is over.
        auto holder = std::make_shared<std::unique_ptr<MigrationCopyAlert>>();
        *holder =
            std::make_unique<MigrationCopyAlert>(request, [holder, answer = std::move(answer)](bool copy) {
                Glib::signal_idle().connect_once(
                    [keep = std::shared_ptr<MigrationCopyAlert>(std::move(*holder))] {});
                answer(copy);
            });
        MigrationCopyAlert& alert = **holder;
        if (Gtk::Window* window = activeWindow()) {
            alert.set_transient_for(*window);
            if (auto application = window->get_application()) application->add_window(alert);
        }
        alert.present();
    });
}

}  // namespace StoreMigrationPanels
}  // namespace glyphmere
