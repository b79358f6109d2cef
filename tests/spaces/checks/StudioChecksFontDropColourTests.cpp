// The font drop (188–211) and colour (212–228) groups: each row's counterexample, and both
// groups run for real on a catalogue run.
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"
#include "support/TemporaryHome.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksColour.hpp"
#include "spaces/checks/StudioChecksFontDrop.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace StudioChecksFontDropColourTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// Values with which each font drop row passes. The copies are taken in a fixed order: edited
// starts as the untouched board and then has its first direction replaced, so undo must equal the
// board before that line and redo the board after it.
FontDropValues fontDropHolding() {
    FontDropValues v;
    v.expected = TypeDirection::make("Font drop", {"Helvetica"}, {});
    v.dropped = v.expected;
    v.expectedImported = TypeDirection::make();
    v.importedDrop = v.expectedImported;
    v.persisted = true;
    v.untouched = TypeBoard::make();
    v.edited = v.untouched;
    v.edited.directions[0] = v.expected;
    v.afterUndo = v.untouched;
    v.afterRedo = v.edited;
    return v;
}

// Values with which each colour row passes. draftParsed and badOnWhite stay at their defaults,
// which stand for a refusal; the faults give them a value.
ColourValues colourHolding() {
    ColourValues v;
    v.pasted = v.withoutHash = "4F6B91";
    v.shortForm = "AABBCC";
    v.pickerHex = "4F6B91";
    v.draft = "#12FG56";
    // Black on white is the top of the contrast scale, (1 + 0.05) / (0 + 0.05) = 21. The grey lies
    // just under 4.5, and the fault for row 220 rounds it up to that figure.
    v.blackOnWhite = 21;
    v.greyOnWhite = 4.4781;
    v.longestLine = 13;
    // New canvases get white and decoded ones keep the stored F5F2EA. The two must differ, or a
    // decoder that replaced the stored paper with the default would go unnoticed.
    v.newPaper = v.newPlanPaper = "FFFFFF";
    v.decodedPaper = v.decodedPlanPaper = "F5F2EA";
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(FontDropAndColour) {
    using FD = FontDropValues;
    expectEveryRowCanFail<FD>(
        fontDropRows(), [](int) { return fontDropHolding(); },
        {
            {188, [](FD& v) { v.dropped->styles["Body"].fontName = "Times-Roman"; }},  // another role changed
            {189, [](FD& v) { v.blankDrop = v.expected; }},
            {197, [](FD& v) { v.importedDrop = std::nullopt; }},
            {207, [](FD& v) { v.persisted = false; }},
            {209, [](FD& v) { v.afterUndo->selectedDirection = "elsewhere"; }},  // not the whole board
            {211, [](FD& v) { v.afterRedo = v.untouched; }},
        },
        covered);
    // Two more ways to break row 188: no canvas came back at all, or the Display role has the
    // right font but different axes. The second shows that the whole style is compared and not
    // just the font name.
    for (auto fault :
         std::vector<std::function<void(FD&)>>{[](FD& v) { v.dropped = std::nullopt; },  // no canvas
                                               [](FD& v) {
                                                   v.dropped->styles["Display"].axes = {{2003265652, 400}};
                                               }}) {  // axes reset
        FD broken = fontDropHolding();
        fault(broken);
        EXPECT_THROW(fontDropRows().check(188, broken), Error);
    }

    using C = ColourValues;
    expectEveryRowCanFail<C>(
        colourRows(), [](int) { return colourHolding(); },
        {
            {212, [](C& v) { v.pasted = " 4F6B91 \n"; }},  // only the "#" went
            {213, [](C& v) { v.shortForm = "ABC"; }},
            {214, [](C& v) { v.withoutHash = std::nullopt; }},
            {215, [](C& v) { v.pickerHex = "4F6B90"; }},
            {217, [](C& v) { v.draftParsed = "12FF56"; }},
            {219, [](C& v) { v.blackOnWhite = 20.99; }},
            {220, [](C& v) { v.greyOnWhite = 4.5; }},
            {221, [](C& v) { v.badOnWhite = 1; }},  // a ratio of 1 instead of a refusal
            {222, [](C& v) { v.longestLine = 5; }},
            {224, [](C& v) { v.newPlanPaper = "F5F2EA"; }},
            {228, [](C& v) { v.decodedPaper = "FFFFFF"; }},  // the decoder dropped the stored paper
        },
        covered);
    // Row 228 covers the paper twice, in the decoded canvas and in the plan drawn from it. The
    // list above breaks the first, this breaks the second.
    C plan = colourHolding();
    plan.decodedPlanPaper = "FFFFFF";  // the plan draws the default paper
    EXPECT_THROW(colourRows().check(228, plan), Error);
}

TEST(StudioChecksFontDropColour, CheckSeventeenNamesTheAcceptedText) {
    ColourValues v = colourHolding();
    // Removing one "#" leaves "#123456", which is still not six hex digits. A parser that removed
    // them all would accept it as 123456, the case set up here.
    v.draft = "##123456";
    v.draftParsed = "123456";
    try {
        colourRows().check(217, v);
        ADD_FAILURE() << "an accepted draft passed";
    } catch (const Error& error) {
        // The message has to quote the draft as typed, both signs included, so that a failure
        // tells which of the refused texts got through.
        EXPECT_EQ(error.description(), "Invalid hex drafts must not be saved: ##123456 (StudioChecks:217)");
    }
    EXPECT_EQ(refusedHexTexts(),
              (std::vector<std::string>{"", "#", "#12", "#1234", "#11223344", "#12FG56", "##123456"}));
}

TEST(StudioChecksFontDropColour, BothGroupsPassOnTheProduct) {
    test::TemporaryHome home;
    const std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    // The drop group runs for real and leaves spaces.json in the drop folder, which is checked
    // below. Both groups must print nothing when they pass.
    EXPECT_NO_THROW(fontDropGroup(run));
    EXPECT_NO_THROW(colourGroup(run));
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dropFolder() / "spaces.json"));
    EXPECT_EQ(out.str(), "");
}

}  // namespace StudioChecksFontDropColourTests
