// The canvas hit-testing and canvas text groups: each row's counterexamples, and both groups run
// for real on the product.
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/canvas/CanvasInlineEditing.hpp"
#include "spaces/checks/StudioChecksCanvasHits.hpp"
#include "spaces/checks/StudioChecksCanvasText.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace StudioChecksCanvasGroupsTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// Values with which each hit-testing row passes. hitBeforeIndent and edgeInsideLabelBounds are not
// set here and keep their defaults; the faults below switch them on.
CanvasHitValues hitHolding() {
    CanvasHitValues v;
    v.labelTextID = v.hitAtLabelCentre = v.selectedTextID = "Website:hero|UI label|0";
    // The same text at two widths: narrow gives 2 lines with at most 11 characters, wide gives 1
    // line with 21. Row 259 needs both differences, so a fault that sets the narrow length to 21
    // must fail even with the line count right.
    v.narrowLines = CanvasProofing::RenderedLines{2, 11};
    v.wideLines = CanvasProofing::RenderedLines{1, 21};
    v.lightFillContrast = CanvasProofing::Contrast{18.1, false};
    v.blackFillContrast = CanvasProofing::Contrast{1, false};
    v.coveredContrast = CanvasProofing::Contrast{18.1, true};
    v.accessibilityItemFound = v.pressed = true;
    v.hitAtEdge = std::nullopt;
    v.indentedTextID = v.hitAtIndentedCentre = "Website:hero|UI label|0";
    // The frame starts at x 40 and the glyphs at 120, so the indent is 80. The fault for row 283
    // moves the glyph bounds back to 40, as if the indent had no effect.
    v.indentedFrame = {40, 100, 880, 20};
    v.indentedBounds = {120, 100, 90, 18};
    // Both editors are 90 wide. The centred one has its middle at 105 + 45 = 150, and the right
    // one ends at 203 + 90 = 293. The faults move these to 185 and 300, so the anchor has to stay
    // put and not merely the width.
    v.centredEditor = {105, 7, 90, 32};
    v.rightEditor = {203, 7, 90, 32};
    return v;
}

