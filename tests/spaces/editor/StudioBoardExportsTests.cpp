/*
 * Checks the wording, file names and files that the board exports produce, first through the plain
 * text functions and then by running whole exports on an opened board. The fixture plays the user:
 * it answers the confirmation and the save or folder panel at once, so a test can look at the
 * outcome as soon as the call returns. It then compares the recorded alerts and requests, the
 * editor's status, the revealed items and what lies on disk. Those records and the chosen folder
 * are shared by the exports of one test, and reset() clears them where two runs must be judged
 * apart.
 */
#include <gtest/gtest.h>

#include <poppler.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/canvas/TypeSystemPDFExporter.hpp"
#include "spaces/editor/StudioBoardExports.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/StudioTransferReport.hpp"
#include "spaces/export/TypographySummaryDocument.hpp"
#include "support/SpacesFixtures.hpp"

#include "EditorTestSupport.hpp"
#include "spaces/export/ExportFixtures.hpp"

namespace StudioBoardExportsTests {

namespace fs = std::filesystem;
using namespace glyphmere;
namespace Texts = glyphmere::StudioBoardExportTexts;

namespace {

// Builds a board that holds exactly the named canvases, in the order given. What make() put into
// directions is cleared first, so a count such as "all 4 canvases" depends on the argument alone.
// The list must hold at least one name, because front() of an empty vector is undefined.
TypeBoard boardOf(const std::string& name, std::vector<std::string> canvases) {
    TypeBoard board = TypeBoard::make();
    board.name = name;
    board.directions.clear();
    for (const std::string& canvas : canvases) board.directions.push_back(TypeDirection::make(canvas));
    // The canvases from make() are gone, so the selection is pointed at one the board now holds.
    board.selectedDirection = board.directions.front().id;
    return board;
}

// Reads the file byte for byte; binary mode keeps line endings as written, so the text can be
// compared exactly. A file that cannot be opened gives an empty string and no error, so a missing
// export surfaces in the comparison that follows.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PDF file read back: its pages, their sizes and texts.
struct PdfFile {
    // Stays null when the file is missing or does not parse as a PDF, and pages() then answers 0.
    // size() and text() need a loaded document and an index below pages(), which is why the tests
    // assert the page count first.
    PopplerDocument* document = nullptr;
    explicit PdfFile(const fs::path& path) {
        const std::string bytes = fileText(path);
        // g_bytes_new copies the data, so the local string may end with the constructor; the unref
        // below gives up this function's own reference.
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        document = poppler_document_new_from_bytes(data, nullptr, nullptr);
        g_bytes_unref(data);
    }
    ~PdfFile() {
        if (document) g_object_unref(document);
    }
    int pages() const { return document ? poppler_document_get_n_pages(document) : 0; }
    // Width and height in points, the unit Poppler reports. Pages count from 0, and the page
    // object is a new reference that has to be released here.
    std::pair<double, double> size(int page) const {
        PopplerPage* p = poppler_document_get_page(document, page);
        double width = 0, height = 0;
        poppler_page_get_size(p, &width, &height);
        g_object_unref(p);
        return {width, height};
    }
    std::string text(int page) const {
        PopplerPage* p = poppler_document_get_page(document, page);
        // The text is newly allocated and belongs to the caller, so it is copied before g_free.
        // Null becomes an empty string, because a std::string cannot be built from a null pointer.
        gchar* text = poppler_page_get_text(p);
        std::string result = text ? text : "";
        g_free(text);
        g_object_unref(p);
        return result;
    }
};

// Every item below `root`, relative to it.
std::set<std::string> itemsBelow(const fs::path& root) {
    // A set makes the result independent of the order in which the file system lists its entries.
    // Folders are included besides files, and the root must exist, since this form of the iterator
    // throws otherwise.
    std::set<std::string> items;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        items.insert(entry.path().lexically_relative(root));
    return items;
}

// A board editor whose panels answer: the confirmation with `button`, save panels with the
// suggested name inside `target`, folder panels with `target`.
struct BoardExportsTest : test::BoardEditorTest {
    // Alerts and requests pile up in order until reset(), so a test that runs a second export
    // without it has to look at back() or count both runs.
    std::vector<StudioPanels::Alert> alerts;
    std::vector<StudioPanels::FileRequest> requests;
    // Index of the alert button the fixture presses; in these tests 0 goes ahead and 1 cancels. It
    // is read when the alert arrives, so a test can change it between two exports.
    std::optional<std::size_t> button = 0;
    // False makes the file panels answer nullopt, which is how a cancelled panel reaches the
    // export.
    bool choose = true;
    // Surrounds the chosen folder so that something written beside target, and not inside it, can
    // be noticed. Members are initialised in declaration order, so this line has to come before
    // target.
    fs::path outer = folder / "exports";
    fs::path target = outer / "chosen";
    std::vector<fs::path> revealed;
    StudioBoardExports::Hooks hooks;

