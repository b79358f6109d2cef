// The catalogue's canvas text-frame groups: every row's counterexample, the run-time message
// of check 1008, and the three groups run for real.
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"

namespace StudioChecksTextFramesTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// Values on which the edge token checks hold, so each fault below can spoil one thing in a fresh
// copy. The numbers have to agree with each other: the token ends at 40 + 3200.25 = 3240.25, which
// leaves 19.75 points inside the 3,260-wide artboard. A change to one field usually needs its
// partners changed as well.
EdgeTokenValues edgeHolding() {
    EdgeTokenValues v;
    v.positionSaved = true;
    v.positionedArtboard = {960, 1200};
    v.positionedBounds = {12, 12, 900, 1100};
    // Both frames lie inside the 960 by 1200 artboard; the second ends exactly at its right edge,
    // 60 + 900 = 960.
    v.positionedTextFrames = {{0, 0, 960, 100}, {60, 1000, 900, 100}};
    v.tokenWidth = 3000;
    v.tokenFrame = CanvasRect{40, 100, 3200.25, 200};
    v.tokenArtboard = {3260, 1500};
    v.tokenBounds = {40, 100, 3200, 900};
    // The stored width and the widths after both resizes stay 960, although the token widens its
    // own artboard to 3,260. Row 977 is tried with that larger number.
    v.storedWidth = 960;
    v.bottomResize.width = 960;
    v.bottomResize.height = 1520;
    v.rightResize.width = 960;
    v.rightResize.warning = "Canvas resize was canceled.";
    v.figmaWidth = Json(3200.25);
    // The script holds the whole number 3200 where the frame and the figma value hold 3200.25, so
    // the two exports are not interchangeable here.
    v.adobeScript = "{\"kind\":\"text\",\"width\":3200,\"height\":200}";
    return v;
}

// Two states of one canvas, the second at twice the size: 960 by 1800 becomes 1920 by 3600, type
// 64 becomes 128, radius 8 becomes 16. The line count is the exception and stays 2, since scaling
// must not rewrap the text.
CanvasScaleValues scaleHolding() {
    CanvasScaleValues v;
    v.negativeResize.width = 320;
    v.negativeResize.warning = "Canvas resize was canceled.";
    v.unscaledArtboard = {960, 1800};
    v.scaledArtboard = {1920, 3600};
    v.unscaledText = CanvasScaleValues::Text{840, 64};
    // Twice 840 is 1680; the extra 1.5 points show that a small difference in the text width is
    // accepted. The fault with 1682.5 is 2.5 away and must fail.
    v.scaledText = CanvasScaleValues::Text{1681.5, 128};
    v.unscaledShape = CanvasScaleValues::Shape{400, 8};
    v.scaledShape = CanvasScaleValues::Shape{800, 16};
    v.unscaledLines = v.scaledLines = 2;
    // Both numbers are floating-point on purpose, because an integer 128 is one of the faults
    // below.
    v.figmaFrameWidth = Json(1920.0);
    v.figmaDisplayFontSize = Json(128.0);
    v.adobeScript = "{\"fontSize\":128,\"width\":1920}";
    return v;
}

// A text frame moved from (60, 120) to (12, 34) with its size kept, while the artboard and the
// other frames stay as in the template. The later fields are copies of earlier ones, so the order
// of the assignments matters.
TextPositionValues positionHolding() {
    TextPositionValues v;
    v.templateFrame = {60, 120, 840, 90};
    v.templateSize = {960, 1800};
    v.templateOthers = {{0, 0, 960, 100}, {60, 260, 840, 40}};
    v.positionedFrame = CanvasRect{12, 34, 840, 90};
    v.positionedSize = v.templateSize;
    v.positionedOthers = v.templateOthers;
    v.positioned = TypeDirection::make();
    v.positioned.textPositions = std::map<std::string, CanvasTextPosition>{{"display-1", {12, 34}}};
    // Copied after the positions are set; taken any earlier, the decoded canvas would lack them
    // and no longer equal the positioned one.
    v.decoded = v.positioned;
    v.resetFrame = v.templateFrame;
    v.nonfinite = v.positioned;
    // The call to at throws if the key is absent, so this relies on the copy above already holding
    // display-1.
    v.nonfinite.textPositions->at("display-1").x = std::numeric_limits<double>::infinity();
    return v;
}

