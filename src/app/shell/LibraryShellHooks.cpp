#include "app/shell/LibraryShellHooks.hpp"

#include <gtkmm.h>

#include "app/window/AppDelegate.hpp"
#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/views/LibraryBackupPanels.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/StoreMigrationPanels.hpp"
#include "ui/FileChoosers.hpp"

namespace glyphmere {

namespace {

void chooseFolder(const Library::FolderChooserRequest& request,
                  std::function<void(std::optional<std::filesystem::path>)> done) {
    AppDelegate* delegate = AppDelegate::shared();
    FileChoosers::Request chooser;
    chooser.title = request.title.empty() ? request.prompt : request.title;
    chooser.message = request.message;
    chooser.action = Gtk::FileChooser::Action::SELECT_FOLDER;
    chooser.accept = request.prompt;
    chooser.folder = request.startingFolder;
    chooser.parent = delegate ? delegate->window() : nullptr;
    FileChoosers::chooseFile(chooser, std::move(done));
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