    BoardExportsTest() {
        fs::create_directories(target);
        // The presenters are set through static calls and capture this fixture, so the destructor
        // takes them away again; otherwise a later alert would call into a destroyed object.
        StudioPanels::setAlertPresenter(
            [this](const StudioPanels::Alert& alert, StudioPanels::AlertAnswer answer) {
                alerts.push_back(alert);
                answer(button);
            });
        StudioPanels::setFilePresenter(
            [this](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer answer) {
                requests.push_back(request);
                if (!choose) return answer(std::nullopt);
                // A save panel answers with a full file path, a folder panel with the folder
                // alone, leaving the package's name to the exporter. For Brand-Illustrator.jsx the
                // save answer is exports/chosen/Brand-Illustrator.jsx.
                answer(request.kind == StudioPanels::FileRequest::Kind::save ? target / request.suggestedName
                                                                             : target);
            });
        // A minimal importer on disk. The Figma export needs it below resourceFolder and reports a
        // failure when that folder does not exist.
        const fs::path plugin = folder / "resources" / "FigmaImport";
        fs::create_directories(plugin);
        std::ofstream(plugin / "code.js") << "// importer\n";
        hooks.resourceFolder = folder / "resources";
        // Records the item instead of showing it, so a test can ask which package was revealed.
        hooks.reveal = [this](const fs::path& item) { revealed.push_back(item); };
        library.faces = {{"DejaVuSans", "Book", "DejaVu Sans"}};
    }
    ~BoardExportsTest() override {
        StudioPanels::setAlertPresenter(nullptr);
        StudioPanels::setFilePresenter(nullptr);
    }
    // Clears the records and empties the folder tree. The values of button, choose, hooks and the
    // editor's status stay, so a test sets those itself when the next export needs others.
    void reset() {
        alerts.clear();
        requests.clear();
        revealed.clear();
        fs::remove_all(outer);
        fs::create_directories(target);
    }
};

}  // namespace

// The scope follows the number of canvases on the board: one reads "the canvas", four read "all 4
// canvases", and the longer sentences carry the same words. An omitted count of 0 adds nothing to
// the status, while 3 appends "3 image layers omitted."
TEST(BoardExportTexts, ScopesCountsAndPluralWords) {
    const TypeBoard one = boardOf("Brand", {"Hero"});
    const TypeBoard four = boardOf("Brand", {"A", "B", "C", "D"});
    EXPECT_EQ(Texts::completeTypeboardCanvasScope(one), "the canvas");
    EXPECT_EQ(Texts::completeTypeboardCanvasScope(four), "all 4 canvases");
    EXPECT_EQ(Texts::typeboardScope(one), "Typeboard \u201CBrand\u201D with the canvas");
    EXPECT_EQ(Texts::typeboardScope(four), "Typeboard \u201CBrand\u201D with all 4 canvases");
    EXPECT_EQ(Texts::handoffSucceeded(one),
              "Developer handoff exported for the canvas. Open index.html for the specimen.");
    EXPECT_EQ(Texts::figmaSucceeded(four, 0),
              "Figma package exported for all 4 canvases. See README for import steps.");
    EXPECT_EQ(Texts::figmaSucceeded(one, 3),
              "Figma package exported for the canvas. See README for import steps. 3 image layers omitted.");
    EXPECT_EQ(Texts::figmaPanelMessage(0),
              "Choose where to save the editable Figma layout and local importer. No fonts are bundled.");
    EXPECT_EQ(
        Texts::figmaPanelMessage(2),
        "Choose where to save the editable Figma layout and local importer. No fonts are bundled. 2 image "
        "layers are omitted; use Preview PDF for a visual handoff.");

    // A legacy stored name shows as its position; the file name keeps the stored name.
    TypeBoard legacy = boardOf("Brand", {"Hero", "Direction B"});
    EXPECT_EQ(Texts::canvasScope(legacy, legacy.directions[1]),
              "Canvas \u201CCanvas 2\u201D in typeboard \u201CBrand\u201D");
    EXPECT_EQ(Texts::previewSucceeded(legacy, legacy.directions[1]),
              "Preview PDF exported for \u201CCanvas 2\u201D.");
    EXPECT_EQ(Texts::previewPDFName(legacy, legacy.directions[1]), "Brand \u2014 Direction B.pdf");

    // A row holds the three sentences for one count. Both 0 and 2 are tried because zero takes the
    // plural as well, leaving 1 as the singular case.
    struct Case {
        std::size_t count;
        const char* summary;
        const char* pages;
        const char* adobe;
    };
    const Case cases[] = {
        {0, "Typography summary exported for 0 selected canvases.",
         "Type system PDF exported with 0 canvas pages",
         "Adobe InDesign builder exported for 0 selected canvases. Run the .jsx file inside InDesign."},
        {1, "Typography summary exported for 1 selected canvas.",
         "Type system PDF exported with 1 canvas page",
         "Adobe InDesign builder exported for 1 selected canvas. Run the .jsx file inside InDesign."},
        {2, "Typography summary exported for 2 selected canvases.",
         "Type system PDF exported with 2 canvas pages",
         "Adobe InDesign builder exported for 2 selected canvases. Run the .jsx file inside InDesign."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts::summarySucceeded(c.count), c.summary);
        EXPECT_EQ(Texts::typeSystemSucceeded(c.count), c.pages);
        EXPECT_EQ(Texts::adobeSucceeded(AdobeTypeSystemTarget::indesign, c.count, 0), c.adobe);
    }
    EXPECT_EQ(
        Texts::adobeSucceeded(AdobeTypeSystemTarget::illustrator, 1, 4),
        "Adobe Illustrator builder exported for 1 selected canvas. Run the .jsx file inside Illustrator. 4 "
        "image layers omitted.");
    EXPECT_EQ(
        Texts::adobePanelMessage(AdobeTypeSystemTarget::illustrator, 0),
        "Run this builder inside Adobe Illustrator. It creates a new editable .ai document and asks where to "
        "save it.");
    EXPECT_EQ(
        Texts::adobePanelMessage(AdobeTypeSystemTarget::indesign, 1),
        "Run this builder inside Adobe InDesign. It creates a new editable .indd document and asks where to "
        "save it. 1 image layers are omitted; use Preview PDF for a visual handoff.");
}

TEST(BoardExportTexts, SummaryHeaderScopeNamesAndEntries) {
    const TypeBoard one = boardOf("Brand", {"Hero"});
    const TypeBoard three = boardOf("Brand", {"Hero", "Web", "Print"});
    struct Case {
        const TypeBoard* board;
        std::size_t selected, fonts;
        const char* header;
    };
    // The word "canvas" follows the board's total and not the selected count: 1 of 1 is singular,
    // 1 of 3 is plural. The word "font" follows its own count, where 0 is plural again.
    const Case cases[] = {
        {&one, 1, 1, "1 of 1 canvas with 1 font"},
        {&one, 1, 0, "1 of 1 canvas with 0 fonts"},
        {&three, 1, 2, "1 of 3 canvases with 2 fonts"},
        {&three, 3, 1, "3 of 3 canvases with 1 font"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::summaryHeader(*c.board, c.selected, c.fonts), c.header);

    // A selection of one is described by its canvas name, a larger one by its count, both in the
    // scope and in the file name. The last argument of summaryFileName picks the ending, .md for
    // true and .txt for false.
    const std::vector<TypeDirection> single = {three.directions[1]};
    const std::vector<TypeDirection> pair = {three.directions[0], three.directions[2]};
    EXPECT_EQ(Texts::summaryExportScope(three, single),
              "Canvas \u201CWeb\u201D in typeboard \u201CBrand\u201D");
    EXPECT_EQ(Texts::summaryExportScope(three, pair),
              "2 of 3 selected canvases in typeboard \u201CBrand\u201D");
    EXPECT_EQ(Texts::summaryFileName(three, single, true), "Brand \u2014 Web typography.md");
    EXPECT_EQ(Texts::summaryFileName(three, pair, false), "Brand \u2014 2 canvases typography.txt");
    EXPECT_EQ(Texts::typeSystemPDFName(three), "Brand \u2014 type systems.pdf");
    EXPECT_EQ(Texts::plainTextEntry(2), "Plain text (2 selected)\u2026");
    EXPECT_EQ(Texts::markdownEntry(1), "Markdown (1 selected)\u2026");
    EXPECT_EQ(Texts::typeSystemEntry(3), "Type system PDF (3 selected)\u2026");
    EXPECT_EQ(Texts::adobeEntry(AdobeTypeSystemTarget::illustrator, 2),
              "Illustrator builder (2 selected, .jsx)\u2026");
    EXPECT_EQ(Texts::adobeEntry(AdobeTypeSystemTarget::indesign, 1),
              "InDesign builder (1 selected, .jsx)\u2026");
}

TEST_F(BoardExportsTest, PreviewPdfIsOnePageOfThePlanWrittenAfterConfirmation) {
    TypeBoard board = boardOf("Brand", {"Hero", "Direction B"});
    // The second canvas is selected so that an export that simply took the first would fail here.
    // Its stored name also differs from the shown one, which separates the status text from the
    // file name.
    board.selectedDirection = board.directions[1].id;
    open(board);
    auto editor = this->editor(board.id);
    editor->status = "before";

    // Cancel in the confirmation, then in the panel: nothing is written, the status stays.
    button = 1;
    // There is no reset between the two cancelled runs, so the counts show how far each one got:
    // the refused confirmation leaves requests empty, and the second run brings the first request.
    StudioBoardExports::exportPDF(*editor);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(requests.empty());
    button = 0;
    choose = false;
    StudioBoardExports::exportPDF(*editor);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(editor->status, "before");
    EXPECT_TRUE(itemsBelow(target).empty());

    reset();
    choose = true;
    StudioBoardExports::exportPDF(*editor);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Export Preview PDF?");
    // The message is optional and is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(alerts[0].message);
    // Compares the first line alone, which names the scope; the wording after the line break is
    // not pinned down by this test.
    EXPECT_EQ(alerts[0].message->substr(0, alerts[0].message->find('\n')),
              "Scope: Canvas \u201CCanvas 2\u201D in typeboard \u201CBrand\u201D");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, StudioPanels::FileRequest::Kind::save);
    EXPECT_EQ(requests[0].suggestedName, "Brand \u2014 Direction B.pdf");
    EXPECT_EQ(requests[0].extensions, std::vector<std::string>{"pdf"});
    EXPECT_EQ(editor->status, "Preview PDF exported for \u201CCanvas 2\u201D.");
    EXPECT_TRUE(revealed.empty());

    const PdfFile pdf(target / "Brand \u2014 Direction B.pdf");
    ASSERT_EQ(pdf.pages(), 1);
    // The plan is worked out here from the same canvas, so the page is measured against the layout
    // itself. Half a point of tolerance leaves room for rounding in the page size.
    const CanvasPlan plan = CanvasPlanCache::plan(board.directions[1]);
    EXPECT_NEAR(pdf.size(0).first, plan.size.width, 0.5);
    EXPECT_NEAR(pdf.size(0).second, plan.size.height, 0.5);
    std::string planText;
    // Takes the first four bytes of the first text element that has at least four, as a sample to
    // look for in the PDF. A short sample is less likely to be split by a line break in the
    // extracted text.
    for (const CanvasElement& element : plan.elements)
        if (element.isText() && element.text->string().size() >= 4) {
            planText = element.text->string().substr(0, 4);
            break;
        }
    // Searching for an empty string succeeds at position 0, so without this check a plan with no
    // usable text would pass the next line.
    ASSERT_FALSE(planText.empty());
    EXPECT_NE(pdf.text(0).find(planText), std::string::npos) << pdf.text(0);
    EXPECT_EQ(*stored(board.id), board) << "the export changes nothing";
}

TEST_F(BoardExportsTest, HandoffAndFigmaWritePackagesAndRevealThem) {
    const TypeBoard board = boardOf("Brand", {"Hero"});
    open(board);
    auto editor = this->editor(board.id);

    StudioBoardExports::exportDeveloperHandoff(*editor, hooks);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Export Developer handoff?");
    EXPECT_EQ(alerts[0].message->substr(0, alerts[0].message->find('\n')),
              "Scope: Typeboard \u201CBrand\u201D with the canvas");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, StudioPanels::FileRequest::Kind::folder);
    EXPECT_EQ(requests[0].title, "Export developer handoff");
    EXPECT_EQ(requests[0].prompt, "Export handoff");
    EXPECT_EQ(editor->status, "Developer handoff exported for the canvas. Open index.html for the specimen.");
    ASSERT_EQ(revealed.size(), 1u);
    // The package is an item of its own directly below the chosen folder, and the hook receives
    // that inner path, not the folder the user picked.
    EXPECT_EQ(revealed[0].parent_path(), target);
    EXPECT_TRUE(fs::exists(revealed[0] / "index.html"));

