// The template sweep, the legacy layouts, the format checks and the Figma bounds: their rows'
// counterexamples and a run of the groups on a run seeded with the saved client board.
#include <algorithm>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"
#include "support/StudioChecksSavedClientBoard.hpp"
#include "support/TemporaryHome.hpp"

#include "library/catalog/Family.hpp"
#include "platform/Error.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksFigmaBounds.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTemplateCanvases.hpp"
#include "spaces/checks/StudioChecksTemplateGeometry.hpp"
#include "spaces/checks/StudioChecksTemplateSweep.hpp"

namespace StudioChecksTemplateGroupsTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// Collects values on which all the sweep rows hold at once, although fields such as posterTitle
// and bagText concern different canvases; a fault then only has to touch what its row reads.
TemplateSweepValues sweepHolding() {
    TemplateSweepValues v;
    v.kind = CanvasKind::website;
    v.width = v.planWidth = 390;
    v.planHeight = 2000;
    v.featureStories = 3;
    v.bagText = "Bag (0)";
    v.bagRightAligned = true;
    v.bagMaxX = 366.5;
    v.saveActionText = "QUICK CAPTURE  SAVE";
    // The tops lie 0.9 apart at most and pass; the fault for row 1106 widens that to 1 and fails.
    v.metricTops = {100, 100.5, 100.9};
    v.articleBodies = 1;
    v.editorialDisplay = CanvasProofing::Contrast{7, false};
    v.posterTitle = CanvasProofing::Contrast{3, false};
    v.programText = "FRI  LIVE SETS";
    v.figuresText = "FIGURES / 12";
    v.firstSection = "Website:navigation";
    v.lastSectionAfterMove = v.firstSection;
    v.elements = v.elementsAfterMove = v.elementsShownAgain = 12;
    v.movedPlanInside = true;
    return v;
}

// The height sits exactly on the limit: a text of 20 in a frame of 15 is 5 short and passes, and
// 20.5 fails. The frame runs from 10 to 25 inside a section from 9 to 26, and row 111 fails once
// the section starts at 11.5, 1.5 below the frame's top.
TemplateTextGeometryValues geometryHolding() {
    TemplateTextGeometryValues v;
    v.canvas = "Website at 390 px";
    v.renderedHeight = 20;
    v.frame = {0, 10, 100, 15};
    v.section = CanvasRect{0, 9, 100, 17};
    // A strip 3.9 wide and 100 tall passes while 4 by 4 fails, so the area of the overlap is not
    // what decides.
    v.overlap = {0, 0, 3.9, 100};
    v.first = "Website:navigation|Caption|0";
    v.second = "Website:navigation|Caption|1";
    return v;
}

TemplateFormatValues formatHolding() {
    TemplateFormatValues v;
    v.signatures = 5;
    // Each role contributes two ids. For the caption role both would be Type
    // system:Caption|Caption|0, so its second one takes index 1; for other roles the names differ
    // and both keep 0. The fault for row 1169 removes the id with index 1.
    for (TypeRole role : allTypeRoles) {
        const std::string name = rawName(role);
        v.typeSystemIDs.insert("Type system:" + name + "|Caption|0");
        v.typeSystemIDs.insert("Type system:" + name + "|" + name +
                               (role == TypeRole::caption ? "|1" : "|0"));
    }
    v.role = TypeRole::caption;
    v.kind = CanvasKind::poster;
    v.pdfOpened = true;
    v.pages = {{960, 2000}};
    // The page may be smaller than the plan by a fraction of a point: 960 by 2000 is accepted for
    // 960.5 by 2000.9.
    v.planSize = {960.5, 2000.9};
    v.payloadFormat = "quillnest-figma";
    v.frameObjects = 2;
    return v;
}

FigmaBoundValues figmaHolding() {
    FigmaBoundValues v;
    v.aggregateRefused = v.namesRefused = true;
    v.aggregateError = "The layout contains too much text.";
    v.namesError = "A layer has an invalid name.";
    v.alignment = "RIGHT";
    v.lineHeight = 32;
    v.kerning = false;
    v.featureTags = std::set<std::string>{"liga"};
    return v;
}

// Returns the error the row throws, or one with code 0 if it passes, so callers can compare the
// code or the message without a try block.
template <class Values>
Error templateRowFailure(const Rows<Values>& rows, int number, const Values& values) {
    try {
        rows.check(number, values);
    } catch (const Error& error) {
        return error;
    }
    return Error("none", "passed", 0);
}

}  // namespace

