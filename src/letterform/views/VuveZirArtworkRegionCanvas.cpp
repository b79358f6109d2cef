/*
 * Feeds pointer input and widget size to a region controller, then paints what that controller
 * computes. Gestures arrive as widget coordinates, the controller answers whether anything
 * changed, and a redraw is queued only on a yes. Drawing asks the controller for the image
 * rectangle, checker grid, boxes and drag rectangle, so the layout used for hits and the one on
 * screen come from one object. The controller must know the current size before it is asked for
 * geometry. A second, independent widget paints filled outlines and rebuilds its layout on each
 * draw.
 */
#include "letterform/views/VuveZirArtworkRegionCanvas.hpp"

#include <cmath>

namespace glyphmere {

namespace {

using Controller = VuveZirArtworkRegionCanvasController;

struct Rgb {
    double r, g, b;
};
constexpr Rgb orange{1.0, 0.584, 0.0};
constexpr Rgb blue{0.0, 0.478, 1.0};
constexpr Rgb gray{0.5, 0.5, 0.5};

// Blue also serves as the fallback, so a colour value with no case of its own still yields a
// usable colour.
Rgb colorOf(Controller::BoxColor color) {
    switch (color) {
        case Controller::BoxColor::orange:
            return orange;
        case Controller::BoxColor::gray:
            return gray;
        case Controller::BoxColor::blue:
        default:
            return blue;
    }
}

}  // namespace

VuveZirArtworkRegionCanvas::VuveZirArtworkRegionCanvas() {
    set_name("vuve-zir-artwork-region-canvas");
    set_hexpand(true);
    set_vexpand(true);
    set_draw_func(sigc::mem_fun(*this, &VuveZirArtworkRegionCanvas::draw));
    drag_ = Gtk::GestureDrag::create();
    drag_->set_button(GDK_BUTTON_PRIMARY);
    // The later drag signals carry offsets from this point, not positions, so the start is kept
    // and added back. A start of (40, 30) with an offset of (15, -5) is handed on as (55, 25).
    drag_->signal_drag_begin().connect([this](double x, double y) {
        startX_ = x;
        startY_ = y;
        pressed(x, y);
    });
    drag_->signal_drag_update().connect(
        [this](double dx, double dy) { dragged(startX_ + dx, startY_ + dy); });
    drag_->signal_drag_end().connect([this](double dx, double dy) { released(startX_ + dx, startY_ + dy); });
    add_controller(drag_);
}

void VuveZirArtworkRegionCanvas::update(RasterImage image, std::vector<VuveZirArtworkRegion> regions,
                                        std::optional<std::string> selected,
                                        std::function<void(const std::string&)> select,
                                        std::function<void(const GraphicsRect&)> add) {
    image_ = std::move(image);
    // The size is read from the member because the parameter has already been moved from. An empty
    // image gives 0 by 0.
    const int width = image_ ? image_.width() : 0;
    const int height = image_ ? image_.height() : 0;
    controller_.update(width, height, std::move(regions), std::move(selected), std::move(select),
                       std::move(add));
    queue_draw();
}

void VuveZirArtworkRegionCanvas::pressed(double x, double y) {
    // The size is passed along before the press, since the widget may have been resized after the
    // last draw.
    controller_.setBounds(get_width(), get_height());
    if (controller_.press(x, y)) queue_draw();
}

void VuveZirArtworkRegionCanvas::dragged(double x, double y) {
    if (controller_.drag(x, y)) queue_draw();
}

void VuveZirArtworkRegionCanvas::released(double x, double y) {
    controller_.setBounds(get_width(), get_height());
    // The handlers may replace this canvas's inputs; redraw after they return.
    if (controller_.release(x, y)) queue_draw();
}

void VuveZirArtworkRegionCanvas::draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height) {
    controller_.setBounds(width, height);
    context->set_source_rgb(1, 1, 1);
    context->paint();
    // The white paint comes first, so a canvas with no artwork shows plain white.
    if (!controller_.hasImage() || !image_) return;
    const GraphicsRect rect = controller_.imageRect();
    // An empty rectangle would lead to a zero scale below, which puts a Cairo context into an
    // error state and stops all further drawing.
    if (rect.width <= 0 || rect.height <= 0) return;

    // Checkerboard behind the image.
    context->save();
    context->rectangle(rect.x, rect.y, rect.width, rect.height);
    // Both grid loops run one step past the counts, and the clip trims squares that cross the
    // image edge.
    context->clip();
    context->set_source_rgb(Controller::checkerGrey, Controller::checkerGrey, Controller::checkerGrey);
    const auto checker = controller_.checker();
    for (int row = 0; row <= checker.rows; ++row)
        for (int column = 0; column <= checker.columns; ++column)
            if ((row + column) % 2 == 0)
                context->rectangle(rect.x + column * Controller::checkerSize,
                                   rect.y + row * Controller::checkerSize, Controller::checkerSize,
                                   Controller::checkerSize);
    context->fill();

    // The artwork scaled into its rectangle.
    cairo_t* raw = context->cobj();
    cairo_translate(raw, rect.x, rect.y);
    // Scaling maps image pixels to widget units: an 800 pixel wide image in a 400 wide rectangle
    // gets a factor of 0.5. The source is set after this, so it follows the same transform.
    cairo_scale(raw, rect.width / image_.width(), rect.height / image_.height());
    cairo_set_source_surface(raw, image_.surface(), 0, 0);
    // The filter belongs to the current source pattern, so it can only be set once the surface is
    // the source.
    cairo_pattern_set_filter(cairo_get_source(raw), CAIRO_FILTER_GOOD);
    cairo_paint(raw);
    // Drops the clip and scale, so boxes and labels are drawn in widget coordinates with unscaled
    // line widths.
    context->restore();

    // Boxes and labels, later ones over earlier ones.
    Pango::FontDescription font = get_pango_context()->get_font_description();
    font.set_weight(Pango::Weight::SEMIBOLD);
    // Pango sizes are in units of 1/PANGO_SCALE, so this is 11 device units whatever the font
    // resolution.
    font.set_absolute_size(11 * PANGO_SCALE);
    auto layout = create_pango_layout("");
    layout->set_font_description(font);
    for (const auto& box : controller_.boxes()) {
        const Rgb color = colorOf(box.color);
        context->set_source_rgb(color.r, color.g, color.b);
        context->set_line_width(box.lineWidth);
        context->rectangle(box.stroke.x, box.stroke.y, box.stroke.width, box.stroke.height);
        context->stroke();
        layout->set_text(box.label);
        int textWidth = 0, textHeight = 0;
        // The text is measured before painting, so the white plate behind it matches the label's
        // size.
        layout->get_pixel_size(textWidth, textHeight);
        context->set_source_rgb(1, 1, 1);
        context->rectangle(box.labelX, box.labelY, textWidth, textHeight);
        context->fill();
        context->set_source_rgb(color.r, color.g, color.b);
        context->move_to(box.labelX, box.labelY);
        layout->show_in_cairo_context(context);
    }

    if (auto drag = controller_.dragRect()) {
        context->set_source_rgb(orange.r, orange.g, orange.b);
        context->set_line_width(1);
        context->rectangle(drag->x, drag->y, drag->width, drag->height);
        context->stroke();
    }
}

VuveZirArtworkShapePreview::VuveZirArtworkShapePreview() {
    set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& context, int width, int height) {
        const auto layout = VuveZirArtworkShapePreviewLayout::make(contours_, aspectRatio_, width, height);
        context->set_antialias(Cairo::ANTIALIAS_DEFAULT);
        // All polygons join one path and are filled together. Under the nonzero rule an inner
        // contour running opposite to its outer one leaves a hole.
        context->set_fill_rule(Cairo::Context::FillRule::WINDING);
        for (const auto& polygon : layout.polygons) {
            // Each polygon must have at least one point, as the first is read without a check.
            context->move_to(polygon.front().x, polygon.front().y);
            for (std::size_t i = 1; i < polygon.size(); ++i) context->line_to(polygon[i].x, polygon[i].y);
            context->close_path();
        }
        context->set_source_rgb(0, 0, 0);
        context->fill();
    });
}

void VuveZirArtworkShapePreview::set(std::vector<std::vector<VuveZirPoint>> contours, double aspectRatio) {
    contours_ = std::move(contours);
    aspectRatio_ = aspectRatio;
    queue_draw();
}

}  // namespace glyphmere
