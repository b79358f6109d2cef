// The Library tools sheet hosting the font health panel, the tag editor and the family
// regrouping editor by tab name, under Xvfb: a writable fixture font in a temporary watched
// folder is requested, inspected, repaired in place behind its backup and inspected clean again,
// and the Library reloads; tags are applied, exported and imported; styles are grouped and
// restored. Screenshots of each tool, light and dark. Prints "PASS: " lines; exits non-zero on
// the first failed requirement.
#include <gtkmm.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/health/FontHealthRepair.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "library/views/FamilyEditorView.hpp"
#include "library/views/FontHealthView.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryToolsView.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/TagEditorView.hpp"
#include "platform/Defaults.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiLibraryWindow.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace LibraryToolsUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::firstOf;
using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;
using uicheck::waitUntil;

// <name>.png light, then <name>-dark.png.
void screenshots(Gtk::Widget& widget, const fs::path& shots, const std::string& name) {
    // Expects the light appearance on entry and restores it before returning, so calls can follow
    // one another. Each change is settled before the next step, as the widgets have to be redrawn
    // first.
    uicheck::writeWidgetScreenshot(widget, shots / (name + ".png"));
    Defaults::standard().set("appearance", "Dark");
    settle();
    uicheck::writeWidgetScreenshot(widget, shots / (name + "-dark.png"));
    Defaults::standard().set("appearance", "Light");
    settle();
}

// Gathers the texts depth first, in child order. A hidden widget ends the walk for its whole
// subtree, so only texts under visible widgets count.
void collectTexts(Gtk::Widget& widget, std::vector<std::string>& texts) {
    if (!widget.get_visible()) return;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.push_back(label->get_text());
    // A labelled button adds its text once and stops there, because the label widget inside it
    // would add the same text again. A button without a label, such as one with an icon, is
    // searched like any other widget.
    if (auto* button = dynamic_cast<Gtk::Button*>(&widget); button && !button->get_label().empty()) {
        texts.push_back(button->get_label());
        return;
    }
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        collectTexts(*child, texts);
}