    // Cancelling the folder panel: no files, no status change, nothing revealed.
    reset();
    editor->status = "kept";
    choose = false;
    // Both folder exports run against the same cancelling panel, so the three checks below cover
    // the pair.
    StudioBoardExports::exportDeveloperHandoff(*editor, hooks);
    StudioBoardExports::exportFigma(*editor, hooks);
    EXPECT_EQ(editor->status, "kept");
    EXPECT_TRUE(revealed.empty());
    EXPECT_TRUE(itemsBelow(target).empty());

    reset();
    choose = true;
    StudioBoardExports::exportFigma(*editor, hooks);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Export Editable Figma layout?");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, StudioPanels::FileRequest::Kind::folder);
    // The board has no imported artwork, so the panel shows the text for an omitted count of 0,
    // without the sentence about image layers.
    EXPECT_EQ(requests[0].message, Texts::figmaPanelMessage(0));
    EXPECT_EQ(editor->status, "Figma package exported for the canvas. See README for import steps.");
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_TRUE(fs::exists(revealed[0] / "layout.glyphmere.json"));
    EXPECT_TRUE(fs::exists(revealed[0] / "code.js"));

    // Without the plug-in the exporter's sentence reaches the status; nothing is revealed.
    reset();
    // Works on a copy, so the fixture's own hooks stay usable. The folder set next does not exist,
    // and the expected status is the prefix "Figma export failed: " joined with the exporter's
    // sentence.
    StudioBoardExports::Hooks missing = hooks;
    missing.resourceFolder = folder / "nowhere";
    StudioBoardExports::exportFigma(*editor, missing);
    EXPECT_EQ(editor->status, "Figma export failed: The Figma importer is missing from this build.");
    EXPECT_TRUE(revealed.empty());
}

