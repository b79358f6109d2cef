/*
 * Covers the path from stored strokes to editable contours and back, and the drawing of contours
 * with Cairo. Polygon strokes become vector paths whose ids are derived from the stroke's id, and
 * replacingPaths writes edited contours into a glyph without touching its pen strokes. The
 * remaining tests check the shape builders, the bounds and the pixels that draw leaves on an image
 * surface.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirVectorMathTests {

using namespace glyphmere;
using namespace glyphmere::test;

TEST(VuveZirVectorMath, PathsOfAGlyphFollowTheStrokeForms) {
    // Pen strokes have no outline to edit, so they contribute no paths.
    EXPECT_TRUE(VuveZirVectorMath::paths(glyphWith("A", {penStroke({pt(0.5, 0.5)})})).empty());

    // A fixed stroke id makes the derived ids predictable.
    VuveZirStroke polygons = polygonStroke({triangle(), triangle(0.5, 0.5, 0.2)});
    polygons.id = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
    VuveZirGlyph glyph = glyphWith("A", {polygons});
    auto contours = VuveZirVectorMath::paths(glyph);
    ASSERT_EQ(contours.size(), 2u);
    // Index 0 leaves the id unchanged under XOR, so the first contour and its first node both
    // share the stroke's id.
    EXPECT_EQ(contours[0].id, polygons.id);
    EXPECT_EQ(contours[0].nodes[0].id, polygons.id);
    // 0xEE XOR 0x01 is 0xEF. The contour index and the node index change different bytes, so they
    // do not cancel each other out.
    EXPECT_EQ(contours[1].id, "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEF");           // byte 15 XOR 1
    EXPECT_EQ(contours[0].nodes[2].id, "AAAAAAAA-BBBB-CCCC-DDDD-EEECEEEEEEEE");  // byte 11 XOR 2
    EXPECT_TRUE(contours[0].closed);
    EXPECT_EQ(contours[0].nodes[1].point, glyph.strokes[0].contours->at(0)[1]);
    EXPECT_EQ(VuveZirVectorMath::paths(glyph), contours);  // deterministic ids

    // The empty path list takes precedence over the contour: there is no fallback to the triangle.
    VuveZirStroke both = vectorStroke({});
    both.contours = std::vector<std::vector<VuveZirPoint>>{triangle()};
    EXPECT_TRUE(VuveZirVectorMath::paths(glyphWith("A", {both})).empty());
}

TEST(VuveZirVectorMath, ReplacingPaths) {
    VuveZirStroke pen = penStroke({pt(0.5, 0.5)});
    VuveZirGlyph glyph =
        glyphWith("A", {polygonStroke({triangle()}), pen, vectorStroke({cornerPath(triangle())})});
    // An empty replacement removes the polygon and vector strokes, adds no stroke in their place
    // and leaves no design width.
    VuveZirGlyph cleared = VuveZirVectorMath::replacingPaths(glyph, {});
    EXPECT_EQ(cleared.strokes, std::vector<VuveZirStroke>{pen});
    EXPECT_FALSE(cleared.contourDesignWidth);

    VuveZirVectorPath contour = cornerPath(triangle());
    VuveZirGlyph replaced = VuveZirVectorMath::replacingPaths(glyph, {contour});
    // Pen strokes keep their place at the front, and the new contours arrive together in one
    // vector stroke appended after them.
    ASSERT_EQ(replaced.strokes.size(), 2u);
    EXPECT_EQ(replaced.strokes[0], pen);
    const VuveZirStroke& added = replaced.strokes[1];
    EXPECT_EQ(added.vectorPaths, std::vector<VuveZirVectorPath>{contour});
    // The pen width has no part in the outline but must lie within 0.002 to 0.2 for the glyph to
    // be valid.
    EXPECT_DOUBLE_EQ(added.width, 0.026);
    EXPECT_FALSE(added.nibStyle || added.contours);
    EXPECT_TRUE(added.points.empty());
    EXPECT_EQ(replaced.contourDesignWidth, 0.62);
    EXPECT_TRUE(replaced.isValid());
}

TEST(VuveZirVectorMath, RectangleEllipseAndBounds) {
    VuveZirVectorPath rect = VuveZirVectorMath::rectangle({0.1, 0.2, 0.3, 0.4}, false);
    ASSERT_EQ(rect.nodes.size(), 4u);
    EXPECT_TRUE(rect.closed);
    // The sums are written out because the comparison is exact: 0.2 + 0.4 is slightly more than
    // 0.6 in double arithmetic.
    EXPECT_EQ(rect.nodes[2].point, pt(0.1 + 0.3, 0.2 + 0.4));
    EXPECT_FALSE(rect.nodes[0].smooth);

    VuveZirVectorPath ellipse = VuveZirVectorMath::rectangle({0, 0, 1, 1}, true);
    ASSERT_EQ(ellipse.nodes.size(), 4u);
    EXPECT_EQ(ellipse.nodes[0].point, pt(1, 0.5));
    // The factor is 4/3 × (√2 − 1), the usual handle length for a cubic quarter circle of radius
    // 1. With radius 0.5 the handles reach about 0.276 up and down from the rightmost node.
    EXPECT_DOUBLE_EQ(ellipse.nodes[0].outgoing->y - 0.5, 0.5 * 0.5522847498307936);
    EXPECT_DOUBLE_EQ(0.5 - ellipse.nodes[0].incoming->y, 0.5 * 0.5522847498307936);
    EXPECT_TRUE(ellipse.nodes[1].smooth);
    EXPECT_TRUE(ellipse.isValid());
    EXPECT_NE(ellipse.nodes[0].id, ellipse.nodes[1].id);

    EXPECT_EQ(VuveZirVectorMath::bounds({}), GraphicsRect{});
    EXPECT_EQ(VuveZirVectorMath::bounds({pt(0.3, 0.4)}), (GraphicsRect{0.3, 0.4, 0, 0}));
    // The minima come from different points: x from the second, y from the first.
    GraphicsRect b = VuveZirVectorMath::bounds({pt(0.2, 0.3), pt(0.1, 0.9)});
    EXPECT_DOUBLE_EQ(b.x, 0.1);
    EXPECT_DOUBLE_EQ(b.y, 0.3);
    EXPECT_DOUBLE_EQ(b.width, 0.1);
    EXPECT_DOUBLE_EQ(b.height, 0.6);
}

TEST(VuveZirVectorMath, DrawFillsClosedAndStrokesOpenContours) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read. Rows are
    // stride bytes apart, and byte 3 of a pixel is alpha on a little-endian machine.
    auto alphaAt = [&](int x, int y) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        return data[y * stride + x * 4 + 3];
    };
    // Save and restore keep the CLEAR operator from leaking into the next draw, which would then
    // leave no ink.
    auto clear = [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    cairo_t* cr = cairo_create(surface);
    VuveZirVectorPath closed = VuveZirVectorMath::rectangle({0.1, 0.1, 0.3, 0.3}, false);
    VuveZirVectorPath open = cornerPath({pt(0.5, 0.8), pt(0.9, 0.8)}, false);
    // Path space 0 to 1 maps to 100 pixels without a flip, so the rectangle covers pixels 10 to 40
    // and the line runs along y 80 from x 50 to 90.
    VuveZirVectorMath::draw({closed, open}, cr, {0, 0, 100, 100}, {0, 0, 0, 1});
    EXPECT_EQ(alphaAt(25, 25), 255);  // inside the filled rectangle
    EXPECT_GT(alphaAt(70, 80), 0);    // the open contour's line
    EXPECT_EQ(alphaAt(70, 60), 0);
    clear(cr);
    // The last argument turns open contours off. The image was cleared first, so ink at this pixel
    // could come just from this call.
    VuveZirVectorMath::draw({open}, cr, {0, 0, 100, 100}, {0, 0, 0, 1}, false);
    EXPECT_EQ(alphaAt(70, 80), 0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace VuveZirVectorMathTests
