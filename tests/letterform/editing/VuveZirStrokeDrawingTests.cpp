/*
 * Checks drawing by reading pixels back from Cairo images, first for the strokes and then for the
 * proof preview that sets whole lines of glyphs. Stroke tests map the unit square to 100 pixels,
 * so a width of 0.1 should measure about 10 pixels, scaled by nib and pressure. The preview works
 * in stages: text is split into characters, layOut turns them into cells and hit regions, and
 * hitTest and draw use that result. Most layout tests compare these numbers directly, while the
 * drawing tests look for coloured pixels where the layout says they belong.
 */
#include <array>
#include <cmath>
#include <memory>

#include <cairo.h>
#include <gtest/gtest.h>

#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "letterform/workspace/VuveZirProofPreview.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStrokeDrawingTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// A transparent ARGB image with its context.
struct StrokeInkImage {
    explicit StrokeInkImage(int width = 100, int height = 100)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
          cr(cairo_create(surface.get()), cairo_destroy) {}
    // Alpha 0…255 of a pixel.
    int alpha(int x, int y) {
        // Pending drawing must reach the memory before it is read. Alpha is byte 3 of a pixel on a
        // little-endian machine.
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        return data[y * stride + x * 4 + 3];
    }
    // Pixels of the row (or column) whose alpha passes half.
    int inkedAlongRow(int y) {
        // The comparison yields 0 or 1, so half-covered edge pixels are rounded to in or out and a
        // measured width can be off by about one.
        int count = 0;
        for (int x = 0; x < cairo_image_surface_get_width(surface.get()); ++x) count += alpha(x, y) > 127;
        return count;
    }
    int inkedAlongColumn(int x) {
        int count = 0;
        for (int y = 0; y < cairo_image_surface_get_height(surface.get()); ++y) count += alpha(x, y) > 127;
        return count;
    }
    int inkedPixels() {
        int count = 0;
        for (int y = 0; y < cairo_image_surface_get_height(surface.get()); ++y) count += inkedAlongRow(y);
        return count;
    }
    // The target is fixed at 100 by 100 whatever the image size, so coordinates times 100 give
    // pixels.
    void draw(const std::vector<VuveZirStroke>& strokes, double alpha = 1) {
        vuveZirDrawStrokes(strokes, cr.get(), GraphicsRect{0, 0, 100, 100}, {0, 0, 0, alpha});
    }

    // The surface must be declared before the context: members are initialised in this order, and
    // the context is created from the surface. Destruction runs the other way round.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr;
};

VuveZirPoint pressedPoint(double x, double y, double pressure) {
    VuveZirPoint point = pt(x, y);
    point.pressure = pressure;
    return point;
}

VuveZirStroke nibTrail(std::vector<VuveZirPoint> points, double width, VuveZirNibStyle nib) {
    VuveZirStroke stroke = penStroke(std::move(points), width);
    stroke.nibStyle = nib;
    return stroke;
}

// The outline fills the whole unit square, so the ink shows exactly where a glyph's box was
// placed. Without a design width the layout falls back to its default.
VuveZirGlyph proofGlyph(const std::string& character, std::optional<double> designWidth = std::nullopt) {
    VuveZirGlyph glyph = glyphWith(character, {polygonStroke({{pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1)}})});
    glyph.contourDesignWidth = designWidth;
    return glyph;
}

// Fields not set here keep their defaults; tests that depend on the em size set maximumEm
// themselves.
VuveZirProofPreview::Content proofContent(std::string text, VuveZirGlyphSet glyphs = {}) {
    VuveZirProofPreview::Content content;
    content.text = std::move(text);
    content.glyphs = std::move(glyphs);
    return content;
}

}  // namespace