TEST_F(BoardExportsTest, FigmaCountsOmittedArtworkInPanelAndStatus) {
    TypeBoard board = boardOf("Brand", {"Hero"});
    // Adds one text layer and two artwork layers. Hero brings no artwork, so the report has to
    // arrive at 2.
    board.directions.push_back(test::importedCanvas({test::textLayer("t", "T", test::styleIn("DejaVuSans"))},
                                                    {test::artworkLayer("a1"), test::artworkLayer("a2")}));
    open(board);
    auto editor = this->editor(board.id);
    // Counts the omissions over the whole board, as the Figma export covers all canvases and not a
    // ticked selection. Pinning the number to 2 first keeps the later comparisons from agreeing on
    // a wrong count.
    StudioTransferReport report;
    report.format = StudioTransferReport::Format::figma;
    report.directions = board.directions;
    const std::size_t omitted = report.omittedArtworkCount();
    ASSERT_EQ(omitted, 2u);
    StudioBoardExports::exportFigma(*editor, hooks);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].message, Texts::figmaPanelMessage(omitted));
    EXPECT_EQ(editor->status, Texts::figmaSucceeded(board, omitted));
}

TEST_F(BoardExportsTest, SummaryCoversTickedCanvasesAndKeepsOne) {
    const TypeBoard board = boardOf("Brand", {"Hero", "Web", "Print"});
    open(board);
    auto editor = this->editor(board.id);
    const std::string hero = board.directions[0].id, print = board.directions[2].id;
    // With one canvas ticked, that canvas is locked and unticking it is ignored, so a summary has
    // something to cover. Ticking a second one unlocks both.
    editor->summaryCanvasIDs = {hero};
    EXPECT_TRUE(StudioBoardExports::summaryCanvasLocked(*editor, hero));
    StudioBoardExports::setSummaryCanvas(*editor, hero, false);
    EXPECT_EQ(editor->summaryCanvasIDs, std::set<std::string>{hero}) << "the last canvas stays";
    StudioBoardExports::setSummaryCanvas(*editor, print, true);
    EXPECT_FALSE(StudioBoardExports::summaryCanvasLocked(*editor, hero));
    EXPECT_FALSE(StudioBoardExports::summaryCanvasLocked(*editor, print));
    EXPECT_EQ(StudioBoardExports::summaryExportScope(*editor),
              "2 of 3 selected canvases in typeboard \u201CBrand\u201D");
    // An id no longer on the board does not count as a canvas.
    editor->summaryCanvasIDs = {hero, "gone"};
    // Two ids are stored but one of them matches a canvas, so hero is again the last one and
    // unticking it has no effect.
    EXPECT_TRUE(StudioBoardExports::summaryCanvasLocked(*editor, hero));
    StudioBoardExports::setSummaryCanvas(*editor, hero, false);
    EXPECT_TRUE(editor->summaryCanvasIDs.contains(hero));

    // A std::set sorts the ids by their text, whatever order they are written in here. Hero before
    // Print therefore has to come from walking the board's directions, not from walking the set.
    editor->summaryCanvasIDs = {print, hero};
    const auto selected = StudioBoardExports::selectedSummaryDirections(*editor);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].id, hero) << "in board order";
    const TypographySummaryDocument document = StudioBoardExports::fontSummary(*editor);
    ASSERT_EQ(document.summaries.size(), 2u);
    EXPECT_EQ(document.summaries[1].canvas, "Print");

    // Copy and the text exports follow the detail level.
    editor->fontSummaryDetail = TypographySummaryDetail::full;
    // The copied text is returned, which lets it be compared without reading a clipboard. It is
    // the plain form; the export below writes the Markdown form of the same document.
    EXPECT_EQ(StudioBoardExports::copySummary(*editor), document.text(TypographySummaryDetail::full, false));
    EXPECT_EQ(editor->status, "Typography summary copied");
    StudioBoardExports::exportFontSummary(*editor, true);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suggestedName, "Brand \u2014 2 canvases typography.md");
    EXPECT_EQ(requests[0].extensions, std::vector<std::string>{"md"});
    EXPECT_EQ(alerts.back().title, "Export Typography summary?");
    EXPECT_EQ(fileText(target / requests[0].suggestedName),
              document.text(TypographySummaryDetail::full, true));
    EXPECT_EQ(editor->status, "Typography summary exported for 2 selected canvases.");
    // Changes the detail level and the selection together. With one canvas the file name switches
    // from the count to the canvas name, and since requests now holds two entries the checks use
    // back().
    editor->fontSummaryDetail = TypographySummaryDetail::fonts;
    editor->summaryCanvasIDs = {hero};
    StudioBoardExports::exportFontSummary(*editor, false);
    EXPECT_EQ(requests.back().suggestedName, "Brand \u2014 Hero typography.txt");
    EXPECT_EQ(fileText(target / requests.back().suggestedName),
              StudioBoardExports::fontSummary(*editor).text(TypographySummaryDetail::fonts, false));
    EXPECT_EQ(editor->status, "Typography summary exported for 1 selected canvas.");
}

