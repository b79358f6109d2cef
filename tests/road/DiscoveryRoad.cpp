// Finding related fonts in the real main window, walked with real input: the inspector's
// Similar tab opened from a family card and its tab bar, the Rediscover sheet opened from the
// header with its system-fonts switch clicked, and the web font audit of a stored typeboard
// opened from its Export menu, a WOFF2 folder added through its chooser. Checked against what
// the windows list and say and what library.json stores. Exits non-zero on the first failed
// requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/window/EditorHost.hpp"
#include "app/window/MainWindowContent.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/FontDiscoveryModel.hpp"
#include "library/Library.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/FontDiscoveryView.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "library/views/inspector/SimilarFontsView.hpp"
#include "platform/Locations.hpp"
#include "road/RoadMain.hpp"
#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAuditResultText.hpp"
#include "spaces/audit/WebFontAuditSheetRules.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/store/StudioState.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/TypeBoardRow.hpp"
#include "spaces/views/WebFontAuditView.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// Both the window's child and its Library view are checked before the dereference, so callers get
// a usable reference or the walk stops here.
LibraryWorkspaceView& libraryWorkspace(Gtk::ApplicationWindow& window) {
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    require(root && root->libraryWorkspace(), "the main window shows the Library");
    return *root->libraryWorkspace();
}

// The first button under the widget whose label, or whose child label, reads the text.
Gtk::Widget* buttonLabelled(Gtk::Widget& root, const std::string& text) {
    // The widget itself is tested before its children, depth first, so an outer match wins. Both
    // tests are needed because a button with its own child widget has no label property to read. A
    // button that does not match is still searched inside.
    if (auto* button = dynamic_cast<Gtk::Button*>(&root)) {
        if (button->get_label().raw() == text) return button;
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child());
            label && label->get_text().raw() == text)
            return button;
    }
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Widget* found = buttonLabelled(*child, text)) return found;
    return nullptr;
}

// One system in common is enough: a face with Latin and Greek shares with a set of Latin and
// Cyrillic. If either side is empty the answer is false.
bool sharesSystem(const Face& face, const std::set<WritingSystem>& systems) {
    return std::any_of(systems.begin(), systems.end(),
                       [&](WritingSystem system) { return face.writingSystems.contains(system); });
}