TEST(VuveZirStrokeDrawing, DotsFollowTheNibAndPressure) {
    struct Case {
        const char* name;
        VuveZirStroke stroke;
        int row;  // ink across the centre row, in pixels
    };
    // The centre 0.505 falls at 50.5, the middle of pixel 50, so the dots lie evenly around the
    // measured row. A width of 0.2 gives 20 pixels, and the marker spreads that by 1.3 to 26. A
    // width of 0.002 would be 0.2 pixels and is raised to one.
    const std::vector<Case> cases = {
        {"no pressure", penStroke({pt(0.505, 0.505)}, 0.2), 20},
        {"full pressure", penStroke({pressedPoint(0.505, 0.505, 1)}, 0.2), 30},      // 1.52 × 20
        {"no pressure at all", penStroke({pressedPoint(0.505, 0.505, 0)}, 0.2), 7},  // 0.34 × 20
        {"under one point", penStroke({pt(0.505, 0.505)}, 0.002), 1},
        {"marker", nibTrail({pt(0.505, 0.505)}, 0.2, VuveZirNibStyle::marker), 26},
    };
    for (const Case& c : cases) {
        StrokeInkImage image;
        image.draw({c.stroke});
        EXPECT_NEAR(image.inkedAlongRow(50), c.row, 1) << c.name;
    }
    // The marker dot is twice as wide as it is tall; the outline dot is hollow.
    StrokeInkImage marker;
    marker.draw({nibTrail({pt(0.505, 0.505)}, 0.2, VuveZirNibStyle::marker)});
    // Half of the 26 pixels measured across the row.
    EXPECT_NEAR(marker.inkedAlongColumn(50), 13, 1);
    StrokeInkImage outline;
    outline.draw({nibTrail({pt(0.505, 0.505)}, 0.2, VuveZirNibStyle::outline)});
    EXPECT_EQ(outline.alpha(50, 50), 0);
    // The ring follows the radius of 10 pixels, which puts its line at x 60.
    EXPECT_GT(outline.alpha(60, 50), 127);
}

TEST(VuveZirStrokeDrawing, TrailsAreWiderWithAMarkerAndWithPressure) {
    const std::vector<VuveZirPoint> line = {pt(0.2, 0.5), pt(0.8, 0.5)};
    StrokeInkImage round, marker, pressure;
    round.draw({penStroke(line, 0.1)});
    marker.draw({nibTrail(line, 0.1, VuveZirNibStyle::marker)});
    pressure.draw({penStroke({pressedPoint(0.2, 0.5, 1), pressedPoint(0.8, 0.5, 1)}, 0.1)});
    // The expected values are 10, 1.3 × 10 for the marker and 1.52 × 10 for full pressure, the
    // same factors as for dots.
    EXPECT_NEAR(round.inkedAlongColumn(50), 10, 1);
    EXPECT_NEAR(marker.inkedAlongColumn(50), 13, 1);
    EXPECT_NEAR(pressure.inkedAlongColumn(50), 15, 1);
    // The marker ends square past the last point; the round cap ends at its radius.
    EXPECT_GT(marker.alpha(85, 53), 200);
    // The centre of this pixel is about 6.5 from the last point at (80, 50), beyond the cap radius
    // of 5. The marker reaches 6.5 past the point and 6.5 to either side.
    EXPECT_LT(round.alpha(85, 53), 60);
    // Points map to (minX + x·width, minY + y·height): no flip.
    StrokeInkImage placed;
    placed.draw({penStroke({pt(0.2, 0.8)}, 0.04)});
    EXPECT_GT(placed.alpha(20, 80), 127);
    // This is where the dot would appear if y were flipped.
    EXPECT_EQ(placed.alpha(20, 20), 0);
}

