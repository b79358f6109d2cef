// "Migrate Quillnest data to Glyphmere…" under Xvfb: the chosen earlier folder leads to the
// copy confirmation ("Copy and Quit" first, screenshot), whose Cancel copies nothing; "Copy and
// Quit" copies the data and quits. Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/shell/LibraryServices.hpp"
#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/views/StoreMigrationPanels.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/LibraryShellStub.hpp"
#include "support/Road.hpp"

namespace MigrationUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::waitUntil;

using uicheck::pass;

// Finds the alert by its dynamic type among GTK's toplevels, so the check needs no handle from the
// code that opens it. A hidden alert counts as gone even if its object still exists, which the
// waits after Cancel and after the copy rely on.
MigrationCopyAlert* shownAlert() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        if (auto* alert = dynamic_cast<MigrationCopyAlert*>(window); alert && alert->get_visible())
            return alert;
    }
    return nullptr;
}

// Reads in binary, so the comparison with the source is byte for byte. A file that cannot be
// opened reads as an empty string instead of throwing.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Runs without a Gtk::Application, so GTK and gtkmm's wrapper types are initialised by hand before
// the first widget is touched.
int runMigrationCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    const fs::path screenshots = GLYPHMERE_MIGRATION_SCREENSHOTS;

    // mkdtemp replaces the X's in place, so this has to be a writable array, and it names the real
    // folder only after the call.
    char pattern[] = "/tmp/glyphmere-migration-ui-XXXXXX";
    require(::mkdtemp(pattern) != nullptr, "a fixture folder is made");
    const fs::path root = pattern;
    const fs::path folder = root / "data";
    const fs::path source = root / "old" / "Quillnest";
    fs::create_directories(source);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // migration can read the file. The folder must exist by now, as a stream creates none.
    std::ofstream(source / "spaces.json", std::ios::binary)
        << StoreMigration::documents()->checkFixture().spaces;

    LibraryServices services(folder / "library.json");
    Library& library = *services.library();
    StoreMigrationPanels::install();
    // The native folder chooser is the desktop's own; it answers with the fixture here.
    StoreMigration::setSourceChooser(
        [&](const std::string&, StoreMigration::PathAnswer answer) { answer(source); });
    int quits = 0;
    LibraryShellStub shell;
    shell.quit = [&] { ++quits; };
    library.setShell(&shell);

    // A marker text: if the cancelled migration set a message of its own, the later comparison
    // with "before" would fail.
    library.setMessage("before");
    StoreMigration::chooseSource(library);
    waitUntil([] { return shownAlert() != nullptr; }, "the copy confirmation shown");
    MigrationCopyAlert& alert = *shownAlert();
    uicheck::waitForMapped(GTK_WIDGET(alert.gobj()), "the copy confirmation");
    // The order is read from the widget tree: the confirm button must be the first child of its
    // parent and Cancel its direct sibling.
    Gtk::Widget* buttons = alert.confirmButton().get_parent();
    require(buttons && buttons->get_first_child() == &alert.confirmButton() &&
                alert.confirmButton().get_next_sibling() == &alert.cancelButton(),
            "\"Copy and Quit\" comes first, then \"Cancel\"");
    require(
        alert.confirmButton().get_label() == "Copy and Quit" && alert.cancelButton().get_label() == "Cancel",
        "the confirmation offers \"Copy and Quit\" and \"Cancel\"");
    uicheck::writeWindowScreenshot(alert, screenshots / "migration-alert.png");
    pass("the copy confirmation is shown (migration-alert.png)");

    road::clickButton(GTK_WIDGET(alert.cancelButton().gobj()), "\"Cancel\"");
    waitUntil([] { return shownAlert() == nullptr; }, "the confirmation gone after Cancel");
    // Lets queued work run first, so that a late copy or quit would be seen by the two checks
    // below.
    uicheck::waitForIdle("Cancel");
    require(library.message() == "before" && quits == 0, "Cancel says nothing and keeps running");
    require(!fs::exists(folder / "spaces.json"), "Cancel copies nothing");
    pass("cancelling the copy confirmation changes nothing");

    StoreMigration::chooseSource(library);
    waitUntil([] { return shownAlert() != nullptr; }, "the copy confirmation shown again");
    road::clickButton(GTK_WIDGET(shownAlert()->confirmButton().gobj()), "\"Copy and Quit\"");
    // The files are compared right after this without a further wait, so the copy has to be
    // complete by the time quit is called.
    waitUntil([&] { return quits == 1; }, "the program quits after the copy");
    require(read(folder / "spaces.json") == read(source / "spaces.json"),
            "the earlier Spaces file was copied");
    waitUntil([] { return shownAlert() == nullptr; }, "the confirmation gone after the copy");
    pass("\"Copy and Quit\" copies the earlier data and quits");

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}

const uicheck::CheckSet registered{"Migration", runMigrationCheck};

}  // namespace MigrationUiTests
