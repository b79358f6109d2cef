#include "spaces/canvas/CanvasDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <cairo.h>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "spaces/canvas/CanvasPlan.hpp"

namespace glyphmere::CanvasDrawing {
namespace {

void setColor(cairo_t* cr, const Color& color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void roundedRect(cairo_t* cr, const CanvasRect& rect, double radius) {
    double r = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, rect.maxX() - r, rect.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, rect.maxX() - r, rect.maxY() - r, r, 0, M_PI / 2);
    cairo_arc(cr, rect.x + r, rect.maxY() - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, rect.x + r, rect.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void drawImage(cairo_t* cr, const CanvasElement& element) {
    const CanvasImage& image = *element.image;
    if (element.rect.isEmpty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, element.rect.x, element.rect.y, element.rect.width, element.rect.height);
    cairo_clip(cr);
    cairo_translate(cr, element.rect.x, element.rect.y);
    cairo_scale(cr, element.rect.width / image.pixelWidth(), element.rect.height / image.pixelHeight());
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, std::clamp(element.imageOpacity, 0.0, 1.0));
    cairo_restore(cr);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void draw(cairo_t* cr, const CanvasPlan& plan) {
    cairo_save(cr);
    setColor(cr, plan.paper);
    cairo_rectangle(cr, 0, 0, plan.size.width, plan.size.height);
    cairo_fill(cr);
    for (const auto& element : plan.elements) {
        if (element.text) {
            element.text->draw(cr, element.rect);
        } else if (element.image) {
            drawImage(cr, element);
        } else {
            if (element.color) {
                setColor(cr, *element.color);
                roundedRect(cr, element.rect, element.radius);
                cairo_fill(cr);
            }
            if (element.strokeColor && element.strokeWidth > 0) {
                setColor(cr, *element.strokeColor);
                cairo_set_line_width(cr, element.strokeWidth);
                CanvasRect inset = element.rect;
                double half = element.strokeWidth / 2;
                inset = {inset.x + half, inset.y + half, std::max(inset.width - 2 * half, 0.0),
                         std::max(inset.height - 2 * half, 0.0)};
                roundedRect(cr, inset, std::max(element.radius - half, 0.0));
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
}

void writePng(const CanvasPlan& plan, const std::filesystem::path& path, double scale) {
    int width = std::max(1, static_cast<int>(std::ceil(plan.size.width * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(plan.size.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    draw(cr, plan);
    cairo_destroy(cr);
    std::string bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw Error(ErrorDomain::file, "The canvas picture could not be made: " +
                                           std::string(cairo_status_to_string(status)) + ".");
    }
    AtomicFile::write(path, bytes);
}

}  // namespace glyphmere::CanvasDrawing
