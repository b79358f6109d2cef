#include "app/shell/LibraryShellHooks.hpp"

#include <gtkmm.h>

#include "app/window/AppDelegate.hpp"
#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/views/LibraryBackupPanels.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/StoreMigrationPanels.hpp"

namespace glyphmere {

namespace {

void chooseFolder(const Library::FolderChooserRequest& request,
                  std::function<void(std::optional<std::filesystem::path>)> done) {
    AppDelegate* delegate = AppDelegate::shared();
    Gtk::Window* parent = delegate ? delegate->window() : nullptr;
    auto chooser =
        Gtk::FileChooserNative::create(request.message.empty() ? request.prompt : request.message,
                                       Gtk::FileChooser::Action::SELECT_FOLDER, request.prompt, "Cancel");
    if (parent) chooser->set_transient_for(*parent);
    chooser->set_modal(true);
    if (request.startingFolder) {
        std::error_code error;
        if (std::filesystem::is_directory(*request.startingFolder, error))
            chooser->set_current_folder(Gio::File::create_for_path(request.startingFolder->string()));
    }
    // The chooser keeps itself alive until it answers.
    auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
    chooser->signal_response().connect([held, done = std::move(done)](int response) {
        std::optional<std::filesystem::path> chosen;
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT)) {
            if (auto file = (*held)->get_file()) {
                const std::string path = file->get_path();
                if (!path.empty()) chosen = std::filesystem::path(path);
            }
        }
        auto keep = *held;
        held->reset();
        done(chosen);
    });
    chooser->show();
}

}  // namespace

void installLibraryShellHooks() {
    LibraryFilePanels::installFontExportPanels();
    LibraryBackupPanels::install();
    StoreMigrationPanels::install();
    // A finished migration ends the program through its normal termination.
    StoreMigration::setQuitter([] {
        AppDelegate* delegate = AppDelegate::shared();
        Gtk::Window* window = delegate ? delegate->window() : nullptr;
        if (auto application = window ? window->get_application() : Glib::RefPtr<Gtk::Application>())
            application->quit();
    });
    Library::setFolderChooser(chooseFolder);
    Library::setFoldersSettingsOpener([](Library&) {
        if (AppDelegate* delegate = AppDelegate::shared())
            delegate->showSettings(GlyphmereSettingsPage::folders);
    });
}

}  // namespace glyphmere