TEST_F(BoardExportsTest, TypeSystemPdfHasOnePagePerCanvasAndRefusesImportedLayouts) {
    TypeBoard board = boardOf("Brand", {"Hero", "Web"});
    board.directions.push_back(test::fullImportedCanvas());
    open(board);
    auto editor = this->editor(board.id);
    // Leaves the imported canvas unticked although it is on the board, which shows that the
    // selection decides whether this export is allowed.
    editor->summaryCanvasIDs = {board.directions[0].id, board.directions[1].id};
    StudioBoardExports::exportTypeSystemPDF(*editor);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Export Type system PDF?");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suggestedName, "Brand \u2014 type systems.pdf");
    EXPECT_EQ(editor->status, "Type system PDF exported with 2 canvas pages");
    const PdfFile pdf(target / "Brand \u2014 type systems.pdf");
    ASSERT_EQ(pdf.pages(), 2);
    // Page n belongs to the ticked canvas n, which equals the board index here because the first
    // two are ticked. The size is compared with the plan of the specimen direction, not with that
    // of the canvas itself.
    for (int page = 0; page < 2; ++page) {
        const CanvasPlan plan =
            CanvasPlanCache::plan(TypeSystemPDFExporter::specimenDirection(board.directions[page]));
        EXPECT_NEAR(pdf.size(page).first, plan.size.width, 0.5);
        EXPECT_NEAR(pdf.size(page).second, plan.size.height, 0.5);
        EXPECT_FALSE(pdf.text(page).empty());
    }

    // With the imported layout ticked the confirmation is blocked and nothing follows.
    reset();
    editor->status = "kept";
    editor->summaryCanvasIDs.insert(board.directions[2].id);
    StudioBoardExports::exportTypeSystemPDF(*editor);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Export is unavailable");
    // The fixture presses button 0 here as well, but in this alert that is OK and not a go-ahead,
    // so no panel may follow.
    EXPECT_EQ(alerts[0].buttons, (std::vector<StudioPanels::AlertButton>{{"OK"}}));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(editor->status, "kept");

    // The Adobe builder takes it, and names the omitted artwork.
    reset();
    // The three canvases are still ticked, because reset() does not touch the editor; that is
    // where the 3 in the expected status comes from.
    StudioBoardExports::exportAdobeTypeSystem(*editor, AdobeTypeSystemTarget::illustrator);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suggestedName, "Brand-Illustrator.jsx");
    EXPECT_EQ(requests[0].extensions, std::vector<std::string>{"jsx"});
    StudioTransferReport report;
    report.format = StudioTransferReport::Format::adobeBuilder;
    report.directions = StudioBoardExports::selectedSummaryDirections(*editor);
    EXPECT_EQ(requests[0].message,
              Texts::adobePanelMessage(AdobeTypeSystemTarget::illustrator, report.omittedArtworkCount()));
    EXPECT_EQ(editor->status,
              Texts::adobeSucceeded(AdobeTypeSystemTarget::illustrator, 3, report.omittedArtworkCount()));
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the script begins with its target line. Found later in the file, it would give npos and
    // fail.
    EXPECT_EQ(fileText(target / "Brand-Illustrator.jsx").rfind("#target illustrator", 0), 0u);
}

