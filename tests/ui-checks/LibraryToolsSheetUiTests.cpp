// The Library tools sheet and its Google Fonts tab under Xvfb, against a loopback server
// standing in for the font repository: every tool is opened through Library::openTools and
// through the sheet's "Library task" menu at its size; the tab searches, sizes its previews,
// shows installed, downloaded and failed previews with a retry, downloads a family that the
// Library then lists, marks a failed download, and opens an installed family's inspector.
// Screenshots tools-<tool>.png of the seven tools. Prints "PASS: " lines; exits non-zero on
// the first failed requirement.
#include <gtkmm.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/google-fonts/GoogleFontSource.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "library/google-fonts/GooglePreviewLoader.hpp"
#include "library/tools/LibraryToolsRules.hpp"
#include "library/views/ActivationView.hpp"
#include "library/views/DuplicateView.hpp"
#include "library/views/FamilyEditorView.hpp"
#include "library/views/FontHealthView.hpp"
#include "library/views/GoogleFontsView.hpp"
#include "library/views/LibraryToolsView.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/TagEditorView.hpp"
#include "library/views/WatchedFoldersView.hpp"
#include "platform/Defaults.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/LibraryShellStub.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace LibraryToolsSheetUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using test::HttpAnswer;
using uicheck::firstOf;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// Path prefix of the repository's raw files. Both repository hosts are set to the one loopback
// server, so the path alone tells a raw file from a listing, which is asked for under "/repos/".
const std::string raw = "/google/fonts/main/";

// Supplies the bodies of the font answers below: bytes of installed Noto files, served under the
// catalogue families' file names.
std::string fileBytes(const fs::path& path) {
    return GlyphmereInputFile::read(path, 50'000'000);
}

// Takes a reference, so a caller holding a pointer has to be sure it is not null before it
// dereferences it here.
void press(Gtk::Button& target, const std::string& what) {
    road::clickButton(GTK_WIDGET(target.gobj()), what);
}

// Turns a tool's name into the middle of its screenshot name: "Font Health" becomes "font-health".
// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::string slug(const std::string& tool) {
    std::string text;
    for (char c : tool)
        text += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives null both when no tools sheet is up and when the sheet is of another type, since
// dynamic_cast passes null through. Callers look the sheet up again after an opening or closing
// instead of keeping an old pointer.
LibraryToolsView* toolsSheet(LibraryWorkspaceView& workspace) {
    return dynamic_cast<LibraryToolsView*>(workspace.sheet("tools"));
}

// Waits until the shown sheet hosts the view of the tool.
template <class View>
View* waitForTool(LibraryWorkspaceView& workspace, const std::string& tool) {
    // Written by the polling lambda through its reference capture, so the pointer returned is the
    // one found by the last, successful poll.
    View* view = nullptr;
    waitUntil(
        [&] {
            LibraryToolsView* sheet = toolsSheet(workspace);
            // The cast to View rejects the tool hosted before the switch, so the wait cannot end
            // on the old view. Being mapped is required as well, because the callers go on to
            // measure and click.
            view = sheet && sheet->get_mapped() ? dynamic_cast<View*>(sheet->hostedTool()) : nullptr;
            return view != nullptr;
        },
        "the tools sheet hosting \"" + tool + "\"");
    settle();
    return view;
}