GLYPHMERE_ROW_FAULTS(TemplateCanvases) {
    using S = TemplateSweepValues;
    expectEveryRowCanFail<S>(
        templateSweepRows(), [](int) { return sweepHolding(); },
        {
            {1088, [](S& v) { v.planWidth = 400; }},
            {1091,
             [](S& v) {
                 v.clippedName = "Website:hero|Display|0";
                 v.clippedFrame = CanvasRect{-4, 0, 10, 10};
             }},
            {1094, [](S& v) { v.featureStories = 4; }},
            {1097, [](S& v) { v.bagMaxX = 390 - 56; }},  // the wide margin at a narrow width
            {1103, [](S& v) { v.saveActionText = "Save"; }},
            {1106,
             [](S& v) {
                 v.metricTops = {100, 101, 100};
             }},
            {1111, [](S& v) { v.articleBodies = 2; }},  // split into columns
            {1114, [](S& v) { v.editorialDisplay->overlaid = true; }},
            {1120, [](S& v) { v.posterTitle->minimum = 2.99; }},
            {1122, [](S& v) { v.programText = "FRI LIVE SETS"; }},
            {1127, [](S& v) { v.figuresText = std::nullopt; }},
            {1134, [](S& v) { v.lastSectionAfterMove = "Website:footer"; }},
            {1135, [](S& v) { v.movedPlanInside = false; }},
            {1137, [](S& v) { v.hiddenSectionDrawn = true; }},
            {1139, [](S& v) { v.elementsShownAgain = 11; }},
        },
        covered);

    using G = TemplateTextGeometryValues;
    expectEveryRowCanFail<G>(
        templateTextGeometryRows(), [](int) { return geometryHolding(); },
        {
            {109, [](G& v) { v.renderedHeight = 20.5; }},
            {111, [](G& v) { v.section->y = 11.5; }},
            {121,
             [](G& v) {
                 v.overlap = {0, 0, 4, 4};
             }},
        },
        covered);

    using L = LegacyLayoutValues;
    // Row 1147 takes a second body at 120.5 but not at 121, row 1159 takes a contrast of exactly
    // 4.5 but not 4.49, and row 1152 fails when a bag text joins the saved navigation.
    expectEveryRowCanFail<L>(
        legacyLayoutRows(),
        [](int) {
            L v;
            v.secondBodyX = 120.5;
            v.navigation = {"My saved navigation and bag"};
            v.posterText = CanvasProofing::Contrast{4.5, false};
            return v;
        },
        {
            {1147, [](L& v) { v.secondBodyX = 121; }},
            {1152, [](L& v) { v.navigation.push_back("Bag (0)"); }},
            {1159, [](L& v) { v.posterText->minimum = 4.49; }},
        },
        covered);

    using F = TemplateFormatValues;
    expectEveryRowCanFail<F>(
        templateFormatRows(), [](int) { return formatHolding(); },
        {
            {1162, [](F& v) { v.signatures = 4; }},
            {1169, [](F& v) { v.typeSystemIDs.erase("Type system:Caption|Caption|1"); }},
            {1178, [](F& v) { v.pages.push_back(v.pages[0]); }},
            {1185, [](F& v) { v.frameObjects = 3; }},
        },
        covered);

    using B = FigmaBoundValues;
    // The fault for row 1245 uses the message that belongs to the other refusal, so a refusal for
    // the wrong reason fails too. For kerning, a missing value is not the same as off: false
    // passes and an empty optional fails.
    expectEveryRowCanFail<B>(
        figmaBoundRows(), [](int) { return figmaHolding(); },
        {
            {1235, [](B& v) { v.aggregateRefused = false; }},
            {1245, [](B& v) { v.namesError = "The layout contains too much text."; }},
            {1247, [](B& v) { v.kerning = std::nullopt; }},
            {1248, [](B& v) { v.featureTags->insert("kern"); }},
        },
        covered);
}

TEST(StudioChecksTemplateSweep, TheSweepIsOneTableOfThirtyThreeLayouts) {
    const std::vector<SweepLayout>& layouts = templateSweepLayouts();
    ASSERT_EQ(layouts.size(), 33u);
    // This index moves on only when the layout's kind changes, so equality with allCanvasKinds at
    // each step proves that the layouts of a kind stand together and in that order.
    std::size_t kind = 0;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (i > 0 && layouts[i].kind != layouts[i - 1].kind) ++kind;
        ASSERT_LT(kind, allCanvasKinds.size());
        EXPECT_EQ(layouts[i].kind, allCanvasKinds[kind]);
        const bool custom = layouts[i].kind == CanvasKind::custom || layouts[i].kind == CanvasKind::imported;
        EXPECT_EQ(layouts[i].templateKind, !custom);
        if (custom) {
            EXPECT_NE(layouts[i].width, 320);
        }
    }
}