TEST_F(BoardExportsTest, HostileNamesWriteOnlyInsideTheChosenFolder) {
    // The length is passed because the constructor without it would stop at the NUL and give just
    // "a".
    const std::string nul("a\0b", 3);
    // One name climbs a folder, one is nothing but a separator, one holds a NUL byte, and one is
    // far longer than a file name may be.
    const std::string names[] = {"../x", "/", nul, std::string(10000, 'n')};
    for (const std::string& name : names) {
        TypeBoard board = boardOf(name, {name, "Second"});
        // spaces.json refuses names over 1,000 characters or holding NUL; the board holds
        // them in memory only, as after a rename whose save was refused.
        TypeBoard storable = board;
        // The copy keeps the ids and changes two texts, so the stored board and the one handed to
        // the editor are the same board under different names.
        storable.name = "Stored";
        storable.directions[0].name = "Stored";
        open(storable);
        auto editor = this->editor(board);
        // Ticks the canvas with the unusual name, so that the name also enters the file names
        // built from a single canvas.
        editor->summaryCanvasIDs = {board.directions[0].id};
        const std::vector<std::pair<const char*, std::function<void()>>> exports = {
            {"handoff", [&] { StudioBoardExports::exportDeveloperHandoff(*editor, hooks); }},
            {"preview", [&] { StudioBoardExports::exportPDF(*editor); }},
            {"figma", [&] { StudioBoardExports::exportFigma(*editor, hooks); }},
            {"text", [&] { StudioBoardExports::exportFontSummary(*editor, false); }},
            {"markdown", [&] { StudioBoardExports::exportFontSummary(*editor, true); }},
            {"type system", [&] { StudioBoardExports::exportTypeSystemPDF(*editor); }},
            {"illustrator",
             [&] { StudioBoardExports::exportAdobeTypeSystem(*editor, AdobeTypeSystemTarget::illustrator); }},
            {"indesign",
             [&] { StudioBoardExports::exportAdobeTypeSystem(*editor, AdobeTypeSystemTarget::indesign); }},
        };
        for (const auto& [what, run] : exports) {
            reset();
            // Cleared so that an export that ends without a word is told apart from one that
            // reports its success.
            editor->status.clear();
            run();
            const std::string label =
                std::string(what) + " of a " + std::to_string(name.size()) + "-byte name";
            EXPECT_EQ(editor->status.find("failed"), std::string::npos) << label << ": " << editor->status;
            EXPECT_FALSE(editor->status.empty()) << label;
            for (const StudioPanels::FileRequest& request : requests) {
                // A folder panel is not asked about a file name; what those exports write is
                // covered by the folder checks below.
                if (request.kind != StudioPanels::FileRequest::Kind::save) continue;
                // A suggestion is a single path component when filename() returns all of it. For
                // "../x" it returns "x", which differs, so such a suggestion would fail.
                EXPECT_EQ(fs::path(request.suggestedName).filename().string(), request.suggestedName)
                    << label;
                // Common file systems allow 255 bytes for one name. The size is counted in bytes,
                // so a dash outside ASCII takes more than one.
                EXPECT_LE(request.suggestedName.size(), 255u) << label;
            }
            // Collects what lies in exports but outside chosen. The name "../x" joined to the
            // target would end up as exports/x, whose first component is "x", and so be listed.
            std::set<std::string> beside;
            for (const std::string& item : itemsBelow(outer))
                if (fs::path(item).begin()->string() != "chosen") beside.insert(item);
            // The streamed part is evaluated when the expectation fails, so begin() is read from a
            // set that has an entry.
            EXPECT_TRUE(beside.empty()) << label << ": " << *beside.begin();
            std::set<std::string> above;
            // Lists the folder two levels above the files, without descending. A write that
            // climbed that far would add a fourth name to the three expected.
            for (const auto& entry : fs::directory_iterator(folder)) above.insert(entry.path().filename());
            EXPECT_EQ(above, (std::set<std::string>{"Quillnest", "exports", "resources"})) << label;
            EXPECT_FALSE(itemsBelow(target).empty()) << label;
        }
    }
}

