/*
 * Supplies the windows that StoreMigration asks for, by registering three callbacks with it. The
 * two path callbacks share one helper that fills in a file chooser request and passes the answer
 * on. The confirmation callback builds an alert that nobody else owns, so the alert's lifetime is
 * arranged through its own answer callback.
 */
#include "library/views/StoreMigrationPanels.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtkmm.h>

#include "library/views/LibraryFilePanels.hpp"
#include "ui/FileChoosers.hpp"

namespace glyphmere {
namespace {

using LibraryFilePanels::activeWindow;

// A chooser with a short title and, above the files, the text of what to choose.
void chooseMigrationPath(const char* title, const std::string& message, Gtk::FileChooser::Action action,
                         const char* accept, const Glib::RefPtr<Gtk::FileFilter>& filter,
                         StoreMigration::PathAnswer answer) {
    FileChoosers::Request chooser;
    chooser.title = title;
    chooser.message = message;
    chooser.action = action;
    chooser.accept = accept;
    // A null filter, as the folder chooser passes, leaves the request's filter list as it was.
    if (filter) chooser.filters = {filter};
    FileChoosers::chooseFile(chooser, std::move(answer));
}

}  // namespace

// The first list holds the window's title and fixed names, the second the texts taken from the
// request.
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
        chooseMigrationPath(StoreMigration::sourcePanelTitle, message,
                            Gtk::FileChooser::Action::SELECT_FOLDER, "Choose", nullptr, std::move(answer));
    });
    StoreMigration::setPreferencesChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name("Property lists");
        filter->add_suffix("plist");
        chooseMigrationPath(StoreMigration::preferencesPanelTitle, message, Gtk::FileChooser::Action::OPEN,
                            "Open", filter, std::move(answer));
    });
    StoreMigration::setConfirmation([](const StoreMigration::ConfirmationRequest& request,
                                       std::function<void(bool)> answer) {
        // The alert keeps itself until it has answered, then goes once that emission is over.
        auto holder = std::make_shared<std::unique_ptr<MigrationCopyAlert>>();
        *holder =
            std::make_unique<MigrationCopyAlert>(request, [holder, answer = std::move(answer)](bool copy) {
                // Moving the alert out of the holder breaks the ring. The idle callback has an
                // empty body because its only work is to own the alert: deleting it here would
                // destroy the window and this very callback while both are still in use.
                Glib::signal_idle().connect_once(
                    [keep = std::shared_ptr<MigrationCopyAlert>(std::move(*holder))] {});
                answer(copy);
            });
        MigrationCopyAlert& alert = **holder;
        // Without an active window the alert simply opens on its own. With one, it stays above
        // that window, and joining the application keeps the application running while the alert
        // is open.
        if (Gtk::Window* window = activeWindow()) {
            alert.set_transient_for(*window);
            if (auto application = window->get_application()) application->add_window(alert);
        }
        alert.present();
    });
}

}  // namespace StoreMigrationPanels
}  // namespace glyphmere
