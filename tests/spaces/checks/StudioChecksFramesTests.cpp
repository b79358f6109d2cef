// The alignment and placement, frame resize, artboard height and artboard export groups: each
// row's counterexample, and the four groups run for real in catalogue order.
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksArtboards.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksFrameResize.hpp"
#include "spaces/checks/StudioChecksPlacement.hpp"
#include "spaces/checks/StudioChecksRun.hpp"

namespace StudioChecksFramesTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;
using Result = CanvasBoardLayout::ResizeResult;

namespace {

// The third and sixth members stay empty, which suits plain frame drags; imported results are
// built directly in exportHolding because they fill the third. The corner drags also pass no
// height, since they change the scale and not the artboard size.
Result result(double scale, double width, std::optional<double> height, double x, double y) {
    return Result{scale, width, std::nullopt, height, {x, y}, std::nullopt};
}

// The row number is ignored, so each placement row starts from the same consistent set and one
// fault is the only difference.
PlacementValues placementHolding(int) {
    PlacementValues v;
    v.alignment = 1;
    v.alignedOrigin = {150, 30};
    v.savedOrigin = {300, 30};
    v.canvas1Position = CanvasBoardPosition{24, 52};
    v.canvas2Position = CanvasBoardPosition{1016, 52};
    // The offset carries canvas 2 to where canvas 1 sits: 24 - 1016 gives -992 across, and both
    // have y at 52, so 0 down.
    v.soloOffset = {24 - 1016, 0};
    // Canvas 2 starts at 1016, 52 and moves 160 across and 100 down, which gives 1176, 152. The
    // decoded position copies this value, so it has to be assigned first.
    v.dragResult = {1176, 152};
    v.decodedPosition = v.dragResult;
    v.decodedValid = true;
    return v;
}

// "Canvas 1" with a 960 × 1,200 artboard.
FrameResizeValues frameHolding(int) {
    FrameResizeValues v;
    v.legacyValid = true;
    v.width = 960;
    v.artboard = {960, 1200};
    v.maximumScale = 4;
    // The corner opposite the dragged one stays put. From a start at 1000, 1000 the bottom right
    // is 1960, 2200. At 1.5 the artboard covers 1440 by 1800, so the top left lands at 1960 - 1440
    // = 520 and 2200 - 1800 = 400.
    v.topLeftHalf = result(1.5, 960, std::nullopt, 520, 400);
    // A far drag stops at maximumScale, here 4, and the top left does not move because it is the
    // fixed corner.
    v.bottomRightFar = result(4, 960, std::nullopt, 1000, 1000);
    // An edge drag changes the size and leaves the scale at 1. The width grows by 240 to 1200; the
    // fault for row 835 grows it by 120, the distance before it is divided by a zoom of 0.5.
    v.rightAtHalfZoom = result(1, 1200, 1200, 1000, 1000);
    // Pulling the left edge out by 40 widens the frame to 1000 and moves x to 960, so the right
    // edge remains at 960 + 1000 = 1960.
    v.left40 = result(1, 1000, 1200, 960, 1000);
    v.bottom60 = result(1, 960, 1260, 1000, 1000);
    // A height of 1360 is 160 more than the artboard, so y drops by 160 to 840 and the bottom edge
    // stays at 840 + 1360 = 2200.
    v.topAtHalfZoom = result(1, 960, 1360, 1000, 840);
    // Both tall results carry the height 1316. A width drag has to keep it, and a height drag has
    // to keep the width of 960, so row 864 has faults for both results.
    v.tallRight = result(1, 897, 1316, 1000, 1000);
    v.tallBottom = result(1, 960, 1316, 1000, 1000);
    return v;
}

ArtboardHeightValues heightHolding(int) {
    ArtboardHeightValues v;
    v.contentHeight = 1180;
    v.width = 960;
    // Shrinking stops at the content height of 1180; the fault at 1170 goes 10 below that floor.
    v.shrunk = result(1, 960, 1180, 1000, 1000);
    // The left edge ends at 360 with a width of 1600, which keeps the right edge at 1960. The
    // fault width of 1640 would put it at 2000.
    v.leftFar = result(1, 1600, 1200, 360, 1000);
    v.legacyDecoded = true;
    v.planHeight = v.artboardHeight = 1180;
    v.overrideTextRect = v.generatedTextRect = CanvasRect{48, 100, 400, 60};
    v.overrideFont = v.generatedFont = FontIdentity{"NimbusSans-Regular", 18, {}, {}};
    v.decodedCanvasHeight = 1180;
    v.decodedValid = true;
    return v;
}

ArtboardExportValues exportHolding(int) {
    ArtboardExportValues v;
    // The legacy artboard is 50 larger each way than the bounded one, because overflow counts in
    // the first and not in the second.
    v.legacyImportedArtboard = {150, 140};
    v.boundedImportedArtboard = {100, 90};
    // An imported result holds two widths, 100 and 150, and the rows fail if importedWidth takes
    // the smaller one. In the next result, 20 more at the bottom raises the height from 140 to 160
    // and leaves both widths alone.
    v.importedRightZero = Result{1, 100, 150.0, 140.0, {1000, 1000}, std::nullopt};
    v.importedBottom20 = Result{1, 100, 150.0, 160.0, {1000, 1000}, std::nullopt};
    v.decodedCanvasWidth = 100;
    v.decodedCanvasHeight = 90;
    v.contentHeight = 1180;
    v.figmaWidth = 960;
    v.figmaHeight = 1180;
    v.adobeScript = R"(#target illustrator
var manifest = {"artboards":[{"width":960,"height":1180}]};)";
    // The page is 0.4 taller than the artboard, so row 932 has to allow a little rounding. It must
    // still refuse 1316, and a width that is off by 1.
    v.previewPage = PdfPageSize{960, 1180.4};
    v.scaledArtboardHeight = 2360;
    v.tallMaximumScale = 1;
    v.tallValid = true;
    return v;
}

