/*
 * Checks the glyph editor's decisions and the metrics panel. The first tests call functions on
 * plain values: anchor counts, the simplify offer, navigation, labels, number formats and the
 * layout of the metric picture. The MetricsPanel fixture then runs the panel on a real store in a
 * temporary folder, and results are read back from the store and the controller. Bearings become
 * undo steps of a glyph, while vertical metrics only lead to a delayed save. A test that waits for
 * that save has to run the main context, which settled does.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirGlyphEditor.hpp"
#include "letterform/workspace/VuveZirMetricsPanel.hpp"
#include "letterform/workspace/VuveZirWorkspaceController.hpp"
#include "platform/LocaleNumber.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirGlyphEditorTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace fs = std::filesystem;

namespace {

std::vector<VuveZirPoint> ring(std::size_t count) {
    std::vector<VuveZirPoint> points;
    // The first point is not repeated at the end; closing the contour is left to the path's closed
    // flag. A radius of 0.3 around (0.5, 0.5) keeps the points between 0.2 and 0.8.
    for (std::size_t index = 0; index < count; ++index) {
        const double angle = 6.283185307179586 * static_cast<double>(index) / static_cast<double>(count);
        points.push_back(pt(0.5 + 0.3 * std::cos(angle), 0.5 + 0.3 * std::sin(angle)));
    }
    return points;
}

// A closed contour of count nodes, the first with a handle.
VuveZirVectorPath curved(std::size_t count, bool closed = true) {
    // One handle is enough for the contour to count as curved, so it needs more nodes than a
    // corner contour before it can be simplified. count must be at least 1, because nodes[0] is
    // written.
    VuveZirVectorPath path = cornerPath(ring(count), closed);
    path.nodes[0].outgoing = pt(0.55, 0.85);
    return path;
}

}  // namespace

TEST(VuveZirGlyphEditorModel, AnchorsAndTheSimplifyOfferTable) {
    struct Case {
        const char* name;
        VuveZirGlyph glyph;
        long long anchors;
        bool simplifiable;
    };
    std::vector<VuveZirVectorPath> open;
    for (int index = 0; index < 3; ++index) open.push_back(cornerPath(ring(50), false));
    // A closed contour without handles can be simplified even at 3 or 4 nodes; one with a handle
    // needs more than 32. Pen strokes have no anchors, and three open contours of 50 nodes count
    // 150 anchors but give nothing to simplify. The rows for 32 and 33 and for 100 and 101 stand
    // on either side of the two limits.
    const Case cases[] = {
        {"pen strokes only", glyphWith("A", {penStroke({pt(0.1, 0.1), pt(0.2, 0.2)})}), 0, false},
        {"corner square", glyphWith("A", {vectorStroke({cornerPath(ring(4))})}), 4, true},
        {"traced polygon", glyphWith("A", {polygonStroke({triangle()})}), 3, true},
        {"32 nodes with a handle", glyphWith("A", {vectorStroke({curved(32)})}), 32, false},
        {"33 nodes with a handle", glyphWith("A", {vectorStroke({curved(33)})}), 33, true},
        {"100 simplifiable", glyphWith("A", {vectorStroke({curved(60), cornerPath(ring(40))})}), 100, true},
        {"101 simplifiable", glyphWith("A", {vectorStroke({curved(61), cornerPath(ring(40))})}), 101, true},
        {"150 open only", glyphWith("A", {vectorStroke(open)}), 150, false},
    };
    for (const Case& c : cases) {
        const long long anchors = VuveZirGlyphEditor::anchorCount(c.glyph);
        const bool simplifiable = VuveZirGlyphEditor::canSimplify(c.glyph);
        EXPECT_EQ(anchors, c.anchors) << c.name;
        EXPECT_EQ(simplifiable, c.simplifiable) << c.name;
        // "Simplify outline…" is in exactly one place, or in none for dense open contours.
        const bool offer = VuveZirGlyphEditor::showsSimplifyOffer(anchors, simplifiable);
        const bool menu = VuveZirGlyphEditor::menuListsSimplify(anchors);
        EXPECT_FALSE(offer && menu) << c.name;
        // 100 anchors still belong to the menu, 101 to the offer. The 150 open anchors are past
        // the menu's limit and not simplifiable, so neither place has the entry, while pen strokes
        // with 0 anchors still leave it in the menu.
        EXPECT_EQ(offer, anchors > 100 && simplifiable) << c.name;
        EXPECT_EQ(menu, anchors <= 100) << c.name;
    }
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // this way; the rest of the wording is left open.
    EXPECT_EQ(VuveZirGlyphEditor::simplifyOfferText(101).rfind("101 points \u2014 simplify", 0), 0u);
}

TEST(VuveZirGlyphEditorModel, EditedGlyphKeyModeAndComponents) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Editor", {"A", "B", "C"});
    project.glyphs["A"] = glyphWith("A", {polygonStroke({triangle(0.1, 0.1, 0.2)})});
    project.glyphs["C"] = glyphWith("C", {penStroke({pt(0.1, 0.1), pt(0.2, 0.2)})});
    project.glyphs["C"].components = std::vector<VuveZirComponentUse>{use("A", 0.1, 0)};

    // A character without a stored glyph yields an empty one, so callers need no separate case for
    // it.
    const VuveZirGlyph blank = VuveZirGlyphEditor::editedGlyph(project, "Q");
    EXPECT_EQ(blank, VuveZirWorkspaceController::emptyGlyph("Q"));
    EXPECT_FALSE(blank.hasArtwork());

    const VuveZirGlyph c = VuveZirGlyphEditor::editedGlyph(project, "C");
    // C is shown in vector mode although the flag is false, because it uses a component; A, which
    // uses none, is not.
    EXPECT_TRUE(VuveZirGlyphEditor::showsVectorMode(false, c));
    EXPECT_FALSE(VuveZirGlyphEditor::showsVectorMode(false, project.glyphs["A"]));
    // Only what the component brings in is returned: A's triangle, recognisable by its contours,
    // and not C's own pen stroke.
    const auto placed = VuveZirGlyphEditor::componentStrokes(project, c);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].contours);
    EXPECT_TRUE(VuveZirGlyphEditor::componentStrokes(project, blank).empty());

    // The parts are joined in order, so B in place of A gives another key. In the session's cache
    // another key means another vector editor.
    EXPECT_EQ(VuveZirGlyphEditor::editorKey("P1", "A", "r2"), "P1Ar2");
    EXPECT_NE(VuveZirGlyphEditor::editorKey("P1", "A", "r2"), VuveZirGlyphEditor::editorKey("P1", "B", "r2"));
    EXPECT_EQ(VuveZirGlyphEditor::historyNote("A"),
              "History applies to A artwork and spacing in this session.");
}

TEST(VuveZirGlyphEditorModel, NavigationUnderTheFilter) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Steps", {"A", "B", "C", "D", "E"});
    project.glyphs["B"] = glyphWith("B", {polygonStroke({triangle()})});
    project.glyphs["D"] = glyphWith("D", {polygonStroke({triangle()})});
    using F = VuveZirCharacterFilter;
    struct Case {
        const char* selected;
        F filter;
        int offset;
        std::optional<std::string> reached;
    };
    // Steps follow the filtered sequence with the selected character kept in it: for C under drawn
    // that is B, C, D, and under empty A, C, E, so -1 passes over B and reaches A. The ends do not
    // wrap round, an offset may cover several characters, and Q, which is not in the list, has no
    // neighbours.
    const Case cases[] = {
        {"C", F::drawn, -1, "B"},
        {"C", F::drawn, +1, "D"},
        {"B", F::drawn, -1, std::nullopt},
        {"D", F::drawn, +1, std::nullopt},
        {"A", F::all, -1, std::nullopt},
        {"E", F::all, +1, std::nullopt},
        {"A", F::all, +4, "E"},
        {"C", F::empty, -1, "A"},
        {"Q", F::all, +1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VuveZirGlyphEditor::adjacentCharacter(project, c.selected, c.filter, c.offset), c.reached)
            << c.selected << " " << c.offset;
    const VuveZirProject single = VuveZirProject::make(std::nullopt, "One", {"A"});
    EXPECT_FALSE(VuveZirGlyphEditor::adjacentCharacter(single, "A", F::all, -1));
    EXPECT_FALSE(VuveZirGlyphEditor::adjacentCharacter(single, "A", F::all, +1));

    // The filter's name goes into the text in lower case, except for all, which adds no word.
    EXPECT_EQ(VuveZirGlyphEditor::previousHelp(F::all), "Previous glyph (Ctrl+[)");
    EXPECT_EQ(VuveZirGlyphEditor::previousHelp(F::drawn), "Previous drawn glyph (Ctrl+[)");
    EXPECT_EQ(VuveZirGlyphEditor::nextHelp(F::empty), "Next empty glyph (Ctrl+])");
}

TEST(VuveZirBrushSettingsModel, LabelsAndEnabledControlsByTool) {
    using T = VuveZirDrawingTool;
    namespace B = VuveZirBrushSettings;
    struct Case {
        T tool;
        const char* label;
        bool nib, width, smoothing, pressure;
        const char* helpStart;
    };
    // The eraser uses only the width, from which the canvas derives its radius. Reshape moves
    // points that already exist, so none of the four settings applies to it.
    const Case cases[] = {
        {T::pen, "Stroke", true, true, true, true, "Draw with a mouse, touchpad or pen tablet."},
        {T::eraser, "Eraser size", false, true, false, false, "Drag across a line or filled shape"},
        {T::reshape, "Point editing", false, false, false, false, "Drag a blue outline point"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(B::widthLabel(c.tool), c.label);
        EXPECT_EQ(B::nibEnabled(c.tool), c.nib) << c.label;
        EXPECT_EQ(B::widthEnabled(c.tool), c.width) << c.label;
        EXPECT_EQ(B::smoothingEnabled(c.tool), c.smoothing) << c.label;
        EXPECT_EQ(B::pressureEnabled(c.tool), c.pressure) << c.label;
        EXPECT_EQ(B::toolHelp(c.tool).rfind(c.helpStart, 0), 0u) << c.label;
        EXPECT_NE(B::toolHelp(c.tool).find("Ctrl+Z"), std::string::npos);
    }
    EXPECT_EQ(B::tabletStatus(false), "Pen tablet");
    EXPECT_EQ(B::tabletStatus(true), "Tablet active");
}

TEST(VuveZirLocaleNumbers, FixedDigitsInTheLocaleFormat) {
    struct Case {
        double value;
        int digits;
        const char* locale;
        const char* text;
    };
    // The locale is an argument, so the results do not depend on the machine's own setting. The
    // encoding after the dot in de_DE.UTF-8 makes no difference, C and POSIX use a decimal point,
    // and missing digits are filled with zeros: 0.5 at two digits becomes 0,50.
    const Case cases[] = {
        {0.026, 3, "en_US", "0.026"}, {0.026, 3, "de_DE.UTF-8", "0,026"}, {0.56, 2, "C", "0.56"},
        {0.5, 2, "fr_FR", "0,50"},    {0.2, 3, "POSIX", "0.200"},         {0.07, 3, "en_GB", "0.070"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleNumber::fixed(c.value, c.digits, c.locale), c.text) << c.locale;
    EXPECT_EQ(VuveZirBrushSettings::widthText(0.026, "en_US"), "0.026");
    EXPECT_EQ(VuveZirMetricsPanel::valueText(0.56, "de_DE"), "0,56");
}

TEST(VuveZirMetricIllustrationLayout, GuidesLettersAndTooSmallViews) {
    namespace I = VuveZirMetricIllustration;
    // Made-up measures replace a real font so that the results can be worked out by hand: at size
    // 100 a capital is 70 high and a small letter 50, and each letter is 0.6 of its size wide.
    I::FontMeasures font;
    font.capHeightAt100 = 70;
    font.xHeightAt100 = 50;
    font.advance = [](const std::string&, double size) { return size * 0.6; };
    // 20 points or less in either direction leaves no box.
    EXPECT_FALSE(I::layout(300, 20, {}, 0.08, 0.08, font).drawn);
    EXPECT_FALSE(I::layout(20, 118, {}, 0.08, 0.08, font).drawn);

    // 400 × 220: box x 20…380, y 10…210.
    const I::Layout shown = I::layout(400, 220, {}, 0.08, 0.08, font);
    ASSERT_TRUE(shown.drawn);
    // y grows upwards here: the baseline lies at 10 + 36 = 46 and the cap height above it at 10 +
    // 156 = 166.
    EXPECT_NEAR(shown.baselineY, 10 + 0.18 * 200, 1e-9);
    EXPECT_NEAR(shown.capHeightY, 10 + 0.78 * 200, 1e-9);
    // The H is as tall as cap height minus baseline: 120 points of a 70-unit cap height.
    EXPECT_NEAR(shown.capitalSize * 70 / 100, 120, 1e-9);
    // The x reaches from 0.18 to 0.56 of the 200 points, which is 76, so its size is 76 × 100 / 50
    // = 152.
    EXPECT_NEAR(shown.smallSize * 50 / 100, 76, 1e-9);
    ASSERT_EQ(shown.letters.size(), 3u);
    // The H starts 8 points after the left line, at 20 + 28.8 + 8 = 56.8. Its size is 120 × 100 /
    // 70 ≈ 171.43 and its width about 102.86, so with a gap of 7 the x starts near 166.66.
    EXPECT_NEAR(shown.letters[0].x, 20 + 0.08 * 360 + 8, 1e-9);
    EXPECT_NEAR(shown.letters[1].x, shown.letters[0].x + shown.capitalSize * 0.6 + 7, 1e-9);

    // Bearings of 0.4 put the lines 40 % in from either side.
    const I::Layout wide = I::layout(400, 220, {}, 0.4, 0.4, font);
    // The lines stand at 164 and 236. The H starts at 172 and the x near 281.9, already past the
    // right line, yet both stay; the limit at 236 - 18 = 218 removes only the p.
    EXPECT_NEAR(wide.leftX, 20 + 0.4 * 360, 1e-9);
    EXPECT_NEAR(wide.rightX, 380 - 0.4 * 360, 1e-9);
    // The p is left out when it would start at or past 18 points before the right line.
    EXPECT_EQ(wide.letters.size(), 2u);

    // Metrics squeezed into a short view: the H keeps 12 points, the x 10 points.
    VuveZirMetrics close;
    close.baseline = 0.18;
    close.xHeight = 0.23;
    close.capHeight = 0.28;
    // The box is 118 - 20 = 98 high, so the H would get 0.1 × 98 = 9.8 points and the x 0.05 × 98
    // = 4.9; the minimums of 12 and 10 take over.
    const I::Layout squeezed = I::layout(300, 118, close, 0.08, 0.08, font);
    EXPECT_NEAR(squeezed.capitalSize, 12 * 100 / 70.0, 1e-9);
    EXPECT_NEAR(squeezed.smallSize, 10 * 100 / 50.0, 1e-9);
    // By the plain rule, height × 100 / measure, these would be 1000 and about 1.43. The results
    // are held at 500 and 9, so a tiny measure or a tiny height gives no extreme font size.
    EXPECT_EQ(I::fittedSize(0.5, 5), 500);
    EXPECT_EQ(I::fittedSize(70, 1), 9);
}

namespace {

// One project with two characters, A drawn and B without artwork. Members are built from top to
// bottom and destroyed in reverse: the controller and the panel are made from members above them,
// and the folder stands first so that it is removed only after the store that writes into it is
// gone.
class MetricsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        VuveZirProject project = VuveZirProject::make(std::nullopt, "Metrics", {"A", "B"});
        project.glyphs["A"] = glyphWith("A", {polygonStroke({triangle()})});
        projectID = *store.addGeneratedProject(project);
        // The new project is saved here, so later checks of the save revision see only the changes
        // made through the panel.
        ASSERT_TRUE(store.save());
        controller.appear();
    }
    // Ends what appear began while the store, the session and the bridge still exist; the members
    // are destroyed only after TearDown.
    void TearDown() override { controller.disappear(); }
    bool settled() {
        // The delayed save needs a running main context, so the test drives it until nothing is
        // outstanding. The result is false if 60 seconds pass first.
        return MainContext::runUntil([&] { return !store.saveOutstanding(); }, std::chrono::seconds(60));
    }
    VuveZirMetrics metrics() const { return store.selectedProject()->metrics; }

    struct Folder {
        fs::path path = Locations::makeTemporaryFolder("vuve-zir-metrics-");
        ~Folder() {
            // The overload with an error code reports a failure instead of throwing it; an
            // exception leaving a destructor would end the program.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    VuveZirStore store{folder.path / "vuve-zir.json"};
    VuveZirEditorSession session;
    VuveZirEditMenuBridge bridge;
    VuveZirWorkspaceController controller{store, session, bridge};
    VuveZirMetricsPanel panel{store, controller};
    std::string projectID;
};

}  // namespace

TEST_F(MetricsPanel, SlidersClampAgainstTheirNeighbours) {
    using K = VuveZirMetricsPanel::MetricKind;
    EXPECT_EQ(panel.metric(projectID, K::baseline), 0.18);
    EXPECT_EQ(panel.metric(projectID, K::xHeight), 0.56);
    EXPECT_EQ(panel.metric(projectID, K::capHeight), 0.78);
    struct Case {
        K kind;
        double value;
        VuveZirMetrics before;
        double stored;
    };
    // A metric stops 0.05 short of its neighbour. The baseline asked for 0.42 stops at 0.30 - 0.05
    // = 0.25, and the x-height stays between 0.18 + 0.05 = 0.23 and 0.78 - 0.05 = 0.73. The cap
    // height is held by the x-height, not the baseline: 0.56 + 0.05 = 0.61.
    const Case cases[] = {
        {K::baseline, 0.42, {0.18, 0.30, 0.78}, 0.25},
        {K::xHeight, 0.12, {0.18, 0.56, 0.78}, 0.23},
        {K::xHeight, 0.88, {0.18, 0.56, 0.78}, 0.73},
        {K::capHeight, 0.22, {0.18, 0.56, 0.78}, 0.61},
    };
    for (const Case& c : cases) {
        store.updateProject(projectID, false, [&](VuveZirProject& p) { p.metrics = c.before; });
        panel.setMetric(projectID, c.kind, c.value);
        EXPECT_NEAR(panel.metric(projectID, c.kind), c.stored, 1e-12) << c.value;
        EXPECT_EQ(VuveZirMetricsPanel::valueText(panel.metric(projectID, c.kind), "en_US"),
                  LocaleNumber::fixed(c.stored, 2, "en_US"));
    }
    // A project that is gone reads 0 and takes nothing.
    EXPECT_EQ(panel.metric("00000000-0000-0000-0000-000000000000", K::baseline), 0);
    panel.setMetric("00000000-0000-0000-0000-000000000000", K::baseline, 0.3);
    // Writing to the unknown id must not create a project.
    EXPECT_EQ(store.state().projects.size(), 1u);
}

TEST_F(MetricsPanel, MetricChangesSaveOnceAfterTheDelayOrAtRelease) {
    using K = VuveZirMetricsPanel::MetricKind;
    const auto revision = store.queuedSaveRevision();
    // Released with nothing outstanding: nothing is written.
    panel.endDrag();
    EXPECT_EQ(store.queuedSaveRevision(), revision);

    // Two changes in a row leave one save pending and queue nothing yet. Once settled has let the
    // delay run out, the revision has risen by 1, not 2.
    panel.setMetric(projectID, K::capHeight, 0.8);
    panel.setMetric(projectID, K::capHeight, 0.82);
    EXPECT_TRUE(store.pendingSave());
    EXPECT_EQ(store.queuedSaveRevision(), revision);
    ASSERT_TRUE(settled());
    EXPECT_EQ(store.queuedSaveRevision(), revision + 1);

    panel.setMetric(projectID, K::capHeight, 0.84);
    panel.endDrag();  // written at once
    EXPECT_EQ(store.queuedSaveRevision(), revision + 2);
    EXPECT_FALSE(store.pendingSave());
    // Vertical metrics are not glyph edits.
    EXPECT_TRUE(controller.glyphUndo().empty());
}

TEST_F(MetricsPanel, BearingsAreUndoableGlyphEdits) {
    session.setSelectedCharacter("B");
    const VuveZirGlyph blank = VuveZirGlyphEditor::editedGlyph(*store.selectedProject(), "B");
    EXPECT_EQ(panel.bearing(blank, projectID, true), 0.08);
    // Outside a drag each call is a step of its own, three in all. They are all given the same
    // blank glyph, so the later calls must build on the stored one; otherwise setting the right
    // bearing would wipe out the 0.14 on the left.
    panel.setBearing(blank, projectID, true, 0.12);
    panel.setBearing(blank, projectID, true, 0.14);
    panel.setBearing(blank, projectID, false, 0.2);
    const VuveZirGlyph stored = store.selectedProject()->glyphs.at("B");
    EXPECT_EQ(stored.leftSideBearing, 0.14);
    EXPECT_EQ(stored.rightSideBearing, 0.2);
    // Read back from the store, not from the blank glyph the panel was given.
    EXPECT_EQ(panel.bearing(blank, projectID, true), 0.14);
    EXPECT_EQ(controller.glyphUndo().size(), 3u);
    // Only the last step is taken back: the right bearing returns to 0.08, the left keeps 0.14,
    // and two steps remain.
    controller.undoStroke(stored, projectID);
    EXPECT_EQ(panel.bearing(blank, projectID, false), 0.08);
    EXPECT_EQ(panel.bearing(blank, projectID, true), 0.14);

    // The changes of one drag, from press to release, are one step; the next drag another.
    for (const double end : {0.2, 0.3}) {
        panel.beginDrag();
        // Adding 0.01 repeatedly gathers rounding error, so the final call sets end itself and the
        // exact comparison below holds. The two steps left from before and one for each drag make
        // 4.
        for (double v = 0.15; v < end; v += 0.01) panel.setBearing(blank, projectID, true, v);
        panel.setBearing(blank, projectID, true, end);
        panel.endDrag();
    }
    EXPECT_EQ(panel.bearing(blank, projectID, true), 0.3);
    ASSERT_EQ(controller.glyphUndo().size(), 4u);
    controller.undoStroke(store.selectedProject()->glyphs.at("B"), projectID);
    EXPECT_EQ(panel.bearing(blank, projectID, true), 0.2);
    // Undoing the first drag goes back to the value from before it, 0.14, not to one of the values
    // set on the way to 0.2.
    controller.undoStroke(store.selectedProject()->glyphs.at("B"), projectID);
    EXPECT_EQ(panel.bearing(blank, projectID, true), 0.14);
}

TEST_F(MetricsPanel, ABlockedStoreTakesNoMetricOrSave) {
    store.updateProject(projectID, false, [](VuveZirProject& p) { p.metrics.capHeight = 0.8; });
    // An unreadable file blocks the store.
    fs::create_directories(folder.path / "bad");
    {
        // The stream is closed at the end of this block, so the text is in the file before the
        // store below reads it.
        std::ofstream out(folder.path / "bad" / "vuve-zir.json");
        out << "{not json";
    }
    VuveZirStore unreadable(folder.path / "bad" / "vuve-zir.json");
    ASSERT_TRUE(unreadable.readBlocked());
    VuveZirEditorSession otherSession;
    VuveZirWorkspaceController other{unreadable, otherSession, bridge};
    VuveZirMetricsPanel blockedPanel{unreadable, other};
    blockedPanel.setMetric(projectID, VuveZirMetricsPanel::MetricKind::baseline, 0.3);
    // The blocked store refuses the change, so no save is pending. It holds no project with this
    // id either, so the metric reads 0, as for a project that is gone.
    EXPECT_FALSE(unreadable.pendingSave());
    EXPECT_EQ(blockedPanel.metric(projectID, VuveZirMetricsPanel::MetricKind::baseline), 0);
}

}  // namespace VuveZirGlyphEditorTests
