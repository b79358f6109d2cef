/*
 * Takes a data copy and a preference import from a native chooser to a reported outcome.
 * chooseSource() leads through a confirmation alert to migrateFrom(), while choosePreferences()
 * goes straight to importPreferencesFrom(). The choosers answer through callbacks, so both
 * starting calls return before anything is copied, and the Library they capture by reference must
 * outlive the dialogs. Failures are caught in the two working steps and become text in the
 * Library's message.
 */
#include "library/views/LibraryMigrationPanels.hpp"

#include <memory>
#include <optional>

#include <gtkmm.h>

#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/views/LibraryBackupPanels.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"

namespace glyphmere::LibraryMigrationPanels {

namespace {

// Rethrows the stored failure so that the catch clauses can sort it by type; the pointer must hold
// an exception. Something thrown that matches neither class still gets a readable sentence.
std::string reason(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.what();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unexpected failure stopped it.";
    }
}

// Runs a native chooser and hands the chosen path, or nothing, to the answer.
void choose(const std::string& title, Gtk::FileChooser::Action action, const std::string& accept,
            std::function<void(std::optional<std::filesystem::path>)> answer) {
    auto chooser = Gtk::FileChooserNative::create(title, action, accept, "Cancel");
    if (Gtk::Window* window = LibraryFilePanels::activeWindow()) chooser->set_transient_for(*window);
    chooser->set_modal(true);
    // The chooser keeps itself alive until it answers.
    auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
    // The handler owns held, held owns the chooser and the chooser owns the handler. This ring
    // keeps all three alive after choose() has returned, until a response breaks it.
    chooser->signal_response().connect([held, answer = std::move(answer)](int response) {
        std::optional<std::filesystem::path> chosen;
        // Cancelling, or picking a file without a local path, leaves chosen empty; the answer is
        // called all the same.
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
            if (auto file = (*held)->get_file(); file && !file->get_path().empty())
                chosen = std::filesystem::path(file->get_path());
        // This local reference keeps the chooser, and with it the running handler and its answer,
        // alive through the call below, since the reset may drop the last other one.
        auto keep = *held;
        held->reset();
        answer(chosen);
    });
    chooser->show();
}

}  // namespace

bool migrateFrom(Library& library, const std::filesystem::path& source, const std::function<void()>& quit) {
    try {
        // The destination is the folder that holds the library's own save file.
        StoreMigration::migrate(source, library.saveURL().parent_path());
    } catch (...) {
        library.setMessage("Migration did not finish: " + reason(std::current_exception()));
        return false;
    }
    // Quitting stays outside the try block, so an exception from quit is not reported as a failed
    // copy.
    if (quit) quit();
    return true;
}

void importPreferencesFrom(Library& library, const std::filesystem::path& file, Defaults& defaults) {
    try {
        const int imported = StoreMigration::importPreferences(file, defaults);
        // A count of 1 gives "Imported 1 preference.", while 0 and 2 take the plural.
        library.setResultNotice("Imported " + std::to_string(imported) +
                                (imported == 1 ? " preference." : " preferences."));
    } catch (...) {
        library.setMessage("Preferences were not imported: " + reason(std::current_exception()));
    }
}

void chooseSource(Library& library, std::function<void()> quit) {
    choose("Choose the Quillnest data folder", Gtk::FileChooser::Action::SELECT_FOLDER, "Choose",
           [&library, quit = std::move(quit)](std::optional<std::filesystem::path> source) {
               if (!source) return;
               LibraryBackupTools::MergeConfirmationRequest request;
               request.message = "Copy Quillnest data to Glyphmere?";
               request.informative =
                   "The library, advanced settings, spaces, Dizivadevu Vodazi projects and Google Fonts "
                   "downloads are copied into Glyphmere\u2019s empty data folder. Glyphmere quits when the "
                   "copy is done.";
               request.confirm = "Copy and Quit";
               request.cancel = "Cancel";
               // The alert keeps itself until it has answered, then goes once that emission is over.
               auto holder = std::make_shared<std::unique_ptr<BackupMergeAlert>>();
               *holder = std::make_unique<BackupMergeAlert>(
                   request, [holder, &library, source = *source, quit](bool copy) {
                       // Moving the alert out of holder ends the ring between the alert and its
                       // own callback. The idle source owns it from here, so it is destroyed only
                       // after this handler has returned, and source and quit stay valid for the
                       // copy below.
                       Glib::signal_idle().connect_once(
                           [keep = std::shared_ptr<BackupMergeAlert>(std::move(*holder))] {});
                       if (copy) migrateFrom(library, source, quit);
                   });
               BackupMergeAlert& alert = **holder;
               alert.set_title("Migrate Quillnest data");
               if (Gtk::Window* window = LibraryFilePanels::activeWindow()) {
                   alert.set_transient_for(*window);
                   if (auto application = window->get_application()) application->add_window(alert);
               }
               alert.present();
           });
}

void choosePreferences(Library& library) {
    choose("Choose the earlier preferences file", Gtk::FileChooser::Action::OPEN, "Import",
           [&library](std::optional<std::filesystem::path> file) {
               if (file) importPreferencesFrom(library, *file, Defaults::standard());
           });
}

}  // namespace glyphmere::LibraryMigrationPanels
