/*
 * Checks the rules behind the character list, its resize handles and the proof strip by calling
 * plain functions and models, without opening a window. The browser functions read and change a
 * VuveZirEditorSession, which carries the filter, the jump text, the current character and the
 * export selection from one call to the next. The proof strip functions work on a VuveZirStore
 * instead, so that test uses a temporary file and waits for the delayed save to reach it.
 */
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirCharacterBrowser.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirPanelLayouts.hpp"
#include "letterform/workspace/VuveZirProofStrip.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirCharacterBrowserTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace B = glyphmere::VuveZirCharacterBrowser;

namespace {

// Gives the listed characters to a new project and puts a triangle on the drawn ones. The rest
// have no artwork, which is what the drawn filter and selectDrawn look at.
VuveZirProject project(std::vector<std::string> characters, const std::vector<std::string>& drawn) {
    VuveZirProject result = VuveZirProject::make(std::nullopt, "Sheet", std::move(characters));
    for (const std::string& c : drawn) result.glyphs[c] = glyphWith(c, {polygonStroke({triangle()})});
    return result;
}

}  // namespace

TEST(VuveZirPanelLayouts, ClampAndHandleRules) {
    struct Case {
        double in, width, height;
    };
    // The same input goes through both layouts: widths are held between 184 and 420, heights
    // between 126 and 340. An input of 420 is therefore a legal width but is cut to 340 as a
    // height.
    for (const Case& c : {Case{0, 184, 126}, Case{9999, 420, 340}, Case{300, 300, 300}, Case{184, 184, 184},
                          Case{420, 420, 340}, Case{200, 200, 200}, Case{126, 184, 126}}) {
        EXPECT_EQ(VuveZirCharacterPanelLayout::clamped(c.in), c.width) << c.in;
        EXPECT_EQ(VuveZirProofStripLayout::clamped(c.in), c.height) << c.in;
    }
    VuveZirResizeHandleModel panel(VuveZirResizeHandleModel::Kind::characterPanel);
    // These starting values lie close to a limit, so the step would overshoot and the result has
    // to stop exactly there. Going from 140 to 126, for instance, needs a step of at least 14.
    EXPECT_EQ(panel.increment(410), 420);
    EXPECT_EQ(panel.increment(420), 420);
    EXPECT_EQ(panel.decrement(190), 184);
    VuveZirResizeHandleModel strip(VuveZirResizeHandleModel::Kind::proofStrip);
    EXPECT_EQ(strip.increment(330), 340);
    EXPECT_EQ(strip.decrement(140), 126);
    // A double click returns a fixed size for the kind of handle, whatever size was set before.
    EXPECT_EQ(strip.doubleClick(), 166);
    EXPECT_EQ(panel.doubleClick(), 270);

    // One drag follows the pointer from the width at its start, clamped at both ends.
    double width = 270;
    width = panel.drag(width, -500);
    EXPECT_EQ(width, 184);
    // The offset counts from the start of the drag, not from the current width: 270 + 30 gives
    // 300, although the width passed in is 184. Adding to the current width would give 214, and
    // the handle would slip away from the pointer after hitting a limit.
    width = panel.drag(width, 30);
    EXPECT_EQ(width, 300);
    width = panel.drag(width, 900);
    EXPECT_EQ(width, 420);
    // Ending the drag forgets its start, so the next one begins from the width it is given: 300 +
    // 10 is 310.
    panel.endDrag();
    EXPECT_FALSE(panel.dragStart());
    EXPECT_EQ(panel.drag(300, 10), 310);
    double height = 166;
    EXPECT_EQ(strip.drag(height, 500), 340);

    EXPECT_EQ(VuveZirResizeHandleModel::accessibilityValue(270), "270 points");
    // The fraction is cut off, not rounded; 166.9 is read out as 166.
    EXPECT_EQ(VuveZirResizeHandleModel::accessibilityValue(166.9), "166 points");
    EXPECT_EQ(panel.accessibilityLabel(), "Character list width");
    EXPECT_EQ(strip.accessibilityLabel(), "Proof strip height");
    EXPECT_STREQ(panel.cursorName(), "col-resize");
    EXPECT_STREQ(strip.cursorName(), "row-resize");

    // Hover changes only on a change; a handle that goes while hovered gives up its cursor once.
    EXPECT_TRUE(strip.hover(true));
    EXPECT_FALSE(strip.hover(true));
    EXPECT_TRUE(strip.disappear());
    EXPECT_FALSE(strip.disappear());
    // Disappearing also reset the hover state, so the next hover counts as a change again.
    EXPECT_TRUE(strip.hover(true));
}