// Whether some row of the table fails on the values.
template <class V>
bool someTextFrameRowFails(const Rows<V>& rows, const V& values) {
    // Stops at the first row that throws, so a true result does not tell which row failed. An
    // exception of a type other than Error is not caught and ends the calling test.
    for (int number : rows.numbers()) {
        try {
            rows.check(number, values);
        } catch (const Error&) {
            return true;
        }
    }
    return false;
}

// Runs the group and reports its failure's sentence.
void expectTextFrameGroupHolds(void (*group)(Run&), Run& run) {
    // The failure is recorded without leaving the caller, so the groups after a failing one still
    // run.
    try {
        group(run);
    } catch (const Error& error) {
        ADD_FAILURE() << error.description();
    }
}

}  // namespace

// Faults come in two forms. A table ties an edit to a row number, and the loop after it tries
// further edits for which any failing row will do. A new fault belongs in the table when it is
// meant to prove one particular row.
GLYPHMERE_ROW_FAULTS(CanvasTextFrames) {
    using E = EdgeTokenValues;
    expectEveryRowCanFail<E>(
        edgeTokenRows(), [](int) { return edgeHolding(); },
        {
            {948,
             [](E& v) {
                 v.positionedTextFrames.push_back({900, 5'000, 200, 80});
             }},                                                // left at its saved point
            {969, [](E& v) { v.tokenFrame->width = 2'900; }},   // the token is clipped
            {977, [](E& v) { v.bottomResize.width = 3'260; }},  // the widening was stored
            {984, [](E& v) { v.figmaWidth = Json(3'000.0); }},  // the unexpanded width
            {987, [](E& v) { v.adobeScript = "{\"width\":3000}"; }},
            {991, [](E& v) { v.rightResize.warning = std::nullopt; }},  // clipped instead of cancelled
        },
        covered);
    // These edits reach other conditions than the table does. For example, a bounds height of
    // 1,300 starting at y 12 ends at 1,312, below the 1,200-high artboard.
    for (auto fault : std::vector<std::function<void(E&)>>{
             [](E& v) { v.positionSaved = false; },
             [](E& v) { v.positionedBounds.height = 1'300; },
             [](E& v) { v.positionedTextFrames[0].x = -1; },
             [](E& v) { v.tokenWidth = std::nullopt; },
             [](E& v) { v.tokenArtboard.width = 3'250; },  // no 12-point margin
             [](E& v) { v.bottomResize.height = 1'510; },
             [](E& v) { v.bottomResize.warning = "no"; },
             [](E& v) { v.figmaWidth = Json("3200.25"); },
             [](E& v) { v.tokenFrame->width = 3'200.5; },  // rounds away from zero to 3201
             [](E& v) { v.rightResize.width = 1'600; },
         }) {
        // A fresh copy for each fault keeps the faults from adding up; otherwise the first one
        // would make all later ones pass.
        E broken = edgeHolding();
        fault(broken);
        EXPECT_TRUE(someTextFrameRowFails(edgeTokenRows(), broken));
    }

    using S = CanvasScaleValues;
    // Each edit leaves the rest of the values consistent. With the radius put back to 8 the
    // shape's width is still doubled to 800, so the corner alone is at fault.
    expectEveryRowCanFail<S>(
        canvasScaleRows(), [](int) { return scaleHolding(); },
        {
            {1001, [](S& v) { v.negativeResize.importedWidth = 340; }},  // the resize went through
            {1008, [](S& v) { v.scaledShape->radius = 8; }},             // corners left unscaled
            {1015, [](S& v) { v.scaledLines = 3; }},
            {1020, [](S& v) { v.figmaDisplayFontSize = Json(64.0); }},  // the unscaled size
            {1024, [](S& v) { v.adobeScript = "{\"fontSize\":128,\"width\":960}"; }},
        },
        covered);
    // The artboard has to double exactly, so a height of 3,599 instead of 3,600 is already a
    // fault, unlike the text width with its allowance. Missing values are faults too, not skipped
    // comparisons.
    for (auto fault : std::vector<std::function<void(S&)>>{
             [](S& v) { v.negativeResize.warning = std::nullopt; },
             [](S& v) { v.scaledArtboard.height = 3'599; },
             [](S& v) { v.scaledText->frameWidth = 1'682.5; },  // more than 2 from double
             [](S& v) { v.scaledText->size = 127; },
             [](S& v) { v.unscaledShape = std::nullopt; },
             [](S& v) { v.scaledLines = std::nullopt; },
             [](S& v) { v.figmaFrameWidth = Json(960.0); },
             [](S& v) { v.figmaDisplayFontSize = Json(128); },  // an integer, not a floating-point number
             [](S& v) { v.adobeScript = "{\"fontSize\":64,\"width\":1920}"; },
         }) {
        S broken = scaleHolding();
        fault(broken);
        EXPECT_TRUE(someTextFrameRowFails(canvasScaleRows(), broken));
    }

    using T = TextPositionValues;
    // The table's second edit moves a neighbouring frame from y 260 to 270 while the template
    // keeps 260, which shows that placing one text must not shift the others.
    expectEveryRowCanFail<T>(
        textPositionRows(), [](int) { return positionHolding(); },
        {
            {1032, [](T& v) { v.positionedFrame = std::nullopt; }},  // the stale plan
            {1033, [](T& v) { v.positionedOthers[1].y += 10; }},
            {1035, [](T& v) { v.decoded.textPositions = std::nullopt; }},
            {1037, [](T& v) { v.resetFrame = v.positionedFrame; }},
            {1039, [](T& v) { v.nonfinite = v.positioned; }},
        },
        covered);
    for (auto fault : std::vector<std::function<void(T&)>>{
             [](T& v) { v.positionedFrame->x = 0; },  // clamped or snapped
             [](T& v) { v.positionedSize.height = 1'834; },
             [](T& v) { v.positionedOthers.pop_back(); },
             [](T& v) {
                 // Both sides get the infinite position so that they still match, infinity being
                 // equal to itself where NaN would not be. Changing one side alone would fail for
                 // the mismatch and prove nothing about validity.
                 v.decoded = v.nonfinite;
                 v.positioned = v.nonfinite;
             },  // equal but invalid
             [](T& v) { v.resetFrame = std::nullopt; },
         }) {
        T broken = positionHolding();
        fault(broken);
        EXPECT_TRUE(someTextFrameRowFails(textPositionRows(), broken));
    }
}

// Pins the whole sentence, because the numbers in it are formatted by the check itself: 960 must
// appear as 960.0, and the row number closes the message.
TEST(StudioChecksTextFrames, ScaleMessageWritesEveryNumberWithAFraction) {
    CanvasScaleValues values = scaleHolding();
    values.scaledShape->radius = 8;
    try {
        canvasScaleRows().check(1008, values);
        // Without this a check that wrongly passes would leave the test green, as the comparison
        // sits in the handler.
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Error& error) {
        EXPECT_EQ(
            error.description(),
            "Canvas resize must scale the artboard, text, and artwork together: artboard (960.0, 1800.0) -> "
            "(1920.0, 3600.0), text 840.0/64.0 -> 1681.5/128.0, shape 400.0/8.0 -> 800.0/8.0 "
            "(StudioChecks:1008)");
    }
}

// The expected texts use the fewest digits that read back as the same double: 0.1 stays 0.1, and a
// third takes sixteen digits. Whole numbers gain a .0, but numbers in exponent form do not, and
// their exponent has at least two digits.
TEST(StudioChecksTextFrames, RoundTripNumbers) {
    const std::vector<std::pair<double, std::string>> cases = {
        {960, "960.0"},     {0, "0.0"},      {-12, "-12.0"},  {0.1, "0.1"},
        {1681.5, "1681.5"}, {1e21, "1e+21"}, {1e-7, "1e-07"}, {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(roundTripNumber(value), text) << value;
}

// The three groups hold on the fixture fonts; none writes a line.
TEST(StudioChecksTextFrames, GroupsPassOnTheFixtureFonts) {
    // The run gets a catalogue without families, so the groups have to manage with the fonts
    // alone.
    const std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    expectTextFrameGroupHolds(edgeTokenGroup, run);
    expectTextFrameGroupHolds(canvasScaleGroup, run);
    expectTextFrameGroupHolds(textPositionGroup, run);
    EXPECT_EQ(out.str(), "");
}

// A canvas whose saved position is not finite is refused by the validity rule and never
// written as JSON.
TEST(StudioChecksTextFrames, NonfinitePositionsAreNeitherValidNorWritten) {
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        TypeDirection canvas = TypeDirection::make();
        // One bad coordinate is enough; y stays an ordinary 0.
        canvas.textPositions = std::map<std::string, CanvasTextPosition>{{"display", {bad, 0}}};
        EXPECT_FALSE(canvas.isValid()) << bad;
        // The conversion happens in the initialisation, so the otherwise unused variable is what
        // makes the statement throw.
        EXPECT_THROW(Json json = canvas, Error) << bad;
    }
}

}  // namespace StudioChecksTextFramesTests