// Opens one tool, then compares what the Library, the sheet's title and the sheet's size say about
// it. With throughMenu set the sheet has to be open already, since its own menu does the
// switching; without it, openTools opens the sheet or switches an open one. Returns the hosted
// view, which is good until another tool is chosen or the sheet closes.
template <class View>
View* checkTool(Library& library, LibraryWorkspaceView& workspace, const std::string& tool, bool throughMenu,
                const fs::path& shots) {
    if (throughMenu) {
        LibraryToolsView* sheet = toolsSheet(workspace);
        require(sheet != nullptr, "the sheet is up before its menu is used");
        // The tool chosen from the title's menu.
        GtkWidget* menu = GTK_WIDGET(sheet->toolMenu().gobj());
        road::keyboardTo(menu);
        road::clickButton(menu, "the tools menu");
        // The item is looked up after the click on the menu button, because it has to be on show
        // to be found and clicked.
        road::click(road::shownMenuItem(menu, tool));
    } else {
        library.openTools(tool);
    }
    View* view = waitForTool<View>(workspace, tool);
    // Fetched after the wait, as the sheet may not have existed before openTools. The dereference
    // is sound because waitForTool has just found the sheet hosting the view.
    LibraryToolsView& sheet = *toolsSheet(workspace);
    require(library.toolsTab() == tool && library.showTools(), "\"" + tool + "\" is the shown tool");
    require(sheet.shownTool() == tool && std::string(sheet.toolMenu().get_label()) == tool,
            "the title and menu name the tool");
    // The expected size comes from the same rule and the sheet's own screen size, so the check
    // does not depend on one fixed display size.
    const auto expected = LibraryToolsRules::sheetSize(tool, LibraryToolsView::screenSize(&sheet));
    require(sheet.sheetSize() == expected, "the sheet takes the size rule's size");
    // A tool whose own controls need more room widens the sheet; nothing else does.
    int minimum = 0, natural = 0, minimumBaseline = 0, naturalBaseline = 0;
    // The -1 asks for the width without fixing a height. Only the minimum is used below; the other
    // three are outputs that the call requires.
    sheet.hostedTool()->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline,
                                naturalBaseline);
    // The larger of the rule's width and the tool's minimum plus 44. With a rule width of 600, a
    // minimum of 500 gives 544 and the sheet stays at 600, while a minimum of 580 widens it to
    // 624.
    const int width = std::max(int(expected.width), minimum + 44);
    // Polled rather than compared once, because GTK allocates sizes in a later layout pass. The
    // failure text gives the wanted and the present size.
    if (!uicheck::waitFor(
            [&] { return sheet.get_width() == width && sheet.get_height() == int(expected.height); }))
        uicheck::fail("the \"" + tool + "\" sheet at " + std::to_string(width) + " x " +
                      std::to_string(int(expected.height)) + " (now " + std::to_string(sheet.get_width()) +
                      " x " + std::to_string(sheet.get_height()) + ")");
    // A widened sheet is reported in the output but does not fail the check.
    if (width != int(expected.width))
        std::cout << "NOTE: the \"" << tool << "\" tool needs " << width << " points of width" << std::endl;
    // Taken on the direct route only, so the pass through the menu does not write the same files a
    // second time.
    if (!throughMenu) uicheck::writeWidgetScreenshot(sheet, shots / ("tools-" + slug(tool) + ".png"));
    return view;
}

