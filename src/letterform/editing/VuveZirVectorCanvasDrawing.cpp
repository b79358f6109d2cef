/*
 * Paints the whole canvas into a Cairo context, from the back to the front. The background, grid
 * and metric lines come first, then strokes and fill, then outlines with their handles and
 * markers, and last the selection box, marquee, hint and focus ring. The order of the steps
 * decides what covers what, so moving a step changes the picture. Design points are mapped through
 * one design rectangle fetched at the start of the frame. The context's y axis points up, which is
 * why text is flipped back while it is drawn.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "letterform/editing/VuveZirVectorCanvas.hpp"
#include "platform/CairoPaths.hpp"

namespace glyphmere {

namespace {

using Color = VuveZirCanvasPalette::Color;

// The given alpha replaces the colour's own and is not multiplied with it.
void setColor(cairo_t* cr, const Color& color, double alpha) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, alpha);
}

void setColor(cairo_t* cr, const Color& color) {
    setColor(cr, color, color.alpha);
}

void roundedRectangle(cairo_t* cr, const GraphicsRect& r, double radius) {
    roundedRectanglePath(cr, r.x, r.y, r.width, r.height, radius);
}

void circle(cairo_t* cr, GraphicsPath::Point c, double diameter) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the arc. This lets many circles share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, diameter / 2, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// A filled shape outlined: both passes over the current path.
void fillAndStroke(cairo_t* cr, const Color& fill, const Color& stroke, double width) {
    // The fill goes first so that it does not cover the inner half of the outline. cairo_stroke
    // then clears the path, and the caller starts afresh.
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, stroke);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The four node markers (corner or smooth, selected or not) drawn once per frame.
class MarkerSprites {
public:
    // Half the side of a sprite in points. The largest marker reaches 8 / 2 plus half its 1-point
    // outline, 4.5, from the centre, so a 12-point square does not cut it off.
    static constexpr int half = 6;

    MarkerSprites() = default;
    // The class owns its surfaces, and a copy would destroy them a second time.
    MarkerSprites(const MarkerSprites&) = delete;
    MarkerSprites& operator=(const MarkerSprites&) = delete;
    ~MarkerSprites() {
        for (cairo_surface_t* sprite : sprites_)
            if (sprite) cairo_surface_destroy(sprite);
    }

    // kind: 2 for selected plus 1 for smooth.
    cairo_surface_t* get(cairo_t* cr, int kind, const VuveZirCanvasPalette& palette) {
        // A reference into the array, so the surface created below is kept for the next call. The
        // palette matters only when a kind is first drawn, so one instance must serve a single
        // palette.
        cairo_surface_t*& sprite = sprites_[static_cast<std::size_t>(kind)];
        if (sprite) return sprite;
        // Created to match the target, with an alpha channel so that the area around the marker
        // stays transparent.
        sprite =
            cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR_ALPHA, 2 * half, 2 * half);
        cairo_t* c = cairo_create(sprite);
        const bool selected = kind >= 2;
        const double size = selected ? 8 : 6;
        if (kind % 2 == 1) {
            circle(c, {half, half}, size);
        } else {
            // The sprite's own y axis points down, which does not show because both shapes are
            // symmetric.
            cairo_rectangle(c, half - size / 2, half - size / 2, size, size);
        }
        fillAndStroke(c, selected ? palette.orange : palette.textBackground, palette.blue, 1);
        cairo_destroy(c);
        return sprite;
    }

private:
    std::array<cairo_surface_t*, 4> sprites_{};
};

}  // namespace

void VuveZirVectorCanvas::drawText(cairo_t* cr, const std::string& text, double x, double y, double width,
                                   double size, const VuveZirCanvasPalette& palette, bool wrap) const {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(palette.fontFamily.c_str());
    // Pango counts sizes in 1/PANGO_SCALE of a point, so the size is multiplied before the cast
    // and fractions of a point survive.
    pango_font_description_set_size(font, static_cast<int>(size * PANGO_SCALE));
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_save(cr);
    if (wrap) {
        // y is the top of the wrapped block.
        pango_layout_set_width(layout, static_cast<int>(std::max(width, 1.0) * PANGO_SCALE));
        // Breaks between words, and inside a word only when it does not fit on a line by itself.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        cairo_translate(cr, x, y);
    } else {
        // y is the bottom of the line.
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // After the flip the text hangs down from the origin, so the origin goes one text height
        // above y. With y = 100 and h = 12 the line fills 112 down to 100.
        cairo_translate(cr, x, y + h);
    }
    // Pango lays text out with y downward; in this context it would appear upside down without the
    // flip.
    cairo_scale(cr, 1, -1);
    setColor(cr, palette.secondaryLabel);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

void VuveZirVectorCanvas::draw(cairo_t* cr, const VuveZirCanvasPalette& palette) const {
    if (!cr) return;
    cairo_save(cr);
    const double W = size_.x, H = size_.y;
    const GraphicsRect r = designRect();
    const double w = editor_.glyph().resolvedDesignWidth();
    auto toView = [&](const VuveZirPoint& p) {
        return GraphicsPath::Point{r.minX() + p.x * r.width, r.minY() + p.y * r.height};
    };
    cairo_set_line_width(cr, 1);

    setColor(cr, palette.textBackground);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_fill(cr);

    if (editor_.grid()) {
        // The coarse grid has 21 horizontal lines, the fine one 101.
        const double step = editor_.zoom() >= 3 ? 0.01 : 0.05;
        cairo_new_path(cr);
        // Multiplying the index avoids adding up rounding errors, and the slack above 1 keeps the
        // last line, at the edge, from being lost to rounding.
        for (int i = 0; i * step <= 1.00001; ++i) {
            const double y = i * step;
            cairo_move_to(cr, r.minX(), r.minY() + y * r.height);
            cairo_line_to(cr, r.maxX(), r.minY() + y * r.height);
        }
        // x is a fraction of the design width, so the step is divided by w to span the same number
        // of units as in y. With w = 0.5 and step 0.05 the lines are 0.1 apart, 11 in all.
        for (int i = 0; i * (step / w) <= 1.00001; ++i) {
            const double x = i * (step / w);
            cairo_move_to(cr, r.minX() + x * r.width, r.minY());
            cairo_line_to(cr, r.minX() + x * r.width, r.maxY());
        }
        cairo_set_line_width(cr, 0.5);
        setColor(cr, palette.secondaryLabel, 0.09);
        // The grid is stroked as one path, so the translucent lines do not get darker where they
        // cross.
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1);
    }

    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    setColor(cr, palette.separator);
    cairo_stroke(cr);

    const VuveZirMetrics& metrics = editor_.metrics();
    const std::pair<const char*, double> lines[] = {
        {"Baseline", metrics.baseline}, {"x-height", metrics.xHeight}, {"Cap height", metrics.capHeight}};
    for (const auto& [name, value] : lines) {
        const double vy = r.minY() + value * r.height;
        // Metric lines span the whole view, not just the design box, which leaves room for their
        // names at the left edge.
        cairo_move_to(cr, 0, vy);
        cairo_line_to(cr, W, vy);
        cairo_set_line_width(cr, 0.7);
        setColor(cr, palette.orange, 0.48);
        cairo_stroke(cr);
        drawText(cr, name, 8, vy + 3, 0, 9, palette, false);
    }
    cairo_set_line_width(cr, 1);

    const Color teal = palette.teal;
    vuveZirDrawStrokes(editor_.componentStrokes(), cr, r, teal);
    std::vector<VuveZirStroke> penStrokes;
    for (const VuveZirStroke& stroke : editor_.glyph().strokes) {
        // Strokes that carry contours or vector paths are left out here.
        if (!stroke.contours && !stroke.vectorPaths) penStrokes.push_back(stroke);
    }
    const Color ink = editor_.inkColor().value_or(palette.label);
    if (!penStrokes.empty()) vuveZirDrawStrokes(penStrokes, cr, r, ink);

    const auto& paths = editor_.paths();
    if (editor_.fill()) VuveZirVectorMath::draw(paths, cr, r, ink, true);

    // Object mode shows only with the select tool; with another tool the nodes are drawn even if
    // the editor's object flag is set.
    const bool objects = editor_.objectSelection() && editor_.tool() == VuveZirVectorTool::select;
    const auto& selection = editor_.selection();
    MarkerSprites sprites;
    for (const VuveZirVectorPath& contour : paths) {
        cairo_new_path(cr);
        contour.bezier(cr, r);
        cairo_set_line_width(cr, 1);
        setColor(cr, palette.blue, 0.75);
        cairo_stroke(cr);
        // In object mode a contour shows its outline alone; the selection box further down stands
        // in for handles and markers.
        if (objects) continue;
        // Handles of the selected nodes, then the markers; each kind is one path.
        cairo_new_path(cr);
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (!selection.count(node.id)) continue;
            const GraphicsPath::Point p = toView(node.point);
            for (const auto& handle : {node.incoming, node.outgoing}) {
                // A node may lack either handle, and a missing one gets neither line nor circle.
                if (!handle) continue;
                const GraphicsPath::Point h = toView(*handle);
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, h.x, h.y);
            }
        }
        setColor(cr, palette.orange);
        cairo_stroke(cr);
        // A second pass over the nodes, so that the circles lie over the ends of the lines. With
        // nothing selected the path is empty and nothing is painted.
        for (const VuveZirVectorNode& node : contour.nodes) {
            if (!selection.count(node.id)) continue;
            for (const auto& handle : {node.incoming, node.outgoing}) {
                if (handle) circle(cr, toView(*handle), 6);
            }
        }
        fillAndStroke(cr, palette.textBackground, palette.orange, 1);
        // Markers in node order, each a prepared sprite; a marker less than a point from the
        // last one drawn of its kind would cover it exactly and is left out.
        bool firstDrawn = false;
        std::optional<GraphicsPath::Point> last;
        int lastKind = -1;
        for (std::size_t i = 0; i < contour.nodes.size(); ++i) {
            const VuveZirVectorNode& node = contour.nodes[i];
            const GraphicsPath::Point p = toView(node.point);
            // The margin of 10 exceeds the reach of a marker and of the start arrow, 9 points to
            // the right, so nothing visible is dropped at the edges.
            if (p.x < -10 || p.y < -10 || p.x > W + 10 || p.y > H + 10) continue;
            const bool selected = selection.count(node.id) > 0;
            const int kind = (selected ? 2 : 0) + (node.smooth ? 1 : 0);
            // The distance is taken from the last marker drawn, not from the previous node. For
            // nodes of one kind at x = 0, 0.6 and 1.2 on a level line, the second is skipped and
            // the third drawn.
            if (last && kind == lastKind && std::abs(p.x - last->x) < 1 && std::abs(p.y - last->y) < 1)
                continue;
            // The offset by half puts the centre of the sprite on the node.
            cairo_set_source_surface(cr, sprites.get(cr, kind, palette), p.x - MarkerSprites::half,
                                     p.y - MarkerSprites::half);
            cairo_paint(cr);
            last = p;
            lastKind = kind;
            if (i == 0) firstDrawn = true;
        }
        // The first node has no earlier marker to be compared with, so this is false only when it
        // lies outside the view or the contour is empty. That also makes front() valid.
        if (firstDrawn) {
            const GraphicsPath::Point p = toView(contour.nodes.front().point);
            // A small triangle to the right of the first node, its tip towards the node, marks
            // where the contour starts.
            cairo_move_to(cr, p.x + 5, p.y);
            cairo_line_to(cr, p.x + 9, p.y + 3);
            cairo_line_to(cr, p.x + 9, p.y - 3);
            cairo_close_path(cr);
            setColor(cr, palette.blue);
            cairo_fill(cr);
        }
    }

    if (objects) {
        if (const auto box = selectionBox()) {
            cairo_rectangle(cr, box->x, box->y, box->width, box->height);
            setColor(cr, palette.blue);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // Listed counter-clockwise from the bottom left, the same numbering as Drag::corner.
            const GraphicsPath::Point corners[4] = {{box->minX(), box->minY()},
                                                    {box->maxX(), box->minY()},
                                                    {box->maxX(), box->maxY()},
                                                    {box->minX(), box->maxY()}};
            for (const GraphicsPath::Point& corner : corners) {
                cairo_rectangle(cr, corner.x - 4, corner.y - 4, 8, 8);
                fillAndStroke(cr, palette.textBackground, palette.blue, 1);
            }
        }
    }

    if (marquee_) {
        cairo_rectangle(cr, marquee_->x, marquee_->y, marquee_->width, marquee_->height);
        setColor(cr, palette.blue, 0.12);
        cairo_fill_preserve(cr);
        setColor(cr, palette.blue);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    if (paths.empty() && penStrokes.empty() && editor_.componentStrokes().empty()) {
        // Right of the metric lines' labels along the left edge, which it would cover otherwise.
        double labels = 0;
        for (const auto& [name, value] : lines) {
            // Measures the names with the same font and size as the labels drawn above; 8 is their
            // x position. A change to either has to be made in both places.
            PangoLayout* layout = pango_cairo_create_layout(cr);
            PangoFontDescription* font = pango_font_description_from_string(palette.fontFamily.c_str());
            pango_font_description_set_size(font, 9 * PANGO_SCALE);
            pango_layout_set_font_description(layout, font);
            pango_font_description_free(font);
            pango_layout_set_text(layout, name, -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            g_object_unref(layout);
            labels = std::max(labels, 8.0 + w);
        }
        // With a widest name of 60 points, labels is 68 and the hint starts at 80; short names
        // leave it at 40.
        const double left = std::max(40.0, labels + 12);
        // The hint's top is 60 below the upper edge. Its width leaves 40 free at the right and
        // never falls below 1 in a narrow view.
        drawText(cr, emptyHint, left, H - 60, std::max(W - left - 40, 1.0), 12, palette, true);
    }

    if (hooks.hasFocus && hooks.hasFocus()) {
        // The inset of 2 keeps the 2-point line, which reaches 1 point to either side, wholly
        // inside the view.
        roundedRectangle(cr, {2, 2, W - 4, H - 4}, 8);
        setColor(cr, palette.focusRing);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace glyphmere