// Opens the inspector from the card of Noto Sans, works out from the catalogue which families
// share no writing system with the inspected face, and then holds the list in the Similar tab
// against that set.
void similarSharesScript(Gtk::ApplicationWindow& window, Library& library,
                         const std::filesystem::path& shots) {
    LibraryWorkspaceView& workspace = libraryWorkspace(window);
    uicheck::settle();
    road::typeOver(GTK_WIDGET(workspace.searchField().gobj()), "Noto Sans");
    road::key(XK_Return);
    FamilyCard* card = nullptr;
    waitUntil(
        [&] {
            // The search may also show families whose names merely begin with the typed text, such
            // as Noto Sans Armenian, so the card is picked by its exact name.
            for (FamilyCard* shown : workspace.catalog().grid().visibleCards())
                if (shown->familyName() == "Noto Sans") card = shown;
            return card != nullptr;
        },
        "the card of Noto Sans shown after typing its name");
    uicheck::settle();
    // A click on a grid card's preview opens the inspector.
    road::click(GTK_WIDGET(card->previewArea().gobj()));
    // The cast gives null both when no sheet is open and when another kind is, so the wait covers
    // either case and the dereference after it has a real inspector.
    waitUntil([&] { return dynamic_cast<DetailView*>(workspace.sheet("detail")) != nullptr; },
              "the inspector opens from the card");
    auto& detail = *dynamic_cast<DetailView*>(workspace.sheet("detail"));
    uicheck::waitForMapped(GTK_WIDGET(detail.gobj()), "the inspector");
    Gtk::Widget* tab = nullptr;
    // The assignment inside the condition keeps the button that the last poll found, ready for the
    // click below.
    waitUntil([&] { return (tab = buttonLabelled(detail, "Similar")) != nullptr; },
              "the Similar tab's button");
    road::click(tab->gobj());
    waitUntil([&] { return dynamic_cast<SimilarFontsView*>(detail.tabContent()) != nullptr; },
              "a click on Similar shows the similar fonts");
    uicheck::settle();
    const auto& similar = *dynamic_cast<SimilarFontsView*>(detail.tabContent());

    // The set is copied from the first face whose name is the one the inspector has chosen. If
    // none matches there is nothing to return, so the call to fail must not come back.
    const std::set<WritingSystem> reference = [&] {
        for (const Family& family : library.families())
            for (const Face& face : family.faces)
                if (face.name == detail.chosen()) return face.writingSystems;
        uicheck::fail("the inspected face " + detail.chosen() + " is in the catalogue");
    }();
    // With an empty set nothing would count as sharing, every family would land in the set apart,
    // and the checks below would mean nothing.
    require(!reference.empty(), "the inspected face knows its writing systems");
    // The fixture holds script supplements that share none of them; they must not be listed.
    std::set<std::string> apart;
    // A family is set apart when none of its faces shares a system, so one sharing face keeps it
    // out. A family without faces is set apart as well.
    for (const Family& family : library.families())
        if (std::none_of(family.faces.begin(), family.faces.end(),
                         [&](const Face& face) { return sharesSystem(face, reference); }))
            apart.insert(family.name);
    // Without these two supplements in the fixture, the list could pass simply because there was
    // nothing wrong to leave out.
    require(apart.contains("Noto Sans Armenian") && apart.contains("Noto Sans Georgian"),
            "the fixture's Armenian and Georgian supplements share no writing system with Noto Sans");
    // The loop below would pass on an empty list without checking anything.
    require(!similar.results().empty(), "the Similar tab lists families");
    for (const FontSimilarityResult& result : similar.results()) {
        // The family and the listed face are tested separately, because a family can share a
        // system through one face while the result carries another that does not.
        require(!apart.contains(result.family.name) && sharesSystem(result.face, reference),
                result.family.name + " is listed as similar though it shares no writing system");
    }
    uicheck::writeWindowScreenshot(detail, shots / "road-discovery-similar-shares-script.png");
    pass("the Similar tab of Noto Sans lists only families that share its writing systems");
}

// Looks at the sheet in two states, first empty with its explanation, then filled after the switch
// is clicked. The order matters, since the first state can be seen only before that click.
void rediscoverEmptyState(Gtk::ApplicationWindow& window, const std::filesystem::path& shots) {
    LibraryWorkspaceView& workspace = libraryWorkspace(window);
    uicheck::settle();
    // Every fixture font lies in the system's font folders.
    road::click(GTK_WIDGET(workspace.header().rediscoverButton().gobj()));
    waitUntil([&] { return dynamic_cast<FontDiscoveryView*>(workspace.sheet("discovery")) != nullptr; },
              "the Rediscover sheet opens from the header");
    auto& sheet = *dynamic_cast<FontDiscoveryView*>(workspace.sheet("discovery"));
    uicheck::waitForMapped(GTK_WIDGET(sheet.gobj()), "the Rediscover sheet");
    uicheck::settle();
    // The empty list and the mapped label are both required: the text could be set on a label that
    // is not on screen.
    require(sheet.results().empty() && sheet.emptyLabel().get_mapped(), "the sheet starts empty");
    require(sheet.emptyLabel().get_text().raw() == FontDiscoveryModel::systemFontsText,
            "the empty sheet names the system-fonts switch (it reads \"" +
                sheet.emptyLabel().get_text().raw() + "\")");
    uicheck::writeWindowScreenshot(sheet, shots / "road-discovery-rediscover-empty.png");
    pass("the empty Rediscover sheet names its cause");

    road::click(GTK_WIDGET(sheet.systemFontsCheck().gobj()));
    // The switch can become active before the families arrive, so the wait asks for both.
    waitUntil([&] { return sheet.systemFontsCheck().get_active() && !sheet.results().empty(); },
              "a click on \"Include system fonts\" lists families");
    uicheck::settle();
    require(!sheet.emptyLabel().get_mapped(), "the empty text goes once families are listed");
    // The expected text is built from the number of results, which ties the label to the list
    // without fixing a count for the fixture.
    require(sheet.countLabel().get_text().raw() == FontDiscoveryModel::countText(sheet.results().size()),
            "the count follows the list");
    uicheck::writeWindowScreenshot(sheet, shots / "road-discovery-rediscover-system.png");
    pass("turning on system fonts fills the Rediscover sheet");
}