// Values with which each canvas text row passes. The override equals the sample text on purpose:
// row 295 checks that such an entry is still stored, so the map must not be empty.
CanvasTextValues textHolding() {
    CanvasTextValues v;
    v.labelTextID = "Website:hero|UI label|0";
    v.decodedLabelText = "Explore the studio";
    v.labelSample = "Sample";
    v.overrides = std::map<std::string, std::string>{{v.labelTextID, "Sample"}};
    v.sampleLabelText = "Sample";
    v.systemOrange = v.emptyEditorColor = CanvasInlineEditing::systemOrange;
    v.acceptsLimit = true;
    v.acceptsPastLimit = false;
    v.importedEdited = true;
    v.firstImportedText = "Edited directly";
    v.a = "A";
    v.b = "B";
    v.c = "C";
    // The names a, b and c are compared with the sets below: all three shown, C alone left after
    // pruning, and B alone when soloed.
    v.shown = {"A", "B", "C"};
    v.selectedHasControls = v.framedHasControls = true;
    v.otherHasControls = false;
    v.pruned = {"C"};
    v.soloB = {"B"};
    // 20,000 is twice the 10,000 used by the faults, and the text frame ends at 15,000 + 500 =
    // 15,500. It therefore lies in the part that would be lost if the height were cut to 10,000.
    v.tallSize = v.tallArtboard = {320, 20'000};
    v.tallTextFrame = CanvasRect{20, 15'000, 280, 500};
    v.tallPage = {320, 20'000};
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(CanvasHitAndTextGroups) {
    using H = CanvasHitValues;
    expectEveryRowCanFail<H>(
        canvasHitRows(), [](int) { return hitHolding(); },
        {
            {254, [](H& v) { v.hitAtLabelCentre = std::nullopt; }},  // the glyphs did not hit
            {259, [](H& v) { v.narrowLines->count = 1; }},           // paragraphs counted, not fragments
            {266, [](H& v) { v.blackFillContrast->minimum = 21; }},  // measured against the paper
            {268, [](H& v) { v.coveredContrast->overlaid = false; }},
            {276, [](H& v) { v.selectedTextID = std::nullopt; }},         // pressed without selecting
            {278, [](H& v) { v.hitAtEdge = v.labelTextID; }},             // the layout box counted as glyphs
            {283, [](H& v) { v.indentedBounds.x = v.indentedFrame.x; }},  // indent ignored
            {284, [](H& v) { v.hitBeforeIndent = v.indentedTextID; }},
            {287,
             [](H& v) {
                 v.rightEditor = {210, 7, 90, 32};
             }},  // grown rightwards, pushed back
        },
        covered);
    // Rows that fail on each of their other terms.
    std::vector<std::pair<int, std::function<void(H&)>>> more = {
        {254, [](H& v) { v.labelTextID = v.hitAtLabelCentre = std::nullopt; }},  // absent equals absent
        {259, [](H& v) { v.wideLines = std::nullopt; }},
        {259, [](H& v) { v.narrowLines->longestCharacters = 21; }},
        {266, [](H& v) { v.lightFillContrast->minimum = 4.5; }},
        {276, [](H& v) { v.accessibilityItemFound = false; }},
        {276, [](H& v) { v.pressed = false; }},
        {283, [](H& v) { v.hitAtIndentedCentre = std::nullopt; }},
        {287, [](H& v) { v.centredEditor.x = 140; }},
    };
    // Each fault gets fresh values, and the trace prints the row number, since several entries
    // share a row and the throw alone would not say which one failed to appear.
    for (const auto& [number, fault] : more) {
        SCOPED_TRACE(number);
        H broken = hitHolding();
        fault(broken);
        EXPECT_THROW(canvasHitRows().check(number, broken), Error);
    }
    {
        // Row 278 is conditional: a hit at the edge is an error only while that point lies outside
        // the glyph bounds. This is the one case in the test that must pass, and it keeps the row
        // from being tightened into refusing each hit.
        H inside = hitHolding();
        inside.edgeInsideLabelBounds = true;  // a point on the glyphs may hit the label
        inside.hitAtEdge = inside.labelTextID;
        EXPECT_NO_THROW(canvasHitRows().check(278, inside));
    }

    using T = CanvasTextValues;
    expectEveryRowCanFail<T>(
        canvasTextRows(), [](int) { return textHolding(); },
        {
            {292, [](T& v) { v.decodedLabelText = std::nullopt; }},  // the override was not coded
            {295, [](T& v) { v.overrides->clear(); }},               // equal to the sample, so dropped
            {297, [](T& v) { v.emptyEditorColor = Color{}; }},
            {298, [](T& v) { v.acceptsPastLimit = true; }},
            {302, [](T& v) { v.firstImportedText = "Original"; }},
            {307,
             [](T& v) {
                 v.shown = {"B", "C"};
             }},  // selecting replaced the set
            {308, [](T& v) { v.otherHasControls = true; }},
            {313, [](T& v) { v.pruned = {}; }},  // the selected canvas was dropped
            {321, [](T& v) { v.tallArtboard.height = 10'000; }},
            {333, [](T& v) { v.tallPage.height = 10'000; }},
        },
        covered);
    // Further conditions of the same rows. The frame faults are chosen by their lower edge: 9,500
    // + 500 ends exactly at 10,000, so it shows nothing beyond that height, and 19,600 + 500 =
    // 20,100 runs past the 20,000 page.
    std::vector<std::pair<int, std::function<void(T&)>>> moreText = {
        {295, [](T& v) { v.overrides = std::nullopt; }},
        {295, [](T& v) { v.sampleLabelText = "Template default"; }},
        {298, [](T& v) { v.acceptsLimit = false; }},
        {302, [](T& v) { v.importedEdited = false; }},
        {308, [](T& v) { v.selectedHasControls = false; }},
        {308, [](T& v) { v.framedHasControls = false; }},
        {313,
         [](T& v) {
             v.soloB = {"A", "B"};
         }},
        {321, [](T& v) { v.tallTextFrame = std::nullopt; }},
        {321, [](T& v) { v.tallSize.width = 321; }},  // sizes differ although both are tall
        {321, [](T& v) { v.tallTextFrame->y = 9'500; }},
        {333, [](T& v) { v.tallTextFrame = std::nullopt; }},
        {333, [](T& v) { v.tallTextFrame->y = 19'600; }},
    };
    for (const auto& [number, fault] : moreText) {
        SCOPED_TRACE(number);
        T broken = textHolding();
        fault(broken);
        EXPECT_THROW(canvasTextRows().check(number, broken), Error);
    }
}

// The order matters: the hit group leaves the default canvas in the run's carried fixtures, and
// the text group cannot start without it. The ASSERT between them keeps a missing canvas from
// being dereferenced.
TEST(StudioChecksCanvasGroups, HoldOnTheProductAndKeepTheDefaultCanvas) {
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    EXPECT_NO_THROW(canvasHitGroup(run));
    ASSERT_TRUE(run.carried().defaultCanvas);
    EXPECT_EQ(run.carried().defaultCanvas->name, "Canvas 1");
    EXPECT_NO_THROW(canvasTextGroup(run));
    EXPECT_EQ(out.str(), "");
}

// Calls the text group on a fresh run, where no hit group has left a canvas. It must end in the
// check's own Error and not in a read of an empty value.
TEST(StudioChecksCanvasGroups, CanvasTextWithoutTheDefaultCanvasStops) {
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    try {
        canvasTextGroup(run);
        FAIL() << "the group ran without its default canvas";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), 1);
    }
}

TEST(CanvasInlineEditing, EmptyTextGetsTheFallbackColour) {
    const Color orange = CanvasInlineEditing::systemOrange;
    EXPECT_EQ(orange.rgbHex(), "FF9500");
    // An empty text has no characters to take a colour from, so the fallback passed in must come
    // back unchanged.
    EXPECT_EQ(CanvasInlineEditing::editorTextColor(AttributedText(), orange), orange);
}

}  // namespace StudioChecksCanvasGroupsTests
