// The family inspector against the real Library on a temporary storage location: opened from a
// card, its faces and tabs changed, an axis slider stored in "pro-library.json", a note saved by
// its autosave, the export status and closing; with screenshots of every tab, light and dark, on
// DejaVu Sans and on Inter (a variable face); the glyph browser, the body layout and the
// font-switch scripts, and the glyph grid over the 65,535 glyphs of a CJK face (added by a
// fontconfig file of its own). Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include <gtkmm.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/inspector/GlyphBrowser.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "library/views/inspector/DetailView.hpp"
#include "library/views/inspector/FontContextView.hpp"
#include "library/views/inspector/FontSwitchView.hpp"
#include "library/views/inspector/GlyphBrowserView.hpp"
#include "library/views/inspector/LayoutWorkspace.hpp"
#include "library/views/inspector/OpenTypeInspector.hpp"
#include "library/views/inspector/WaterfallView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/Json.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiLibraryWindow.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace InspectorUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// Turns a tab or look name into a part of a file name: "Body layout" becomes "body-layout" and
// "Dark" becomes "dark". The cast to unsigned char is needed because std::tolower is undefined for
// a negative char.
std::string slug(const std::string& tab) {
    std::string out;
    for (char c : tab) out += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The strings are the titles handed to setTab(), so they must match the tabs letter for letter.
// screenshots() walks them in this order and derives the file names from them.
const std::vector<std::string> builtTabs = {"All styles",  "Preview",  "Similar", "Glyphs",       "Waterfall",
                                            "Body layout", "OpenType", "Context", "Adobe scripts"};

// The Glyphs tab draws once its catalogue has arrived.
void waitForGlyphs(DetailView& detail) {
    // glyphBrowser() may still be null when this is called, and null counts as not loaded. The
    // settle() after the wait gives the grid a chance to draw the entries that have just arrived.
    waitUntil([&] { return detail.glyphBrowser() && !detail.glyphBrowser()->loading(); },
              "the glyph catalogue");
    settle();
}

// Adds the CJK face to the fixture fonts: a fontconfig file that includes the tests' own and
// accepts that one file of its folder. Set before anything reads fontconfig.
void addCjkFace() {
    // Checked before use because the pointer is streamed into the new file below, and streaming a
    // null char pointer is undefined. It is also not used after setenv(), which may invalidate
    // what getenv() returned.
    const char* base = std::getenv("FONTCONFIG_FILE");
    require(base != nullptr, "the tests' fontconfig file is given");
    const fs::path conf = fs::path(Glib::get_user_config_dir()) / "inspector-fonts.conf";
    fs::create_directories(conf.parent_path());
    std::ofstream out(conf);
    // In fontconfig an accepted pattern wins over a rejected one. The glob rejects the whole
    // folder and the accept line brings the one file back, so other fonts installed there cannot
    // change the results.
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
           "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
        << "  <include>" << base << "</include>\n"
        << "  <dir>/usr/share/fonts/opentype/noto</dir>\n"
        << "  <selectfont><rejectfont><glob>/usr/share/fonts/opentype/noto/*</glob></rejectfont>\n"
        << "    <acceptfont><glob>/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc</glob></acceptfont>"
           "</selectfont>\n"
        << "</fontconfig>\n";
    // Closing flushes the text, so the file is complete before the variable points to it. The last
    // argument of setenv(), 1, replaces the value already in place; with 0 the old configuration
    // would stay in force.
    out.close();
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
}

// Opens the family's inspector from its card: the search narrows the grid to it.
DetailView& openFromCard(Library& library, LibraryWorkspaceView& view, const std::string& family) {
    // The rest of the function depends on this search: it looks for the card among the visible
    // ones, and a long unfiltered grid could leave the family out of view.
    library.setSearch(family);
    FamilyCard* card = nullptr;
    waitUntil(
        [&] {
            // The name is compared exactly, since a search may leave other families whose names
            // contain the same text. The wait repeats this loop, because the grid may need some
            // time to follow the search.
            for (FamilyCard* each : view.catalog().grid().visibleCards())
                if (each->familyName() == family) card = each;
            return card != nullptr;
        },
        "the card of " + family);
    // A click on a grid card opens its inspector.
    road::scrollIntoView(GTK_WIDGET(card->gobj()));
    road::click(GTK_WIDGET(card->gobj()));
    waitUntil([&] { return view.sheet("detail") != nullptr; },
              "the inspector of " + family + " is presented");
    // The cast gives null for a sheet of another type, which the next requirement turns into a
    // readable failure.
    auto* detail = dynamic_cast<DetailView*>(view.sheet("detail"));
    require(detail != nullptr, "the family sheet is the inspector");
    require(std::string(detail->get_title()) == family, "the inspector is titled with the family");
    uicheck::waitForMapped(GTK_WIDGET(detail->gobj()), "the inspector");
    // The caller gets a reference, not ownership. The checks below stop using it once "Done" has
    // closed the sheet.
    return *detail;
}

// Every column of the body asks for no more width at any height than its own: GTK measures the
// columns for a height when the page's text overflows it, and a column asking for more there
// ends the program ("reports a minimum width of 358, but minimum width for height of 1048576 is
// 688. Expect overlapping widgets").
void requireColumnsKeepTheirWidth(LayoutWorkspace& layout, const std::string& family) {
    // The sweep overwrites both settings, so they are kept here and put back at the end, with a
    // last refresh() to lay out the body as it was found.
    const int columns = layout.columns;
    const double width = layout.width;
    for (int count : {1, 2, 3}) {
        // The widths run from 360 to 920 in steps of 40, both ends included, which makes 15 widths
        // and, with three column counts, 45 layouts. Steps of 40 are exact in a double, so the
        // last width is not lost to rounding.
        for (double pageWidth = 360; pageWidth <= 920; pageWidth += 40) {
            layout.columns = count;
            layout.width = pageWidth;
            layout.refresh();
            // The children are walked again after each refresh(), because a new column count or
            // width can change the panels. Pointers from the previous round are not kept.
            for (Gtk::Widget* panel = layout.body().get_first_child(); panel;
                 panel = panel->get_next_sibling()) {
                int least = 0, natural = 0, baseline = 0;
                // A height of -1 asks for the width without any constraint. The baseline variable
                // is passed twice because a horizontal measure has no use for baselines.
                panel->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, baseline, baseline);
                int tall = 0;
                // 1 << 20 is 1,048,576, the height named in GTK's message. A column with a least
                // width of 358 that answers 688 here fails the requirement below, before GTK gets
                // to end the program.
                panel->measure(Gtk::Orientation::HORIZONTAL, 1 << 20, tall, natural, baseline, baseline);
                require(tall <= least, family + ", " + std::to_string(count) + " columns on a page of " +
                                           std::to_string(static_cast<int>(pageWidth)) + " pt: a column of " +
                                           std::to_string(least) + " pt asks for " + std::to_string(tall) +
                                           " pt at any height");
            }
        }
    }
    layout.columns = columns;
    layout.width = width;
    layout.refresh();
}

