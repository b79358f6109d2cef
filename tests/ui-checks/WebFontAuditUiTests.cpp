// The web font audit sheet under Xvfb, over a fixture board and a folder of WOFF2 fixtures:
// the canvas scope keeps its last canvas, a canvas change turns every style back on, all
// styles off shows the empty selection, an added folder is scanned and its files matched,
// the comparison of the variable file with a static instance is shown, the report is copied
// through the clipboard and "Done" closes the sheet. Screenshots web-font-audit-empty.png,
// web-font-audit-results.png and web-font-audit-comparison.png. Prints "PASS: " lines; exits
// non-zero on the first failed requirement.
#include <gtkmm.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Locations.hpp"
#include "spaces/audit/FakeAuditLibrary.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/WebFontAuditView.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiEditorLibrary.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace WebFontAuditUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// Walks the tree depth first. A hidden widget ends its branch, so labels below it do not count
// even when their own visible flag is set; labels merely scrolled out of view do count.
void collectTexts(Gtk::Widget& widget, std::vector<std::string>& texts) {
    if (!widget.get_visible()) return;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.push_back(label->get_text());
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        collectTexts(*child, texts);
}

// The text must equal a whole label. "4 WOFF2 files" is found only where it stands alone, not as
// part of a longer sentence.
bool shows(Gtk::Widget& widget, const std::string& text) {
    std::vector<std::string> texts;
    collectTexts(widget, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Reading the files and analysing them are separate stages, so both flags must be down. The
// refresh then brings the widgets up to the sheet's state before a caller reads their texts.
void waitForResults(WebFontAuditView& view, const std::string& what) {
    waitUntil([&] { return !view.sheet().loadingAssets() && !view.sheet().analyzing(); }, what);
    view.refresh();
    settle();
}

// A null check means the canvas or style has no row at present and fails here. A box already in
// the wanted state is left alone, since a click would turn it over.
void toggle(Gtk::CheckButton* check, bool on, const std::string& what) {
    require(check != nullptr, what + " has a checkbox");
    if (check->get_active() == on) return;
    road::keyboardTo(GTK_WIDGET(check->gobj()));
    road::clickButton(GTK_WIDGET(check->gobj()), what + "'s checkbox");
    // Read from the box itself after the click, so a click that did not land is noticed here and
    // not in a later step.
    require(check->get_active() == on, "a click sets " + what + "'s checkbox");
}

void run(const fs::path& shots) {
    const fs::path root = Locations::makeTemporaryFolder("web-font-audit-checks-");
    const fs::path web = root / "site" / "fonts";
    // Creates web along with nested; copy_file makes no folders of its own.
    fs::create_directories(web / "nested");
    fs::copy_file(fs::path(GLYPHMERE_WOFF2_FIXTURES) / "DejaVuSans.woff2", web / "DejaVuSans.woff2");
    // Placed one folder deeper than the others, so a count of four files further down also shows
    // that subfolders are scanned.
    fs::copy_file(fs::path(GLYPHMERE_WOFF2_FIXTURES) / "nested/deep/DejaVuSans-Bold.woff2",
                  web / "nested" / "DejaVuSans-Bold.woff2");
    fs::copy_file(fs::path(GLYPHMERE_WOFF2_FIXTURES) / "Inter.woff2", web / "Inter.woff2");
    // The static instance beside the variable Inter file gives the report the pair it compares.
    fs::copy_file(fs::path(GLYPHMERE_WOFF2_INSTANCES) / "InterText.woff2", web / "InterText.woff2");

    test::FakeAuditLibrary library;
    // The only installed face in the fixture catalogue. "Missing-Regular" is neither here nor in
    // the folder, so it stays without a match to the end.
    WebFontCatalogFace desktop = test::catalogFaceOf("DejaVuSans", "Book", "DejaVu Sans");
    desktop.url = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    library.families = std::make_shared<const std::vector<WebFontCatalogFamily>>(
        std::vector<WebFontCatalogFamily>{test::catalogFamilyOf("DejaVu Sans", {desktop})});

    // Four styles over three canvases: 2 + 1 + 1. The row counts below follow from this: 4 with
    // all canvases, 3 without Blog.
    const TypeBoard board = test::auditBoard({
        test::auditCanvas("Home", {test::auditStyle("DejaVuSans", 18, {}, "Web fonts \u03B1\u03B2 \u0416"),
                                   test::auditStyle("DejaVuSans-Bold", 32, {}, "Heading")}),
        test::auditCanvas("Pricing", {test::auditStyle("Inter", 16, {}, "Plans and prices")}),
        test::auditCanvas("Blog", {test::auditStyle("Missing-Regular", 16, {}, "Notes")}),
    });
    // Canvases are addressed by id; their names serve only for the messages.
    const std::string home = board.directions[0].id, pricing = board.directions[1].id,
                      blog = board.directions[2].id;

    Gtk::Window main;
    main.set_title("Glyphmere");
    main.set_default_size(1100, 860);
    main.present();
    uicheck::waitForMapped(GTK_WIDGET(main.gobj()), "the main window");

    // The view keeps references to the library and the main window, both declared before it and so
    // destroyed after it.
    WebFontAuditView view(board, library, {}, &main);
    int dismissed = 0;
    view.onDismiss = [&] { ++dismissed; };
    // Takes the place of the folder dialog and answers at once, inside the click on the button, so
    // the scan can start before that click has returned.
    view.setFolderChooser([&](auto answer) { answer(web); });
    view.present();
    uicheck::waitForMapped(GTK_WIDGET(view.gobj()), "the audit sheet");
    require(view.get_transient_for() == &main && view.get_modal(), "the sheet is modal over the main window");
    waitForResults(view, "the first scan and run");
    require(shows(view, "What will this typography cost my page?"), "the sheet shows its title");
    require(shows(view, WebFontAuditSheetRules::noFolderNotice), "without folders the notice is shown");
    require(view.messageLabel().get_text() == "No exact WOFF2 assets found",
            "no asset is found without a folder");
    require(view.sheet().report().rows.size() == 4, "every style of every canvas is audited");
    pass("the sheet opens over every canvas and style");

    // The last canvas cannot be turned off.
    toggle(view.canvasCheck(blog), false, "Blog");
    toggle(view.canvasCheck(pricing), false, "Pricing");
    view.refresh();
    // Turning this box off would leave no canvas to audit, so it is locked while it is the only
    // one on.
    require(!view.canvasCheck(home)->get_sensitive() && view.canvasCheck(home)->get_active(),
            "the only selected canvas is on and disabled");
    // Inter is used on Pricing alone. With that canvas off it has no row, and the lookup gives
    // null.
    require(view.styleCheck("Inter") == nullptr, "the styles follow the canvases");
    toggle(view.canvasCheck(pricing), true, "Pricing");
    view.refresh();
    require(view.canvasCheck(home)->get_sensitive(), "with two canvases both can be turned off");
    waitForResults(view, "the run after the canvas changes");
    // Home brings two styles and Pricing one. Blog stays off until the folder has been read.
    require(view.sheet().report().rows.size() == 3, "two canvases audit their three styles");
    pass("the canvas scope keeps one canvas");

    // Every style off: the empty selection.
    for (const std::string& name : view.sheet().availableFontNames())
        toggle(view.styleCheck(name), false, name);
    waitForResults(view, "the run with no styles");
    // Styles, unlike canvases, may all be off: the run still completes, with an empty report.
    require(view.sheet().report().rows.empty(), "no style chosen audits nothing");
    require(shows(view, "Select at least one style used by the chosen canvases."),
            "the empty selection is shown");
    require(shows(view, "Complete selected payload") && shows(view, "Unavailable"),
            "the summary shows its empty form");
    uicheck::writeWindowScreenshot(view, shots / "web-font-audit-empty.png");
    pass("all styles off still runs and shows the empty selection");

    // A folder: scanned, matched, listed with its count.
    // The scan may end while the click is still being handled: the buttons' state is noted as
    // it changes.
    bool refreshOff = false, addOff = false;
    auto noteOff = [&] {
        // A button may be disabled for other reasons too, so its state counts only while a scan is
        // under way. Once set, a flag stays set.
        if (!view.sheet().loadingAssets()) return;
        refreshOff = refreshOff || !view.refreshButton().get_sensitive();
        addOff = addOff || !view.addFolderButton().get_sensitive();
    };
    // The property's signal is emitted at the moment of the change, so even a state that lasts
    // only for part of the click is recorded. Both connections are made before the click.
    sigc::connection watchRefresh =
        view.refreshButton().property_sensitive().signal_changed().connect(noteOff);
    sigc::connection watchAdd = view.addFolderButton().property_sensitive().signal_changed().connect(noteOff);
    road::clickButton(GTK_WIDGET(view.addFolderButton().gobj()), "\"Add folder\"");
    require(library.folders == std::vector<std::string>{web.string()}, "the chosen folder is stored");
    view.refresh();
    // Noted once more by hand, for a scan that is still running after the refresh.
    noteOff();
    // The handlers have done their work, and later scans should not write to the flags.
    watchRefresh.disconnect();
    watchAdd.disconnect();
    require(refreshOff && addOff, "\"Refresh\" and \"Add WOFF2 folder…\" are disabled during a scan");
    waitForResults(view, "the scan of the added folder");
    // Three files directly in the folder and one in nested.
    require(view.messageLabel().get_text() == "Read 4 exact WOFF2 assets",
            "the folder's four files are read");
    require(shows(view, "4 WOFF2 files"), "the folder row counts its files");
    // A canvas change turns every style back on.
    toggle(view.canvasCheck(blog), true, "Blog");
    waitForResults(view, "the run with the folder's assets");
    // All styles had been turned off above. Switching Blog on restores them: two from Home, Inter
    // and Missing-Regular.
    require(view.sheet().fontNames().size() == 4, "a canvas change turns every style back on");
    // A reference into the sheet, so it is used only up to the comparison, with no change of scope
    // in between.
    const WebFontAuditReport& report = view.sheet().report();
    require(report.missingAssetNames == std::vector<std::string>{"Missing-Regular"},
            "the missing style is named");
    require(shows(view, "1 missing, 0 ambiguous, 0 incompatible"), "the summary counts the missing style");
    require(shows(view, "DejaVu Sans, Book"), "the style cards are shown");
    require(shows(view, "Exact"), "a matched style is marked exact");
    uicheck::writeWindowScreenshot(view, shots / "web-font-audit-results.png");
    pass("an added folder is scanned and its files matched");

    // Only Inter has both a variable and a static file, so there is exactly one comparison.
    require(report.comparisons.size() == 1 && report.comparisons[0].family == "Inter",
            "the variable Inter file is compared with its static instance");
    require(shows(view, "Variable and chosen static styles with exact compatible assets"),
            "the comparison section is shown");
    auto adjustment = view.scroller().get_vadjustment();  // for the screenshot
    // The wheel is turned inside the condition, so the sheet moves on with every poll. An
    // adjustment ends at upper minus page size, less one here for rounding: with 2000 and 800, a
    // value of 1199 is enough.
    waitUntil(
        [&] {
            road::scroll(GTK_WIDGET(view.scroller().gobj()), 5);
            return adjustment->get_value() >= adjustment->get_upper() - adjustment->get_page_size() - 1;
        },
        "the wheel scrolls the sheet to its comparisons");
    uicheck::writeWindowScreenshot(view, shots / "web-font-audit-comparison.png");
    pass("the comparison is shown");

    // "Copy report" puts the report's text on the clipboard.
    road::clickButton(GTK_WIDGET(view.copyButton().gobj()), "\"Copy report\"");
    // The message may already be in the sheet while the label still waits for a refresh, so either
    // place will do.
    require(view.messageLabel().get_text() == "Web-font report copied" ||
                view.sheet().message() == "Web-font report copied",
            "the copy is confirmed");
    // An empty optional means that no answer has come yet, which an empty string could not tell
    // apart from an empty clipboard.
    std::optional<std::string> copied;
    auto clipboard = view.get_clipboard();
    clipboard->read_text_async([&](Glib::RefPtr<Gio::AsyncResult>& result) {
        try {
            copied = std::string(clipboard->read_text_finish(result));
        } catch (const Glib::Error&) {
            // A failed read is stored as empty text: the wait then ends, and the comparison with
            // the report is what fails.
            copied = std::string();
        }
    });
    // Waiting here also keeps the locals alive that the callback captured by reference.
    waitUntil([&] { return copied.has_value(); }, "the clipboard read back");
    require(*copied == view.sheet().report().text(), "the clipboard holds the report text");
    require(copied->find(web.string()) == std::string::npos, "the copied report names no folder path");
    pass("the report is copied as plain text");

    road::clickButton(GTK_WIDGET(view.doneButton().gobj()), "\"Done\"");
    settle();
    require(dismissed == 1 && !view.get_visible(), "\"Done\" closes the sheet once");
    pass("\"Done\" closes the sheet");

    // The board editor of the Spaces root presents the sheet for its typeboard.
    StudioStore store(root / "spaces.json");
    const auto space = store.addSpace("Site");
    require(space.has_value(), "a space is added");
    const auto boardID = store.addBoard(*space, {}, {});
    require(boardID.has_value(), "a typeboard is added");
    // The fixture takes on the id of the board just added, so that the update applies to that
    // board. The canvas ids come along in the copy, and home, pricing and blog stay valid.
    TypeBoard stored = board;
    stored.id = *boardID;
    stored.name = "Launch";
    require(store.update(*space, stored, "Edit Typeboard"), "the fixture canvases are stored");
    store.setFocusedSpace(*space);
    store.setFocusedBoard(*boardID);
    uicheck::EditorLibrary editorLibrary;
    editorLibrary.store = &store;
    // These flags and the toolbar are used by the studio view by reference, so they are declared
    // before it and outlive it.
    bool focus = false, collapsed = false;
    Gtk::Box toolbar;
    StudioView studio(store, &editorLibrary, {},
                      {[&] { return collapsed; }, [&](bool value) { collapsed = value; }},
                      {[&] { return focus; }, [&](bool value) { focus = value; }}, toolbar);
    main.set_child(studio);
    studio.setWebFontAuditLibrary(&library);
    settle();
    TypeBoardEditor* editor = studio.editor();
    require(editor != nullptr && editor->boardID() == *boardID,
            "the root shows the focused typeboard's editor");
    // The canvases are set before the sheet is asked for, because the refresh presents it with the
    // selection found in the model at that time.
    editor->model().summaryCanvasIDs = {home, pricing, blog};
    editor->model().showWebFontAudit = true;
    editor->refresh();
    WebFontAuditView* presented = editor->webFontAudit();
    require(presented != nullptr, "the editor presents the sheet");
    uicheck::waitForMapped(GTK_WIDGET(presented->gobj()), "the sheet of the Spaces view");
    require(presented->sheet().board().id == *boardID, "the sheet audits the shown typeboard");
    require(presented->sheet().canvasIDs() == std::set<std::string>{home, pricing, blog},
            "the sheet starts with the summary's canvases");
    // The library still holds the folder added earlier, so this sheet reads its assets too; it is
    // closed only after that has finished.
    waitForResults(*presented, "the sheet of the Spaces view reading its assets");
    road::clickButton(GTK_WIDGET(presented->doneButton().gobj()), "\"Done\"");
    settle();
    // The editor may already have released the closed sheet.
    require(studio.editor()->webFontAudit() == nullptr || !studio.editor()->webFontAudit()->get_visible(),
            "\"Done\" closes the presented sheet");
    pass("the Spaces view presents the sheet for its typeboard");
    // The studio view is a local object, so it is taken out of the window before either is
    // destroyed.
    main.unset_child();
    main.close();
    // Removed last, once the windows using the store and the fonts are closed.
    fs::remove_all(root);
}

}  // namespace

// This check runs inside an application with its own id. The lambda borrows shots, which lives
// until the call returns with the exit code.
int runWebFontAuditCheck(int, char** argv) {
    const fs::path shots = GLYPHMERE_AUDIT_SCREENSHOTS;
    return uicheck::runInApplication(argv[0], "app.glyphmere.web-font-audit-checks", [&] { run(shots); });
}

const uicheck::CheckSet registered{"WebFontAudit", runWebFontAuditCheck};

}  // namespace WebFontAuditUiTests