// Every label text shown under the widget.
void shownTexts(Gtk::Widget& widget, std::vector<std::string>& texts) {
    // A hidden widget ends the walk for its whole subtree, so labels on hidden pages are left out.
    // This reads the widget's own flag and does not notice a hidden ancestor above the starting
    // widget.
    if (!widget.get_visible()) return;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.push_back(label->get_text().raw());
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        shownTexts(*child, texts);
}

// A label must read exactly the given text; a longer label that merely contains it does not count.
bool shows(Gtk::Widget& widget, const std::string& text) {
    std::vector<std::string> texts;
    shownTexts(widget, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The typeboard the audit walk finds stored, as a returning user's spaces.json holds it: one
// canvas whose page is set in DejaVu Sans in Cyrillic.
const std::string auditBoardName = "Cyrillic page";

// Writes spaces.json with one space holding one board, both selected, so that a click on Spaces is
// enough to bring up the board's editor.
void storeAuditBoard() {
    TypeBoard board = test::auditBoard({test::auditCanvas(
        "Home", {test::auditStyle("DejaVuSans", 18, {}, "\u041F\u0440\u0438\u0432\u0435\u0442")})});
    board.name = auditBoardName;
    StudioState state;
    state.spaces.push_back(DesignSpace::make());
    state.spaces[0].name = "Web";
    // The board is copied here, so its name must be set before this line. The copy keeps the same
    // id, which the selection below relies on.
    state.spaces[0].boards.push_back(board);
    state.selectedSpace = state.spaces[0].id;
    state.selectedBoard = board.id;
    const std::filesystem::path file = Locations::dataFolder() / "spaces.json";
    // Opening a file stream does not create folders, so the parent has to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written when the function returns.
    std::ofstream(file, std::ios::binary) << Json(state).dump();
}

// The stored typeboard opened in Spaces from the sidebar, its Export menu's "Web-font
// performance" item chosen, and a folder whose DejaVuSans.woff2 holds only Latin and Greek
// added through the audit's folder chooser: the file draws none of the page, so it cannot
// serve it.
void auditWoffWithoutPageCharacters(AppDelegate& delegate, Library& library,
                                    const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& window = *delegate.window();
    const std::filesystem::path web = Locations::home() / "Licensed web fonts";
    std::filesystem::create_directories(web);
    // This copy throws if the target already exists, so the walk needs a home folder that does not
    // hold the file yet.
    std::filesystem::copy_file(std::filesystem::path(GLYPHMERE_WOFF2_FIXTURES) / "DejaVuSans.woff2",
                               web / "DejaVuSans.woff2");
    auto* root = dynamic_cast<MainWindowContent*>(window.get_child());
    // A missing root gives a null sidebar too, so the one requirement below covers both.
    WorkspaceSidebar* sidebar = root ? root->sidebar() : nullptr;
    require(sidebar != nullptr, "the main window shows its sidebar");
    road::click(GTK_WIDGET(sidebar->switcher().row(WorkspaceMode::spaces).gobj()));
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    TypeBoardEditor* editor = nullptr;
    waitUntil(
        [&] {
            // The studio and its editor are asked for again on each poll, because either may not
            // exist yet just after the click.
            StudioView* studio = host.studioView();
            editor = studio ? studio->editor() : nullptr;
            return editor && editor->get_mapped();
        },
        "a click on Spaces shows the stored typeboard's editor");
    // Confirms that the board written before the start was loaded, as the later checks depend on
    // its single Cyrillic style.
    require(editor->model().board().name == auditBoardName, "the editor shows the stored typeboard");
    uicheck::settle();
    Gtk::MenuButton& exportMenu = editor->typeboardRow().exportMenu();
    road::click(GTK_WIDGET(exportMenu.gobj()));
    // The item is looked up in the menu on screen, so the click that opens the menu has to come
    // first.
    road::click(road::shownMenuItem(GTK_WIDGET(exportMenu.gobj()), TypeBoardMenuTexts::webFontPerformance));
    WebFontAuditView* view = nullptr;
    waitUntil([&] { return (view = editor->webFontAudit()) != nullptr && view->get_mapped(); },
              "the Export menu's web-font performance item opens the audit");
    // Loading the font files and analyzing the page are separate stages, and a run counts as
    // finished when neither is under way. The view is read at each call, so it must be set before
    // the first use.
    const auto finished = [&] { return !view->sheet().loadingAssets() && !view->sheet().analyzing(); };
    // The first run must end before the folder is added, or its result could be mixed up with that
    // of the next run.
    waitUntil(finished, "the first audit run");
    uicheck::settle();

    road::click(GTK_WIDGET(view->addFolderButton().gobj()));
    road::acceptChooser(web, WebFontAuditSheetRules::panelTitle);
    // The stored list must equal this one folder, so an extra entry would fail as well as a
    // missing one.
    road::waitForStored(
        library.saveURL(),
        [&](const nlohmann::json& stored) {
            return stored.contains("webAssetFolders") &&
                   stored["webAssetFolders"] == nlohmann::json::array({web.string()});
        },
        "the added WOFF2 folder");
    waitUntil(
        [&] {
            // Being finished is not enough, as that can still be true before the new run begins.
            // The board's one style gives one row, and its candidate count of 1 shows that the
            // added file has been taken into account.
            return finished() && view->sheet().report().rows.size() == 1 &&
                   view->sheet().report().rows[0].assetCandidateCount == 1;
        },
        "the audit of the added folder");
    uicheck::settle();
    const WebFontStyleAudit& row = view->sheet().report().rows[0];
    // The file was found as a candidate for the style, yet it must not be assigned as the asset
    // that serves it.
    require(row.assetIncompatible && !row.asset, "the file drawing none of the page is incompatible");
    require(view->sheet().report().incompatibleAssetNames == std::vector<std::string>{"DejaVuSans"},
            "the report lists it among the incompatible files");
    waitUntil([&] { return shows(*view, "0 missing, 0 ambiguous, 1 incompatible"); },
              "the summary card counts it");
    // The first half checks that the status text is on screen, the second that this text gives the
    // reason. Either alone would let a wrong message through.
    require(shows(*view, WebFontAuditResultText::assetStatus(row).text) &&
                WebFontAuditResultText::assetStatus(row).text.find("none of the page") != std::string::npos,
            "its card says the file draws none of the page's characters");
    // A file that cannot draw the page must not be presented as one worth making smaller, so
    // neither level may appear in the row's text.
    require(row.subsetOpportunity.find("Moderate") == std::string::npos &&
                row.subsetOpportunity.find("High") == std::string::npos,
            "no subsetting opportunity is offered (it reads \"" + row.subsetOpportunity + "\")");
    uicheck::writeWindowScreenshot(*view, shots / "road-discovery-audit-incompatible.png");
    // The view pointer must not be used after this click, because closing the audit may destroy
    // the view.
    road::click(GTK_WIDGET(view->doneButton().gobj()));
    // The sheet goes once it has closed: asked of the editor afresh.
    waitUntil([&] { return editor->webFontAudit() == nullptr; }, "\"Done\" closes the audit");
    pass("a WOFF2 that draws none of the page is counted incompatible");
}

}  // namespace

// These two walks need no data prepared beforehand. The audit walk has a set of its own because
// storeAuditBoard is passed for the whole set.
const road::WalkSet discoveryWalks{
    {{"SimilarSharesScript",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          similarSharesScript(*delegate.window(), *services.library(), shots);
      }},
     {"RediscoverEmptyState", [](AppDelegate& delegate, AppServices&, const auto& shots) {
          rediscoverEmptyState(*delegate.window(), shots);
      }}}};
// The audited board stored before the program starts.
const road::WalkSet auditWalks{{{"AuditWoffWithoutPageCharacters",
                                 [](AppDelegate& delegate, AppServices& services, const auto& shots) {
                                     auditWoffWithoutPageCharacters(delegate, *services.library(), shots);
                                 }}},
                               storeAuditBoard};
