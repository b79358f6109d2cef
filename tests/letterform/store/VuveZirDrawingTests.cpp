/*
 * Covers the drawing operations on strokes, meaning smoothing, pressure and erasing, and then the
 * export of finished glyphs as SVG text. The operations take points and strokes and return new
 * values, so results are compared directly. The export tests search the text for exact elements,
 * which pins number formats and attribute order as well as geometry. Coordinates go from a box of
 * one by one to 1000 units per em, x scaled by the design width and y turned upside down.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirDrawingTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace ops = glyphmere::VuveZirDrawingOperations;

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // The search resumes one character after the last match, so overlapping matches are counted
    // too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(VuveZirDrawingOperations, EnumerationNames) {
    EXPECT_EQ(rawName(VuveZirDrawingTool::reshape), "reshape");
    EXPECT_EQ(systemImage(VuveZirDrawingTool::eraser), "eraser");
    EXPECT_EQ(title(VuveZirSmoothingLevel::gentle), "Gentle");
    EXPECT_EQ(response(VuveZirSmoothingLevel::strong), 0.46);
    EXPECT_EQ(fromRawName<VuveZirSmoothingLevel>("off"), VuveZirSmoothingLevel::off);
    // An unknown name gives an empty result and does not fall back to some tool.
    EXPECT_FALSE(fromRawName<VuveZirDrawingTool>("brush"));
}

TEST(VuveZirDrawingOperations, Smoothing) {
    VuveZirPoint sample{0.8, 0.9, 0.75, -0.2, 0.4};
    // Level off returns the sample whole, with pressure and tilt, and ignores the previous point.
    EXPECT_EQ(ops::smoothed(sample, pt(0.1, 0.1), VuveZirSmoothingLevel::off), sample);
    EXPECT_EQ(ops::smoothed(pt(0.3, 0.3), pt(0.1, 0.1), VuveZirSmoothingLevel::off), pt(0.3, 0.3));

    VuveZirPoint gentle =
        ops::smoothed(sample, {0.2, 0.3, 0.25, std::nullopt, std::nullopt}, VuveZirSmoothingLevel::gentle);
    // Gentle moves 0.72 of the way from the previous point to the sample: 0.2 + 0.72 × 0.6 =
    // 0.632. Pressure is blended alike, 0.25 + 0.72 × 0.5 = 0.61.
    EXPECT_NEAR(gentle.x, 0.632, 1e-6);
    EXPECT_NEAR(gentle.y, 0.732, 1e-6);
    EXPECT_NEAR(*gentle.pressure, 0.61, 1e-6);
    // The previous point has no tilt to blend with, so the sample's tilt passes through unchanged.
    EXPECT_NEAR(*gentle.tiltX, -0.2, 1e-6);
    EXPECT_NEAR(*gentle.tiltY, 0.4, 1e-6);
    EXPECT_TRUE(gentle.isValid());

    VuveZirPoint strong = ops::smoothed(pt(1, 1), pt(0, 0), VuveZirSmoothingLevel::strong);
    EXPECT_NEAR(strong.x, 0.46, 1e-12);
    EXPECT_NEAR(strong.y, 0.46, 1e-12);
    VuveZirPoint kept = ops::smoothed(pt(0.5, 0.5), {0.4, 0.4, 0.5, std::nullopt, std::nullopt},
                                      VuveZirSmoothingLevel::gentle);
    // A sample without pressure takes over the previous one, so a gap in the readings does not
    // reset the line. If neither point has any, it stays empty.
    EXPECT_EQ(kept.pressure, 0.5);
    EXPECT_FALSE(ops::smoothed(pt(0.5, 0.5), pt(0.4, 0.4), VuveZirSmoothingLevel::gentle).pressure);
}

TEST(VuveZirDrawingOperations, PressureScale) {
    // Between 0 and 1 the scale is 0.34 + 1.18 × pressure, so 0.5 gives 0.93. Values outside that
    // range are clamped, and a missing pressure counts as 1.0, which is not the same as any
    // default reading.
    const std::pair<std::optional<double>, double> cases[] = {{std::nullopt, 1.0}, {0.0, 0.34}, {0.5, 0.93},
                                                              {1.0, 1.52},         {1.5, 1.52}, {-0.2, 0.34}};
    for (auto [pressure, expected] : cases) {
        EXPECT_NEAR(ops::pressureScale({0.5, 0.5, pressure, std::nullopt, std::nullopt}), expected, 1e-12);
    }
}

TEST(VuveZirDrawingOperations, ErasingPenTrails) {
    // A trail is hit within the eraser's radius plus half its own width, 0.04 + 0.01 = 0.05. At
    // distances of 0.049 and 0.051 the two dots lie just on either side of that.
    VuveZirStroke near = penStroke({pt(0.5, 0.549)}, 0.02);
    VuveZirStroke far = penStroke({pt(0.5, 0.551)}, 0.02);
    EXPECT_EQ(ops::erasing({near, far}, pt(0.5, 0.5), 0.04), std::vector<VuveZirStroke>{far});
    // Both ends are 0.4 away from the eraser, so the distance must be taken to the segment and not
    // to its points. The whole stroke goes, not just the part touched.
    VuveZirStroke across = penStroke({pt(0.1, 0.5), pt(0.9, 0.5)}, 0.02);
    EXPECT_TRUE(ops::erasing({across}, pt(0.5, 0.5), 0.01).empty());
    // radius 0.001 behaves as 0.002, radius 1 as 0.25
    VuveZirStroke tiny = penStroke({pt(0.5, 0.5 + 0.002 + 0.001 - 1e-9)}, 0.002);
    EXPECT_TRUE(ops::erasing({tiny}, pt(0.5, 0.5), 0.001).empty());
    // Just beyond 0.25 plus half the width. An unclamped radius of 1 would erase it.
    VuveZirStroke distant = penStroke({pt(0.5, 0.5 + 0.25 + 0.001 + 1e-6)}, 0.002);
    EXPECT_EQ(ops::erasing({distant}, pt(0.5, 0.5), 1).size(), 1u);
    EXPECT_TRUE(ops::erasing({}, pt(0.5, 0.5), 0.04).empty());
    VuveZirStroke other = penStroke({pt(0.9, 0.9)});
    auto survivors = ops::erasing({other, near, far}, pt(0.5, 0.5), 0.04);
    // Survivors keep their order, so the stacking of the remaining strokes does not change.
    EXPECT_EQ(survivors, (std::vector<VuveZirStroke>{other, far}));
}

TEST(VuveZirDrawingOperations, ErasingOutlinesNeedsAPositionInside) {
    VuveZirStroke polygon = polygonStroke({{pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6), pt(0.2, 0.6)}});
    EXPECT_TRUE(ops::erasing({polygon}, pt(0.4, 0.4), 0.04).empty());
    // The position is only 0.01 outside the right edge, and even a radius of 0.25 does not reach
    // in: for outlines the radius plays no part.
    EXPECT_EQ(ops::erasing({polygon}, pt(0.61, 0.4), 0.25).size(), 1u);
    VuveZirStroke closed = vectorStroke({VuveZirVectorMath::rectangle({0.2, 0.2, 0.4, 0.4}, true)});
    EXPECT_TRUE(ops::erasing({closed}, pt(0.4, 0.4), 0.002).empty());
    VuveZirStroke open = vectorStroke({cornerPath({pt(0.2, 0.2), pt(0.6, 0.2), pt(0.6, 0.6)}, false)});
    // (0.5, 0.3) would be inside if the path were closed into a triangle, so it survives only
    // because it is open.
    EXPECT_EQ(ops::erasing({open}, pt(0.5, 0.3), 0.25).size(), 1u);
}

// A glyph one em wide, so that box proportions read as font units.
VuveZirGlyph squareGlyph(const std::string& character, std::vector<VuveZirStroke> strokes = {}) {
    VuveZirGlyph glyph = glyphWith(character, std::move(strokes));
    glyph.contourDesignWidth = 1;
    return glyph;
}

// Without a stored width the document has the default design width, as in the font.
TEST(VuveZirSVGExporter, DocumentFrameAndMetadata) {
    VuveZirGlyph empty = glyphWith("A");
    std::string svg = VuveZirSVGExporter::string("A&B <x>", empty, VuveZirMetrics{});
    // The whole text is compared, including the empty line that a glyph without strokes leaves
    // before the closing tag. The width 620 is the default design width of 0.62 em, and the
    // project name is escaped inside the label.
    EXPECT_EQ(svg,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 620.000 1000\" role=\"img\" "
              "aria-label=\"A&amp;B &lt;x&gt; glyph A\">\n"
              "  <metadata>Glyphmere Dizivadevu Vodazi; character=A; baseline=0.180; x-height=0.560; "
              "cap-height=0.780; left-side-bearing=0.080; right-side-bearing=0.080</metadata>\n"
              "\n</svg>");
    // Text that already looks like an entity is escaped again, so the name reads back exactly as
    // it was typed.
    EXPECT_NE(VuveZirSVGExporter::string("&lt;", empty, {}).find("&amp;lt;"), std::string::npos);
    EXPECT_NE(VuveZirSVGExporter::string("it's \"q\"", empty, {}).find("it&apos;s &quot;q&quot;"),
              std::string::npos);
    auto bytes = VuveZirSVGExporter::data("A&B <x>", empty, VuveZirMetrics{});
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), svg);
}

TEST(VuveZirSVGExporter, DesignWidthScalesXAndStrokeWidthsUpToOne) {
    VuveZirGlyph glyph = squareGlyph("A", {penStroke({pt(0.5, 0.5), pt(1, 0.5)}, 0.02)});
    std::string square = VuveZirSVGExporter::string("P", glyph, {});
    EXPECT_NE(square.find("points=\"500.000,500.000 1000.000,500.000\""), std::string::npos) << square;
    EXPECT_NE(square.find("stroke-width=\"20.000\""), std::string::npos);
    glyph.contourDesignWidth = 0.62;
    std::string narrow = VuveZirSVGExporter::string("P", glyph, {});
    EXPECT_NE(narrow.find("viewBox=\"0 0 620.000 1000\""), std::string::npos);
    EXPECT_NE(narrow.find("points=\"310.000,500.000 620.000,500.000\""), std::string::npos) << narrow;
    // The stroke is scaled along with x: 0.02 × 0.62 × 1000 = 12.4.
    EXPECT_NE(narrow.find("stroke-width=\"12.400\""), std::string::npos);
    glyph.contourDesignWidth = 1.5;
    std::string wide = VuveZirSVGExporter::string("P", glyph, {});
    EXPECT_NE(wide.find("points=\"750.000,500.000 1500.000,500.000\""), std::string::npos);
    // At a width of 1.5 the points spread out to 1500, but the stroke factor stops at 1, so the
    // line stays at 20 and not 30.
    EXPECT_NE(wide.find("stroke-width=\"20.000\""), std::string::npos);
}

TEST(VuveZirSVGExporter, PenTrailNibs) {
    // A single marker point becomes a rectangle 1.28 times the width across and 0.64 times high.
    // For 50 units that is 64 by 32, centred on (500, 500), hence the corner at 468, 484.
    VuveZirStroke marker = penStroke({pt(0.5, 0.5)}, 0.05);
    marker.nibStyle = VuveZirNibStyle::marker;
    EXPECT_NE(VuveZirSVGExporter::string("M", squareGlyph("M", {marker}), {})
                  .find("  <rect x=\"468.000\" y=\"484.000\" width=\"64.000\" height=\"32.000\" rx=\"4.000\" "
                        "fill=\"#111111\"/>"),
              std::string::npos);
    // The radius is half the stroke width, 25 of 50 units.
    VuveZirStroke round = penStroke({pt(0.5, 0.5)}, 0.05);
    EXPECT_NE(VuveZirSVGExporter::string("R", squareGlyph("R", {round}), {})
                  .find("<circle cx=\"500.000\" cy=\"500.000\" r=\"25.000\" fill=\"#111111\"/>"),
              std::string::npos);
    VuveZirStroke outlineDot = penStroke({pt(0.5, 0.5)}, 0.002);
    outlineDot.nibStyle = VuveZirNibStyle::outline;
    EXPECT_NE(
        VuveZirSVGExporter::string("O", squareGlyph("O", {outlineDot}), {}).find("stroke-width=\"2.000\""),
        std::string::npos);

    // Pressure varies the thickness along a trail, so it is written as one line element per
    // segment. The end without a reading counts as scale 1.0.
    VuveZirStroke pressured = penStroke({{0.2, 0.5, 0.5, std::nullopt, std::nullopt}, pt(0.8, 0.5)}, 0.02);
    std::string lines = VuveZirSVGExporter::string("L", squareGlyph("L", {pressured}), {});
    EXPECT_EQ(occurrences(lines, "<line "), 1);
    // (0.93 + 1.0) / 2 × 0.02 × 1000
    EXPECT_NE(
        lines.find("<line x1=\"200.000\" y1=\"500.000\" x2=\"800.000\" y2=\"500.000\" stroke=\"#111111\" "
                   "stroke-width=\"19.300\" stroke-linecap=\"round\"/>"),
        std::string::npos)
        << lines;

    // Marker trails end square and turn with bevelled joins, unlike the round pen.
    VuveZirStroke markerTrail = penStroke({pt(0.1, 0.2), pt(0.8, 0.9)});
    markerTrail.nibStyle = VuveZirNibStyle::marker;
    std::string flat = VuveZirSVGExporter::string("M", squareGlyph("M", {markerTrail}), {});
    EXPECT_NE(flat.find("stroke-linecap=\"square\" stroke-linejoin=\"bevel\""), std::string::npos);
    EXPECT_NE(flat.find("stroke-width=\"38.400\""), std::string::npos);

    VuveZirStroke outline = penStroke({pt(0.2, 0.5), pt(0.8, 0.5)}, 0.02);
    outline.nibStyle = VuveZirNibStyle::outline;
    // The trail becomes two lines, each half its width, 10 units, to one side of the centre at
    // 500.
    EXPECT_EQ(VuveZirSVGExporter::outlineElements(outline, 1),
              "  <polyline points=\"200.000,510.000 800.000,510.000\" fill=\"none\" stroke=\"#111111\" "
              "stroke-width=\"2.800\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
              "  <polyline points=\"200.000,490.000 800.000,490.000\" fill=\"none\" stroke=\"#111111\" "
              "stroke-width=\"2.800\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    // One point has no direction in which to offset the two lines, so nothing is written.
    EXPECT_EQ(VuveZirSVGExporter::outlineElements(penStroke({pt(0.5, 0.5)}), 1), "");
}

TEST(VuveZirSVGExporter, OutlineStrokes) {
    // Both triangles share one path element, each closed by its own Z. Height is measured upwards
    // in the glyph and downwards in SVG, so 0.1 becomes 900 and the tip at 0.3 becomes 700.
    VuveZirStroke polygons = polygonStroke({triangle(0.1, 0.1, 0.2), triangle(0.5, 0.5, 0.2)});
    std::string svg = VuveZirSVGExporter::string("P", squareGlyph("P", {polygons}), {});
    EXPECT_NE(svg.find("<path d=\"M100.000,900.000 L300.000,900.000 L200.000,700.000 Z M500.000,500.000 "
                       "L700.000,500.000 L600.000,300.000 Z\" fill=\"#111111\" fill-rule=\"nonzero\"/>"),
              std::string::npos)
        << svg;

    // An open contour has no inside to fill, so it is drawn as a line of width 1 with no fill
    // rule. Vector paths are written with four decimals, pen trails and polygons with three.
    VuveZirStroke openOnly = vectorStroke({cornerPath({pt(0.2, 0.5), pt(0.8, 0.5)}, false)});
    std::string open = VuveZirSVGExporter::string("V", squareGlyph("V", {openOnly}), {});
    EXPECT_NE(open.find("<path d=\"M200.0000,500.0000 L800.0000,500.0000\" fill=\"none\" stroke=\"#111111\" "
                        "stroke-width=\"1\"/>"),
              std::string::npos);
    EXPECT_EQ(open.find("fill-rule"), std::string::npos);

    // A stroke without contours adds neither an element nor an empty line, so the circle of the
    // next stroke comes directly after the header.
    VuveZirStroke none = vectorStroke({});
    std::string blank =
        VuveZirSVGExporter::string("V", squareGlyph("V", {none, penStroke({pt(0.5, 0.5)})}), {});
    EXPECT_NE(blank.find("</metadata>\n\n  <circle"), std::string::npos) << blank;

    VuveZirStroke closed = vectorStroke({cornerPath(triangle()), cornerPath(triangle(0.5, 0.5, 0.1))});
    std::string filled = VuveZirSVGExporter::string("V", squareGlyph("V", {closed}), {});
    EXPECT_EQ(occurrences(filled, "<path "), 1);
    EXPECT_EQ(occurrences(filled, " Z"), 2);
    // Exporting the same glyph twice must give the same text, character for character.
    EXPECT_EQ(filled, VuveZirSVGExporter::string("V", squareGlyph("V", {closed}), {}));
}

}  // namespace VuveZirDrawingTests
