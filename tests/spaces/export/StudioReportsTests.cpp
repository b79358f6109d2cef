/*
 * Builds small canvases in memory and compares the transfer report, the import report and the
 * per-role text count with exact strings and numbers. A report is made from a selection and the
 * set of installed fonts; its counts and its detail text are then read from it. The helpers make
 * imported canvases whose fonts are known in advance, so a test can say which of them should be
 * reported as unavailable. The boundary cases sit on both sides of a limit: eight or nine listed
 * names, 100 or 101 canvases.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/export/ExportFixtures.hpp"
#include "spaces/export/StudioImportReport.hpp"
#include "spaces/export/StudioRoleScope.hpp"
#include "spaces/export/StudioTransferReport.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace studio_reports_tests {

using Format = StudioTransferReport::Format;

// An imported canvas with one text layer per font.
TypeDirection canvasWithFonts(const std::vector<std::string>& fonts) {
    std::vector<ImportedLayer> layers;
    // The font's name serves as the layer's id and name too, so distinct fonts give distinct
    // layers.
    for (const std::string& font : fonts) layers.push_back(textLayer(font, font, styleIn(font)));
    return importedCanvas(layers);
}

// Counts down, so numberedFonts(3) gives Font-C, Font-B, Font-A. A report that lists them from A
// onwards has therefore sorted them itself and not just kept the order of the layers. One letter
// stands for one font, which holds up to 26.
std::vector<std::string> numberedFonts(int count) {
    std::vector<std::string> fonts;
    for (int i = count - 1; i >= 0; --i) fonts.push_back("Font-" + std::string(1, char('A' + i)));
    return fonts;
}

TEST(StudioTransferReport, FontLinesListEightMissingFontsInOrder) {
    const TypeDirection tenFonts = canvasWithFonts(numberedFonts(10));
    // Ten fonts are referenced and Font-C is installed, which leaves nine missing: eight are named
    // and the ninth becomes "and 1 more". Font-C is absent from the list, so Font-I is the eighth
    // name.
    const StudioTransferReport missing{Format::spaceJSON, "Canvas “Hero”", {tenFonts}, {"Font-C"}};
    EXPECT_EQ(missing.referencedFonts().size(), 10u);
    EXPECT_EQ(missing.missingFonts().size(), 9u);
    EXPECT_EQ(
        missing.detail(),
        "Scope: Canvas “Hero”\n"
        "Referenced fonts: 10\n"
        "Unavailable here (fallback in preview): Font-A, Font-B, Font-D, Font-E, Font-F, Font-G, Font-H, "
        "Font-I and 1 more\n"
        "Saved layout data and embedded artwork are included. Font files are not bundled.");

    // With nothing installed all ten are missing, so the list stops one letter earlier, at Font-H,
    // and two remain.
    const StudioTransferReport allMissing{Format::spaceJSON, "All", {tenFonts}, {}};
    EXPECT_NE(allMissing.detail().find("Font-H and 2 more\n"), std::string::npos);

    // Exactly eight missing fonts fill the list. The line break right after Font-H shows that no
    // "and 0 more" is added.
    const TypeDirection eightFonts = canvasWithFonts(numberedFonts(8));
    const StudioTransferReport eight{Format::spaceJSON, "All", {eightFonts}, {}};
    EXPECT_NE(eight.detail().find(": Font-A, Font-B, Font-C, Font-D, Font-E, Font-F, Font-G, Font-H\n"),
              std::string::npos);

    // When nothing is missing the label loses its remark about the fallback, since no font falls
    // back.
    const StudioTransferReport installed{
        Format::spaceJSON, "One", {canvasWithFonts({"Inter-Bold"})}, {"Inter-Bold"}};
    EXPECT_NE(installed.detail().find("\nUnavailable here: none\n"), std::string::npos);
}

TEST(StudioTransferReport, ImageLayersOmittedOnlyByFormatsThatOmitThem) {
    // One text layer beside three artwork layers, so the counts below can't be mistaken for a
    // count of all layers.
    const TypeDirection art = importedCanvas({textLayer("t", "T", styleIn("Inter-Bold"))},
                                             {artworkLayer("a1"), artworkLayer("a2"), artworkLayer("a3")});
    for (Format format : allTransferFormats) {
        const StudioTransferReport report{format, "Art", {art}, {"Inter-Bold"}};
        // The artwork count describes the selection and is 3 for each format; what depends on the
        // format is the omitted count, 3 or 0, and whether the detail has a line for it.
        EXPECT_EQ(report.artworkCount(), 3u);
        const bool omits = StudioTransferReport::omitsArtwork(format);
        EXPECT_EQ(report.omittedArtworkCount(), omits ? 3u : 0u) << StudioTransferReport::title(format);
        EXPECT_EQ(report.detail().find("Image layers omitted: 3") != std::string::npos, omits);
    }
    const StudioTransferReport adobe{Format::adobeBuilder, "Art", {art}, {"Inter-Bold"}};
    // The full text fixes the order of the lines: scope, fonts, unavailable fonts, omitted images,
    // and the format's limitation last.
    EXPECT_EQ(adobe.detail(),
              "Scope: Art\nReferenced fonts: 1\nUnavailable here: none\nImage layers omitted: 3\n"
              "Creates an editable document inside Adobe. Images are omitted; fonts must be installed there. "
              "Text may "
              "reflow, and variable axes and OpenType features remain metadata.");
}

TEST(StudioTransferReport, FormatTitlesAndArtwork) {
    const struct {
        Format format;
        const char* title;
        bool omits;
    } cases[] = {
        {Format::spaceJSON, "Space JSON", false},
        {Format::developerHandoff, "Developer handoff", true},
        {Format::previewPDF, "Preview PDF", false},
        {Format::figma, "Editable Figma layout", true},
        {Format::typographySummary, "Typography summary", true},
        {Format::typeSystemPDF, "Type system PDF", false},
        {Format::adobeBuilder, "Adobe builder", true},
    };
    for (const auto& c : cases) {
        // The title is a C string, so EXPECT_STREQ compares the characters; EXPECT_EQ would
        // compare two pointers.
        EXPECT_STREQ(StudioTransferReport::title(c.format), c.title);
        EXPECT_EQ(StudioTransferReport::omitsArtwork(c.format), c.omits) << c.title;
    }
    EXPECT_STREQ(
        StudioTransferReport::limitation(Format::typeSystemPDF),
        "Builds one specimen page per selected canvas. Imported Figma and Adobe canvases are not supported.");
}

TEST(StudioTransferReport, BlockingReasons) {
    const TypeDirection native = customCanvas("Native", {TypeRole::body});
    const TypeDirection imported = canvasWithFonts({"Inter-Bold"});
    // Starts with a line break because the detail text appends the blocking reason as a line of
    // its own at the end.
    const std::string adobeBlock = "\nCannot export: Adobe builders support up to 100 selected canvases.";
    const std::string pdfBlock =
        "The selection includes an imported Figma or Adobe canvas. Choose only native canvases or use "
        "Preview PDF "
        "for the imported layout.";

    const StudioTransferReport hundred{
        Format::adobeBuilder, "Many", std::vector<TypeDirection>(100, native), {}};
    // The limit is inclusive: 100 canvases may be exported and the 101st blocks.
    EXPECT_EQ(hundred.blockingReason(), std::nullopt);
    const StudioTransferReport hundredOne{
        Format::adobeBuilder, "Many", std::vector<TypeDirection>(101, native), {}};
    const std::string detail = hundredOne.detail();
    // Must hold before the next line, where an unsigned subtraction would wrap round for a shorter
    // text.
    ASSERT_GE(detail.size(), adobeBlock.size());
    EXPECT_EQ(detail.substr(detail.size() - adobeBlock.size()), adobeBlock);
    EXPECT_EQ(hundred.detail().find("Cannot export"), std::string::npos);
    // Only the Adobe builder has the limit.
    EXPECT_EQ((StudioTransferReport{Format::figma, "Many", std::vector<TypeDirection>(101, native), {}}
                   .blockingReason()),
              std::nullopt);

    // One imported canvas is enough to block the type system PDF, even next to a native one.
    EXPECT_EQ((StudioTransferReport{Format::typeSystemPDF, "Two", {native, imported}, {}}.blockingReason()),
              pdfBlock);
    EXPECT_EQ((StudioTransferReport{Format::typeSystemPDF, "One", {native}, {}}.blockingReason()),
              std::nullopt);
    // The same imported canvas passes as a preview PDF, the way out that the blocking text names.
    EXPECT_EQ((StudioTransferReport{Format::previewPDF, "One", {imported}, {}}.blockingReason()),
              std::nullopt);
}

TEST(StudioTransferReport, HandoffReferencesEveryRoleStyleOfNativeCanvases) {
    TypeDirection native = customCanvas("Native", {TypeRole::display});
    // The canvas draws a Display text only, so this font belongs to a style that no text uses. It
    // tells the two formats apart: Space JSON leaves it out, the developer handoff includes it.
    native.styles["Caption"].fontName = "Caption-Only";
    const TypeDirection imported = canvasWithFonts({"Inter-Bold"});
    const StudioTransferReport json{Format::spaceJSON, "S", {native, imported}, {}};
    const StudioTransferReport handoff{Format::developerHandoff, "S", {native, imported}, {}};
    EXPECT_EQ(json.referencedFonts(),
              (std::set<std::string>{native.style(TypeRole::display).fontName, "Inter-Bold"}));
    std::set<std::string> expected{"Inter-Bold"};
    for (const auto& [role, style] : native.styles) expected.insert(style.fontName);
    // Confirms that the expected set holds the undrawn font, without which the comparison below
    // would prove less.
    EXPECT_TRUE(expected.count("Caption-Only"));
    EXPECT_EQ(handoff.referencedFonts(), expected);
}

TEST(StudioImportReport, Details) {
    TypeDirection first = canvasWithFonts({"Inter-Bold"});
    // The two canvases carry four notes between them, one of them shared, and Note 3 comes before
    // Note 1. The report should give three, sorted.
    first.importWarnings = std::vector<std::string>{"Shared note", "Note 3"};
    TypeDirection second = importedCanvas({layer("s", "Shape", 0, 0, 5, 5)});
    second.importWarnings = std::vector<std::string>{"Shared note", "Note 1"};

    // Counts of one take the singular words; the empty report below shows that zero takes the
    // plural.
    const StudioImportReport one{"Figma", {boardOf("A", {canvasWithFonts({"Inter-Bold"})})}, {"Inter-Bold"}};
    EXPECT_EQ(one.detail(),
              "Source: Figma\nImported: 1 typeboard, 1 canvas, 1 text layer\nUnavailable fonts: none\n"
              "Import notes: 0");

    EXPECT_EQ((StudioImportReport{"Nothing", {}, {}}.detail()),
              "Source: Nothing\nImported: 0 typeboards, 0 canvases, 0 text layers\nUnavailable fonts: none\n"
              "Import notes: 0");

    const StudioImportReport two{
        "Adobe", {boardOf("A", {first, second}), boardOf("B", {canvasWithFonts({"X", "Y"})})}, {}};
    EXPECT_EQ(two.canvasCount(), 3u);
    // One text in the first canvas, none in the second, which holds just a shape, and two in board
    // B.
    EXPECT_EQ(two.textLayerCount(), 3u);
    EXPECT_EQ(two.warnings(), (std::vector<std::string>{"Note 1", "Note 3", "Shared note"}));
    EXPECT_EQ(two.detail(),
              "Source: Adobe\nImported: 2 typeboards, 3 canvases, 3 text layers\nUnavailable fonts: "
              "Inter-Bold, X, Y\n"
              "Import notes: 3\nNote 1\nNote 3\nShared note");
}

TEST(StudioImportReport, NineWarningsListEight) {
    std::vector<std::string> notes;
    for (int i = 1; i <= 9; ++i) notes.push_back("Note " + std::to_string(i));
    TypeDirection canvas = canvasWithFonts(numberedFonts(9));
    canvas.importWarnings = notes;
    const StudioImportReport report{"Figma", {boardOf("A", {canvas})}, {}};
    std::string expected =
        "Source: Figma\nImported: 1 typeboard, 1 canvas, 9 text layers\n"
        "Unavailable fonts: Font-A, Font-B, Font-C, Font-D, Font-E, Font-F, Font-G, Font-H and 1 "
        "more\nImport notes: 9";
    for (int i = 1; i <= 8; ++i) expected += "\nNote " + std::to_string(i);
    // The ninth note is replaced by this closing line, while the count above the list still says
    // 9.
    expected += "\n…and 1 more; see Import notes on each canvas.";
    EXPECT_EQ(report.detail(), expected);

    canvas.importWarnings->pop_back();
    const std::string eight = StudioImportReport{"Figma", {boardOf("A", {canvas})}, {}}.detail();
    // Nine fonts are still missing, so the font line still ends in "and 1 more". The search needs
    // "more; see", which occurs in the closing line of the notes.
    EXPECT_EQ(eight.find("more; see"), std::string::npos);
    // Seven characters are the line break and "Note 8", so the eighth note ends the text.
    EXPECT_EQ(eight.substr(eight.size() - 7), "\nNote 8");
}

TEST(StudioRoleScope, CountsTheTextsOfARoleInThePlan) {
    TypeDirection canvas = customCanvas("Scope", {TypeRole::body, TypeRole::display, TypeRole::body});
    const struct {
        TypeRole role;
        std::size_t count;
    } cases[] = {{TypeRole::body, 2}, {TypeRole::display, 1}, {TypeRole::mono, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StudioRoleScope::affectedTextCount(c.role, canvas), c.count) << rawName(c.role);
    // Every text of the Website template counts under its role, shapes do not.
    const TypeDirection website = canvasOf(CanvasKind::website);
    std::size_t total = 0;
    // Summed over the roles, the counts must equal the number of plan elements that have a text. A
    // text missed under its role would make the sum smaller, one counted under two roles would
    // make it larger.
    for (TypeRole role : allTypeRoles) total += StudioRoleScope::affectedTextCount(role, website);
    std::size_t texts = 0;
    for (const auto& element : CanvasPlanCache::plan(website).elements) texts += element.text ? 1 : 0;
    EXPECT_EQ(total, texts);
    // The text of an imported layer does not count as Body, although the canvas does have a text.
    EXPECT_EQ(StudioRoleScope::affectedTextCount(TypeRole::body, canvasWithFonts({"Inter-Bold"})), 0u);
}

}  // namespace studio_reports_tests
