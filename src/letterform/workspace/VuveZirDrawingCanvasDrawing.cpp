/*
 * Paints the canvas in two stages. draw() keeps the background, guide lines and settled strokes in
 * an offscreen surface, rebuilt through drawFinished() when its key changes. Over that it paints
 * the pen stroke in progress, the reshape handles and, last, the labels from drawLabels(). Guides
 * and handles are stored as fractions of drawingRect() in y-up space, so each of the three
 * routines turns y over against the canvas height before it draws.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "letterform/workspace/VuveZirDrawingCanvas.hpp"
#include "platform/CairoPaths.hpp"

namespace glyphmere {

namespace {

using PaletteColor = VuveZirVectorMath::Color;

void setColor(cairo_t* cr, const PaletteColor& color, double alphaFactor = 1) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * alphaFactor);
}

// A label in the interface font at a size, semibold.
PangoLayout* labelLayout(cairo_t* cr, const std::string& family, double size, const std::string& text) {
    // The caller owns the returned layout and must release it with g_object_unref. The layout
    // keeps its own copy of the font description, which is why that can be freed before returning.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(family.c_str());
    // An absolute size is in device units rather than points, so 9 stays 9 units high whatever the
    // font resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, PANGO_WEIGHT_SEMIBOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

std::string colorKey(const PaletteColor& color) {
    // std::to_string writes six decimals, so 0.5 becomes "0.500000" and smaller color differences
    // do not show in the key.
    return std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue) +
           "," + std::to_string(color.alpha) + ";";
}

}  // namespace

void VuveZirDrawingCanvas::SurfaceRelease::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

void VuveZirDrawingCanvas::drawFinished(cairo_t* cr, const VuveZirSketchPalette& palette, std::size_t count) {
    const GraphicsRect box = drawingRect();
    const double height = height_;
    // Cairo's y grows downward: with a height of 400, a y-up value of 100 is drawn at 300.
    auto flip = [height](double y) { return height - y; };
    setColor(cr, palette.background);
    cairo_paint(cr);
    if (box.width > 0 && box.height > 0) {
        cairo_set_line_width(cr, 1);
        auto horizontal = [&](double value, const PaletteColor& color, std::vector<double> dash) {
            const double y = flip(box.minY() + value * box.height);
            setColor(cr, color);
            // An empty dash list gives a count of 0, which turns dashing off; that is how the
            // baseline becomes a solid line.
            cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), 0);
            cairo_move_to(cr, box.minX(), y);
            cairo_line_to(cr, box.maxX(), y);
            cairo_stroke(cr);
        };
        auto vertical = [&](double value) {
            const double x = box.minX() + value * box.width;
            setColor(cr, palette.tertiaryLabel);
            const double dash[] = {3, 5};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_move_to(cr, x, flip(box.minY()));
            cairo_line_to(cr, x, flip(box.maxY()));
            cairo_stroke(cr);
        };
        horizontal(metrics_.baseline, palette.orange, {});
        horizontal(metrics_.xHeight, palette.secondaryLabel, {4, 4});
        horizontal(metrics_.capHeight, palette.secondaryLabel, {8, 4});
        vertical(glyph_.leftSideBearing);
        // The right bearing is measured from the right edge, so a bearing of 0.1 puts the guide at
        // 0.9 of the box width.
        vertical(1 - glyph_.rightSideBearing);
        // The guides leave their dash pattern on the context, and the border would be dashed
        // without this reset.
        cairo_set_dash(cr, nullptr, 0, 0);
        setColor(cr, palette.separator);
        // The half-unit inset centers the 1-unit line on a pixel: a box from 10 to 110 gets a
        // rectangle from 10.5 to 109.5, whose stroke ends exactly at the box edges.
        cairo_rectangle(cr, box.minX() + 0.5, flip(box.maxY()) + 0.5, std::max(box.width - 1, 0.0),
                        std::max(box.height - 1, 0.0));
        cairo_stroke(cr);
    }
    if (count == 0) return;
    cairo_save(cr);
    // Translating before scaling maps y to height - y; in the reverse order everything would land
    // above the canvas.
    cairo_translate(cr, 0, height);
    cairo_scale(cr, 1, -1);
    // The common case passes the glyph's own list and copies nothing. Otherwise the first count
    // strokes are copied, so count must not exceed the number of strokes.
    if (count == glyph_.strokes.size()) {
        vuveZirDrawStrokes(glyph_.strokes, cr, box, palette.label);
    } else {
        const std::vector<VuveZirStroke> finished(
            glyph_.strokes.begin(), glyph_.strokes.begin() + static_cast<std::ptrdiff_t>(count));
        vuveZirDrawStrokes(finished, cr, box, palette.label);
    }
    cairo_restore(cr);
}

void VuveZirDrawingCanvas::drawLabels(cairo_t* cr, const VuveZirSketchPalette& palette) {
    const GraphicsRect box = drawingRect();
    if (box.width <= 0 || box.height <= 0) return;
    const double height = height_;
    auto flip = [height](double y) { return height - y; };
    auto plate = [&](double x, double y, double w, double h) {
        setColor(cr, palette.background, 0.9);
        roundedRectanglePath(cr, x - 4, y - 2, w + 8, h + 4, 4);
        cairo_fill(cr);
    };
    auto horizontalLabel = [&](const std::string& text, double value, const PaletteColor& color) {
        PangoLayout* layout = labelLayout(cr, palette.fontFamily, 9, text);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // The label's bottom edge in y-up space, kept inside the box.
        double bottom = box.minY() + value * box.height + 3;
        // The upper limit is applied last and wins in a box too short for both. In a box from 0 to
        // 100 with a label 11 high, a value of 1 gives 103, which is pulled down to 87.
        bottom = std::min(std::max(bottom, box.minY() + 2), box.maxY() - h - 2);
        const double x = box.minX() + 7, top = flip(bottom + h);
        plate(x, top, w, h);
        setColor(cr, color);
        cairo_move_to(cr, x, top);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    };
    auto verticalLabel = [&](const std::string& text, double value, double inward) {
        PangoLayout* layout = labelLayout(cr, palette.fontFamily, 8, text);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        cairo_save(cr);
        // The origin moves to the label's center, shifted inward from the guide, so after the
        // quarter turn the text reads upward and the plate and text can both start at minus half
        // their size.
        cairo_translate(cr, box.minX() + value * box.width + inward, flip(box.midY()));
        cairo_rotate(cr, -std::numbers::pi / 2);
        plate(-w / 2.0, -h / 2.0, w, h);
        setColor(cr, palette.tertiaryLabel);
        cairo_move_to(cr, -w / 2.0, -h / 2.0);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        g_object_unref(layout);
    };
    horizontalLabel("Baseline", metrics_.baseline, palette.orange);
    horizontalLabel("x-height", metrics_.xHeight, palette.secondaryLabel);
    horizontalLabel("Cap height", metrics_.capHeight, palette.secondaryLabel);
    verticalLabel("Left bearing", glyph_.leftSideBearing, 9);
    verticalLabel("Right bearing", 1 - glyph_.rightSideBearing, -9);
}

void VuveZirDrawingCanvas::draw(cairo_t* cr, const VuveZirSketchPalette& palette) {
    if (cr == nullptr || width_ <= 0 || height_ <= 0) return;
    // While a pen stroke grows only that stroke is drawn afresh.
    const bool live = isDrawing_ && tool_ == VuveZirDrawingTool::pen && !glyph_.strokes.empty();
    // live implies at least one stroke, so the unsigned subtraction cannot wrap: three strokes
    // with one growing leave two for the cached layer.
    const std::size_t finished = glyph_.strokes.size() - (live ? 1 : 0);
    // Stroke points and metrics are not part of the key, so a change to them reaches the layer
    // only when generation_ or another part differs. The palette's blue and font family are left
    // out because the layer does not use them.
    const std::string key = std::to_string(width_) + "x" + std::to_string(height_) + "|" +
                            std::to_string(generation_) + "|" + std::to_string(finished) + "|" +
                            colorKey(palette.background) + colorKey(palette.label) +
                            colorKey(palette.secondaryLabel) + colorKey(palette.tertiaryLabel) +
                            colorKey(palette.separator) + colorKey(palette.orange);
    if (!cache_ || key != cacheKey_) {
        // Rounding up keeps a fractional edge: a width of 200.4 gets a surface 201 wide.
        cache_.reset(cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR_ALPHA,
                                                  static_cast<int>(std::ceil(width_)),
                                                  static_cast<int>(std::ceil(height_))));
        cairo_t* layer = cairo_create(cache_.get());
        drawFinished(layer, palette, finished);
        cairo_destroy(layer);
        cacheKey_ = key;
    }
    cairo_save(cr);
    cairo_set_source_surface(cr, cache_.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    const GraphicsRect box = drawingRect();
    cairo_save(cr);
    cairo_translate(cr, 0, height_);
    cairo_scale(cr, 1, -1);
    if (live) {
        // The cached layer leaves this stroke out, so it is painted once; the one-element list is
        // there because the drawing function takes a list.
        const std::vector<VuveZirStroke> current{glyph_.strokes.back()};
        vuveZirDrawStrokes(current, cr, box, palette.label);
    }
    if (tool_ == VuveZirDrawingTool::reshape) {
        setColor(cr, palette.blue);
        for (const VuveZirStroke& stroke : glyph_.strokes) {
            if (!stroke.contours) continue;
            for (const auto& polygon : *stroke.contours) {
                // Each handle is a 4 by 4 square centered on its point; all of them join one path,
                // which is filled once after the loops.
                for (const VuveZirPoint& point : polygon)
                    cairo_rectangle(cr, box.minX() + point.x * box.width - 2,
                                    box.minY() + point.y * box.height - 2, 4, 4);
            }
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Labels come after the restore because drawLabels() flips y itself, and text drawn in the
    // flipped space would be upside down.
    drawLabels(cr, palette);
}

}  // namespace glyphmere
