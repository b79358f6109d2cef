// The board editor's exports under Xvfb over the real Library on the fixture fonts: the
// preview PDF through the desktop's export confirmation (a file panel stand-in answers with a
// file in a temporary folder), the typography summary popover with its checkboxes, detail
// level, "Copy" onto the clipboard, a collection entry and "Web cost…", and the type-system
// PDF of a selection holding an imported layout ending at the blocked confirmation.
// Screenshots of the confirmation, the blocked confirmation and the popover go to
// test/screenshots. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/shell/LibraryStudioEditorLibrary.hpp"
#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/editor/StudioBoardExports.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioDesktopPanels.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/TypographySummaryPopover.hpp"
#include "spaces/views/WebFontAuditView.hpp"
#include "support/SpacesFixtures.hpp"
#include "ui/Appearance.hpp"

#include "UiBoardEditor.hpp"
#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"
#include "support/HandedStores.hpp"
#include "support/Road.hpp"

namespace BoardExportsUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::buttonLabelled;

using uicheck::pass;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// The label is read back so that a failed click names its button; a button built around a custom
// child has no label and would be named with empty quotes.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_label()) + "\"");
}

// The shown alert window of that title.
Gtk::Window* alertTitled(const std::string& title) {
    // The list of toplevels also holds windows that exist but are not on screen, so the mapped
    // test has to come before the exact title comparison.
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_mapped() && std::string(window->get_title()) == title) return window;
    // Null is an ordinary answer here: the waits below poll this function both for an alert to
    // appear and for one to be gone.
    return nullptr;
}

// The condition assigns as it tests, so the pointer from the successful poll is the one
// dereferenced afterwards. That relies on waitUntil not returning when its condition stays false.
Gtk::Window& waitForAlert(const std::string& title) {
    Gtk::Window* alert = nullptr;
    waitUntil([&] { return (alert = alertTitled(title)) != nullptr; }, "the alert \"" + title + "\"");
    return *alert;
}

// Takes the window from waitForAlert or alertTitled and looks the button up by its label; the
// requirement comes before the dereference, so a renamed button ends the run with a readable
// message.
void answer(Gtk::Window& alert, const std::string& button) {
    Gtk::Button* found = buttonLabelled(alert, button);
    require(found != nullptr, "the alert offers \"" + button + "\"");
    click(*found);
}

// Clicks the item of a menu button's menu, as a person chooses it.
void choose(Gtk::MenuButton& menu, const std::string& item) {
    road::chooseMenuItem(GTK_WIDGET(menu.gobj()), item);
}

// The menu button under the root whose menu offers the item.
Gtk::MenuButton& menuOffering(Gtk::Widget& root, const std::string& item) {
    // Works upwards from the entry: the item is found inside the root's menus first, then its
    // nearest menu button ancestor is taken. The wrapper handed back refers to a widget still
    // owned by the widget tree, so callers must not keep it beyond the root.
    GtkWidget* entry = road::findMenuItem(GTK_WIDGET(root.gobj()), "GtkModelButton", item);
    GtkWidget* button = entry ? gtk_widget_get_ancestor(entry, GTK_TYPE_MENU_BUTTON) : nullptr;
    require(button != nullptr, "a menu offers \"" + item + "\"");
    return *Glib::wrap(GTK_MENU_BUTTON(button));
}

// A click toggles, so calling this on a box that is already ticked clears it. Callers that can't
// know the state test get_active() first.
void tick(Gtk::CheckButton& box) {
    road::clickButton(GTK_WIDGET(box.gobj()), "the canvas checkbox \"" + std::string(box.get_label()) + "\"");
}