TEST(StudioChecksTemplateSweep, MessagesNameTheKindTheWidthAndWhatWasFound) {
    TemplateSweepValues v = sweepHolding();
    v.planWidth = 960;
    EXPECT_EQ(templateRowFailure(templateSweepRows(), 1088, v).description(),
              "Website at 390 px expanded unexpectedly to 960.0 px (StudioChecks:1088)");
    v = sweepHolding();
    // A height of NaN must count as a bad plan even though the width still matches.
    v.planHeight = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(templateRowFailure(templateSweepRows(), 1088, v).code(), 1088);
    v = sweepHolding();
    v.kind = CanvasKind::poster;
    // The width is cut to 768 in the message, while the frame is printed unrounded, with its
    // negative height kept.
    v.width = 768.4;
    v.clippedName = "Poster:poster-field|Caption|0";
    v.clippedFrame = CanvasRect{0, 1.5, 800, -2};
    EXPECT_EQ(templateRowFailure(templateSweepRows(), 1091, v).description(),
              "Poster at 768 px clipped Poster:poster-field|Caption|0 at (0.0, 1.5, 800.0, -2.0) "
              "(StudioChecks:1091)");
}

TEST(StudioChecksTemplateSweep, TheBagEndsTwentyFourPointsInBelowFiveHundredElseFiftySix) {
    // The margin is 24 below a width of 500 and 56 from there on, and the right edge must be less
    // than 1 point off. For 390 the target is 366, so 366.99 holds and 367 fails; for 768 it is
    // 712, so 711.01 holds; for 1200 it is 1144, so 1143 fails.
    struct Case {
        double width;
        double maxX;
        bool holds;
    } cases[] = {
        {320, 296, true}, {390, 366.99, true}, {390, 367, false},   {499, 475, true},
        {500, 444, true}, {500, 476, false},   {768, 711.01, true}, {1200, 1143, false},
    };
    for (const Case& c : cases) {
        TemplateSweepValues v = sweepHolding();
        v.width = c.width;
        v.bagMaxX = c.maxX;
        EXPECT_EQ(templateRowFailure(templateSweepRows(), 1097, v).code(), c.holds ? 0 : 1097)
            << c.width << " " << c.maxX;
    }
}

TEST(StudioChecksTemplateGroups, EveryTemplateLayoutAndFormatPassesOnASeededRun) {
    test::TemporaryHome home;
    testsupport::TemporaryFolderIn temporary(home.root() / "tmp");
    // The order matters because groups hand values on through run.carried(): the seed supplies the
    // client board, the sweep leaves five signatures for the formats group, and the bounds group
    // needs a parsed payload, here with two frames.
    const std::vector<Group> groups = {
        {473, testsupport::seedSavedClientBoard},
        {1088,
         [](StudioChecks::Run& run) {
             templateSweepGroup(run);
             // One canvas for each layout in the sweep table; the same number goes into the
             // closing line below.
             EXPECT_EQ(run.sweptCanvases, 33);
             EXPECT_EQ(required(run.carried().templateSignatures, "signatures").size(), 5u);
         }},
        {1147, legacyLayoutsGroup},
        {1162, templateFormatsGroup},
        {1235,
         [](StudioChecks::Run& run) {
             const Json& payload = required(run.carried().figmaPayload, "payload");
             EXPECT_EQ(payload.at("frames").size(), 2u);
             figmaBoundsGroup(run);
             EXPECT_EQ(required(run.carried().figmaPayload, "payload"), payload);  // checks work on copies
         }},
    };
    std::ostringstream out;
    StudioChecks::run({}, groups, out);
    EXPECT_EQ(out.str(), passLine(33) + "\n");
}

TEST(StudioChecksTemplateGroups, FormatsAndBoundsNeedTheValuesEarlierGroupsCarry) {
    test::TemporaryHome home;
    testsupport::TemporaryFolderIn temporary(home.root() / "tmp");
    std::ostringstream out;
    // The groups run without their usual forerunners. A missing set of signatures is reported as
    // missing, whereas an empty set is present, gets past that test and fails row 1162 on its
    // count of 0, where 5 would pass.
    struct Case {
        std::vector<Group> groups;
        std::string sentence;
    } cases[] = {
        {{{1162, templateFormatsGroup}}, "The catalogue has no template geometry signatures."},
        {{{1162, [](StudioChecks::Run& run) { run.carried().templateSignatures.emplace(); }},
          {1163, templateFormatsGroup}},
         "Default formats must differ in actual text-and-shape geometry, not only section names "
         "(StudioChecks:1162)"},
        {{{1235, figmaBoundsGroup}}, "The catalogue has no parsed Figma layout payload."},
        {{{1234,
           [](StudioChecks::Run& run) {
               // The payload exists here but its one frame is an empty object, so the failure
               // names the frame, counting from 1.
               run.carried().figmaPayload = Json{{"frames", Json::array({Json::object()})}};
           }},
          {1235, figmaBoundsGroup}},
         "Frame 1 of the Figma layout payload has no elements."},
    };
    for (const Case& c : cases) {
        try {
            StudioChecks::run({}, c.groups, out);
            ADD_FAILURE() << c.sentence;
        } catch (const Error& error) {
            EXPECT_EQ(error.description(), c.sentence);
        }
    }
}

}  // namespace StudioChecksTemplateGroupsTests