void checkEveryTool(Library& library, LibraryWorkspaceView& workspace, const fs::path& shots) {
    // The direct pass has to come first: it leaves the sheet open, which the menu pass relies on.
    // It also ends on "Folders", so choosing "Tags" at the start of the menu pass is a real
    // switch.
    for (bool menu : {false, true}) {
        checkTool<TagEditorView>(library, workspace, "Tags", menu, shots);
        checkTool<FamilyEditorView>(library, workspace, "Families", menu, shots);
        checkTool<DuplicateView>(library, workspace, "Duplicates", menu, shots);
        checkTool<FontHealthView>(library, workspace, "Font Health", menu, shots);
        checkTool<GoogleFontsView>(library, workspace, "Google Fonts", menu, shots);
        checkTool<ActivationView>(library, workspace, "Activation", menu, shots);
        // Without the settings window's opener, "Folders" shows the list in the sheet.
        checkTool<WatchedFoldersView>(library, workspace, "Folders", menu, shots);
    }
    std::cout << "PASS: every tool opens through openTools and the sheet's menu at its size" << std::endl;

    // A tool shown again starts afresh: the duplicate finder is unscanned.
    auto* duplicates = checkTool<DuplicateView>(library, workspace, "Duplicates", true, shots);
    duplicates->scan();
    // Both conditions are needed: not being busy also holds before a scan, and scanned() tells
    // that one has been done.
    waitUntil([&] { return !duplicates->busy() && duplicates->scanned(); }, "the duplicate scan");
    // Switching away and back makes the sheet host the finder anew. The pointer is assigned again
    // from the second call and the earlier one is not used after the switch.
    checkTool<TagEditorView>(library, workspace, "Tags", true, shots);
    duplicates = checkTool<DuplicateView>(library, workspace, "Duplicates", true, shots);
    require(!duplicates->scanned() && !duplicates->busy(), "the duplicate finder is shown unscanned again");

    // openTools with "Tags" shows the tag editor whatever was shown at the last closing.
    press(*uicheck::buttonLabelled(*toolsSheet(workspace), "Done"), "\"Done\"");
    // Waits for the Library's flag and the workspace's sheet together, as the sheet may go later
    // than the flag.
    waitUntil([&] { return !library.showTools() && !workspace.sheet("tools"); },
              "\"Done\" closing the sheet");
    // The sheet was closed on "Duplicates", so seeing the tag editor shows that the requested name
    // wins over the last tool.
    checkTool<TagEditorView>(library, workspace, "Tags", false, shots);
    // Closed first so that the next check can tell that openTools("Folders") did not open the
    // sheet.
    library.setShowTools(false);
    settle();

    // With the settings window's opener installed, "Folders" opens it and leaves the sheet closed.
    bool settingsOpened = false;
    LibraryShellStub shell;
    // The assignment is also the return value: for "Folders" it records the call and answers true,
    // for another page it records and answers false.
    shell.settings = [&](const std::string& page) { return settingsOpened = page == "Folders"; };
    LibraryShell* before = library.shell();
    library.setShell(&shell);
    library.openTools("Folders");
    settle();
    require(settingsOpened && !library.showTools() && !workspace.sheet("tools"),
            "openTools(\"Folders\") opens the settings window instead of the sheet");
    // The stub is a local object, so the former shell has to be put back before this function
    // returns; otherwise the Library would keep a pointer to a destroyed object.
    library.setShell(before);
    std::cout << "PASS: tools start afresh, Done closes, Folders goes to the settings window" << std::endl;
}

// Returns null when the view has no card for the family, which callers have to allow for. The name
// has to match exactly.
GoogleFontCard* card(GoogleFontsView& view, const std::string& family) {
    for (GoogleFontCard* each : view.cards())
        if (each->font().family == family) return each;
    return nullptr;
}

// Searches for the family's full name and waits until its card is mapped. The query stays set on
// return, so a later step that needs another list has to set its own.
GoogleFontCard& shownCard(GoogleFontsView& view, const std::string& family) {
    view.setQuery(family);
    GoogleFontCard* found = nullptr;
    waitUntil([&] { return (found = card(view, family)) != nullptr && found->get_mapped(); },
              "the card of " + family);
    return *found;
}

