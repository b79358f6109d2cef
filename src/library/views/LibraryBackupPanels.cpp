/*
 * Connects the backup tools, which know only callbacks, to GTK dialogs. After install() has run, a
 * request for a file goes to a file chooser, and a request to confirm a merge opens an alert; each
 * passes its result on through the answer callback it was given. None of these calls waits for the
 * user, so the answer comes later from the main loop.
 */
#include "library/views/LibraryBackupPanels.hpp"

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

// A file passes when either rule matches, so a name ending in .json is offered even where the
// system reports another MIME type for it.
Glib::RefPtr<Gtk::FileFilter> jsonFilter() {
    auto filter = Gtk::FileFilter::create();
    filter->set_name("JSON");
    filter->add_mime_type("application/json");
    filter->add_suffix("json");
    return filter;
}

}  // namespace

BackupMergeAlert::BackupMergeAlert(const LibraryBackupTools::MergeConfirmationRequest& request,
                                   std::function<void(bool)> answer)
    : LibraryConfirmationAlert({"backup-merge-alert", "Import Library Backup", "backup-merge-preview",
                                "backup-merge-confirm", "backup-merge-cancel", false},
                               {request.message, request.informative, request.confirm, request.cancel},
                               std::move(answer)) {}

namespace LibraryBackupPanels {

void install() {
    LibraryBackupTools::setSaveChooser(
        [](const std::string& proposedName, LibraryBackupTools::FileAnswer answer) {
            FileChoosers::Request chooser;
            chooser.title = "Export Library Backup";
            chooser.action = Gtk::FileChooser::Action::SAVE;
            chooser.accept = "Save";
            chooser.currentName = proposedName;
            chooser.filters = {jsonFilter()};
            FileChoosers::chooseFile(chooser, std::move(answer));
        });
    // Only title, message and filters are set here; the action and the accept label stay at the
    // request's defaults, unlike in the save chooser.
    LibraryBackupTools::setOpenChooser([](const std::string& message, LibraryBackupTools::FileAnswer answer) {
        FileChoosers::Request chooser;
        chooser.title = "Import Library Backup";
        chooser.message = message;
        chooser.filters = {jsonFilter()};
        FileChoosers::chooseFile(chooser, std::move(answer));
    });
    LibraryBackupTools::setMergeConfirmation(
        [](const LibraryBackupTools::MergeConfirmationRequest& request, std::function<void(bool)> answer) {
            // The alert keeps itself until it has answered, then goes once that emission is over.
            auto holder = std::make_shared<std::unique_ptr<BackupMergeAlert>>();
            *holder =
                std::make_unique<BackupMergeAlert>(request, [holder, answer = std::move(answer)](bool merge) {
                    // The alert owns this callback, the callback owns the holder and the holder
                    // owns the alert. Moving the alert out breaks that circle. The idle callback
                    // then keeps it until a later main-loop turn, so the alert isn't destroyed
                    // while its own signal is still running.
                    Glib::signal_idle().connect_once(
                        [keep = std::shared_ptr<BackupMergeAlert>(std::move(*holder))] {});
                    answer(merge);
                });
            BackupMergeAlert& alert = **holder;
            // With no active window the alert is still presented, just without a parent. Adding it
            // to the parent's application makes it count among the windows that keep the
            // application running.
            if (Gtk::Window* window = activeWindow()) {
                alert.set_transient_for(*window);
                if (auto application = window->get_application()) application->add_window(alert);
            }
            alert.present();
        });
    LibraryBackupTools::setFolderShower(LibraryFilePanels::showFolderInFileManager);
}

}  // namespace LibraryBackupPanels
}  // namespace glyphmere
