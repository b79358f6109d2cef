/*
 * Checks the workspace layout helpers, which turn sizes, a project or messages into measurements
 * and display texts without needing a window. The size tests are tables whose rows sit on both
 * sides of a limit, so a changed limit fails under the name or value of its row. The text tests
 * compare full sentences where they can, and cover the absent, empty and plural forms.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "letterform/workspace/VuveZirWorkspaceLayout.hpp"

namespace VuveZirWorkspaceLayoutTests {

using namespace glyphmere;
namespace Layout = VuveZirWorkspaceLayout;

// One stored value goes through both functions because their ranges differ: 184 to 420 for the
// browser and 126 to 340 for the proof strip, ends included. So 400 is kept as a width but cut to
// 340 as a height.
TEST(VuveZirWorkspaceLayout, StoredSizesAreClampedToTheirRanges) {
    struct Case {
        double stored, width, height;
    };
    const Case cases[] = {{100, 184, 126}, {500, 420, 340}, {184, 184, 184}, {420, 420, 340},
                          {270, 270, 270}, {80, 184, 126},  {400, 400, 340}, {200, 200, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(Layout::clampedBrowserWidth(c.stored), c.width) << c.stored;
        EXPECT_EQ(Layout::clampedProofStripHeight(c.stored), c.height) << c.stored;
    }
}

TEST(VuveZirWorkspaceLayout, TheWorkingAreaFollowsWidthHeightAndFocus) {
    struct Case {
        const char* name;
        // A row that gives just a width and height takes the input's defaults for the rest. The
        // rows with stored sizes have to spell out the flags in between because the values are
        // positional.
        Layout::WorkingAreaInput input;
        double proof;
        bool compact;
        double browser;
        bool shown, draggable;
        double editor;
        int columns;
        double rowWidth, rowHeight;
    };
    using In = Layout::WorkingAreaInput;
    // The browser gives way before the editor does. Its width is the window's minus 644, held
    // between 152 and the stored 270: 800 gives 156, 900 gives 256, 700 would give 56 and stops at
    // 152, and 1000 reaches 270. The divider can be dragged once the stored width fits. The editor
    // gets what is left after the browser, 16 and a further 60, so it stays at 568 for both 800
    // and 900. That is one metrics column; 654 is enough for three.
    const Case cases[] = {
        {"narrow", In{800, 700}, 166, true, 156, true, false, 800 - 172 - 60, 1, 784, 521},
        {"wide enough for the stored width", In{1000, 700}, 166, true, 270, true, true, 654, 3, 984, 521},
        {"browser floor", In{700, 700}, 166, true, 152, true, false, 700 - 168 - 60, 1, 684, 521},
        {"one metrics column", In{900, 700}, 166, true, 256, true, false, 568, 1, 884, 521},
        {"just compact", In{1199, 900}, 166, true, 270, true, true, 853, 3, 1183, 721},
        {"wide", In{1200, 900}, 166, false, 270, true, true, 854, 3, 1200, 721},
        {"wide floor of the row", In{1200, 500}, 166, false, 270, true, true, 854, 3, 1200, 520},
        {"compact floor of the row", In{1000, 500}, 166, true, 270, true, true, 654, 3, 984, 440},
        {"focus without characters", In{1600, 900, true, false}, 0, true, 270, false, true, 1540, 3, 1584,
         887},
        {"focus with characters", In{1600, 900, true, true}, 0, true, 270, true, true, 1254, 3, 1584, 887},
        {"tall stored strip", In{1300, 900, false, true, true, true, 270, 500}, 340, false, 270, true, true,
         954, 3, 1300, 547},
        {"short stored strip", In{1300, 900, false, true, true, true, 270, 50}, 126, false, 270, true, true,
         954, 3, 1300, 761},
        {"no proof text", In{1300, 900, false, true, true, false}, 88, false, 270, true, true, 954, 3, 1300,
         811},
        {"collapsed strip", In{1300, 900, false, true, false, true}, 44, false, 270, true, true, 954, 3, 1300,
         855},
        {"too narrow for anything", In{10, 10}, 166, true, 152, true, false, 10 - 168 - 60, 1, 0, 440},
    };
    // The row loses 16 of its width when compact, which holds below 1200 or in focus, and stops at
    // 0. Its height is the window's minus the strip and 13, as in 700 - 166 - 13 = 521, or minus 1
    // when an unfocused layout has no proof divider: 900 - 88 - 1 = 811. The floor is 520 when
    // wide and 440 when compact.
    for (const Case& c : cases) {
        const Layout::WorkingArea area = Layout::workingArea(c.input);
        EXPECT_EQ(area.proofStripHeight, c.proof) << c.name;
        EXPECT_EQ(area.compact, c.compact) << c.name;
        EXPECT_EQ(area.browserWidth, c.browser) << c.name;
        EXPECT_EQ(area.showsBrowser, c.shown) << c.name;
        EXPECT_EQ(area.draggableBrowserDivider, c.draggable) << c.name;
        // Hiding the browser frees its space but not its width: browserWidth still reports 270,
        // ready for when it is shown again.
        EXPECT_EQ(area.reservedWidth, c.shown ? c.browser + 16 : 0) << c.name;
        // This width has no floor, so a window 10 wide gives 10 - 168 - 60 = -218. Callers have to
        // cope with a negative value.
        EXPECT_EQ(area.editorWidth, c.editor) << c.name;
        EXPECT_EQ(area.metricsColumns, c.columns) << c.name;
        EXPECT_EQ(area.rowWidth, c.rowWidth) << c.name;
        EXPECT_EQ(area.rowHeight, c.rowHeight) << c.name;
        EXPECT_EQ(area.showsProofStrip, !c.input.focusEditor) << c.name;
        // There is something to resize only when the strip is visible, expanded and has text; a
        // collapsed or empty strip has a fixed height, 44 or 88.
        EXPECT_EQ(area.showsProofDivider,
                  !c.input.focusEditor && c.input.proofStripExpanded && c.input.hasProofText)
            << c.name;
    }
}

TEST(VuveZirWorkspaceLayout, TextsOfTheSidebarHeaderAndAlerts) {
    // No characters are passed, so the project starts with its default set of 76.
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Draft");
    EXPECT_EQ(Layout::completionText(project), "0/76 glyphs");
    EXPECT_EQ(Layout::sidebarCountText(project), "0 of 76 drawn");
    EXPECT_EQ(Layout::deletedProjectsTitle(3), "Deleted projects (3)");
    EXPECT_EQ(Layout::restoreTitle("Draft"), "Restore \u201CDraft\u201D");
    EXPECT_EQ(Layout::familiesText(12), "12 library families remain untouched.");
    EXPECT_EQ(Layout::clearMessage(std::string("g")),
              "This removes every stroke from g. The current project file is backed up before the change.");
    // Without a character the sentence falls back to "this glyph" instead of leaving a gap.
    EXPECT_EQ(Layout::clearMessage(std::nullopt),
              "This removes every stroke from this glyph. The current project file is backed up before the "
              "change.");
    EXPECT_EQ(Layout::deleteMessage(std::string("Draft")),
              "\u201CDraft\u201D will move to Deleted projects, where you can restore it. Source fonts and "
              "exported "
              "font files stay in place.");
    EXPECT_EQ(Layout::emptyStateTitle(true), "Dizivadevu Vodazi data needs attention");
    EXPECT_EQ(Layout::emptyStateTitle(false), "Start a Dizivadevu Vodazi project");
    // A given message is shown word for word; the invitation to start drawing appears when it is
    // empty.
    EXPECT_EQ(Layout::emptyStateText("Broken."), "Broken.");
    EXPECT_EQ(Layout::emptyStateText("").rfind("Draw from scratch", 0), 0u);
    // An error hides the status text, so a failure is not covered by an older success message.
    EXPECT_EQ(Layout::statusLine("Failed.", "Done."), "Failed.");
    EXPECT_EQ(Layout::statusLine("", "Done."), "Done.");
    EXPECT_EQ(Layout::statusLine("", ""), "");

    struct ProofCase {
        const char* text;
        bool has;
    };
    // Text made of blanks and line breaks counts as none, which keeps the strip at its small
    // height.
    for (const ProofCase& c : {ProofCase{"  \n ", false}, ProofCase{"", false}, ProofCase{" a ", true}}) {
        project.previewText = c.text;
        EXPECT_EQ(Layout::hasProofText(project), c.has) << '"' << c.text << '"';
    }
}

TEST(VuveZirWorkspaceLayout, FactsLinesOfRemixesAndMasters) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Remix");
    // Both lines are optional and absent for a plain project, so the caller can leave the row out.
    EXPECT_FALSE(Layout::remixLine(project));
    EXPECT_FALSE(Layout::activeMasterLine(project));

    struct Case {
        VuveZirRemixMode mode;
        VuveZirStarterPreset preset;
        double amount;
        std::optional<std::vector<std::string>> preserved;
        const char* summary;
    };
    // The cases cover the three states of the preserved list: absent, empty and filled. The first
    // two leave out the closing sentence, while two characters give "2 glyphs retain". The amount
    // is rounded to a whole percentage, so 0.346 reads 35% and not 34%. The word for a mode can
    // differ from its enumerator, as "Splice" for interleave.
    const Case cases[] = {
        {VuveZirRemixMode::blend, VuveZirStarterPreset::clean, 0.5, std::nullopt,
         "Editable local remix of A-Regular + B-Bold. Blend at 50% with the Clean preset."},
        {VuveZirRemixMode::interleave, VuveZirStarterPreset::poster, 0.346, std::vector<std::string>{},
         "Editable local remix of A-Regular + B-Bold. Splice at 35% with the Poster preset."},
        {VuveZirRemixMode::alternate, VuveZirStarterPreset::kinetic, 1, std::vector<std::string>{"a", "g"},
         "Editable local remix of A-Regular + B-Bold. Alternate glyphs at 100% with the Kinetic preset. 2 "
         "glyphs "
         "retain a source shape with combined proportions."},
    };
    for (const Case& c : cases) {
        VuveZirRemixProvenance provenance;
        provenance.sourcePostScriptNames = {"A-Regular", "B-Bold"};
        provenance.mode = c.mode;
        provenance.preset = c.preset;
        provenance.blendAmount = c.amount;
        provenance.preservedCharacters = c.preserved;
        EXPECT_EQ(provenance.summary(), c.summary);
        project.remixProvenance = provenance;
        // The facts line is the summary plus the licence reminder, so it has to follow any change
        // in the summary's wording.
        EXPECT_EQ(
            Layout::remixLine(project),
            std::string(c.summary) + " Review both source font licenses before distributing the result.");
        // The help text names the characters, separated by spaces, where the summary only counts
        // them. With none to name it repeats the summary.
        const bool listed = c.preserved && !c.preserved->empty();
        EXPECT_EQ(Layout::remixHelp(project),
                  listed ? std::string("Source structure preserved for: a g") : std::string(c.summary));
    }

    VuveZirMaster light, bold;
    light.name = "Light";
    bold.name = "Bold";
    project.masters = std::vector<VuveZirMaster>{light, bold};
    // An id that matches no master gives no line, rather than falling back to the first master.
    project.activeMasterID = "not-a-master";
    EXPECT_FALSE(Layout::activeMasterLine(project));
    // Bold is second in the list, so finding it shows a lookup by id. This depends on the two
    // default-made masters having different ids.
    project.activeMasterID = bold.id;
    EXPECT_EQ(Layout::activeMasterLine(project), "Active master: Bold");
}

}  // namespace VuveZirWorkspaceLayoutTests
