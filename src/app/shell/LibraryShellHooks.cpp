/*
 * Answers the Library's requests to the desktop through the application delegate, which is looked
 * up on each request instead of being stored. A missing delegate or window is tolerated: the
 * chooser then gets no parent, and the settings and quit requests go no further.
 */
#include "app/shell/LibraryShellHooks.hpp"

#include <gtkmm.h>

#include "app/window/AppDelegate.hpp"
#include "library/LibraryShell.hpp"
#include "library/StoreMigration.hpp"
#include "library/views/LibraryBackupPanels.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/StoreMigrationPanels.hpp"
#include "ui/FileChoosers.hpp"

namespace glyphmere {

namespace {

class DesktopLibraryShell final : public LibraryShell {
public:
    void chooseFolder(const FolderRequest& request, FolderAnswer answer) override {
        AppDelegate* delegate = AppDelegate::shared();
        FileChoosers::Request chooser;
        // The prompt is the accept text and also stands in for an empty title, so a request with
        // only the prompt "Add" is titled "Add" as well.
        chooser.title = request.title.empty() ? request.prompt : request.title;
        chooser.message = request.message;
        chooser.action = Gtk::FileChooser::Action::SELECT_FOLDER;
        chooser.accept = request.prompt;
        chooser.folder = request.startingFolder;
        chooser.parent = delegate ? delegate->window() : nullptr;
        FileChoosers::chooseFile(chooser, std::move(answer));
    }

    bool openSettings(const std::string& page) override {
        // False means the page is not one handled here; "Folders" answers true even when there is
        // no delegate to show it.
        if (page != "Folders") return false;
        if (AppDelegate* delegate = AppDelegate::shared())
            delegate->showSettings(GlyphmereSettingsPage::folders);
        return true;
    }

    void quitForMigration() override {
        AppDelegate* delegate = AppDelegate::shared();
        Gtk::Window* window = delegate ? delegate->window() : nullptr;
        // A window that belongs to no application gives an empty pointer, and nothing is quit.
        if (auto application = window ? window->get_application() : Glib::RefPtr<Gtk::Application>())
            application->quit();
    }
};

}  // namespace

void installLibraryShellHooks() {
    LibraryFilePanels::installFontExportPanels();
    LibraryBackupPanels::install();
    StoreMigrationPanels::install();
}

std::unique_ptr<LibraryShell> makeDesktopLibraryShell() {
    return std::make_unique<DesktopLibraryShell>();
}

}  // namespace glyphmere