TEST(VuveZirCharacterBrowser, GridGeometry) {
    struct Case {
        double column;
        int columns;
        double cell;
    };
    // A column loses 32 points before cells are laid out, and neighbouring cells are 6 apart. For
    // 270 that leaves 238; six cells have five gaps, or 30 points, so each gets 208 / 6, about
    // 34.7. For 184 the share would be 140 / 3, about 46.7, and is capped at 46. At 40 points one
    // column still remains.
    for (const Case& c : {Case{270, 6, (238 - 30) / 6.0}, Case{184, 3, 46}, Case{420, 9, (388 - 48) / 9.0},
                          Case{152, 3, (120 - 12) / 3.0}, Case{40, 1, 8}}) {
        EXPECT_EQ(B::columnCount(c.column), c.columns) << c.column;
        EXPECT_DOUBLE_EQ(B::cellWidth(c.column), c.cell) << c.column;
        EXPECT_LE(B::cellWidth(c.column), 46);
    }
    // Row 10 of 6 columns with 40-point rows centred in a 200-point page.
    EXPECT_DOUBLE_EQ(B::centredOffset(60, 6, 40, 200, 2000), 10 * 40 + 20 - 100);
    // The offset is kept within the scrollable range. Row 0 would give 20 - 100 = -80 and becomes
    // 0; index 1000 lies far past the end and stops at 2000 - 200 = 1800.
    EXPECT_DOUBLE_EQ(B::centredOffset(0, 6, 40, 200, 2000), 0);
    EXPECT_DOUBLE_EQ(B::centredOffset(1000, 6, 40, 200, 2000), 1800);
}

TEST(VuveZirCharacterBrowser, TextsAndCellStyles) {
    // While selecting, the button offers to finish, and the number of selected glyphs no longer
    // matters.
    EXPECT_EQ(B::selectionButtonTitle(true, 3), "Done");
    EXPECT_EQ(B::selectionButtonTitle(false, 3), "Selected 3");
    EXPECT_EQ(B::selectionButtonTitle(false, 0), "Select");
    EXPECT_EQ(B::selectionButtonTooltip(true), "Finish selecting glyphs");
    EXPECT_EQ(B::selectionButtonTooltip(false), "Select several glyphs for SVG export");
    EXPECT_EQ(B::countAccessibilityLabel(7), "7 characters shown");
    EXPECT_EQ(B::emptyGridLine(VuveZirCharacterFilter::drawn), "No drawn characters yet.");
    EXPECT_EQ(B::emptyGridLine(VuveZirCharacterFilter::empty), "No empty characters.");
    // The note depends on whether the edited character is among those shown, here A and B. It
    // names the filter that hides it, and there is none when the character is visible.
    EXPECT_EQ(B::hiddenSelectionNote({"A", "B"}, "C", VuveZirCharacterFilter::drawn),
              "Editing C; hidden by drawn filter.");
    EXPECT_EQ(B::hiddenSelectionNote({"A", "B"}, "Q", VuveZirCharacterFilter::all),
              "Editing Q; hidden by all filter.");
    EXPECT_FALSE(B::hiddenSelectionNote({"A", "B"}, "B", VuveZirCharacterFilter::all));
    EXPECT_EQ(B::cellAccessibilityLabel("A", true), "A, artwork present");
    EXPECT_EQ(B::cellAccessibilityLabel("A", false), "A, empty");
    // The first argument is the selection mode. With it on, only the export state is read out,
    // even for the current glyph; with it off, only whether the glyph is current.
    EXPECT_EQ(B::cellAccessibilityValue(true, true, false), "Selected for export");
    EXPECT_EQ(B::cellAccessibilityValue(true, false, true), "Not selected for export");
    EXPECT_EQ(B::cellAccessibilityValue(false, true, true), "Current glyph");
    EXPECT_EQ(B::cellAccessibilityValue(false, false, false), "");
    EXPECT_EQ(B::cellTooltip(true), "Artwork present");
    EXPECT_EQ(B::cellTooltip(false), "No artwork yet");

    struct Case {
        bool selected, current, contrast;
        B::CellStyle style;
    };
    // Selected takes precedence over current: a cell that is both gets 0.18 and not 0.11. Higher
    // contrast raises the values, for example 0.18 to 0.28 and 1.5 to 2, but an ordinary cell
    // keeps 0.04 and 1.
    for (const Case& c : {Case{true, true, false, {true, 0.18, true, 1, 1.5}},
                          Case{true, false, true, {true, 0.28, true, 1, 2}},
                          Case{false, true, false, {true, 0.11, true, 1, 1.5}},
                          Case{false, true, true, {true, 0.20, true, 1, 2}},
                          Case{false, false, false, {false, 0.04, false, 0.08, 1}},
                          Case{false, false, true, {false, 0.04, false, 0.45, 1}}}) {
        EXPECT_EQ(B::cellStyle(c.selected, c.current, c.contrast), c.style)
            << c.selected << c.current << c.contrast;
    }
}