// Writes one picture for each look and tab: 2 looks by 9 tabs give 18 files. With the prefix
// "inspector-", the tab "Body layout" in the dark look becomes "inspector-body-layout-dark.png".
// The detail is left on the last tab, so a caller has to set the tab it needs next.
void screenshots(DetailView& detail, const fs::path& shots, const std::string& prefix) {
    for (const char* look : {"Light", "Dark"}) {
        // The look is changed through the stored default, not on the window, so settle() is needed
        // for the running interface to take it up before the first picture.
        Defaults::standard().set("appearance", std::string(look));
        settle();
        for (const std::string& tab : builtTabs) {
            detail.setTab(tab);
            require(detail.tab() == tab && detail.tabContent() != nullptr,
                    "the tab \"" + tab + "\" is shown");
            if (tab == "Glyphs") waitForGlyphs(detail);
            uicheck::writeWindowScreenshot(detail, shots / (prefix + slug(tab) + "-" + slug(look) + ".png"));
        }
    }
    // Back to the light look, so that the pictures taken later without a look in their name are
    // light ones.
    Defaults::standard().set("appearance", "Light");
    settle();
}

// Reads the file from disk instead of asking library.pro(), so a value found here has really been
// written and not just changed in memory. A file that cannot be opened leaves the text empty, and
// that text goes to the parser as it is.
Json proRecord(const Library& library) {
    std::ifstream in(library.proURL(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Json::parse(buffer.str());
}

}  // namespace

// Runs the check from start to finish inside the activate handler, since widgets need a started
// application. The steps depend on one another: the note, the axis values and the search text
// remain in the same Library from one family to the next.
int runInspectorCheck(int, char**) {
    const fs::path shots = GLYPHMERE_SCREENSHOTS;
    addCjkFace();
    // NON_UNIQUE keeps the run in this process. A unique application would pass its activation to
    // an instance already running under the same id, and the handler here would not be called.
    auto application =
        Gtk::Application::create("app.glyphmere.inspector-checks", Gio::Application::Flags::NON_UNIQUE);
    application->signal_activate().connect([&] {
        // Stored before the window is built, as the inspector opened below has to show this very
        // text.
        Defaults::standard().set("previewText", "Handgloves 0123");
        uicheck::LibraryWindowFixture fixture(*application, 1240, 900);
        Library& library = fixture.library;
        Gtk::Window* window = fixture.window;
        LibraryWorkspaceView* view = fixture.view;

        // DejaVu Sans: faces, tabs and screenshots.
        DetailView& dejavu = openFromCard(library, *view, "DejaVu Sans");
        settle();
        require(dejavu.get_height() == 820 && dejavu.get_width() == 980,
                "the inspector is 980 x 820 (it is " + std::to_string(dejavu.get_width()) + " x " +
                    std::to_string(dejavu.get_height()) + ")");
        require(dejavu.previewText() == "Handgloves 0123", "the inspector previews the stored preview text");
        // library.detail() is dereferenced here, which is valid while a family is open. The
        // closing steps further down wait until it is empty again.
        require(dejavu.chosen() == library.chosenFace(*library.detail()).name,
                "the inspector shows the chosen face");
        require(dejavu.tab() == "All styles", "the inspector opens on \"All styles\"");
        dejavu.setTab("Preview");
        require(dejavu.axisSliders().empty(), "a face without variations shows no axis sliders");
        dejavu.setTab("Waterfall");
        auto* waterfall = dynamic_cast<WaterfallView*>(dejavu.tabContent());
        require(waterfall && waterfall->previews().size() == 9, "the waterfall shows nine sizes");
        dejavu.choose("DejaVuSans-Bold");
        // Fetched again because choosing a face replaces the tab's content; the pointer taken
        // before choose() must not be used any more. The same holds after setTab().
        waterfall = dynamic_cast<WaterfallView*>(dejavu.tabContent());
        require(dejavu.chosen() == "DejaVuSans-Bold" && waterfall &&
                    waterfall->previews().front()->textView().font()->postScriptName() == "DejaVuSans-Bold",
                "a new face rebuilds the tab in that face");
        // GTK_INVALID_LIST_POSITION is what a dropdown returns when no row is selected, as could
        // happen if the new face were not found in its list.
        require(dejavu.styleChooser().get_selected() != GTK_INVALID_LIST_POSITION,
                "the dropdown shows the face");
        dejavu.setTab("OpenType");
        auto* features = dynamic_cast<OpenTypeInspector*>(dejavu.tabContent());
        require(features && !features->listedTags().empty(), "the OpenType tab lists DejaVu's feature tags");
        // The row number is not the stored value: row 1 stores 0, while row 0 takes the tag out of
        // the record. A stored 0 and a missing tag therefore mean different things.
        features->valueChooser("liga")->set_selected(1);  // "Off"
        require(library.pro().features.at("DejaVuSans-Bold").at("liga") == 0,
                "\"Off\" stores 0 for the face");
        // The stored choice may lead to a rebuild of the tab, so pending work is finished first
        // and the inspector is then looked up afresh instead of reusing the old pointer.
        settle();
        features = dynamic_cast<OpenTypeInspector*>(dejavu.tabContent());
        features->valueChooser("liga")->set_selected(0);  // "Default"
        // at() needs the face's own entry to remain after its tag has gone.
        require(!library.pro().features.at("DejaVuSans-Bold").contains("liga"),
                "\"Default\" removes the tag");
        // Back to the regular face, because notes are filed under the face's name and the note
        // typed below is looked up under "DejaVuSans".
        dejavu.choose("DejaVuSans");
        pass("faces and tabs of DejaVu Sans");

        // A note typed in the Context tab is saved by its autosave.
        dejavu.setTab("Context");
        auto* context = dynamic_cast<FontContextView*>(dejavu.tabContent());
        require(context != nullptr, "the Context tab is shown");
        require(context->shownText().find("At 1000 pt: ascent ") != std::string::npos,
                "the metrics are shown");
        {
            // Typed into the editor key by key: every keystroke edits the draft under the caret.
            settle();
            GtkWidget* editor = GTK_WIDGET(context->noteEditor().gobj());
            road::keyboardTo(editor);
            road::scrollIntoView(editor);
            road::click(editor);
            road::type("Use for captions.");
        }
        // Compares pointers: if a keystroke had rebuilt the tab, the caret would be lost and the
        // later read of context->noteStatus() would go through a widget that no longer exists.
        require(dejavu.tabContent() == context, "typing keeps the Context tab's editor");
        waitUntil([&] { return library.pro().notes.contains("DejaVuSans"); }, "the note's autosave");
        require(library.pro().notes.at("DejaVuSans") == "Use for captions.", "the typed note is stored");
        settle();
        require(context->noteStatus().get_text() == "Notes saved for DejaVuSans in Library.",
                "the status says the note was saved");
        pass("the note autosave");

        // A partial export is a failure: red.
        dejavu.setExportStatus("Exported 1 files.\nDejaVuSans.ttf could not be copied.");
        // Both statuses start with "Exported 1 files."; the second line about the file that was
        // not copied makes the difference between red and plain.
        require(
            dejavu.exportStatusLabel().has_css_class("error") && dejavu.exportStatusLabel().get_selectable(),
            "a partial export status is red and selectable");
        dejavu.setExportStatus("Exported 1 files.");
        require(!dejavu.exportStatusLabel().has_css_class("error"), "a whole export is not red");
        dejavu.setExportStatus("");

        // The Glyphs tab: the catalogue, search, selection and the search kept across faces.
        dejavu.setTab("Glyphs");
        auto* glyphs = dynamic_cast<GlyphBrowserView*>(dejavu.tabContent());
        require(glyphs != nullptr, "the Glyphs tab is the glyph browser");
        waitForGlyphs(dejavu);
        require(!glyphs->showsProgress(), "the loaded tab hides \"Reading glyphs\u2026\"");
        require(std::string(glyphs->countLabel().get_text()) ==
                    std::to_string(glyphs->browser().entries().size()),
                "the count shows every glyph");
        require(std::string(glyphs->titleLabel().get_text()) == glyphs->browser().entries().front().title(),
                "the first glyph is selected and shown");
        road::typeOver(GTK_WIDGET(glyphs->searchField().gobj()), "LATIN CAPITAL LETTER A");
        settle();
        // The limit of 60 leaves room for names that merely begin with the search text, such as
        // "LATIN CAPITAL LETTER A WITH GRAVE", while still proving that the grid shrank.
        require(std::string(glyphs->countLabel().get_text()) ==
                        std::to_string(glyphs->browser().filtered().size()) &&
                    glyphs->browser().filtered().size() < 60,
                "the search narrows the grid");
        // filtered() holds positions in entries(), not glyph numbers, so the first hit is looked
        // up there and its glyph passed to select().
        glyphs->browser().select(glyphs->browser().entries()[glyphs->browser().filtered().front()].glyph);
        settle();
        require(glyphs->titleLabel().get_text() == "LATIN CAPITAL LETTER A",
                "the chosen glyph is shown large");
        road::clickButton(GTK_WIDGET(glyphs->copyButton().gobj()), "\"Copy character\"");
        settle();
        require(glyphs->statusLabel().get_text() == "Character copied", "\"Copy character\" reports");
        std::string copied;
        bool read = false;
        // The callback runs later from the main loop and writes to two local variables by
        // reference. The wait below keeps them alive until then, and the flag is set last, after
        // the text is in place.
        glyphs->get_clipboard()->read_text_async([&](const Glib::RefPtr<Gio::AsyncResult>& result) {
            copied = glyphs->get_clipboard()->read_text_finish(result);
            read = true;
        });
        waitUntil([&] { return read; }, "reading the clipboard");
        require(copied == "A", "the clipboard holds exactly the character");
        pass("the glyph browser on DejaVu Sans");
        // The search has to be emptied before the grid is measured, otherwise the height below
        // would be that of the few filtered rows.
        road::clearField(GTK_WIDGET(glyphs->searchField().gobj()));
        settle();

        // The tab built again over the loaded catalogue (as a new style or look does) holds each
        // glyph once: its grid is as tall as before, and leaving the tab lets its cells go.
        const double tall = glyphs->gridScroller().get_vadjustment()->get_upper();
        dejavu.setTab("Glyphs");
        glyphs = dynamic_cast<GlyphBrowserView*>(dejavu.tabContent());
        require(glyphs != nullptr, "the rebuilt Glyphs tab");
        waitForGlyphs(dejavu);
        const double rebuilt = glyphs->gridScroller().get_vadjustment()->get_upper();
        // A tenth is allowed for small layout differences. Entries added twice would go far beyond
        // it: a grid of 10,000 px would grow to about 20,000 px, where the limit is 1,000 px.
        require(std::abs(rebuilt - tall) <= tall / 10, "the rebuilt grid is as tall as the first (" +
                                                           std::to_string(rebuilt) + " px, first " +
                                                           std::to_string(tall) + " px)");
        dejavu.setTab("Preview");
        settle();
        pass("the Glyphs tab built again over its loaded catalogue");

        // The body layout tab: the columns of the defaults.
        dejavu.setTab("Body layout");
        auto* layout = dynamic_cast<LayoutWorkspace*>(dejavu.tabContent());
        require(layout != nullptr, "the Body layout tab is the layout workspace");
        settle();
        const auto columns = layout->body().columns();
        // The numbers belong together: the second column starts at 358 + 24 = 382, so the gap is
        // 24 pt, and the two columns and the gap fill 740 pt.
        require(columns.size() == 2 && columns[0].width == 358 && columns[1].x == 382,
                "two columns of 358 pt, the second at 382 pt");
        // The first column's end is the second one's start, so no text is skipped or repeated at
        // the break. A start above 0 shows that the first column did take some text.
        require(columns[1].start == columns[0].end && columns[1].start > 0,
                "the default body flows on into the second column");
        const auto labels = layout->body().labels();
        require(!labels[0].empty() && labels[0].front()->get_selectable(),
                "the slices are selectable labels");
        road::clickButton(GTK_WIDGET(layout->editButton().gobj()), "\"Edit body text\"");
        settle();
        require(layout->editButton().get_label() == "Hide text editor", "the editor opens");
        {
            // Typed text is set in the body font at the body size like the rest.
            const Glib::RefPtr<Gtk::TextBuffer> buffer = layout->editor().get_buffer();
            GtkWidget* editor = GTK_WIDGET(layout->editor().gobj());
            road::scrollIntoView(editor);
            road::click(editor);
            road::keyboardTo(editor);
            // Control with End moves the caret to the end of the whole text wherever the click put
            // it, which makes the typed word the last one in the buffer.
            road::key(XK_End, road::control);
            road::type("Typed");
            settle();
            // The end iterator stands behind the last character and has no tags of its own. One
            // step back lands on the "d" of "Typed".
            Gtk::TextIter last = buffer->end();
            last.backward_char();
            const auto tags = last.get_tags();
            require(tags.size() == 1, "the typed text carries the body font");
            PangoFontDescription* description = nullptr;
            // g_object_get() hands out a copy of the description, which belongs to this block, as
            // does the one made by newPangoDescription(). Both are freed below.
            g_object_get(tags.front()->gobj(), "font-desc", &description, nullptr);
            const std::shared_ptr<const glyphmere::Font> bodyFont = layout->bodyLayout().font;
            require(description && bodyFont, "the editor has a body font");
            PangoFontDescription* expected = bodyFont->newPangoDescription();
            require(pango_font_description_equal(description, expected),
                    "the editor font is the body font at the body size");
            pango_font_description_free(expected);
            pango_font_description_free(description);
        }
        road::clickButton(GTK_WIDGET(layout->editButton().gobj()), "\"Hide text editor\"");
        requireColumnsKeepTheirWidth(*layout, "DejaVu Sans");
        pass("the body layout tab");

        // The Adobe scripts tab: a failed write shows its alert; activation twice.
        dejavu.setTab("Adobe scripts");
        auto* scripts = dynamic_cast<FontSwitchView*>(dejavu.tabContent());
        require(scripts != nullptr && scripts->activationButton() != nullptr,
                "the Adobe scripts tab with its activation group");
        const fs::path script = fs::path(Glib::get_user_data_dir()) / "script.jsx";
        scripts->setTarget(AdobeTarget::photoshop);
        scripts->writeExport(script);
        require(fs::exists(script) && scripts->alert() == nullptr, "the script is written without a message");
        // The parent of this path is the script just written, a regular file, so opening it fails
        // even for root. A folder without write permission would not guarantee that.
        scripts->writeExport(script / "x.jsx");  // under a file: the write fails
        require(scripts->alert() != nullptr, "a failed write shows \"Could not export script\"");
        uicheck::waitForMapped(GTK_WIDGET(scripts->alert()->gobj()), "the export alert");
        // Hidden so that the alert does not stand over the inspector in the pictures that follow.
        scripts->alert()->hide();
        settle();
        pass("the Adobe scripts tab");

        screenshots(dejavu, shots, "inspector-");
        // A second set in the light look, with no look in the names: "inspector-body-layout.png",
        // for example.
        for (const char* tab : {"Glyphs", "Body layout", "Adobe scripts"}) {
            dejavu.setTab(tab);
            if (std::string(tab) == "Glyphs") waitForGlyphs(dejavu);
            settle();
            uicheck::writeWindowScreenshot(dejavu, shots / ("inspector-" + slug(tab) + ".png"));
        }
        pass("screenshots of DejaVu Sans");

        // "Done" closes the sheet.
        Gtk::Button* done = uicheck::buttonLabelled(dejavu, "Done");
        require(done != nullptr, "the inspector has \"Done\"");
        road::clickButton(GTK_WIDGET(done->gobj()), "\"Done\"");
        // Both sides must be finished: the family cleared in the library and the sheet gone from
        // the view. If the old sheet were still there, the wait in openFromCard() would accept it
        // for the next family.
        waitUntil([&] { return !library.detail() && view->sheet("detail") == nullptr; },
                  "the inspector closing");

        // Inter: an axis slider lands in "pro-library.json".
        DetailView& inter = openFromCard(library, *view, "Inter");
        inter.choose("Inter-Regular");
        inter.setTab("Preview");
        require(!inter.axisSliders().empty(), "Inter shows its axis sliders");
        // A click three quarters along the weight slider.
        Gtk::Scale& weight = *inter.axisSliders().front();
        const double weightBefore = weight.get_value();
        road::keyboardTo(GTK_WIDGET(weight.gobj()));
        road::scrollIntoView(GTK_WIDGET(weight.gobj()));
        // The position follows the slider's real width: at 400 px the click falls at x = 300. That
        // the first slider is the weight is confirmed below, where its value is compared with the
        // one stored under "wght".
        road::click(GTK_WIDGET(weight.gobj()), weight.get_width() * 0.75, -1);
        const double chosen = weight.get_value();
        require(chosen > weightBefore, "a click along the slider raises the weight (" +
                                           std::to_string(weightBefore) + " to " + std::to_string(chosen) +
                                           ")");
        waitUntil([&] { return library.pro().axes.contains("Inter-Regular"); }, "the face's axes stored");
        const auto stored = library.pro().axes.at("Inter-Regular");
        require(stored.at(fourCharacterTag("wght")) == chosen, "the slider's value is stored for the face");
        const Json record = proRecord(library);
        // JSON keys are strings, so the tag is written as a decimal number; in OpenType's packing,
        // high byte first, "wght" is 2003265652. The exact comparison also requires the number to
        // survive being written as text and read back.
        require(record["axes"]["Inter-Regular"][std::to_string(fourCharacterTag("wght"))] == chosen,
                "the slider's value is in pro-library.json");
        inter.setTab("Body layout");
        auto* interLayout = dynamic_cast<LayoutWorkspace*>(inter.tabContent());
        require(interLayout != nullptr, "Inter's Body layout tab is the layout workspace");
        requireColumnsKeepTheirWidth(*interLayout, "Inter");
        screenshots(inter, shots, "inspector-inter-");
        pass("the axis slider of Inter and its screenshots");
        // Looked up again, as the earlier pointer belonged to the sheet that was closed.
        done = uicheck::buttonLabelled(inter, "Done");
        road::clickButton(GTK_WIDGET(done->gobj()), "\"Done\"");
        waitUntil([&] { return !library.detail() && view->sheet("detail") == nullptr; },
                  "the inspector closing");

        // The CJK face: the grid over 65,535 glyphs makes only the cells it shows.
        DetailView& cjk = openFromCard(library, *view, "Noto Sans CJK JP");
        cjk.choose("NotoSansCJKjp-Regular");
        // Started before setTab(), so the time covers reading the catalogue as well as showing the
        // first cells. It is printed and not compared with a limit, so a slow machine does not
        // fail the check.
        const auto opened = std::chrono::steady_clock::now();
        cjk.setTab("Glyphs");
        auto* cjkGlyphs = dynamic_cast<GlyphBrowserView*>(cjk.tabContent());
        require(cjkGlyphs != nullptr, "the CJK face's Glyphs tab");
        waitForGlyphs(cjk);
        const auto firstCells =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
        require(cjkGlyphs->browser().entries().size() == 65534,
                "the CJK face lists 65,534 glyphs (it lists " +
                    std::to_string(cjkGlyphs->browser().entries().size()) + ")");
        // liveCells() is called on the class, not on one browser. A result above zero is needed as
        // well as the upper limit below, which a grid showing nothing would also meet.
        require(GlyphBrowserView::liveCells() > 0, "the first cells are shown");
        std::cout << "first CJK glyph cells after " << firstCells << " s" << std::endl;
        // The offset set directly: what is checked is how few cells the grid keeps, not the wheel.
        auto adjustment = cjkGlyphs->gridScroller().get_vadjustment();
        // The height is read anew at each step because it may change while cells are made.
        // Settling after each of the 40 jumps lets the grid fill that position; without it the
        // jumps could merge into one and the check would miss cells left behind on the way.
        for (int step = 0; step < 40; ++step) {
            adjustment->set_value(adjustment->get_upper() * step / 40.0);
            settle();
        }
        // GTK limits the value to the upper end less one page, so this shows the last rows and
        // does not scroll past them.
        adjustment->set_value(adjustment->get_upper());
        settle();
        require(GlyphBrowserView::liveCells() < 500, "under 500 cell widgets after scrolling to the end (" +
                                                         std::to_string(GlyphBrowserView::liveCells()) + ")");
        uicheck::writeWindowScreenshot(cjk, shots / "inspector-glyphs-cjk.png");
        pass("the CJK glyph grid");

        window->close();
        application->quit();
    });
    return application->run();
}

// Constructed before main() starts, as an object at namespace scope. It ties the name "Inspector"
// to the function and does not run the check itself.
const uicheck::CheckSet registered{"Inspector", runInspectorCheck};

}  // namespace InspectorUiTests