void checkGoogleFonts(Library& library, LibraryWorkspaceView& workspace, test::LoopbackHttpServer& server,
                      const fs::path& shots) {
    // The Noto fonts have to be installed at this path, since the answers below and the later
    // download read their bytes from it.
    const fs::path noto = "/usr/share/fonts/truetype/noto";
    // Previews: Roboto Flex under "ofl", Open Sans under "apache"; Montserrat is missing at first.
    server.answer(
        raw + "ofl/robotoflex/METADATA.pb",
        HttpAnswer::ok("filename: \"RobotoFlex-Italic[wght].ttf\"\nfilename: \"RobotoFlex[wght].ttf\"\n"));
    // Brackets are percent-encoded in the requested path, so "[wght]" is registered as
    // "%5Bwght%5D". The metadata names the italic file first, but the upright one alone is
    // answered, so the preview can succeed only if the loader passes over the italic.
    server.answer(raw + "ofl/robotoflex/RobotoFlex%5Bwght%5D.ttf",
                  HttpAnswer::ok(fileBytes(noto / "NotoSerifDisplay-Regular.ttf")));
    // Nothing is registered for Open Sans under "ofl", so a preview can come only from the
    // "apache" folder.
    server.answer(raw + "apache/opensans/METADATA.pb",
                  HttpAnswer::ok("filename: \"OpenSans[wdth,wght].ttf\""));
    // The comma between the two axes is encoded too, as "%2C".
    server.answer(raw + "apache/opensans/OpenSans%5Bwdth%2Cwght%5D.ttf",
                  HttpAnswer::ok(fileBytes(noto / "NotoSansDisplay-Italic.ttf")));

    // Opened after the answers are registered, because cards on screen start to load as soon as
    // the tab is shown.
    library.openTools("Google Fonts");
    auto* view = waitForTool<GoogleFontsView>(workspace, "Google Fonts");
    const std::size_t catalogSize = view->store().catalog().size();
    require(catalogSize >= 40 && view->matches().size() == catalogSize,
            "an empty search lists the whole catalogue");
    // Kept for the comparison after the search further down, where the caption has to be
    // unchanged.
    const std::string countCaption = view->countCaption().get_text();
    require(countCaption.starts_with(std::to_string(catalogSize) + " families. "),
            "the caption counts the catalogue");
    require(view->sizeLabel().get_text() == "42 pt", "the size label starts at 42 pt");

    GoogleFontCard* inter = nullptr;
    GoogleFontCard* roboto = nullptr;
    // Describes the cards for failure messages: family name, state as a number, "+" for on screen
    // or "-" for not, and the error in parentheses.
    const auto describe = [&] {
        std::string text;
        for (GoogleFontCard* each : view->cards())
            text += " " + each->font().family + "=" + std::to_string(int(each->sample().state())) +
                    (each->sample().onScreen() ? "+" : "-") + "(" + each->sample().error() + ")";
        return text;
    };
    // The cards on screen settle into their previews; those further down never load.
    if (!uicheck::waitFor([&] {
            // Looked up again in each poll, so the pointers used after the wait come from the poll
            // that succeeded.
            inter = card(*view, "Inter"), roboto = card(*view, "Roboto Flex");
            if (!inter || !roboto || !inter->sample().onScreen() || !roboto->sample().onScreen())
                return false;
            // Only the loading state holds the wait up. A failed card on screen is accepted, as
            // most catalogue families have no answer registered here.
            for (GoogleFontCard* each : view->cards())
                if (each->sample().onScreen() && each->sample().state() == GoogleFontSample::State::loading)
                    return false;
            return roboto->sample().state() == GoogleFontSample::State::previewing;
        }))
        uicheck::fail("the first cards previewing from the loopback repository:" + describe());
    settle();
    require(
        inter->sample().state() == GoogleFontSample::State::installed && inter->inspectButton().get_visible(),
        "the installed Inter previews its own face and offers \"Inspect installed\"");
    require(!roboto->inspectButton().get_visible(),
            "a family without an installed namesake has no inspect button");
    GoogleFontCard* last = card(*view, "Noto Sans JP");
    // The list may have no card for this family at all, and that passes too; the check concerns a
    // card that exists and has been scrolled to by mistake.
    require(!last || !last->sample().onScreen(), "the last card is not on screen:" + describe());
    // Same file name as the one checkTool writes for "Google Fonts", so this picture, with its
    // previews settled, replaces the earlier one.
    uicheck::writeWidgetScreenshot(*toolsSheet(workspace), shots / "tools-google-fonts.png");
    for (const auto& request : server.received()) {
        // The slashes on both sides keep the search to the folder itself, so a path with
        // "/intertight/" would not count as Inter.
        require(request.target.find("/inter/") == std::string::npos,
                "the installed family never asks the loader");
        require(request.target.find("/notosansjp/") == std::string::npos, "a card off screen never loads");
    }

    GoogleFontCard& openSans = shownCard(*view, "Open Sans");
    waitUntil([&] { return openSans.sample().state() == GoogleFontSample::State::previewing; },
              "the Open Sans preview from the \"apache\" folder");
    GoogleFontCard* montserrat = &shownCard(*view, "Montserrat");
    // Fails because no Montserrat answer has been registered yet. If the state does not come, the
    // loader's active and waiting counts in the message tell a stuck request from a queued one.
    if (!uicheck::waitFor([&] { return montserrat->sample().state() == GoogleFontSample::State::failed; }))
        uicheck::fail("the Montserrat preview failing:" + describe() + " active " +
                      std::to_string(view->loader().active()) + " waiting " +
                      std::to_string(view->loader().waiting()));
    require(montserrat->sample().error() == "No preview file found for this family.",
            "a family missing from the repository shows why");
    settle();
    uicheck::writeWidgetScreenshot(*toolsSheet(workspace), shots / "tools-google-fonts-preview-failed.png");

    // "Retry preview" clears the message, shows the loading line and loads again.
    server.answer(raw + "ofl/montserrat/METADATA.pb", HttpAnswer::ok("filename: \"Montserrat[wght].ttf\""));
    // The metadata is answered at once and the font stalls, which holds the sample in its loading
    // state long enough to be examined. Both answers are in place before the button is pressed, so
    // the retry finds them.
    HttpAnswer stalled = HttpAnswer::ok(fileBytes(noto / "NotoSerifDisplay-Italic.ttf"));
    stalled.stalls = true;
    server.answer(raw + "ofl/montserrat/Montserrat%5Bwght%5D.ttf", stalled);
    GoogleFontSample& sample = montserrat->sample();
    Gtk::Button* retry = firstOf<Gtk::Button>(sample);
    require(retry && retry->get_label() == "Retry preview", "the failed preview offers \"Retry preview\"");
    press(*retry, "\"Retry preview\"");
    // Read straight after the press, without a wait: the state and the cleared error have to be
    // set by the click itself. attempt() is 1 after this first retry.
    require(
        sample.state() == GoogleFontSample::State::loading && sample.error().empty() && sample.attempt() == 1,
        "the retry shows the loading line");
    // Lets the held font answer go out; until then the preview could not finish.
    server.releaseStalled();
    waitUntil([&] { return sample.state() == GoogleFontSample::State::previewing; }, "the retried preview");
    std::cout << "PASS: previews come from the installed face, the loader, or a retry after a failure"
              << std::endl;

    // The slider's top size makes every preview at least 150 points tall.
    view->setPreviewSize(100);
    settle();
    require(view->sizeLabel().get_text() == "100 pt", "the size label reads 100 pt");
    for (GoogleFontCard* each : view->cards())
        require(each->sample().get_height() >= 150,
                each->font().family + "'s preview is at least 150 points tall");
    // Back to the starting size, so the remaining checks run with the same card heights as the
    // first ones.
    view->setPreviewSize(42);

    // Search: case ignored, the count caption keeps the catalogue's size.
    view->setQuery("ROBOTO");
    settle();
    // The test for an empty result comes first because std::all_of is true for an empty range, so
    // a search that found nothing would otherwise pass.
    require(!view->matches().empty() && std::all_of(view->matches().begin(), view->matches().end(),
                                                    [](const GoogleVariableFont& font) {
                                                        return font.family.find("Roboto") !=
                                                               std::string::npos;
                                                    }),
            "a search in capitals finds the Roboto families");
    require(std::string(view->countCaption().get_text()) == countCaption,
            "the count caption ignores the search");
    std::cout << "PASS: the tab searches and sizes its previews" << std::endl;

    // A failed download: the listing answers 500.
    server.answer("/repos/google/fonts/contents/ofl/opensans", HttpAnswer::withStatus(500));
    GoogleFontCard* failing = &shownCard(*view, "Open Sans");
    press(failing->downloadButton(), "Open Sans's download button");
    waitUntil([&] { return !view->store().busy(); }, "the failing download");
    settle();
    // Searched for again instead of using the earlier pointer, since the list may have been
    // rebuilt when the download ended.
    failing = &shownCard(*view, "Open Sans");
    require(failing->downloadButton().get_label() == "Retry download", "the failed family offers a retry");
    require(failing->statusLine().get_visible() && failing->statusLine().has_css_class("google-font-failed"),
            "the failed family's status line is red");

    // A download that succeeds: the family's folder becomes a watched folder the Library lists.
    const std::string font = fileBytes(noto / "NotoSerifDisplay-Bold.ttf");
    const std::string folder = raw + "ofl/robotoflex/";
    // The font file stalls so the button's state during the download can be read.
    HttpAnswer stalledFont = HttpAnswer::ok(font);
    stalledFont.stalls = true;
    // This is also the path of the preview's font, so the answer now registered is the stalled
    // one, for the download.
    server.answer(folder + "RobotoFlex%5Bwght%5D.ttf", stalledFont);
    server.answer(folder + "OFL.txt", HttpAnswer::ok("licence"));
    // Has the shape of GitHub's folder listing: an array with one object for each file.
    Json listing = Json::array();
    // The name has plain brackets, as the file is called, while the download address has them
    // percent-encoded to match the path registered above.
    listing.push_back({{"name", "RobotoFlex[wght].ttf"},
                       {"size", font.size()},
                       {"type", "file"},
                       {"download_url", server.base() + folder + "RobotoFlex%5Bwght%5D.ttf"}});
    // The size of 7 is the length of the body "licence".
    listing.push_back({{"name", "OFL.txt"},
                       {"size", 7},
                       {"type", "file"},
                       {"download_url", server.base() + folder + "OFL.txt"}});
    server.answer("/repos/google/fonts/contents/ofl/robotoflex", HttpAnswer::ok(listing.dump()));
    GoogleFontCard* downloading = &shownCard(*view, "Roboto Flex");
    press(downloading->downloadButton(), "Roboto Flex's download button");
    // Checked before the stalled answer is released, so the download cannot have ended and the
    // button has to show its busy state.
    require(downloading->downloadButton().get_label() == "Downloading\u2026" &&
                !downloading->downloadButton().get_sensitive(),
            "the downloading family's button reads \"Downloading…\" and is disabled");
    server.releaseStalled();
    waitUntil([&] { return !view->store().busy(); }, "the download");
    // The folder in which the downloaded font is expected. The search through the Library's faces
    // below compares against it.
    const fs::path managed =
        fs::path(Glib::get_user_data_dir()) / "Quillnest" / "Google Fonts" / "robotoflex";
    require(view->store().failedFamilies().count("Roboto Flex") == 0,
            "the download succeeds: " + view->store().status());
    waitUntil(
        [&] {
            // While the Library is loading, its family list may still be about to change, so the
            // poll waits for the load to end.
            if (library.loading()) return false;
            for (const Family& family : library.families())
                for (const Face& face : family.faces)
                    if (face.url && face.url->parent_path() == managed) return true;
            // Reached when no face's file lies directly in the folder. Faces without a file are
            // passed over by the test of face.url above.
            return false;
        },
        "the Library listing the downloaded family");
    settle();
    downloading = &shownCard(*view, "Roboto Flex");
    // The listing has two files, but one is the licence, so the line counts 1 font file and
    // mentions the licence separately.
    require(downloading->statusLine().get_text() ==
                "Downloaded 1 font file into your Library. License saved beside the fonts.",
            "the family's status line tells the download");
    std::cout << "PASS: a family downloads into a watched folder the Library lists; a failure offers a retry"
              << std::endl;

    // "Inspect installed" for a family that no displayed family holds does nothing.
    view->inspectInstalled("Roboto Flex");
    settle();
    // The bytes downloaded as Roboto Flex are those of a Noto Serif Display file, so the download
    // brings no family called Roboto Flex into the Library to inspect.
    require(library.showTools() && !library.detail(), "an inspect without a matching family keeps the sheet");
    // For Inter it closes the sheet and opens the inspector a moment later.
    GoogleFontCard& installed = shownCard(*view, "Inter");
    press(installed.inspectButton(), "\"Inspect installed\"");
    // Must stay directly after the press. A settle() in between could let the inspector open and
    // make the second half fail.
    require(!library.showTools() && !library.detail(), "the sheet closes before the inspector opens");
    // Waits for the Library's detail and for the workspace's sheet, since the sheet follows the
    // property.
    waitUntil(
        [&] { return library.detail() && library.detail()->name == "Inter" && workspace.sheet("detail"); },
        "the Inter inspector");
    require(!workspace.sheet("tools"), "the tools sheet is gone");
    // Clearing the detail closes the inspector, so the run ends without a sheet over the window.
    library.setDetail(std::nullopt);
    settle();
    std::cout << "PASS: \"Inspect installed\" closes the sheet and opens the inspector" << std::endl;
}

}  // namespace

