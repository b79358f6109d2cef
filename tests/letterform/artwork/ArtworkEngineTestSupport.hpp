#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirArtworkRegion.hpp"
#include "letterform/artwork/VuveZirArtworkSource.hpp"
#include "letterform/artwork/VuveZirInkMask.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "platform/RasterImage.hpp"
#include "support/VuveZirFixtures.hpp"

// Masks and pictures for the artwork engine's tests: masks drawn as text ('#' is ink) and
// white pictures with black rectangles.
namespace glyphmere::test::artwork {

inline VuveZirInkMask maskOf(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows.front().size()) : 0;
    std::vector<std::uint8_t> ink;
    for (const std::string& row : rows)
        for (const char c : row) ink.push_back(c == '#' ? 1 : 0);
    return VuveZirInkMask(width, height, std::move(ink));
}

// A white opaque picture with the rectangles filled black.
inline RasterImage pictureWith(int width, int height, const std::vector<GraphicsRect>& inked) {
    RasterImage image = RasterImage::blank(width, height);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const GraphicsRect& rect : inked) cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return image;
}

inline VuveZirArtworkSource sourceWith(int width, int height, const std::vector<GraphicsRect>& inked) {
    return VuveZirArtworkSource{
        pictureWith(width, height, inked), "sheet.png", VuveZirImportFormat::png, {"A source notice."}};
}

// A region of the given box with a square outline and a label.
inline VuveZirArtworkRegion labelledRegion(const GraphicsRect& rect, std::string character) {
    VuveZirArtworkRegion region;
    region.rect = rect;
    region.character = std::move(character);
    region.contours = {{pt(0, 0), pt(0, 1), pt(1, 1), pt(1, 0)}};
    return region;
}

}  // namespace glyphmere::test::artwork
