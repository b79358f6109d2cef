#include "library/views/StoreMigrationPanels.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtkmm.h>

#include "library/views/LibraryFilePanels.hpp"

namespace glyphmere {
namespace {

using LibraryFilePanels::activeWindow;

}  // namespace

MigrationCopyAlert::MigrationCopyAlert(const StoreMigration::ConfirmationRequest& request,
                                       std::function<void(bool)> answer)
    : LibraryConfirmationAlert({"migration-copy-alert", "Migrate Quillnest Data", "migration-copy-detail",
                                "migration-copy-confirm", "migration-copy-cancel", true},
                               {request.message, request.informative, request.confirm, request.cancel},
                               std::move(answer)) {}

namespace StoreMigrationPanels {

void install() {
    // GTK's native chooser has no message line; the message is its title.
    StoreMigration::setSourceChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        auto chooser = Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::SELECT_FOLDER,
                                                      "Choose", "Cancel");
        LibraryFilePanels::runChooser(chooser, std::move(answer));
    });
    StoreMigration::setPreferencesChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        auto chooser =
            Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::OPEN, "Open", "Cancel");
        auto filter = Gtk::FileFilter::create();
        filter->set_name("Property lists");
        filter->add_suffix("plist");
        chooser->add_filter(filter);
        LibraryFilePanels::runChooser(chooser, std::move(answer));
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