int runLibraryToolsSheetCheck(int argc, char** argv) {
    const fs::path shots = argc > 1 ? fs::path(argv[1]) : fs::path(GLYPHMERE_TOOLS_SHEET_SCREENSHOTS);
    fs::create_directories(shots);
    // Declared outside the activation handler, so the server outlives the Library and the views
    // that send it requests.
    test::LoopbackHttpServer server;
    auto application = Gtk::Application::create("app.glyphmere.library-tools-sheet-checks",
                                                Gio::Application::Flags::NON_UNIQUE);
    // Capturing locals by reference is sound because run() below blocks until the application
    // quits.
    application->signal_activate().connect([&] {
        // Fixes the appearance, so the screenshots do not depend on a stored setting.
        Defaults::standard().set("appearance", "Light");
        // Both hosts of the repository are the loopback server, before the loader is made.
        Defaults::standard().set(GoogleFontSource::listingBaseKey, server.base());
        Defaults::standard().set(GoogleFontSource::rawBaseKey, server.base());
        Appearance appearance(Defaults::standard());
        appearance.install();
        Library library(fs::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json");
        // The catalogue is scanned and handed over here, so the families are there before the
        // window is built.
        library.acceptCatalog(FontCatalog::scan());
        // Both the installed preview and "Inspect installed" need Inter, so its absence is
        // reported here rather than as a puzzling failure later.
        require(std::any_of(library.originalFamilies().begin(), library.originalFamilies().end(),
                            [](const Family& family) { return family.name == "Inter"; }),
                "the fixture catalogue lists Inter");

        // Not a managed widget: it is deleted by hand below, before the Library it shows goes out
        // of scope. The workspace is managed and goes with the window.
        auto* window = new Gtk::Window();
        window->set_default_size(1100, 800);
        auto* workspace = Gtk::make_managed<LibraryWorkspaceView>(library, [] { return false; });
        window->set_child(*workspace);
        application->add_window(*window);
        window->present();
        uicheck::waitForMapped(GTK_WIDGET(window->gobj()), "the Library window");
        workspace->windowMapped();
        settle();

        checkEveryTool(library, *workspace, shots);
        checkGoogleFonts(library, *workspace, server, shots);

        library.setShowTools(false);
        settle();
        // Lets a load still running finish, for up to 120 seconds, before the window and then the
        // Library are destroyed.
        library.waitUntilLoaded(std::chrono::seconds(120));
        window->close();
        delete window;
        application->quit();
    });
    // Only the program name is passed on. GApplication would take the screenshot folder for a file
    // to open and refuse it.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// Constructed during static initialisation, which ties the name to the function before main
// starts.
const uicheck::CheckSet registered{"LibraryToolsSheet", runLibraryToolsSheetCheck};

}  // namespace LibraryToolsSheetUiTests