TEST(VuveZirStrokeDrawing, OutlineRailsAndEmptyFormsDrawSafely) {
    StrokeInkImage rails;
    rails.draw({nibTrail({pt(0.2, 0.5), pt(0.8, 0.5)}, 0.2, VuveZirNibStyle::outline)});
    EXPECT_EQ(rails.alpha(50, 50), 0);  // hollow between the rails
    // A width of 0.2 puts the rails 10 pixels to either side of the centre line at y 50.
    EXPECT_GT(rails.alpha(50, 40), 127);
    EXPECT_GT(rails.alpha(50, 60), 127);

    StrokeInkImage coincident;
    // Two equal points give the trail no direction to offset its rails in. Some ink must still
    // appear.
    coincident.draw({nibTrail({pt(0.5, 0.5), pt(0.5, 0.5)}, 0.2, VuveZirNibStyle::outline)});
    EXPECT_GT(coincident.alpha(50, 50), 0);  // the rails collapse onto the point

    // A present but empty list of paths or contours decides the form, so the pen point beside it
    // is not drawn.
    VuveZirStroke noPaths = penStroke({pt(0.5, 0.5)}, 0.2);
    noPaths.vectorPaths = std::vector<VuveZirVectorPath>{};
    VuveZirStroke noContours = penStroke({pt(0.5, 0.5)}, 0.2);
    noContours.contours = std::vector<std::vector<VuveZirPoint>>{};
    for (const auto& strokes :
         std::vector<std::vector<VuveZirStroke>>{{}, {noPaths}, {noContours}, {penStroke({})}}) {
        StrokeInkImage image;
        // Unusual values are set beforehand so that a change left behind by the drawing would be
        // noticed, even when there is nothing to draw.
        cairo_set_line_width(image.cr.get(), 7);
        cairo_set_source_rgba(image.cr.get(), 0.5, 0.25, 0, 1);
        const double dash[] = {2, 2};
        cairo_set_dash(image.cr.get(), dash, 1, 0);
        image.draw(strokes, 0.5);
        EXPECT_EQ(image.inkedPixels(), 0);
        // The context's state is as it was.
        EXPECT_EQ(cairo_get_line_width(image.cr.get()), 7);
        EXPECT_EQ(cairo_get_dash_count(image.cr.get()), 1);
        double red = 0, green = 0, blue = 0, alpha = 0;
        cairo_pattern_get_rgba(cairo_get_source(image.cr.get()), &red, &green, &blue, &alpha);
        EXPECT_EQ(red, 0.5);
    }
    // A null context must be tolerated. There is no result to compare; the call just has to
    // return.
    vuveZirDrawStrokes({penStroke({pt(0.5, 0.5)})}, nullptr, GraphicsRect{0, 0, 10, 10}, {});
}

TEST(VuveZirStrokeDrawing, ContoursFillByWindingAndTranslucentInkIsEven) {
    const std::vector<VuveZirPoint> outer = {pt(0.1, 0.1), pt(0.9, 0.1), pt(0.9, 0.9), pt(0.1, 0.9)};
    // This square runs the opposite way to the outer one, so within one stroke it cancels the
    // winding to 0 and leaves a hole. Its reversed copy raises the winding to 2, which is filled.
    const std::vector<VuveZirPoint> inner = {pt(0.3, 0.3), pt(0.3, 0.7), pt(0.7, 0.7), pt(0.7, 0.3)};
    std::vector<VuveZirPoint> sameWay(inner.rbegin(), inner.rend());
    StrokeInkImage counter, filled, separate;
    counter.draw({polygonStroke({outer, inner})});
    filled.draw({polygonStroke({outer, sameWay})});
    separate.draw({polygonStroke({outer}), polygonStroke({inner})});
    EXPECT_EQ(counter.alpha(50, 50), 0);
    EXPECT_GT(counter.alpha(20, 50), 250);
    EXPECT_GT(filled.alpha(50, 50), 250);
    // Winding is counted per stroke. In separate strokes the inner square fills by itself,
    // whatever its direction.
    EXPECT_GT(separate.alpha(50, 50), 250);  // strokes fill separately

    // Two crossing half-transparent strokes: the crossing is no darker than either arm.
    StrokeInkImage cross;
    cross.draw({penStroke({pt(0.1, 0.5), pt(0.9, 0.5)}, 0.1), penStroke({pt(0.5, 0.1), pt(0.5, 0.9)}, 0.1),
                vectorStroke({cornerPath({pt(0.45, 0.45), pt(0.55, 0.45), pt(0.55, 0.55)})})},
               0.5);
    // Half of 255 is about 128. Blending the two arms one after the other would give 0.75 × 255,
    // about 191, at the crossing, so the ink has to be combined before the opacity is applied.
    EXPECT_NEAR(cross.alpha(50, 50), 128, 2);
    EXPECT_NEAR(cross.alpha(20, 50), 128, 2);
    EXPECT_NEAR(cross.alpha(50, 20), 128, 2);
}

TEST(VuveZirProofPreview, SplitsUserPerceivedCharacters) {
    using V = std::vector<std::string>;
    EXPECT_EQ(VuveZirProofPreview::characters(""), V{});
    // The combining accent belongs to the letter before it, so two code points make one character.
    EXPECT_EQ(VuveZirProofPreview::characters("e\u0301x"), (V{"e\u0301", "x"}));
    // Two regional indicators make one flag, while white space is kept as characters of its own.
    EXPECT_EQ(VuveZirProofPreview::characters("\U0001F1E9\U0001F1EA\t \n"),
              (V{"\U0001F1E9\U0001F1EA", "\t", " ", "\n"}));
}

