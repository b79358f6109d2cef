#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include <cairo.h>

#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasTileCache.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace CanvasTileCacheTests {

using namespace glyphmere;

namespace {

using Pixels = CanvasTileCache::Pixels;

struct Image {
    cairo_surface_t* surface = nullptr;
    explicit Image(const Pixels& area)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height)) {}
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    std::uint32_t at(int x, int y) const {
        cairo_surface_flush(surface);
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + std::size_t(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
};

// The largest difference of one channel between two pictures of the same size.
int difference(const Image& a, const Image& b) {
    const int width = cairo_image_surface_get_width(a.surface),
              height = cairo_image_surface_get_height(a.surface);
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(
                    largest, std::abs(int((a.at(x, y) >> shift) & 0xff) - int((b.at(x, y) >> shift) & 0xff)));
    return largest;
}

// A website canvas: texts, fills and rules at fractional places.
const CanvasPlan& plan() {
    static const CanvasPlan made = [] {
        TypeDirection canvas = TypeDirection::make("Tiles");
        canvas.canvas = CanvasKind::website;
        canvas.width = 1200;
        return CanvasPlan(canvas);
    }();
    return made;
}

const CanvasTileCache::Draw draw = [](cairo_t* cr) { CanvasDrawing::draw(cr, plan()); };

// The area drawn straight at a zoom, through a recording as a view's drawing goes.
void drawDirectly(const Image& image, const Pixels& area, double zoom) {
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* recorder = cairo_create(recording);
    cairo_translate(recorder, -area.x, -area.y);
    cairo_scale(recorder, zoom, zoom);
    draw(recorder);
    cairo_destroy(recorder);
    cairo_t* cr = cairo_create(image.surface);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
}

CanvasTileCache::Painted paint(const CanvasTileCache& tiles, const Image& image, const Pixels& area,
                               double zoom) {
    cairo_t* cr = cairo_create(image.surface);
    cairo_translate(cr, -area.x, -area.y);
    const CanvasTileCache::Painted painted = tiles.paint(cr, area, zoom, 1);
    cairo_destroy(cr);
    return painted;
}

int missingArea(const CanvasTileCache::Painted& painted) {
    int area = 0;
    for (int i = 0; i < cairo_region_num_rectangles(painted.missing); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(painted.missing, i, &r);
        area += r.width * r.height;
    }
    cairo_region_destroy(painted.missing);
    return area;
}

}  // namespace

// Tiles drawn at the painted zoom give the picture a direct drawing gives, pixel for pixel,
// wherever the area starts against the tiles.
TEST(CanvasTileCache, TilesAtTheZoomPaintWhatADirectDrawingShows) {
    const double zoom = 0.75;
    CanvasTileCache tiles;
    tiles.setTarget(zoom, 1, plan().size);
    const Pixels everything{0, 0, 4000, 4000};
    EXPECT_TRUE(tiles.missing(everything));
    while (tiles.fill(everything, draw, 4) > 0) {
    }
    EXPECT_FALSE(tiles.missing(everything));
    for (const Pixels area : {Pixels{0, 0, 300, 200}, Pixels{37, 241, 530, 310}, Pixels{250, 500, 20, 20}}) {
        SCOPED_TRACE(testing::Message() << area.x << "," << area.y);
        Image cached(area), direct(area);
        const CanvasTileCache::Painted painted = paint(tiles, cached, area, zoom);
        EXPECT_FALSE(painted.scaled);
        EXPECT_EQ(missingArea(painted), 0);
        drawDirectly(direct, area, zoom);
        EXPECT_EQ(difference(cached, direct), 0);
    }
}

// What no tile holds is left to the caller; after a zoom the earlier tiles fill in scaled
// until the new zoom's are drawn, and then none of the old ones stay.
TEST(CanvasTileCache, MissingAndScaledPartsUntilTheNewZoomIsDrawn) {
    CanvasTileCache tiles;
    const Pixels area{100, 100, 600, 400};
    tiles.setTarget(0.5, 1, plan().size);
    {
        Image image(area);
        EXPECT_EQ(missingArea(paint(tiles, image, area, 0.5)), 600 * 400);
    }
    // The tiles meeting a corner of the area: the rest stays missing.
    const Pixels corner{100, 100, 10, 10};
    EXPECT_EQ(tiles.fill(corner, draw, 100), 1);
    {
        Image image(area);
        const int size = CanvasTileCache::tileSize;
        EXPECT_EQ(missingArea(paint(tiles, image, area, 0.5)), 600 * 400 - (size - 100) * (size - 100));
    }
    while (tiles.fill(area, draw, 100) > 0) {
    }

    // Zoomed in: the half-zoom tiles cover the part of the area they reach, scaled.
    tiles.setTarget(0.6, 1, plan().size);
    Image scaled(area), sharp(area), direct(area);
    const CanvasTileCache::Painted stretched = paint(tiles, scaled, area, 0.6);
    EXPECT_TRUE(stretched.scaled);
    EXPECT_EQ(missingArea(stretched), 0);
    drawDirectly(direct, area, 0.6);
    EXPECT_GT(difference(scaled, direct), 0);

    while (tiles.fill(area, draw, 100) > 0) {
    }
    tiles.keepOnly(area);
    const CanvasTileCache::Painted painted = paint(tiles, sharp, area, 0.6);
    EXPECT_FALSE(painted.scaled);
    EXPECT_EQ(missingArea(painted), 0);
    // 0.6 has no exact binary form: an edge's coverage may round a level or two apart
    // between a tile's origin and the area's.
    EXPECT_LE(difference(sharp, direct), 2);
    // The tiles of the area at the new zoom, and no others.
    EXPECT_EQ(tiles.tileCount(),
              std::size_t(((700 - 1) / 256 - 100 / 256 + 1) * ((500 - 1) / 256 - 100 / 256 + 1)));
}

// Where neither the present nor the previous zoom has tiles, the overview of the whole
// canvas fills in; a cleared cache paints nothing.
TEST(CanvasTileCache, TheOverviewFillsWhatNoZoomHolds) {
    CanvasTileCache tiles;
    tiles.setTarget(1, 1, plan().size);
    while (tiles.fillOverview(draw, 100) > 0) {
    }
    const Pixels area{800, 300, 400, 300};
    Image image(area);
    const CanvasTileCache::Painted painted = paint(tiles, image, area, 1);
    EXPECT_TRUE(painted.scaled);
    EXPECT_EQ(missingArea(painted), 0);

    tiles.clear();
    EXPECT_EQ(tiles.tileCount(), 0u);
    EXPECT_FALSE(tiles.hasTarget(1, 1));
    Image empty(area);
    EXPECT_EQ(missingArea(paint(tiles, empty, area, 1)), 400 * 300);
}

}  // namespace CanvasTileCacheTests