// Compares whole texts: "Proposed fixes" is found only if one label or button reads exactly that.
bool shows(Gtk::Widget& widget, const std::string& text) {
    std::vector<std::string> texts;
    collectTexts(widget, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Returns the first visible button with exactly this label, in depth-first order, or null. Hidden
// subtrees are skipped, so a button on a hidden page is not found.
Gtk::Button* button(Gtk::Widget& widget, const std::string& label) {
    if (!widget.get_visible()) return nullptr;
    if (auto* found = dynamic_cast<Gtk::Button*>(&widget); found && std::string(found->get_label()) == label)
        return found;
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Button* inner = button(*child, label)) return inner;
    return nullptr;
}

// Accepts null and fails with the button's description, so the result of button() can be passed in
// without a check of its own.
void press(Gtk::Button* target, const std::string& what) {
    require(target != nullptr, what + " is shown");
    road::keyboardTo(GTK_WIDGET(target->gobj()));
    road::clickButton(GTK_WIDGET(target->gobj()), what);
}

// The text field under the widget that shows the placeholder.
GtkWidget* entryShowing(GtkWidget* widget, const std::string& placeholder) {
    // An entry may have no placeholder, in which case GTK returns null; that is tested before the
    // comparison, which would otherwise read a null string. Entries with another placeholder are
    // searched on like other widgets.
    if (GTK_IS_ENTRY(widget)) {
        const char* shown = gtk_entry_get_placeholder_text(GTK_ENTRY(widget));
        if (shown && shown == placeholder) return widget;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = entryShowing(child, placeholder)) return found;
    return nullptr;
}

// The tools sheet of the workspace once it hosts the tab's view.
template <class View>
View* openTool(Library& library, LibraryWorkspaceView& workspace, const std::string& tab) {
    // The Library is asked first and the view is then looked for in the sheet, as the sheet is
    // built in response. The view has to be found and the sheet mapped before the wait ends, so
    // callers can click at once.
    library.openTools(tab);
    View* view = nullptr;
    waitUntil(
        [&] {
            LibrarySheet* sheet = workspace.sheet("tools");
            view = sheet ? firstOf<View>(*sheet) : nullptr;
            return view != nullptr && sheet->get_mapped();
        },
        "the tools sheet hosting \"" + tab + "\"");
    settle();
    return view;
}

// A real font with a wrong stored name checksum: a warning whose fix the text engine accepts.
void writeRepairableFont(const fs::path& file) {
    std::string bytes =
        GlyphmereInputFile::read("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 10'000'000);
    // Reads a big-endian 16-bit number, the byte order of font files: 0x00 0x11 gives 17. The
    // casts to uint8_t stop bytes of 0x80 and above from being sign-extended, and at() throws if
    // the offset is past the end.
    const auto u16 = [&](std::size_t at) {
        return std::size_t(std::uint8_t(bytes.at(at))) << 8 | std::uint8_t(bytes.at(at + 1));
    };
    // The table count is at offset 4. The header takes 12 bytes and each table record 16, so
    // record 2 starts at 12 + 32 = 44. A record begins with a four-byte tag, followed by the
    // four-byte checksum. Flipping the lowest bit of the checksum's first byte makes it wrong
    // while the table's own data stays intact.
    for (std::size_t i = 0, count = u16(4); i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (bytes.compare(record, 4, "name") == 0)
            bytes[record + 4] = static_cast<char>(bytes[record + 4] ^ 1);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder is handed to the Library.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Recognises the finding by the fix it proposes, not by its wording, so the message text may
// change freely.
bool hasChecksumFinding(const FontInspection& inspection) {
    return std::any_of(inspection.issues.begin(), inspection.issues.end(), [](const FontHealthIssue& issue) {
        return issue.fix == FontRepairAction::rebuildChecksums;
    });
}

void checkFontHealth(Library& library, LibraryWorkspaceView& workspace, const fs::path& shots) {
    const fs::path watched = fs::path(Glib::get_user_data_dir()) / "tools-checks" / "Watched";
    fs::create_directories(watched);
    const fs::path font = watched / "Repairable.ttf";
    writeRepairableFont(font);
    library.addChosenFolder(watched, std::nullopt);
    // Waits for the folder among the resolved roots and for the load to end, so the later steps do
    // not run against a Library still being filled.
    waitUntil(
        [&] {
            const auto& roots = library.resolvedFolders();
            return !library.loading() &&
                   std::find(roots.begin(), roots.end(), watched.string()) != roots.end();
        },
        "the watched folder is added and resolved");
    // The Library tells what it now watches in a modal message, which takes every click
    // until it is answered.
    auto message = [&]() -> Gtk::Window* {
        // The message is a window of its own, so every toplevel is searched. Being mapped and
        // modal narrows the search, and its full text has to match, because shows() compares whole
        // texts.
        for (Gtk::Window* window : Gtk::Window::list_toplevels())
            if (window->get_mapped() && window->get_modal() &&
                shows(*window,
                      "Watching Watched and its subfolders. Loaded 0 new font files; changes update "
                      "automatically while Glyphmere is open."))
                return window;
        return nullptr;
    };
    waitUntil([&] { return message() != nullptr; }, "the message that the folder is watched");
    // Answered until none is left: the reload the folder starts may tell it once more.
    for (int answered = 0; Gtk::Window* shown = message(); ++answered) {
        require(answered < 3, "the message is told at most twice");
        press(uicheck::buttonLabelled(*shown, "OK"), "the message's \"OK\"");
        // Compares with the window just answered, so the wait also ends when a further message has
        // taken its place; the loop condition then picks that one up.
        waitUntil([&] { return message() != shown; }, "\"OK\" closes the message");
        settle();
    }

    // "Inspect font file…" hands the file over; the panel takes it when it is shown.
    library.setRepairURL(font);
    auto* view = openTool<FontHealthView>(library, workspace, "Font Health");
    // A cleared request shows that the panel took the file over, so opening the tool again would
    // not repeat it.
    require(!library.repairURL(), "the panel takes the requested file");
    // Points at the panel's own inspection. It is fetched again after the repair rather than
    // reused, since the file is then inspected anew.
    const FontInspection* selected = view->panel().selected();
    require(selected && selected->url == font && hasChecksumFinding(*selected),
            "the requested file is inspected, listed first and selected with its finding");
    // Compares the whole set, so a further ticked fix would fail as well as a missing one.
    require(view->panel().selectedFixes == FontRepairActions{FontRepairAction::rebuildChecksums},
            "its warning's fix is ticked");
    require(view->panel().status == "Inspected Repairable.ttf", "the status names the requested file");
    require(shows(*view, "Proposed fixes") && shows(*view, "Font health & repair"),
            "the detail pane lists the proposed fixes");
    // The function answers with a reason for refusing; having none means that the repair in place
    // is allowed.
    require(!view->repairOriginalDisabledReason(*selected), "the watched font may be repaired in place");
    LibrarySheet* sheet = workspace.sheet("tools");
    // The findings and fixes scroll inside the sheet rather than growing it past its size.
    auto* tools = dynamic_cast<LibraryToolsView*>(sheet);
    // The cast gives null for another kind of sheet, so this has to pass before its size is read
    // below.
    require(tools, "the tools sheet");
    uicheck::settle();
    require(sheet->get_height() <= int(tools->sheetSize().height),
            "the Font Health sheet keeps its height with a font's findings shown (" +
                std::to_string(sheet->get_height()) + " of " +
                std::to_string(int(tools->sheetSize().height)) + ")");
    screenshots(*sheet, shots, "tools-font-health");

    // The repair waits for the confirmation; "Cancel" leaves everything as it was.
    press(button(*view, "Repair original\u2026"), "\"Repair original…\"");
    // alert() is null while no confirmation is open, so it is tested before it is asked whether it
    // is mapped.
    waitUntil([&] { return view->alert() && view->alert()->get_mapped(); }, "the repair confirmation");
    press(uicheck::buttonLabelled(*view->alert(), "Cancel"), "\"Cancel\"");
    settle();
    // The missing backup file is the evidence on disk that nothing was repaired; the unchanged
    // status is the evidence in the panel.
    require(!view->alert() && view->panel().status == "Inspected Repairable.ttf" &&
                !fs::exists(FontHealthRepair::backupFolder() / "Repairable.ttf.glyphmere-backup"),
            "a cancelled confirmation changes nothing");

    bool reloaded = false;
    // Connected before the repair starts, because a quick reload could begin and end before the
    // wait further down and would then go unseen.
    auto watch = library.signalChanged().connect([&](LibraryProperty property) {
        if (property == LibraryProperty::loading && library.loading()) reloaded = true;
    });
    // Read before the repair, to be compared with the backup afterwards.
    const std::string before = GlyphmereInputFile::read(font, 10'000'000);
    press(button(*view, "Repair original\u2026"), "\"Repair original…\"");
    waitUntil([&] { return view->alert() && view->alert()->get_mapped(); }, "the repair confirmation");
    uicheck::writeWidgetScreenshot(*view->alert(), shots / "tools-font-health-confirm.png");
    press(uicheck::buttonLabelled(*view->alert(), "Repair & Keep Backup"), "\"Repair & Keep Backup\"");
    settle();
    const fs::path backup = FontHealthRepair::backupFolder() / "Repairable.ttf.glyphmere-backup";
    require(view->panel().status == "Original repaired; backup saved as " + backup.string(),
            "the status names where the backup is (now \"" + view->panel().status + "\")");
    // Three things are checked: the backup exists, its bytes equal those from before the repair,
    // and the watched folder has no copy of it.
    require(fs::exists(backup) && GlyphmereInputFile::read(backup, 10'000'000) == before &&
                !fs::exists(watched / "Repairable.ttf.glyphmere-backup"),
            "the backup, kept out of the font's folder, holds the original bytes");
    // Inspects the file on disk directly, so the result does not depend on what the panel has
    // stored.
    require(!hasChecksumFinding(FontRepairEngine::inspect(font)), "the repaired file inspects clean");
    selected = view->panel().selected();
    require(selected && selected->url == font && !hasChecksumFinding(*selected),
            "the repaired file is selected again with its new findings");
    // Needs both halves: that a load was seen to start and that none is running now. The second
    // alone would also hold before the reload begins.
    waitUntil([&] { return reloaded && !library.loading(); }, "the Library reloading after the repair");
    // The handler writes to a local variable, so it has to be disconnected before this function
    // returns.
    watch.disconnect();
    screenshots(*sheet, shots, "tools-font-health-repaired");
    std::cout << "PASS: font health repairs a watched font in place behind its backup" << std::endl;

    // A Library scan runs in the background and completes.
    view->setUserFontsOnly(false);
    // Seen as the scan sets them: a fast scan may end before the press has been handled.
    Gtk::Button* scan = button(*view, "Scan Library");
    require(scan != nullptr, "\"Scan Library\" is shown");
    bool disabledWhileScanning = false;
    // Sets the flag only when the button is insensitive while the panel is scanning, so a button
    // disabled for another reason does not count.
    auto disabled = scan->property_sensitive().signal_changed().connect([&] {
        if (!scan->get_sensitive() && view->panel().scanning) disabledWhileScanning = true;
    });
    press(scan, "\"Scan Library\"");
    // Without the flag this could pass before the scan has begun, as scanning is false then too.
    waitUntil([&] { return disabledWhileScanning && !view->panel().scanning; }, "the Library scan");
    // Disconnected once the flag has done its work, since the button lives longer than the local
    // it captures.
    disabled.disconnect();
    settle();
    require(view->panel().status == "Inspection complete" && !view->panel().inspections.empty(),
            "the scan lists the Library's files");
    view->setShowClean(true);
    settle();
    screenshots(*sheet, shots, "tools-font-health-scan");
    std::cout << "PASS: font health scans the Library" << std::endl;
}

void checkTags(Library& library, LibraryWorkspaceView& workspace, const fs::path& shots) {
    // Takes the names of the first three families, or of fewer if the Library lists fewer. A set
    // is used because the selection is by name.
    std::set<std::string> chosen;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, library.families().size()); ++i)
        chosen.insert(library.families()[i].name);
    // Set before the tool is opened, because its add button counts the selected styles.
    // checkFamilies later starts from this same selection.
    library.setSelectedFamilies(chosen);
    auto* view = openTool<TagEditorView>(library, workspace, "Tags");
    // Counts faces, not families, so three chosen families can give a larger number.
    const std::size_t styles = library.selectedFaces().size();
    // Builds the label expected on the button: 1 gives "Add tags to 1 style", 7 gives "Add tags to
    // 7 styles".
    const std::string addLabel =
        "Add tags to " + std::to_string(styles) + (styles == 1 ? " style" : " styles");
    // The lookup is tested for null before the second one is dereferenced, so a missing button
    // fails the check instead of crashing it.
    require(button(*view, addLabel) && !button(*view, addLabel)->get_sensitive(),
            "with an empty field the add button counts the styles and is disabled");
    // The typed text covers the awkward cases: spaces around names, an empty entry between two
    // commas, and "display" given twice. What has to remain is "Brand/Primary, display", which the
    // rows are checked for below.
    road::typeOver(entryShowing(GTK_WIDGET(view->gobj()), "Tags separated by commas; use / for nested tags"),
                   " Brand/Primary , display,, display ");
    settle();
    press(button(*view, addLabel), "the add button");
    settle();
    require(view->status().starts_with("Added tags for " + std::to_string(styles)), "the tags are added");
    require(shows(*view, "Brand/Primary, display"), "the family rows show their tags");
    // The tools-checks folder was made by checkFontHealth, which runs before this check.
    const fs::path backup = fs::path(Glib::get_user_data_dir()) / "tools-checks" / "Glyphmere-tags.json";
    view->exportTo(backup);
    require(view->status() == "Tag backup saved to Glyphmere-tags.json.", "the backup is exported");
    // Imports the file just written, while the same tags are still applied, so the status has to
    // report a merge.
    view->importFrom(backup);
    settle();
    require(view->status().starts_with("Merged tags for "), "the backup is imported again");
    screenshots(*workspace.sheet("tools"), shots, "tools-tags");
    std::cout << "PASS: tags are applied, exported and imported" << std::endl;
}

void checkFamilies(Library& library, LibraryWorkspaceView& workspace, const fs::path& shots) {
    auto* view = openTool<FamilyEditorView>(library, workspace, "Families");
    // The expected set is built from the Library's selection, left there by checkTags. Being a set
    // of names, it counts equal names once, so the labels below use the size of selected() rather
    // than the number of selected faces.
    require(
        view->selected() ==
            [&] {
                std::set<std::string> names;
                for (const Face& face : library.selectedFaces()) names.insert(face.name);
                return names;
            }(),
        "the choice starts from the Library's selection");
    // Tested for null first, then for being insensitive.
    require(
        button(*view, "Group " + std::to_string(view->selected().size()) + " styles") &&
            !button(*view, "Group " + std::to_string(view->selected().size()) + " styles")->get_sensitive(),
        "without a name the group button is disabled");
    // The spaces around the name have to be trimmed away: the status and the new family are both
    // checked as plain "Regrouped Tools".
    road::typeOver(entryShowing(GTK_WIDGET(view->gobj()), "Family name to group selected styles under"),
                   "  Regrouped Tools ");
    settle();
    press(button(*view, "Group " + std::to_string(view->selected().size()) + " styles"), "the group button");
    settle();
    require(view->status() == "Grouped " + std::to_string(view->selected().size()) +
                                  " styles under Regrouped Tools. Saved in Library.",
            "the styles are grouped (\"" + view->status() + "\")");
    require(std::any_of(library.families().begin(), library.families().end(),
                        [](const Family& family) { return family.name == "Regrouped Tools"; }),
            "the Library shows the new family");
    GtkWidget* search = GTK_WIDGET(firstOf<Gtk::SearchEntry>(*view)->gobj());
    // Typed in small letters, so the match with "Regrouped Tools" also shows that case is ignored.
    // The regrouped styles alone should match, which is why their number is awaited next.
    road::typeOver(search, "regrouped");
    // The search field tells its text after a pause.
    waitUntil([&] { return view->faces().size() == view->selected().size(); },
              "the search matches the override");
    road::clearField(search);
    // More styles than those chosen have to come back. This needs a catalogue with styles outside
    // the selection.
    waitUntil([&] { return view->faces().size() > view->selected().size(); },
              "the cleared search lists every style");
    screenshots(*workspace.sheet("tools"), shots, "tools-families");
    // The choice is the same as for the grouping, so the button carries the same count and
    // restores exactly those styles.
    press(button(*view, "Restore " + std::to_string(view->selected().size()) + " original styles"),
          "the restore button");
    settle();
    require(view->status().starts_with("Restored original families for "), "the styles are restored");
    // The overrides have to be empty altogether, which holds only if none existed before this
    // check grouped its styles.
    require(library.pro().familyOverrides.empty(), "no override is left");
    std::cout << "PASS: styles are grouped and restored" << std::endl;
}

}  // namespace

// The first argument, if given, names the screenshot folder. The value returned is the
// application's exit status.
int runLibraryToolsCheck(int argc, char** argv) {
    const fs::path shots = argc > 1 ? fs::path(argv[1]) : fs::path(GLYPHMERE_TOOLS_SCREENSHOTS);
    auto application =
        Gtk::Application::create("app.glyphmere.library-tools-checks", Gio::Application::Flags::NON_UNIQUE);
    application->signal_activate().connect([&] {
        // Local to the handler, so the Library and the view it provides last until the handler
        // ends, after all three checks.
        uicheck::LibraryWindowFixture fixture(*application, 1100, 800);
        Library& library = fixture.library;
        Gtk::Window* window = fixture.window;
        LibraryWorkspaceView* workspace = fixture.view;
        // checkTags selects the first three families, so a smaller catalogue is reported here.
        require(library.families().size() >= 3, "the fixture catalogue lists its families");
        settle();

        // The order matters: the first check makes the folder that the tag backup is written to,
        // and the second sets the selection that the third starts from.
        checkFontHealth(library, *workspace, shots);
        checkTags(library, *workspace, shots);
        checkFamilies(library, *workspace, shots);

        // The sheet is closed and settled before its window goes away.
        library.setShowTools(false);
        settle();
        window->close();
        // Deleted while the fixture still holds the Library that the window's views refer to.
        delete window;
        application->quit();
    });
    // The screenshot folder is held back, because GApplication would treat an extra argument as a
    // file to open.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// A namespace-scope object, so the check is registered before main runs.
const uicheck::CheckSet registered{"LibraryTools", runLibraryToolsCheck};

}  // namespace LibraryToolsUiTests
