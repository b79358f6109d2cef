/*
 * Turns hand-made labelled regions into projects through Engine::project and checks glyph
 * geometry, the character list and refusal messages. Region boxes are in image pixels with y
 * growing downward; glyph points are in design units with y growing upward and the baseline at
 * 0.24. buildProject keeps curve fitting off so that polygon heights can be compared with
 * hand-computed ones, and the last test calls the engine directly to turn fitting on. Expected
 * refusals go through projectMessage, which turns the thrown error into a string.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/ArtworkEngineTestSupport.hpp"
#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"

namespace VuveZirArtworkProjectTests {

using namespace glyphmere;
using namespace glyphmere::test::artwork;
namespace Engine = glyphmere::VuveZirArtworkEngine;

namespace {

VuveZirArtworkScan regionScan(std::vector<VuveZirArtworkRegion> regions) {
    VuveZirArtworkScan scan;
    scan.source.filename = "letters.png";
    scan.source.format = VuveZirImportFormat::png;
    scan.regions = std::move(regions);
    return scan;
}

// The lowest and highest y of a glyph's polygon contours.
std::pair<double, double> glyphExtent(const VuveZirGlyph& glyph) {
    // The start values lie far outside the design range, so the first point replaces both. A glyph
    // without polygon contours returns {1e9, -1e9}, which fails the height checks.
    double low = 1e9, high = -1e9;
    for (const VuveZirStroke& stroke : glyph.strokes)
        for (const auto& ring : stroke.contours.value_or(std::vector<std::vector<VuveZirPoint>>{}))
            for (const VuveZirPoint& p : ring) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
    return {low, high};
}

// An empty result means the call returned normally, so comparing with an engine message also fails
// when nothing was thrown. Other exception types pass through and fail the test.
std::string projectMessage(const std::function<void()>& work) {
    try {
        work();
    } catch (const VuveZirArtworkError& error) {
        return error.what();
    }
    return "";
}

// The final false keeps contours as polygons, which glyphExtent needs. With an existing project
// the result keeps that project's name, so some callers pass an empty one.
VuveZirProject buildProject(const VuveZirArtworkScan& scan, std::string_view name = "Sheet",
                            const std::optional<VuveZirProject>& existing = std::nullopt,
                            bool replace = false) {
    return Engine::project(scan, name, existing, replace, false);
}

}  // namespace

TEST(ArtworkProject, CapitalsSetTheScaleAndDescendersHangBelowTheBaseline) {
    const VuveZirArtworkScan scan =
        regionScan({labelledRegion({0, 0, 30, 100}, "H"), labelledRegion({40, 40, 30, 60}, "x"),
                    labelledRegion({80, 40, 30, 90}, "p")});
    const VuveZirProject project = buildProject(scan, "  Sheet \n");
    EXPECT_EQ(project.name, "Sheet");
    EXPECT_EQ(project.metrics.baseline, 0.24);
    EXPECT_EQ(project.metrics.xHeight, 0.64);
    EXPECT_EQ(project.metrics.capHeight, 0.8);
    // The 100-pixel H has to fill baseline to cap height, so one pixel is 0.56 / 100 = 0.0056
    // units. Letters keep their drawn proportions: x reaches 0.24 + 0.336 = 0.576, below the 0.64
    // metric line, and p descends to 0.24 - 0.168 = 0.072.
    const double scale = (0.8 - 0.24) / 100;
    const auto [hLow, hHigh] = glyphExtent(project.glyphs.at("H"));
    EXPECT_NEAR(hLow, 0.24, 1e-9);
    EXPECT_NEAR(hHigh, 0.8, 1e-9);
    const auto [xLow, xHigh] = glyphExtent(project.glyphs.at("x"));
    EXPECT_NEAR(xLow, 0.24, 1e-9);
    EXPECT_NEAR(xHigh, 0.24 + 60 * scale, 1e-9);
    const auto [pLow, pHigh] = glyphExtent(project.glyphs.at("p"));
    EXPECT_NEAR(pLow, 0.24 - 30 * scale, 1e-9);
    EXPECT_NEAR(pHigh, 0.24 + 60 * scale, 1e-9);

    const VuveZirGlyph& h = project.glyphs.at("H");
    EXPECT_NEAR(*h.contourDesignWidth, 30 * scale, 1e-12);
    EXPECT_EQ(h.leftSideBearing, 0.045);
    EXPECT_EQ(h.rightSideBearing, 0.045);
    EXPECT_EQ(h.importedFrom, "letters.png");
    EXPECT_EQ(h.importFormat, VuveZirImportFormat::png);
    ASSERT_EQ(h.strokes.size(), 1u);
    EXPECT_TRUE(h.strokes[0].points.empty());
    EXPECT_EQ(h.strokes[0].width, 0.026);
    ASSERT_TRUE(h.strokes[0].contours);
    // x carries over unchanged.
    EXPECT_EQ((*h.strokes[0].contours)[0][2].x, 1);
    EXPECT_TRUE(project.isValid());
    EXPECT_EQ(std::count(project.characters.begin(), project.characters.end(), "H"), 1);
}

TEST(ArtworkProject, ALongDescenderShrinksEveryLetter) {
    const VuveZirArtworkScan scan =
        regionScan({labelledRegion({0, 0, 30, 100}, "H"), labelledRegion({40, 40, 30, 60}, "x"),
                    labelledRegion({80, 40, 30, 200}, "p")});
    const VuveZirProject project = buildProject(scan);
    // At 0.0056 the 140 pixels below the baseline would need 0.784 units, but 0.24 - 0.012 = 0.228
    // are available. The descender therefore sets the scale, about 0.00163, and H ends near 0.403
    // instead of 0.8.
    const double scale = (0.24 - 0.012) / 140;
    EXPECT_NEAR(glyphExtent(project.glyphs.at("p")).first, 0.012, 1e-9);
    EXPECT_NEAR(glyphExtent(project.glyphs.at("H")).second, 0.24 + 100 * scale, 1e-9);
}

TEST(ArtworkProject, XHeightLettersStandInForCapitals) {
    const VuveZirArtworkScan scan =
        regionScan({labelledRegion({40, 40, 30, 60}, "x"), labelledRegion({80, 40, 30, 90}, "p")});
    const VuveZirProject project = buildProject(scan);
    // With no capital, cap height is taken as 1.4 times the 60-pixel x, since 0.56 / 0.4 = 1.4.
    // That makes 0.56 / 84 units per pixel and puts the top of x at 0.24 + 0.4 = 0.64.
    const double scale = 0.56 / (1.4 * 60);
    EXPECT_NEAR(glyphExtent(project.glyphs.at("x")).second, 0.24 + 60 * scale, 1e-9);

    // A padded label imports as its letter but is no x-height letter for the reference height.
    const VuveZirArtworkScan padded =
        regionScan({labelledRegion({0, 30, 30, 70}, " x "), labelledRegion({40, 40, 20, 60}, "o")});
    const VuveZirProject paddedProject = buildProject(padded);
    ASSERT_TRUE(paddedProject.glyphs.count("x"));
    EXPECT_NEAR(*paddedProject.glyphs.at("o").contourDesignWidth, 20 * 0.56 / (1.4 * 60), 1e-12);
}

TEST(ArtworkProject, SingleLettersSpanTheirOwnMetricLines) {
    // A lone g has no neighbour to show its baseline, so its box is fitted to the letter's own
    // span: 100 pixels cover 0.666 - 0.098 = 0.568 units, partly below the baseline.
    const VuveZirProject g = buildProject(regionScan({labelledRegion({0, 0, 40, 100}, "g")}));
    const auto [low, high] = glyphExtent(g.glyphs.at("g"));
    EXPECT_NEAR(low, 0.098, 1e-9);
    EXPECT_NEAR(high, 0.666, 1e-9);
    const VuveZirProject o = buildProject(regionScan({labelledRegion({0, 0, 40, 50}, "o")}));
    EXPECT_NEAR(glyphExtent(o.glyphs.at("o")).second, 0.64, 1e-9);
    const VuveZirProject k = buildProject(regionScan({labelledRegion({0, 0, 40, 50}, "K")}));
    EXPECT_NEAR(glyphExtent(k.glyphs.at("K")).second, 0.8, 1e-9);
}

TEST(ArtworkProject, AWideLetterLimitsTheScaleOfAll) {
    const VuveZirArtworkScan scan =
        regionScan({labelledRegion({0, 0, 2000, 100}, "W"), labelledRegion({0, 200, 30, 100}, "I")});
    const VuveZirProject project = buildProject(scan);
    const double scale = 2.9 / 2000;
    EXPECT_NEAR(*project.glyphs.at("W").contourDesignWidth, 2.9, 1e-9);
    EXPECT_NEAR(*project.glyphs.at("I").contourDesignWidth, 30 * scale, 1e-12);
}

TEST(ArtworkProject, ReplacementRules) {
    VuveZirProject existing = VuveZirProject::make(std::nullopt, "Mine");
    const VuveZirArtworkScan first = regionScan({labelledRegion({0, 0, 30, 100}, "A")});
    // This A comes from a 30-pixel box and the next scan has a 50-pixel one, so the comparisons
    // below can tell a kept glyph from a replaced one.
    existing = buildProject(first, "", existing);
    const VuveZirGlyph ownA = existing.glyphs.at("A");

    const VuveZirArtworkScan both =
        regionScan({labelledRegion({0, 0, 50, 100}, "A"), labelledRegion({60, 0, 40, 100}, "B")});
    const VuveZirProject added = buildProject(both, "ignored", existing);
    EXPECT_EQ(added.id, existing.id);
    EXPECT_EQ(added.name, "Mine");
    EXPECT_EQ(added.metrics, existing.metrics);
    EXPECT_EQ(added.glyphs.at("A"), ownA);
    EXPECT_TRUE(added.glyphs.at("B").hasArtwork());

    EXPECT_EQ(projectMessage([&] { buildProject(both, "", added); }), Engine::allPresentMessage);
    const VuveZirProject replaced = buildProject(both, "", added, true);
    EXPECT_NE(replaced.glyphs.at("A"), ownA);
}

TEST(ArtworkProject, LabelRefusals) {
    const GraphicsRect box{0, 0, 30, 100}, other{40, 0, 30, 100};
    // In order: no regions, two characters, only blanks, a duplicate once blanks are trimmed, and
    // one é written both precomposed and as e plus a combining accent. The last pair differs in
    // bytes but counts as the same letter.
    const std::vector<std::vector<VuveZirArtworkRegion>> refused = {
        {},
        {labelledRegion(box, "ab")},
        {labelledRegion(box, "  ")},
        {labelledRegion(box, "a"), labelledRegion(other, " a")},
        {labelledRegion(box, "\u00e9"), labelledRegion(other, "e\u0301")},
    };
    for (const auto& regions : refused)
        EXPECT_EQ(projectMessage([&] { buildProject(regionScan(regions)); }), Engine::labelsMessage);

    // Excluded regions are not checked and not imported.
    VuveZirArtworkRegion skipped = labelledRegion(other, "");
    skipped.included = false;
    const VuveZirProject project = buildProject(regionScan({labelledRegion(box, "Q"), skipped}));
    EXPECT_EQ(project.glyphs.count(""), 0u);
    std::vector<VuveZirArtworkRegion> none{skipped};
    EXPECT_EQ(projectMessage([&] { buildProject(regionScan(none)); }), Engine::labelsMessage);
}

TEST(ArtworkProject, NewCharactersAreAppendedAndNamesChecked) {
    const VuveZirProject project = buildProject(regionScan({labelledRegion({0, 0, 30, 100}, "\u00c5")}));
    EXPECT_EQ(project.characters.back(), "\u00c5");
    EXPECT_EQ(project.characters.size(), VuveZirProject::starterCharacters().size() + 1);

    // Without an existing project the name must stand by itself: this one trims to nothing, and
    // the next is too long at 201 characters.
    EXPECT_EQ(projectMessage([] {
                  buildProject(regionScan({labelledRegion({0, 0, 30, 100}, "A")}), " \n ");
              }),
              Engine::projectInvalidMessage);
    EXPECT_EQ(projectMessage([] {
                  buildProject(regionScan({labelledRegion({0, 0, 30, 100}, "A")}), std::string(201, 'n'));
              }),
              Engine::projectInvalidMessage);
}

TEST(ArtworkProject, TooManyContoursAreTooComplex) {
    VuveZirArtworkRegion region = labelledRegion({0, 0, 100, 100}, "A");
    region.contours.clear();
    for (int i = 0; i < 300; ++i) {
        // Squares 0.02 wide sit 0.05 apart, 20 to a row, so none touch and they stay inside the
        // unit box. The integer division i / 20 gives the row: i = 299 starts at (0.95, 0.7).
        const double x = (i % 20) / 20.0, y = (i / 20) / 20.0;
        region.contours.push_back(
            {test::pt(x, y), test::pt(x, y + 0.02), test::pt(x + 0.02, y + 0.02), test::pt(x + 0.02, y)});
    }
    EXPECT_EQ(projectMessage([&] { buildProject(regionScan({region})); }), Engine::tooComplexMessage);
}

TEST(ArtworkProject, FittedCurvesReplaceTracedPolygons) {
    // A traced disc: fitting gives a Bézier contour; without it the polygon stays.
    std::vector<std::string> rows;
    // The disc is centred on the 60 × 60 grid and touches its edges: pixel (0, 29) gives 870.25 +
    // 0.25 = 870.5, under 900, while corner (0, 0) gives 1740.5 and stays blank.
    for (int y = 0; y < 60; ++y) {
        std::string row;
        for (int x = 0; x < 60; ++x)
            row += (x - 29.5) * (x - 29.5) + (y - 29.5) * (y - 29.5) < 900 ? '#' : '.';
        rows.push_back(row);
    }
    const auto region = Engine::region({0, 0, 60, 60}, maskOf(rows));
    ASSERT_TRUE(region);
    VuveZirArtworkRegion labelled = *region;
    labelled.character = "O";
    const VuveZirArtworkScan scan = regionScan({labelled});
    const VuveZirProject fitted = Engine::project(scan, "Fitted", std::nullopt, false, true);
    const VuveZirGlyph& o = fitted.glyphs.at("O");
    ASSERT_EQ(o.strokes.size(), 1u);
    EXPECT_TRUE(o.strokes[0].isVector());
    EXPECT_EQ(o.importedFrom, "letters.png");
    EXPECT_TRUE(
        Engine::project(scan, "Plain", std::nullopt, false, false).glyphs.at("O").strokes[0].isPolygon());
}

}  // namespace VuveZirArtworkProjectTests
