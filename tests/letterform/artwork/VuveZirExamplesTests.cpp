/*
 * Checks the three built-in practice drawings from their SVG text to the finished project. The
 * text must render, the scan must separate it into the expected regions, and make() must build
 * valid projects from it, traced or fitted. One index selects a drawing, its title and its
 * expected letters, so these lists have to keep the same order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/document/VuveZirDesign.hpp"

namespace VuveZirExamplesTests {

using namespace glyphmere;

namespace {

const std::string_view artworks[] = {VuveZirExamples::handwritingSVG, VuveZirExamples::bubbleSVG,
                                     VuveZirExamples::roundedASVG};

// The scan make() runs, for looking at the regions it separates.
VuveZirArtworkScan scanOf(std::size_t index) {
    VuveZirArtworkSource source;
    source.image = VuveZirArtworkReader::svgImage(artworks[index]);
    source.filename = VuveZirExamples::sourceFilename;
    source.format = VuveZirImportFormat::svg;
    return VuveZirArtworkEngine::scan(source, VuveZirArtworkOptions{}, false);
}

// The project with every generated identifier blanked.
VuveZirProject withoutIds(VuveZirProject project) {
    // The parameter is a copy, so the caller's project keeps its ids. They sit at four levels:
    // project, stroke, path and node. One left in place would make otherwise equal projects
    // compare unequal.
    project.id.clear();
    for (auto& [character, glyph] : project.glyphs) {
        for (VuveZirStroke& stroke : glyph.strokes) {
            stroke.id.clear();
            // A stroke without vector paths has no ids below its own.
            if (!stroke.vectorPaths) continue;
            for (VuveZirVectorPath& path : *stroke.vectorPaths) {
                path.id.clear();
                for (VuveZirVectorNode& node : path.nodes) node.id.clear();
            }
        }
    }
    return project;
}

std::vector<std::string> drawnLetters(const VuveZirProject& project) {
    std::vector<std::string> drawn;
    for (const std::string& character : project.characters) {
        // A listed character may have no glyph entry, or a glyph without artwork; both are left
        // out.
        const VuveZirGlyph* glyph = VuveZirDesign::findGlyph(project.glyphs, character);
        if (glyph != nullptr && glyph->hasArtwork()) drawn.push_back(character);
    }
    return drawn;
}

}  // namespace

TEST(PracticeArtworks, TextsAreFaithfulPlainSvg) {
    // The exact lengths catch an accidental edit to the embedded texts.
    EXPECT_EQ(VuveZirExamples::handwritingSVG.size(), 589u);
    EXPECT_EQ(VuveZirExamples::bubbleSVG.size(), 542u);
    EXPECT_EQ(VuveZirExamples::roundedASVG.size(), 233u);
    for (const std::string_view text : artworks) {
        EXPECT_EQ(text.substr(0, 40), "<svg xmlns=\"http://www.w3.org/2000/svg\" ");
        EXPECT_NE(text.back(), '\n');
        const RasterImage image = VuveZirArtworkReader::svgImage(text);
        // The longer side must match the render size, whichever side that is.
        EXPECT_EQ(std::max(image.width(), image.height()), VuveZirArtworkReader::svgRenderSize);
    }
}

TEST(PracticeArtworks, ScansSeparateTheExpectedLetters) {
    // Each region's traced rings: an outline plus one per counter.
    struct Case {
        std::size_t index;
        std::vector<std::size_t> rings;
    };
    const Case cases[] = {
        // n, o (a loop), p (stem and bowl), i and j each with its dot joined.
        {0, {1, 2, 2, 2, 2}},
        // B with two counters, O with one.
        {1, {3, 2}},
        // A with the counter above its crossbar.
        {2, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VuveZirExamples::titles[c.index]);
        const VuveZirArtworkScan scan = scanOf(c.index);
        // Ends the test on a mismatch, because the loop below indexes regions by the expected
        // count.
        ASSERT_EQ(scan.regions.size(), c.rings.size());
        for (std::size_t i = 0; i < c.rings.size(); ++i) {
            EXPECT_EQ(scan.regions[i].contours.size(), c.rings[i]) << "region " << i;
            if (i > 0) {
                // Strictly increasing left edges mean the regions come from left to right.
                EXPECT_LT(scan.regions[i - 1].rect.x, scan.regions[i].rect.x) << "region " << i;
            }
        }
    }
    // The dots of i and j sit inside their letters' boxes, above the stems.
    const VuveZirArtworkScan handwriting = scanOf(0);
    // About 3.43 image pixels per drawing unit. The bounds below are 45 and 43 units, or about
    // 154.3 and 147.4 pixels. y grows downwards, so a box that had lost its dot would start lower.
    const double scale = 2400.0 / 700.0;
    EXPECT_LE(handwriting.regions[3].rect.y, (54 - 9) * scale);
    EXPECT_LE(handwriting.regions[4].rect.y, (51 - 8) * scale);
}

TEST(PracticeArtworks, MakeBuildsValidNamedProjects) {
    for (std::size_t index = 0; index < VuveZirExamples::titles.size(); ++index) {
        for (const bool fit : {false, true}) {
            SCOPED_TRACE(std::string(VuveZirExamples::titles[index]) + (fit ? " fitted" : " traced"));
            const VuveZirProject project = VuveZirExamples::make(index, fit);
            EXPECT_TRUE(project.isValid());
            EXPECT_EQ(project.name, "Practice: " + std::string(VuveZirExamples::titles[index]));
            std::vector<std::string> expected;
            for (const char letter : VuveZirExamples::expectedLetters[index])
                expected.push_back(std::string(1, letter));
            // The project lists letters in its own character order, which may differ from the
            // order in expectedLetters, so both sides are sorted.
            std::sort(expected.begin(), expected.end());
            std::vector<std::string> drawn = drawnLetters(project);
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, expected);
            bool anyVector = false;
            for (const std::string& letter : drawn) {
                const VuveZirGlyph& glyph = project.glyphs.at(letter);
                EXPECT_EQ(glyph.importedFrom, std::optional<std::string>("Glyphmere practice artwork.svg"));
                EXPECT_EQ(glyph.importFormat, std::optional(VuveZirImportFormat::svg));
                ASSERT_EQ(glyph.strokes.size(), 1u);
                if (!fit) {
                    EXPECT_TRUE(glyph.strokes[0].isPolygon()) << letter;
                }
                // The check asks for at least one vector stroke in a fitted project and none in a
                // traced one, so a single letter may stay a polygon after fitting.
                anyVector = anyVector || glyph.strokes[0].isVector();
            }
            EXPECT_EQ(anyVector, fit);
        }
    }
}

TEST(PracticeArtworks, RepeatedCallsDifferOnlyInIds) {
    const VuveZirProject first = VuveZirExamples::make(1, true);
    const VuveZirProject second = VuveZirExamples::make(1, true);
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);
    // With the ids blanked, the rest must match exactly, fitted paths included, so the import has
    // to be deterministic.
    EXPECT_EQ(withoutIds(first), withoutIds(second));
}

TEST(PracticeArtworks, AnIndexOutsideTheTitlesIsRefused) {
    try {
        // The valid indices are 0 to 2, so 3 is the first one past the end. FAIL() is reached if
        // make() returns normally.
        VuveZirExamples::make(3, false);
        FAIL() << "no error";
    } catch (const VuveZirArtworkError& error) {
        EXPECT_STREQ(error.what(), VuveZirExamples::unknownMessage);
    }
}

}  // namespace VuveZirExamplesTests