TEST(VuveZirProofPreview, SetsAdvancesBearingsAndKerning) {
    VuveZirGlyphSet glyphs = {{"H", proofGlyph("H", 0.5)}, {"o", proofGlyph("o")}, {"e", glyphWith("e")}};
    glyphs["H"].leftSideBearing = 0.1;
    glyphs["H"].rightSideBearing = 0.05;
    VuveZirProofPreview::Content content = proofContent("Hoe? H", glyphs);
    content.maximumEm = 50;
    const auto line = VuveZirProofPreview::layOut(content, 1000, 100);
    // The expected positions below are worked out for an em of 50, so another value would make
    // them meaningless. The em is centred in the height: (100 - 50) / 2 = 25.
    ASSERT_EQ(line.em, 50);
    EXPECT_EQ(line.y0, 25);
    ASSERT_EQ(line.cells.size(), 5u);  // the space gets no cell
    struct Expected {
        const char* character;
        double x, advance, boxX, boxWidth;
        bool drawn;
    };
    // The pen starts at a margin of 12. H takes (0.1 + 0.5 + 0.05) × 50 = 32.5 and its box begins
    // 0.1 × 50 = 5 later. Without own values the bearings are 0.08 em a side, giving 0.78 × 50 =
    // 39. The space moves the pen by 15, so the last H starts at 161.5 + 15 = 176.5.
    const std::vector<Expected> expected = {
        {"H", 12, 32.5, 17, 25, true},       {"o", 44.5, 39, 48.5, 31, true},  // no design width: 0.62 em
        {"e", 83.5, 39, 87.5, 31, false},                                      // a glyph with nothing to draw
        {"?", 122.5, 39, 126.5, 31, false},                                    // no glyph: 0.78 em
        {"H", 176.5, 32.5, 181.5, 25, true},                                   // after a space of 0.3 em
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& cell = line.cells[i];
        EXPECT_EQ(cell.character, expected[i].character);
        EXPECT_DOUBLE_EQ(cell.advance.x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(cell.advance.width, expected[i].advance) << i;
        EXPECT_DOUBLE_EQ(cell.box.x, expected[i].boxX) << i;
        EXPECT_DOUBLE_EQ(cell.box.width, expected[i].boxWidth) << i;
        EXPECT_EQ(cell.drawn, expected[i].drawn) << i;
        // The hit region spans the full advance, bearings included, so a click beside the ink
        // still finds the character.
        EXPECT_EQ(line.hitRegions[i], (VuveZirProofPreview::HitRegion{cell.character, cell.advance}));
    }
    EXPECT_DOUBLE_EQ(
        VuveZirProofPreview::estimatedWidth(VuveZirProofPreview::characters(content.text), 50, content),
        24 + 32.5 * 2 + 39 * 3 + 15);

    // −100 moves the second character left by 0.1 em, also next to a space.
    content.kerningPairs = std::vector<VuveZirKerningPair>{};
    for (auto [left, right] : {std::pair{"H", "o"}, std::pair{" ", "H"}}) {
        VuveZirKerningPair pair;
        pair.left = left;
        pair.right = right;
        pair.value = -100;
        content.kerningPairs.push_back(pair);
    }
    const auto kerned = VuveZirProofPreview::layOut(content, 1000, 100);
    EXPECT_DOUBLE_EQ(kerned.cells[1].advance.x, 44.5 - 5);
    // Both pairs have acted by now: the first shifted everything after H by 5, and the pair of
    // space and H adds another 5.
    EXPECT_DOUBLE_EQ(kerned.cells[4].advance.x, 176.5 - 10);
    EXPECT_DOUBLE_EQ(
        VuveZirProofPreview::estimatedWidth(VuveZirProofPreview::characters(content.text), 50, content),
        24 + 32.5 * 2 + 39 * 3 + 15 - 10);
}

TEST(VuveZirProofPreview, FitsTheEmToTheView) {
    struct Case {
        const char* name;
        std::string text;
        double maximumEm, width, height;
        bool centered;
        double em, firstX;
        std::size_t cells;
    };
    const std::string longText(400, 'x');
    // A view 100 high allows an em of 76; a short one stops at 32, unless the maximum is smaller
    // still. The narrow view has 200 - 24 = 176 for an estimated 261.12, so the em shrinks to
    // about 51.2. Shrinking stops at a factor of 0.2: the long text gets 15.2, and advances of
    // 11.856 pass x 300 with the 25th cell. A centred line that is still too wide starts at the
    // margin.
    const std::vector<Case> cases = {
        {"height rule", "ab", 96, 1000, 100, false, 76, 12, 2},
        {"short view", "ab", 96, 1000, 20, false, 32, 12, 2},
        {"small maximum", "ab", 20, 1000, 20, false, 20, 12, 2},
        {"centred", "ab", 96, 1000, 100, true, 76, (1000 - (24 + 2 * 0.78 * 76) + 24) / 2, 2},
        {"narrow view shrinks the em", "abcd", 96, 200, 100, false, 76 * (176 / (24 + 4 * 0.78 * 76)), 12, 4},
        {"centred wider than the view", longText, 96, 300, 100, true, 76 * 0.2, 12, 25},
    };
    for (const Case& c : cases) {
        auto content = proofContent(c.text);
        content.maximumEm = c.maximumEm;
        content.centered = c.centered;
        const auto line = VuveZirProofPreview::layOut(content, c.width, c.height);
        EXPECT_NEAR(line.em, c.em, 1e-9) << c.name;
        ASSERT_FALSE(line.cells.empty()) << c.name;
        EXPECT_NEAR(line.cells.front().advance.x, c.firstX, 1e-9) << c.name;
        EXPECT_EQ(line.cells.size(), c.cells) << c.name;
        EXPECT_EQ(line.hitRegions.size(), c.cells) << c.name;
    }
    // Setting stops after the first cell that ends past the right edge.
    auto content = proofContent(longText);
    const auto line = VuveZirProofPreview::layOut(content, 300, 100);
    // The last cell may cross the edge but no further one is set, which keeps the work bounded for
    // long text.
    EXPECT_GT(line.cells.back().advance.maxX(), 300);
    EXPECT_LE(line.cells[line.cells.size() - 2].advance.maxX(), 300);
}

TEST(VuveZirProofPreview, HitsTheLeftOfOverlappingCharactersAndHighlightsEveryOccurrence) {
    auto content = proofContent("ABA");
    VuveZirKerningPair pair;
    pair.left = "A";
    pair.right = "B";
    pair.value = -200;
    content.kerningPairs = std::vector<VuveZirKerningPair>{pair};
    content.selectedCharacter = "A";
    const auto line = VuveZirProofPreview::layOut(content, 1000, 100);
    // The pair pulls B left by 0.2 em, which exceeds the space left at 12 plus one advance, so a
    // strip belongs to both cells. The assertion confirms that this point lies in it.
    const double overlap = line.cells[1].advance.x + 1;
    ASSERT_LT(overlap, line.cells[0].advance.maxX());
    // Regions are stored in text order and the earlier one wins where two overlap.
    EXPECT_EQ(VuveZirProofPreview::hitTest(line.hitRegions, overlap, 50), "A");
    EXPECT_EQ(VuveZirProofPreview::hitTest(line.hitRegions, line.cells[1].advance.maxX() - 1, 50), "B");
    // In front of the margin of 12, and below the em box in the next line, nothing is hit.
    EXPECT_EQ(VuveZirProofPreview::hitTest(line.hitRegions, 5, 50), std::nullopt);
    EXPECT_EQ(VuveZirProofPreview::hitTest(line.hitRegions, overlap, line.y0 - 1), std::nullopt);
    EXPECT_TRUE(line.cells[0].selected && line.cells[2].selected);
    EXPECT_FALSE(line.cells[1].selected);
    // A selected character that the text does not contain highlights nothing.
    content.selectedCharacter = "Q";
    for (const auto& cell : VuveZirProofPreview::layOut(content, 1000, 100).cells)
        EXPECT_FALSE(cell.selected);

    for (const char* blank : {"", "   "}) {
        const auto empty = VuveZirProofPreview::layOut(proofContent(blank), 1000, 100);
        EXPECT_TRUE(empty.hitRegions.empty());
        // Spaces get no cells or hit regions, yet they count as text. This separates a blank line
        // from an empty one.
        EXPECT_EQ(empty.hasCharacters, *blank != 0);
    }
}

TEST(VuveZirProofPreview, DrawsGlyphsUnflippedAndBoxesForMissingCharacters) {
    // The colours are far apart so that a pixel tells which palette entry painted it.
    VuveZirProofPreview::Palette palette;
    palette.background = {1, 1, 1, 1};
    palette.ink = {1, 0, 0, 1};
    palette.secondaryLabel = {0, 0, 1, 1};
    palette.tertiaryLabel = {0, 1, 0, 1};
    palette.separator = {0, 0, 0, 1};
    // A glyph filling the lower half of its box.
    VuveZirGlyph half = glyphWith("H", {polygonStroke({{pt(0, 0), pt(1, 0), pt(1, 0.5), pt(0, 0.5)}})});
    auto content = proofContent("HWH", {{"H", half}});
    content.maximumEm = 50;
    const auto line = VuveZirProofPreview::layOut(content, 300, 100);
    StrokeInkImage image(300, 100);
    cairo_t* cr = image.cr.get();
    // Calls the preview directly, since the fixture's own draw is limited to a square of 100
    // pixels.
    VuveZirProofPreview::draw(cr, content, line, palette, 300, 100);
    cairo_surface_flush(image.surface.get());
    auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(image.surface.get());
        const auto* p = data + y * cairo_image_surface_get_stride(image.surface.get()) + x * 4;
        // On a little-endian machine the bytes lie as blue, green, red, alpha. The background is
        // opaque, so the premultiplied values equal the plain ones.
        return std::array<int, 3>{p[2], p[1], p[0]};  // red, green, blue
    };
    // The em box spans y 25…75 upward, that is rows 75…25 of the image.
    const int boxX = int(line.cells[0].box.midX());
    // Row 70 is y 30 measured upward, within the glyph's half from 25 to 50; row 30 is y 70, above
    // it.
    EXPECT_EQ(pixel(boxX, 70), (std::array<int, 3>{255, 0, 0}));      // lower half: ink
    EXPECT_EQ(pixel(boxX, 30), (std::array<int, 3>{255, 255, 255}));  // upper half: background
    // The repeated H is inked the same way at its own place.
    const int againX = int(line.cells[2].box.midX());
    EXPECT_EQ(pixel(againX, 70), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(againX, 30), (std::array<int, 3>{255, 255, 255}));
    // The ink begins right at the box edge, and two pixels to the left the green channel is still
    // that of the white background.
    EXPECT_EQ(pixel(int(line.cells[2].box.minX()) + 1, 70), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(int(line.cells[2].box.minX()) - 2, 70)[1], 255);  // nothing left of its box
    // The missing W: a dashed box edge 0.18 em above the em box's bottom, the letter inside.
    const auto& w = line.cells[1];
    // Green pixels come from the tertiary colour and blue ones from the secondary. The thresholds
    // leave room for smoothed edges.
    int green = 0, blue = 0;
    for (int x = int(w.box.minX()); x < int(w.box.maxX()); ++x) {
        for (int y = 0; y < 100; ++y) {
            const auto p = pixel(x, y);
            green += p[1] > 200 && p[0] < 160 && p[2] < 160;
            blue += p[2] > 200 && p[0] < 160 && p[1] < 160;
        }
    }
    EXPECT_GT(green, 20);
    EXPECT_GT(blue, 5);
    // The baseline guide at 0.18 em above the box's bottom, across the view.
    int guide = 0;
    // y is 25 + 9 = 34 upward, which gives 100 - 34 - 0.5 = 65.5 and so row 65. The row is counted
    // by low red, so the red ink of the H glyphs does not add to it.
    const int guideRow = int(100 - (line.y0 + 50 * 0.18) - 0.5);
    for (int x = 10; x < 290; ++x) guide += pixel(x, guideRow)[0] < 200;
    EXPECT_GT(guide, 50);

    // Empty text: only the background.
    StrokeInkImage blank(50, 50);
    VuveZirProofPreview::draw(blank.cr.get(), proofContent(""),
                              VuveZirProofPreview::layOut(proofContent(""), 50, 50), palette, 50, 50);
    // The opaque background counts as ink here, so full coverage means 2500 pixels.
    EXPECT_EQ(blank.inkedPixels(), 50 * 50);
    cairo_surface_flush(blank.surface.get());
    const unsigned char* data = cairo_image_surface_get_data(blank.surface.get());
    // Offset 100 is pixel 25 at four bytes each. Its first byte is blue on a little-endian
    // machine, which red ink would have lowered to 0.
    EXPECT_EQ(data[25 * cairo_image_surface_get_stride(blank.surface.get()) + 100], 255);
}

}  // namespace VuveZirStrokeDrawingTests