TEST_F(BoardExportsTest, FailedWritesReachTheStatusAfterEachPrefix) {
    const TypeBoard board = boardOf("Brand", {"Hero"});
    open(board);
    auto editor = this->editor(board.id);
    // A file where the chosen folder should be: every write below it fails.
    fs::remove_all(target);
    // The temporary stream is closed at the end of the statement, so the file is in place before
    // the first export. This test does not call reset(), which would put a folder back here.
    std::ofstream(target) << "not a folder";
    const std::vector<std::pair<std::string, std::function<void()>>> exports = {
        {"Handoff export failed: ", [&] { StudioBoardExports::exportDeveloperHandoff(*editor, hooks); }},
        {"Export failed: ", [&] { StudioBoardExports::exportPDF(*editor); }},
        {"Figma export failed: ", [&] { StudioBoardExports::exportFigma(*editor, hooks); }},
        {"Typography summary export failed: ", [&] { StudioBoardExports::exportFontSummary(*editor, true); }},
        {"Type system PDF export failed: ", [&] { StudioBoardExports::exportTypeSystemPDF(*editor); }},
        {"Adobe InDesign export failed: ",
         [&] { StudioBoardExports::exportAdobeTypeSystem(*editor, AdobeTypeSystemTarget::indesign); }},
    };
    for (const auto& [prefix, run] : exports) {
        editor->status.clear();
        revealed.clear();
        run();
        // Matching at position 0 matters because the prefixes resemble one another: a status that
        // merely contains the words further on does not count.
        EXPECT_EQ(editor->status.rfind(prefix, 0), 0u) << editor->status;
        // At least five characters must follow the prefix. "Export failed: " has 15, so a status
        // needs 20 or more, which rules out a prefix with no reason behind it.
        EXPECT_GT(editor->status.size(), prefix.size() + 4) << prefix << "names the error";
        EXPECT_TRUE(revealed.empty()) << prefix;
    }
    // The one entry is the plain file made above, so no export left a temporary or half-written
    // item beside it.
    EXPECT_EQ(itemsBelow(outer), std::set<std::string>{"chosen"}) << "nothing partial is left";
}

}  // namespace StudioBoardExportsTests