void run(const fs::path& shots) {
    Library library(fs::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json");
    HandedStores libraryStores{library};
    // The scan has to precede the face lookup, and the lookup guards the rest of the run: Hero's
    // display style below names DejaVuSans, so a machine without the fixture fonts stops here and
    // not at some later font count.
    library.setFamilies(FontCatalog::scan());
    require(library.face("DejaVuSans") != nullptr, "the fixture faces are installed");

    // The order of the canvases matters throughout: Hero is index 0, Web 1 and the imported layout
    // 2, and the popover's checkboxes are addressed by the same indexes.
    TypeBoard board = TypeBoard::make();
    board.name = "Brand";
    board.directions[0].name = "Hero";
    {
        // The style is copied out, given a font and stored under its key, so that the direction
        // carries its own display entry.
        TypeStyle display = board.directions[0].style(TypeRole::display);
        display.fontName = "DejaVuSans";
        board.directions[0].styles["Display"] = display;
    }
    TypeDirection web = TypeDirection::make("Web");
    board.directions.push_back(web);
    // This canvas is what makes the type-system PDF end at the blocked confirmation later on.
    TypeDirection imported = test::fullImportedCanvas();
    imported.name = "Imported layout";
    board.directions.push_back(imported);
    board.selectedDirection = board.directions[0].id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    // The board is copied into the space here, so changes to the local board after this line would
    // not reach the store. The local one stays useful for its canvas ids.
    space.boards = {board};
    StudioStore& store = library.studio();
    {
        StudioState state;
        state.spaces = {space};
        store.setState(state);
        require(store.save(), "the store saves its document");
    }

    // The file panels answer with the suggested name in a temporary folder.
    const fs::path exports = Locations::makeTemporaryFolder("board-exports-");
    // The count of recorded requests is the measure of whether a panel opened: it stays at 1 from
    // the preview PDF until the summary's own exports at the end.
    std::vector<StudioPanels::FileRequest> requests;
    // Whether the typography summary was on screen as each panel opened.
    std::function<bool()> summaryShown = [] { return false; };
    // Filled in step with requests, so its last entry belongs to the latest panel.
    std::vector<bool> summaryAtPanel;
    StudioPanels::setFilePresenter(
        [&](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer reply) {
            requests.push_back(request);
            summaryAtPanel.push_back(summaryShown());
            reply(exports / request.suggestedName);
        });
    StudioDesktopPanels::install();

    // Locals are destroyed in reverse order, so the window declared further down goes before these
    // two libraries and the editing state that its editor was built on.
    LibraryStudioEditorLibrary editorLibrary(library);
    LibraryWebFontAuditLibrary auditLibrary(library);
    uicheck::StoredBoardEditing editing{store, space.id, board};
    Gtk::Window window;
    window.set_title("Spaces Board Exports");
    window.set_default_size(1240, 860);
    auto* editor = uicheck::makeBoardEditor(editorLibrary, editing);
    editor->setWebFontAuditLibrary(&auditLibrary);
    window.set_child(*editor);
    uicheck::focus(window, "the editor window");
    settle();
    TypeBoardEditorModel& model = editor->model();
    Gtk::MenuButton& exportMenu = editor->typeboardRow().exportMenu();
    // The popover pointer is tested before it is used because it can be null until the summary has
    // been opened. Waiting for it to be mapped lets the next step click inside it at once.
    auto openSummary = [&] {
        choose(exportMenu, TypeBoardMenuTexts::typographySummary);
        waitUntil([&] { return editor->fontSummaryPopover() && editor->fontSummaryPopover()->get_mapped(); },
                  "the summary popover opens");
    };

    // Export > Preview PDF: the confirmation, then the panel and the file.
    choose(exportMenu, editor->typeboardRow().menus().previewPDFLabel);
    // The confirmation stands between the menu entry and the file panel, so the screenshot has to
    // be taken before it is answered.
    Gtk::Window& confirmation = waitForAlert("Export Preview PDF?");
    uicheck::writeWindowScreenshot(confirmation, shots / "spaces-export-confirmation.png");
    answer(confirmation, "Continue to Export");
    // The expected name joins the board and canvas names with an em dash: "Brand" and "Hero" give
    // "Brand — Hero.pdf" in the temporary folder.
    const fs::path pdf = exports / "Brand \u2014 Hero.pdf";
    // Status and file are awaited together, so neither a message without a file nor a file without
    // its message is enough.
    waitUntil([&] { return model.status == "Preview PDF exported for \u201CHero\u201D." && fs::exists(pdf); },
              "the preview PDF is written");
    require(requests.size() == 1 && requests[0].extensions == std::vector<std::string>{"pdf"},
            "through one save panel for PDF");
    pass("Export > Preview PDF confirms, asks for the file and writes it");

    choose(exportMenu, editor->typeboardRow().menus().handoffLabel);
    answer(waitForAlert("Export Developer handoff?"), "Cancel");
    // The first alert has to be gone before the next entry is chosen, or two confirmations could
    // be on screen together.
    waitUntil([&] { return !alertTitled("Export Developer handoff?"); }, "the handoff confirmation closes");
    choose(exportMenu, editor->typeboardRow().menus().figmaLabel);
    answer(waitForAlert("Export Editable Figma layout?"), "Cancel");
    waitUntil(
        [&] {
            return !alertTitled("Export Editable Figma layout?") && !alertTitled("Export Developer handoff?");
        },
        "the confirmations close");
    require(requests.size() == 1, "a cancelled confirmation opens no panel");
    pass("the handoff and Figma entries confirm first");

    // The typography summary.
    openSummary();
    // The reference is kept while the popover closes and opens again several times, and
    // get_mapped() is read through it after closing. The checks therefore depend on the editor
    // keeping the same popover object.
    TypographySummaryPopover& summary = *editor->fontSummaryPopover();
    require(summary.canvasBoxes().size() == 3, "one checkbox per canvas");
    // Hero is ticked at first because it is the selected canvas. Its box is insensitive while it
    // is alone, which keeps the selection from becoming empty.
    require(
        summary.canvasBoxes()[0].second->get_active() && !summary.canvasBoxes()[0].second->get_sensitive(),
        "the only ticked canvas cannot be turned off");
    // The number of fonts is taken from the model and not written down here, so the check covers
    // the wording: one font must read "1 font", two must read "2 fonts".
    const std::size_t fonts = StudioBoardExports::fontSummary(model).fonts().size();
    require(std::string(summary.header().get_text()) ==
                "1 of 3 canvases with " + std::to_string(fonts) + (fonts == 1 ? " font" : " fonts"),
            "the header counts canvases and fonts");
    tick(*summary.canvasBoxes()[1].second);
    waitUntil([&] { return summary.canvasBoxes()[0].second->get_sensitive(); },
              "a second tick frees the first");
    // Six characters cover "2 of 3" and leave out the font count, which may differ with the second
    // canvas.
    require(summary.header().get_text().substr(0, 6) == "2 of 3", "the header counts both");
    // Keeps the text of the first level so that the change of level can be shown to have altered
    // it.
    const Glib::ustring roles = summary.summaryText().get_text();
    // Buttons count from zero, so 2 is the third and fullest level.
    road::clickButton(GTK_WIDGET(summary.detailButton(2)->gobj()), "the third detail level");
    waitUntil([&] { return model.fontSummaryDetail == TypographySummaryDetail::full; }, "the level changes");
    require(summary.summaryText().get_text() != roles &&
                std::string(summary.summaryText().get_text()) ==
                    StudioBoardExports::fontSummary(model).text(TypographySummaryDetail::full, false),
            "the text shows every setting");
    uicheck::writeWidgetScreenshot(summary, shots / "spaces-typography-summary.png");
    pass("the summary popover ticks canvases and switches the level");

    click(summary.copyButton());
    require(model.status == "Typography summary copied", "\"Copy\" says so");
    // An optional tells a clipboard that has not answered yet from one that answered with an empty
    // text.
    std::optional<std::string> copied;
    // The answer arrives from the main loop, not from this call. The wait that follows keeps the
    // loop running and keeps the captured optional in scope until the callback has written to it.
    summary.get_clipboard()->read_text_async([&](const Glib::RefPtr<Gio::AsyncResult>& result) {
        copied = std::string(summary.get_clipboard()->read_text_finish(result));
    });
    waitUntil([&] { return copied.has_value(); }, "the clipboard answers");
    require(*copied == StudioBoardExports::fontSummary(model).text(TypographySummaryDetail::full, false),
            "the clipboard holds the summary at that level");
    require(summary.get_mapped(), "the popover stays open");
    pass("\"Copy\" puts the summary on the clipboard");

    // The type-system PDF of a selection with the imported layout is blocked.
    tick(*summary.canvasBoxes()[2].second);
    // A marker put in by hand: if the blocked export wrote any status of its own, the comparison
    // with "kept" would fail.
    model.status = "kept";
    // The entry's text carries the number of ticked canvases. Hero and Web were ticked before and
    // the imported layout has just joined them, hence 3.
    choose(summary.exportMenu(), StudioBoardExportTexts::typeSystemEntry(3));
    Gtk::Window& blocked = waitForAlert("Export is unavailable");
    uicheck::writeWindowScreenshot(blocked, shots / "spaces-export-blocked.png");
    answer(blocked, "OK");
    waitUntil([&] { return !alertTitled("Export is unavailable"); }, "the blocked confirmation closes");
    require(requests.size() == 1 && model.status == "kept", "nothing follows a blocked confirmation");
    pass("a type-system PDF with an imported layout ends at \"Export is unavailable\"");

    // An alert or a menu may have taken the popover down, so it is opened again only where it is
    // no longer mapped.
    if (!summary.get_mapped()) openSummary();
    // The collection entries reach the editor's own "board" actions.
    choose(menuOffering(summary, TypeBoardMenuTexts::fromCanvas), TypeBoardMenuTexts::fromCanvas);
    waitUntil([&] { return editor->prompt() != nullptr; }, "the collection prompt opens");
    editor->prompt()->close();
    waitUntil([&] { return editor->prompt() == nullptr; }, "the collection prompt closes");
    pass("\"Collection\" runs the editor's collection command");

    if (!summary.get_mapped()) openSummary();
    click(summary.doneButton());
    // Checks widget and model together, since a popover hidden while its model flag stayed set
    // would leave the two disagreeing.
    waitUntil([&] { return !summary.get_mapped() && !model.showFontSummary; }, "\"Done\" closes the popover");
    pass("\"Done\" closes the summary");

    // "Web cost…" closes the popover, then opens the audit for exactly the ticked canvases.
    openSummary();
    // Web is ticked only if it isn't already, as a second click would clear it. The audit check
    // below also expects the imported layout, ticked for the blocked export, to be out of the
    // selection by now.
    if (!summary.canvasBoxes()[1].second->get_active()) tick(*summary.canvasBoxes()[1].second);
    // Three outcomes are kept apart: empty means the popover was not unmapped, false that it
    // closed with no audit present, true that the audit came first. An empty optional does not
    // equal false, so the requirement below fails for it too.
    std::optional<bool> auditAtClose;
    sigc::connection closing =
        summary.signal_unmap().connect([&] { auditAtClose = editor->webFontAudit() != nullptr; });
    click(summary.webCostButton());
    // The handler writes to a local that is destroyed before the window, so it must not still be
    // connected when the popover is unmapped later.
    closing.disconnect();
    require(!summary.get_mapped() && auditAtClose == false, "the popover closes before the audit opens");
    waitUntil([&] { return editor->webFontAudit() && editor->webFontAudit()->get_mapped(); },
              "the web font audit opens");
    // Valid until "Done" is clicked, after which the editor's pointer is expected to become null.
    WebFontAuditView& audit = *editor->webFontAudit();
    audit.refresh();
    // A canvas without a checkbox counts as unticked, so the negative check on the imported layout
    // also accepts its absence from the audit.
    auto ticked = [&](const std::string& id) {
        Gtk::CheckButton* check = audit.canvasCheck(id);
        return check && check->get_active();
    };
    require(
        ticked(board.directions[0].id) && ticked(board.directions[1].id) && !ticked(board.directions[2].id),
        "the audit covers the ticked canvases");
    click(audit.doneButton());
    waitUntil([&] { return editor->webFontAudit() == nullptr; }, "the audit closes");
    pass("\"Web cost…\" closes the summary and audits its canvases");

    // An export from the summary opens its save panel with the summary closed, not under it.
    summaryShown = [&] { return summary.get_mapped(); };
    for (const std::string action : {"plain-text", "markdown"}) {
        openSummary();
        // Remembered per pass, so the wait below sees a new panel and is not satisfied by the
        // earlier ones.
        const std::size_t before = requests.size();
        // Counted afresh because the export entries name the number of ticked canvases, and the
        // menu item is found by that exact text.
        const std::size_t ticks =
            std::size_t(std::count_if(summary.canvasBoxes().begin(), summary.canvasBoxes().end(),
                                      [](const auto& box) { return box.second->get_active(); }));
        choose(summary.exportMenu(), action == "markdown" ? StudioBoardExportTexts::markdownEntry(ticks)
                                                          : StudioBoardExportTexts::plainTextEntry(ticks));
        require(!summary.get_mapped(), "the summary closes as its " + action + " export starts");
        // The export's confirmation, then its save panel.
        Gtk::Button* proceed = nullptr;
        // The confirmation is found by its button and not by its title, so one loop serves both
        // formats. The editor's window is left out of the search, and the matching button is kept
        // in proceed for the click.
        waitUntil(
            [&] {
                for (Gtk::Window* top : Gtk::Window::list_toplevels())
                    if (top != &window && top->get_mapped() &&
                        (proceed = buttonLabelled(*top, "Continue to Export")))
                        return true;
                return false;
            },
            "the " + action + " export's confirmation");
        click(*proceed);
        waitUntil([&] { return requests.size() > before; }, "the " + action + " save panel opens");
        require(!summaryAtPanel.back(), "the summary is closed when the " + action + " save panel opens");
    }
    pass("exports from the summary open their save panels over no popover");

    // The presenter is held outside this function and refers to its locals, so it must be dropped
    // before they go out of scope.
    StudioPanels::setFilePresenter(nullptr);
    window.set_visible(false);
    fs::remove_all(exports);
}

}  // namespace

int runBoardExportsCheck(int, char** argv) {
    const fs::path shots = GLYPHMERE_BOARD_EXPORTS_SCREENSHOTS;
    return uicheck::runInApplication(argv[0], "app.glyphmere.board-exports-checks", [&] {
        // Set before the appearance is installed, so that the screenshots start from the light
        // setting. The appearance object lives in this callback and so outlasts the whole run.
        Defaults::standard().set("appearance", "Light");
        Appearance appearance(Defaults::standard());
        appearance.install();
        run(shots);
    });
}

// A constant at namespace scope, so the check's name and entry function are handed over at program
// start without a call from elsewhere.
const uicheck::CheckSet registered{"BoardExports", runBoardExportsCheck};

}  // namespace BoardExportsUiTests