// Breaks the further terms of a row one at a time. Each fault gets fresh values, so an earlier
// fault cannot make a later one throw, and a row number may repeat. Callers name V explicitly,
// which lets function names and lambdas convert to std::function instead of taking part in
// deduction. A fault that does not throw is reported with its row number and the loop goes on.
template <class V>
void expectEachFails(const Rows<V>& rows, const std::function<V(int)>& holding,
                     const std::vector<std::pair<int, std::function<void(V&)>>>& faults) {
    for (const auto& [number, fault] : faults) {
        SCOPED_TRACE(number);
        V broken = holding(number);
        fault(broken);
        EXPECT_THROW(rows.check(number, broken), Error);
    }
}

}  // namespace

// Each group is broken in two passes. The first list has one fault per row and hands on `covered`;
// the second breaks other terms of the same rows and leaves `covered` alone, so a row listed only
// there is not recorded.
GLYPHMERE_ROW_FAULTS(CanvasFrames) {
    using P = PlacementValues;
    expectEveryRowCanFail<P>(placementRows(), placementHolding,
                             {
                                 {797,
                                  [](P& v) {
                                      v.alignedOrigin = {150, 130};
                                  }},  // both axes moved
                                 {802,
                                  [](P& v) {
                                      v.savedOrigin = {600, 60};
                                  }},  // scaled coordinates kept
                                 {807,
                                  [](P& v) {
                                      v.soloOffset = {0, 0};
                                  }},  // hidden gap kept
                                 {812,
                                  [](P& v) {
                                      v.dragResult = {1056, 102};
                                  }},  // screen distance used
                                 {815, [](P& v) { v.decodedPosition = std::nullopt; }},
                             },
                             covered);
    // Row 807 depends on the positions as well as the offset: with canvas 2 at 24, 52 the matching
    // offset would be 0, not -992. An error of 0.002 must fail too, so the row's tolerance has to
    // be tighter than that.
    expectEachFails<P>(placementRows(), placementHolding,
                       {
                           {797, [](P& v) { v.alignment = 2; }},  // the origin of another alignment
                           {807,
                            [](P& v) {
                                v.canvas2Position = CanvasBoardPosition{24, 52};
                            }},
                           {807, [](P& v) { v.soloOffset.width += 0.002; }},
                           {812, [](P& v) { v.canvas2Position = std::nullopt; }},
                           {815, [](P& v) { v.decodedValid = false; }},
                       });

    using F = FrameResizeValues;
    expectEveryRowCanFail<F>(
        frameResizeRows(), frameHolding,
        {
            {818, [](F& v) { v.legacyScale = 1; }},  // migrated on decoding
            {820, [](F& v) { v.legacyCanvasHeight = 1200; }},
            {825, [](F& v) { v.topLeftHalf->position = resizeStart; }},  // scaled about the top-left
            {831, [](F& v) { v.bottomRightFar->scale = 3; }},
            {835, [](F& v) { v.rightAtHalfZoom->width = 1080; }},  // zoom ignored
            {843, [](F& v) { v.left40->position.x = 1000; }},      // the right edge moved
            {851, [](F& v) { v.topAtHalfZoom->position.y = 1000; }},
            {864, [](F& v) { v.tallRight->height = 1200; }},  // the explicit height lost
        },
        covered);
    // Rows 843 and 864 each read two results, so each result is broken alone. In row 851 the
    // height 1280 is a growth of 80 instead of 160, the half-zoom distance left undivided.
    expectEachFails<F>(frameResizeRows(), frameHolding,
                       {
                           {818,
                            [](F& v) {
                                // A legacy canvas has to decode with no board position; even a
                                // plausible default counts as a change to it.
                                v.legacyBoardPosition = CanvasBoardPosition{24, 52};
                            }},
                           {818, [](F& v) { v.legacyValid = false; }},
                           {825, [](F& v) { v.topLeftHalf->scale = 1.502; }},
                           {831,
                            [](F& v) {
                                v.bottomRightFar->position = {400, 400};
                            }},
                           {835, [](F& v) { v.rightAtHalfZoom->height = 1100; }},
                           {843, [](F& v) { v.left40->width = 990; }},
                           {843, [](F& v) { v.bottom60->height = std::nullopt; }},
                           {843, [](F& v) { v.bottom60->width = 1000; }},
                           {851, [](F& v) { v.topAtHalfZoom->height = 1280; }},
                           {851, [](F& v) { v.topAtHalfZoom->width = 1000; }},
                           {864, [](F& v) { v.tallBottom->width = 897; }},
                           {864, [](F& v) { v.tallRight = std::nullopt; }},
                       });

    using H = ArtboardHeightValues;
    expectEveryRowCanFail<H>(artboardHeightRows(), heightHolding,
                             {
                                 {875, [](H& v) { v.shrunk->height = 1170; }},       // text cut
                                 {879, [](H& v) { v.leftFar->position.x = 1000; }},  // right edge moved
                                 {883, [](H& v) { v.legacyCanvasHeight = 1180; }},   // migrated
                                 {888, [](H& v) { v.generatedTextRect->y -= 12; }},
                                 {893, [](H& v) { v.decodedCanvasHeight = std::nullopt; }},
                             },
                             covered);
    // Two missing text rects are equal to each other and still have to fail row 888, since nothing
    // would have been compared.
    expectEachFails<H>(artboardHeightRows(), heightHolding,
                       {
                           {879, [](H& v) { v.leftFar->width = 1640; }},
                           {888, [](H& v) { v.planHeight = 1316; }},
                           {888, [](H& v) { v.artboardHeight = 1316; }},
                           {888, [](H& v) { v.generatedFont->size = 24; }},
                           {888, [](H& v) { v.overrideTextRect = v.generatedTextRect = std::nullopt; }},
                           {893, [](H& v) { v.decodedValid = false; }},
                       });
    {
        H absentFonts = heightHolding(888);
        absentFonts.overrideFont = absentFonts.generatedFont = std::nullopt;  // both absent are equal
        EXPECT_NO_THROW(artboardHeightRows().check(888, absentFonts));
    }

    using E = ArtboardExportValues;
    expectEveryRowCanFail<E>(artboardExportRows(), exportHolding,
                             {
                                 {903,
                                  [](E& v) {
                                      v.legacyImportedArtboard = {100, 100};
                                  }},  // the overflow clipped
                                 {908, [](E& v) { v.importedRightZero->importedWidth = 100; }},
                                 {913, [](E& v) { v.importedBottom20->importedWidth = 100; }},
                                 {916, [](E& v) { v.decodedCanvasHeight = std::nullopt; }},
                                 {920, [](E& v) { v.figmaHeight = 1316; }},  // the generated height
                                 {923, [](E& v) { v.adobeScript = R"({"width":960,"height":1316})"; }},
                                 {932, [](E& v) { v.previewPage->height = 1316; }},
                                 {936, [](E& v) { v.scaledArtboardHeight = 2372; }},
                                 {941, [](E& v) { v.tallMaximumScale = 1.5; }},
                             },
                             covered);
    expectEachFails<E>(artboardExportRows(), exportHolding,
                       {
                           {903,
                            [](E& v) {
                                v.boundedImportedArtboard = {150, 140};
                            }},
                           {913, [](E& v) { v.importedBottom20->height = 140; }},
                           {916, [](E& v) { v.decodedCanvasWidth = 150; }},
                           {920, [](E& v) { v.figmaWidth = "960"; }},  // not a number
                           {920, [](E& v) { v.figmaWidth = Json(); }},
                           {923, [](E& v) { v.adobeScript = R"({"width":961,"height":1180})"; }},
                           {932, [](E& v) { v.previewPage = std::nullopt; }},
                           {932, [](E& v) { v.previewPage->width = 961; }},
                           {941, [](E& v) { v.tallValid = false; }},
                       });
}

