// "Import Library Backup…" under Xvfb: the command's restore reads a fixture backup, shows the
// merge confirmation with the preview's counts (screenshot), and merges once it is confirmed;
// Cancel changes nothing. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/shell/LibraryServices.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/views/LibraryBackupPanels.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/JsonEncoder.hpp"
#include "spaces/store/StudioStore.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace BackupMergeUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::waitUntil;

using uicheck::pass;

// The shown merge confirmation, or null.
BackupMergeAlert* shownAlert() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        // A hidden alert counts as gone, so the waits for its disappearance can end while GTK
        // still lists the window object among the toplevels.
        if (auto* alert = dynamic_cast<BackupMergeAlert*>(window); alert && alert->get_visible())
            return alert;
    }
    return nullptr;
}

// Searches depth first below root; root itself is not tested. An empty result can mean that no
// label has the name or that the label found is empty. A widget with the name that is not a label
// is searched like the others.
std::string labelText(Gtk::Widget& root, const std::string& name) {
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        if (child->get_name() == name.c_str())
            if (auto* label = dynamic_cast<Gtk::Label*>(child)) return label->get_text();
        // An empty result from a subtree moves the search on to the next sibling, so a non-empty
        // text found deeper down ends it at once.
        if (std::string found = labelText(*child, name); !found.empty()) return found;
    }
    return {};
}

}  // namespace

int runBackupMergeCheck(int, char**) {
    // No Gtk::Application runs this check, so GTK and gtkmm's wrapper tables are initialised by
    // hand before the first widget is made.
    gtk_init();
    Gtk::init_gtkmm_internals();
    const fs::path screenshots = GLYPHMERE_BACKUP_SCREENSHOTS;

    // mkdtemp replaces the X characters in place, so this has to be a writable array; afterwards
    // it holds the path of the folder made.
    char pattern[] = "/tmp/glyphmere-backup-ui-XXXXXX";
    require(::mkdtemp(pattern) != nullptr, "a fixture folder is made");
    const fs::path root = pattern;
    const fs::path folder = root / "data";
    fs::create_directories(folder);

    // The live data: one favourite, one collection and one space with one typeboard.
    SavedLibrary saved;
    saved.favorites = {"Inter"};
    saved.collections = {{"Brand", {"Inter"}}};
    AtomicFile::write(folder / "library.json", JsonEncoder::encodeCompact(Json(saved)));
    DesignSpace space;
    space.name = "Client";
    space.boards = {TypeBoard::make()};
    StudioState spaces;
    spaces.spaces = {space};
    AtomicFile::write(folder / "spaces.json", Json(spaces).dump());

    // The backup: a new collection, a favourite, the same space and a Dizivadevu Vodazi project.
    LibraryBackup backup;
    backup.library.favorites = {"Inter", "Gelasio"};
    backup.library.collections = {{"Brand", {"Inter", "Lato"}}, {"Editorial", {"Gelasio", "Lora"}}};
    // The backup carries the same space as the live data, identifiers included. The merge is
    // expected to add it as a copy and not to fold it into the existing one.
    backup.spaces = Json(spaces);
    VuveZirState vuveZir;
    vuveZir.projects = {VuveZirProject::make(std::nullopt, "Sketch", {"a"})};
    backup.vuveZir = Json(vuveZir);
    const fs::path file = root / "Glyphmere-library.json";
    AtomicFile::write(file, backup.encoded());

    // Built only after library.json and spaces.json are written, so that the fixtures are there to
    // be read.
    LibraryServices services(folder / "library.json");
    Library& library = *services.library();
    LibraryBackupPanels::install();
    // The native open chooser is the desktop's own; it answers with the fixture here.
    LibraryBackupTools::setOpenChooser(
        [&](const std::string&, LibraryBackupTools::FileAnswer answer) { answer(file); });

    // Cancel first: nothing changes and nothing is said.
    library.setMessage("before");
    services.restoreBackup();
    // This wait also guards the next line, which dereferences shownAlert() without a null check.
    waitUntil([] { return shownAlert() != nullptr; }, "the merge confirmation shown");
    road::clickButton(GTK_WIDGET(shownAlert()->cancelButton().gobj()), "\"Cancel\"");
    waitUntil([] { return shownAlert() == nullptr; }, "the confirmation gone after Cancel");
    // Work still queued by the answer gets its turn first; otherwise the checks below could pass
    // before a late change arrives.
    uicheck::waitForIdle("Cancel");
    // The text set before the restore is a marker: finding it unchanged shows that no message, not
    // even an empty one, replaced it.
    require(library.message() == "before", "Cancel sets no message");
    require(library.studio().state().spaces.size() == 1, "Cancel merges nothing");
    pass("cancelling the merge confirmation changes nothing");

    services.restoreBackup();
    waitUntil([] { return shownAlert() != nullptr; }, "the merge confirmation shown again");
    // The reference is used only up to the click on the confirm button. After that the alert may
    // be gone, so the last wait looks it up afresh.
    BackupMergeAlert& alert = *shownAlert();
    uicheck::waitForMapped(GTK_WIDGET(alert.gobj()), "the merge confirmation");
    require(
        alert.confirmButton().get_label() == "Merge Backup" && alert.cancelButton().get_label() == "Cancel",
        "the confirmation offers \"Merge Backup\" and \"Cancel\"");
    const std::string preview = labelText(alert, "backup-merge-preview");
    // Brand exists and gains Lato, Editorial is new with Gelasio and Lora: 1 + 2 = 3 memberships.
    // Inter is already a favourite, so only Gelasio counts. Only the start is compared, because
    // more text may follow the blank line.
    require(
        preview.starts_with("Collections: 1 new; 1 existing collections receive memberships (3 memberships "
                            "added).\nFavorites: 1 added.\nSpaces: 1 copies with 1 typeboards.\n"
                            "Dizivadevu Vodazi: 1 project copies.\n\n"),
        "the confirmation shows the preview's counts, not: " + preview);
    uicheck::writeWindowScreenshot(alert, screenshots / "backup-merge-alert.png");
    pass("the merge confirmation shows the counts (backup-merge-alert.png)");

    road::clickButton(GTK_WIDGET(alert.confirmButton().gobj()), "\"Merge Backup\"");
    // Waiting for the prefix alone lets a wrong count reach the exact comparison below, which
    // prints the message, instead of ending as a timeout.
    waitUntil([&] { return library.message().starts_with("Backup merged: "); }, "the merge reported");
    require(
        library.message() ==
            "Backup merged: 1 new collections, 1 Spaces copies, 1 Dizivadevu Vodazi project copies. Regrant "
            "external font folders if needed.",
        "the status line reports the merge, not: " + library.message());
    // One live space plus its copy gives 2, no live project plus one gives 1, and Brand plus
    // Editorial gives 2 collections.
    require(library.studio().state().spaces.size() == 2 && library.vuveZir().state().projects.size() == 1 &&
                library.saved().collections.size() == 2,
            "the merge added the copies and the collection");
    waitUntil([] { return shownAlert() == nullptr; }, "the confirmation gone after the merge");
    pass("confirming merges the backup and reports it in the status line");

    // The error_code overload does not throw, so a failed clean-up leaves the result of the check
    // alone.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}

// Built during static initialisation, this object ties the name to the function; nothing else here
// refers to runBackupMergeCheck.
const uicheck::CheckSet registered{"BackupMerge", runBackupMergeCheck};

}  // namespace BackupMergeUiTests