TEST(VuveZirCharacterBrowser, JumpingAndSelecting) {
    VuveZirEditorSession session;
    const VuveZirProject sheet = project({"A", "E", "B", "C"}, {"A", "B"});
    // E has no artwork, so this filter would hide it. A successful jump has to return to showing
    // all characters, or its target would stay out of sight.
    session.setCharacterFilter(VuveZirCharacterFilter::drawn);
    // The spaces are trimmed, and as the sheet has no small e, the jump settles on the capital.
    B::editJump(session, " e ");
    B::jumpToCharacter(session, sheet);
    EXPECT_EQ(session.characterFilter(), VuveZirCharacterFilter::all);
    EXPECT_EQ(session.selectedCharacter(), "E");
    EXPECT_EQ(session.characterJump(), "");
    EXPECT_EQ(session.characterJumpMessage(), "");

    // The successful jump emptied the field, so jumping again finds nothing to look up.
    B::jumpToCharacter(session, sheet);
    EXPECT_EQ(session.characterJumpMessage(), "Enter one character.");
    // Typing clears the old message at once, before a new jump is tried.
    B::editJump(session, "Q");
    EXPECT_EQ(session.characterJumpMessage(), "");
    B::editJump(session, " Q\n");
    B::jumpToCharacter(session, sheet);
    EXPECT_EQ(session.characterJumpMessage(), "Q is not in this project.");
    // A failed jump keeps the text exactly as typed so it can be corrected, although the message
    // shows it trimmed.
    EXPECT_EQ(session.characterJump(), " Q\n");
    EXPECT_EQ(session.selectedCharacter(), "E");
    B::editJump(session, "AB");
    B::jumpToCharacter(session, sheet);
    EXPECT_EQ(session.characterJumpMessage(), "Enter one character.");

    // Outside selection mode a click only makes the cell current.
    B::pressCell(session, "B");
    EXPECT_EQ(session.selectedCharacter(), "B");
    EXPECT_TRUE(session.selectedCharacters().empty());
    B::toggleSelecting(session);
    // In selection mode each press toggles the cell and also makes it current. C goes in, A goes
    // in, C comes out again: only A is left selected, while C is still the current character.
    B::pressCell(session, "C");
    B::pressCell(session, "A");
    B::pressCell(session, "C");
    EXPECT_EQ(session.selectedCharacter(), "C");
    EXPECT_EQ(session.selectedCharacters(), (std::set<std::string>{"A"}));
    // Puts C back so that the selection is A and C. Selecting the drawn ones then gives A and B,
    // which shows that it replaces the selection and does not add to it.
    B::pressCell(session, "C");
    B::selectDrawn(session, sheet);
    EXPECT_EQ(session.selectedCharacters(), (std::set<std::string>{"A", "B"}));
    B::toggleSelecting(session);
    EXPECT_FALSE(session.selectingCharacters());
    // Leaving selection mode keeps what was chosen; only clearing empties it.
    EXPECT_EQ(session.selectedCharacters().size(), 2u);
    B::clearSelection(session);
    EXPECT_TRUE(session.selectedCharacters().empty());
    B::selectDrawn(session, project({"A"}, {}));
    EXPECT_TRUE(session.selectedCharacters().empty());
}

TEST(VuveZirProofStrip, TextsAndTheBindingToTheStoredText) {
    EXPECT_EQ(VuveZirProofStrip::hint(" \n "), "Enter text to preview your letterforms together.");
    EXPECT_EQ(VuveZirProofStrip::hint("Hello"),
              "Click a letter to edit it; outlines mark missing characters.");
    EXPECT_EQ(VuveZirProofStrip::toggleLabel(true), "Collapse word proof");
    EXPECT_EQ(VuveZirProofStrip::toggleLabel(false), "Expand word proof");

    const std::filesystem::path folder = Locations::makeTemporaryFolder("vuve-zir-proof-");
    {
        VuveZirStore store(folder / "vuve-zir.json");
        const std::string id = *store.addProject("Proof");
        // 2,500 characters, emoji and combining marks among them: the first 2,000 stay.
        std::string pasted;
        // Each round adds four characters as a reader counts them: the e with its accent, the
        // emoji, a and b. So 625 rounds make 2,500 and the limit of 2,000 falls after 500 rounds.
        // Counting code points, five per round, would cut after 400.
        for (int i = 0; i < 625; ++i) pasted += "e\u0301\U0001F600ab";
        VuveZirProofStrip::setPreviewText(store, id, pasted);
        std::string expected;
        for (int i = 0; i < 500; ++i) expected += "e\u0301\U0001F600ab";
        EXPECT_EQ(VuveZirProofStrip::previewText(store, id), expected);
        // Setting the text changes memory at once but leaves the save waiting; submitting then
        // gets it under way, and the test waits until nothing is outstanding.
        EXPECT_TRUE(store.pendingSave());
        VuveZirProofStrip::submit(store);
        EXPECT_TRUE(
            MainContext::runUntil([&] { return !store.saveOutstanding(); }, std::chrono::seconds(60)));
        EXPECT_EQ(VuveZirStore(folder / "vuve-zir.json").selectedProject()->previewText, expected);
        EXPECT_EQ(VuveZirProofStrip::previewText(store, "no-such-id"), "");
        // An unknown id must not even schedule a save, since nothing has changed.
        VuveZirProofStrip::setPreviewText(store, "no-such-id", "x");
        EXPECT_FALSE(store.pendingSave());
    }
    // Runs after the block above has destroyed the store, so the folder is not removed while the
    // store still uses it.
    std::filesystem::remove_all(folder);
}

}  // namespace VuveZirCharacterBrowserTests