// The order matters because later groups read what earlier ones left in run.carried(). ASSERT is
// used where a carried value is dereferenced next: after a throw there might be nothing there to
// read.
TEST(StudioChecksFrames, TheFourGroupsPassOnTheProductInCatalogueOrder) {
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    ASSERT_NO_THROW(placementGroup(run));
    // This reference is read again after two more groups, so those groups must leave the carried
    // canvas in place.
    const TypeDirection& canvas1 = *run.carried().placementCanvas1;
    EXPECT_EQ(canvas1.name, "Canvas 1");
    EXPECT_FALSE(canvas1.boardPosition);
    ASSERT_NO_THROW(frameResizeGroup(run));
    ASSERT_TRUE(run.carried().legacyCanvasObject);
    EXPECT_FALSE(run.carried().legacyCanvasObject->contains("canvasHeight"));
    ASSERT_NO_THROW(artboardHeightGroup(run));
    // The expected height is worked out again from the plan of Canvas 1, so the test follows the
    // text layout instead of a fixed number.
    const TypeDirection& heightOverride = *run.carried().heightOverrideCanvas;
    EXPECT_EQ(heightOverride.canvasHeight,
              CanvasBoardLayout::textContentBounds(CanvasPlan(canvas1), 12).height);
    EXPECT_NO_THROW(artboardExportGroup(run));
    EXPECT_EQ(out.str(), "");
}

// Each case gets a new Run with nothing carried, so the group meets its missing canvas at once.
// The exact message is compared because it tells which earlier result was absent: the height group
// still asks for Canvas 1, while the export group asks for what the height group leaves.
TEST(StudioChecksFrames, AGroupWithoutItsCarriedCanvasStopsWithADirectFailure) {
    const std::vector<std::pair<std::function<void(StudioChecks::Run&)>, std::string>> cases = {
        {frameResizeGroup, "The catalogue has no placement canvas \"Canvas 1\"."},
        {artboardHeightGroup, "The catalogue has no placement canvas \"Canvas 1\"."},
        {artboardExportGroup, "The catalogue has no height-override canvas."},
    };
    for (const auto& [group, message] : cases) {
        std::vector<Family> catalog;
        std::ostringstream out;
        StudioChecks::Run run(catalog, out);
        try {
            group(run);
            ADD_FAILURE() << "ran without its canvas: " << message;
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), 1);
            EXPECT_EQ(error.description(), message);
        }
    }
}

}  // namespace StudioChecksFramesTests
