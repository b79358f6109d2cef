/*
 * Tests how a canvas plan is reduced to a grid signature and how its text frames are checked.
 * Numbers are clamped and cut to whole cells or widths, NaN and infinities included, and the
 * signature writes one token for each element from such cells. The text check is fed small plans
 * built around a real Website text, whose frame, section or neighbour is shifted just inside or
 * just outside a tolerance. A helper turns the thrown error into a return value, with code 0 for a
 * pass, so both outcomes are compared alike.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/Error.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksTemplateGeometry.hpp"
#include "support/CanvasTestSupport.hpp"

namespace StudioChecksTemplateGeometryTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;

namespace {

constexpr double geometryNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double geometryInfinity = std::numeric_limits<double>::infinity();

CanvasElement geometryShape(CanvasRect rect) {
    CanvasElement element;
    element.rect = rect;
    element.sectionID = "S";
    return element;
}

CanvasPlan geometryPlan(std::vector<CanvasElement> elements, CanvasSize artboard = {960, 1600}) {
    CanvasPlan plan;
    plan.elements = std::move(elements);
    plan.size = plan.artboardSize = artboard;
    return plan;
}

// The first text of the default Website canvas, alone in a plan without sections.
CanvasElement geometryWebsiteText() {
    CanvasPlan plan(test::canvasOf(CanvasKind::website, 960));
    for (const CanvasElement& element : plan.elements)
        if (element.text && element.textID && !element.text->empty()) return element;
    ADD_FAILURE() << "the Website canvas has no text";
    return {};
}

// Errors raised by the check name Website whatever canvas the plan came from, because the kind is
// fixed in the call.
Error geometryFailure(const CanvasPlan& plan, double width = 390) {
    try {
        verifyTemplateTextGeometry(plan, CanvasKind::website, width);
    } catch (const Error& error) {
        return error;
    }
    return Error("none", "passed", 0);
}

}  // namespace

TEST(StudioChecksTemplateGeometry, CellsAndWidthsClampInDoubleBeforeTakingTheWholePart) {
    struct Case {
        double value;
        // The second argument of gridCell is the highest cell, not the number of cells, so 7.0 and
        // 8.0 both give 7.
        int cell;  // of 7
        // Doubles just below 2^63 are 1024 apart, so the largest one that fits is 2^63 - 1024,
        // written here as max() - 1023. The minimum, -2^63, is itself a double and needs no such
        // step.
        long long whole;
    } cases[] = {
        {3.99, 3, 3},
        {-0.5, 0, 0},
        {7.0, 7, 7},
        {8.0, 7, 8},
        {1e300, 7, std::numeric_limits<long long>::max() - 1023},
        {-1e300, 0, std::numeric_limits<long long>::min()},
        {geometryNaN, 0, 0},
        {geometryInfinity, 7, std::numeric_limits<long long>::max() - 1023},
        {-geometryInfinity, 0, std::numeric_limits<long long>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(gridCell(c.value, 7), c.cell);
        EXPECT_EQ(wholeWidth(c.value), c.whole);
    }
    EXPECT_EQ(canvasName(CanvasKind::website, 390.7), "Website at 390 px");
    EXPECT_EQ(canvasName(CanvasKind::specimen, geometryNaN), "Type system at 0 px");
}

TEST(StudioChecksTemplateGeometry, PointTextIsTheShortestRoundTripWithAPoint) {
    // A plain whole number gets .0 added, though 1e+21, with its exponent, does not; one third
    // needs sixteen digits to read back unchanged.
    const std::pair<double, const char*> cases[] = {
        {960, "960.0"}, {960.5, "960.5"}, {0.1, "0.1"},
        {-24, "-24.0"}, {1e21, "1e+21"},  {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(pointText(value), text);
}

TEST(StudioChecksTemplateGeometry, SignatureWritesOneGridTokenPerElement) {
    // Tokens hold the column of the midpoint, its row and the width in columns, on 8 columns and
    // 16 rows. Here 480 / 960 * 8 = 4, 100 / 1600 * 16 = 1 and 720 / 960 * 8 = 6, which gives
    // T4:1:6. Results outside the grid are clamped, so the shape below the artboard gets row 15
    // and width 7.
    CanvasElement text = geometryShape({120, 50, 720, 100});  // midX 480, midY 100 of 1600
    text.text = geometryWebsiteText().text;
    const CanvasPlan plan = geometryPlan({
        text,
        geometryShape({910, 0, 100, 10}),     // midX 960: on the right edge
        geometryShape({-50, -50, 10, 10}),    // before the origin
        geometryShape({0, 1700, 2000, 100}),  // below the artboard, wider than it
        geometryShape({geometryNaN, geometryNaN, geometryNaN, geometryNaN}),
    });
    EXPECT_EQ(templateGeometrySignature(plan), "T4:1:6|S7:0:0|S0:0:0|S7:15:7|S0:0:0");
    EXPECT_EQ(templateGeometrySignature(CanvasPlan()), "");
    // A zero artboard counts as one point.
    EXPECT_EQ(templateGeometrySignature(geometryPlan({geometryShape({0, 0, 0.5, 0.5})}, {0, -3})), "S2:4:4");
}

TEST(StudioChecksTemplateGeometry, SignatureIgnoresNamesTextsAndFractionsOfACell) {
    const CanvasPlan plan(test::canvasOf(CanvasKind::poster, 960));
    ASSERT_FALSE(plan.elements.empty());
    CanvasPlan renamed = plan;
    for (CanvasElement& element : renamed.elements) {
        element.sectionID += "-renamed";
        if (element.textID) *element.textID += "-renamed";
        element.rect.x += 0.01;
    }
    EXPECT_EQ(templateGeometrySignature(renamed), templateGeometrySignature(plan));
    renamed.elements.pop_back();
    EXPECT_NE(templateGeometrySignature(renamed), templateGeometrySignature(plan));
}

TEST(StudioChecksTemplateGeometry, PlansWithoutTextPassWhateverTheirFrames) {
    EXPECT_NO_THROW(verifyTemplateTextGeometry(CanvasPlan(), CanvasKind::poster, 768));
    EXPECT_NO_THROW(verifyTemplateTextGeometry(
        geometryPlan({geometryShape({-500, -5, 9000, 1}), geometryShape({-500, -5, 9000, 1})}),
        CanvasKind::poster, 768));
}

TEST(StudioChecksTemplateGeometry, AFrameMayBeAtMostFivePointsShorterThanItsText) {
    CanvasElement text = geometryWebsiteText();
    const double rendered = text.text->boundingHeight(std::max(text.rect.width, 1.0));
    ASSERT_GT(rendered, 6);
    text.rect.height = rendered - 5;
    EXPECT_NO_THROW(verifyTemplateTextGeometry(geometryPlan({text}), CanvasKind::poster, 768));
    text.rect.height = rendered - 5.5;
    Error error = geometryFailure(geometryPlan({text}), 768);
    EXPECT_EQ(error.code(), 109);
    EXPECT_EQ(error.description(),
              "Website at 768 px: a text frame is shorter than its rendered content (StudioChecks:109)");
}

TEST(StudioChecksTemplateGeometry, TextMayLeaveItsSectionByOnePointOnly) {
    CanvasElement text = geometryWebsiteText();
    // The extra height keeps the frame from being too short, so check 109 cannot fire in place of
    // the section check under test.
    text.rect.height += 20;
    const CanvasRect frame = text.rect;
    struct Case {
        std::string id;
        CanvasRect section;
        bool passes;
    } cases[] = {
        {text.sectionID, {0, frame.y - 1, 10, frame.height + 2}, true},  // 1 point at both ends
        {text.sectionID, {0, frame.y + 1.5, 10, frame.height}, false},   // top above
        {text.sectionID, {0, frame.y, 10, frame.height - 1.5}, false},   // bottom below
        {"another section", {0, frame.y + 50, 10, 1}, true},             // not its section
    };
    for (const Case& c : cases) {
        CanvasPlan plan = geometryPlan({text});
        plan.sections = {{c.id, "Title", c.section}};
        Error error = geometryFailure(plan, 320);
        EXPECT_EQ(error.code(), c.passes ? 0 : 111) << c.section.y;
        if (!c.passes) {
            EXPECT_EQ(error.description(),
                      "Website at 320 px: editable text extends beyond its section and may "
                      "collide after reordering (StudioChecks:111)");
        }
    }
}

TEST(StudioChecksTemplateGeometry, RenderedTextsMayOverlapByLessThanFourPoints) {
    CanvasElement first = geometryWebsiteText();
    first.rect.height += 20;
    first.textID = "Website:navigation|Caption|0";
    CanvasElement second = first;
    // Without a text id the message falls back to the section id, which shows as the second name
    // in the expected text.
    second.textID = std::nullopt;
    second.sectionID = "Website:navigation";
    const CanvasRect bounds = geometryPlan({first}).textBounds(first);
    ASSERT_GT(bounds.width, 8);
    for (auto [overlap, fails] : {std::pair{3.9, false}, {0.0, false}, {4.25, true}}) {
        // Both copies have the same bounds inside their frames, so moving one right by the width
        // less the overlap leaves exactly that overlap: 4.25 fails and 3.9 passes.
        second.rect.x = first.rect.x + bounds.width - overlap;
        // The large shape lies over both texts and is ignored, since overlaps are sought among
        // texts alone.
        Error error = geometryFailure(geometryPlan({geometryShape({0, 0, 9000, 9000}), first, second}));
        EXPECT_EQ(error.code(), fails ? 121 : 0) << overlap;
        if (fails) {
            EXPECT_EQ(error.description(),
                      "Website at 390 px: rendered text objects overlap "
                      "(Website:navigation|Caption|0, Website:navigation) (StudioChecks:121)");
        }
    }
}

}  // namespace StudioChecksTemplateGeometryTests
