#include "spaces/canvas/CanvasDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/AtomicFile.hpp"
#include "platform/CairoPaths.hpp"
#include "platform/Error.hpp"
#include "spaces/canvas/CanvasController.hpp"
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
    roundedRectanglePath(cr, rect.x, rect.y, rect.width, rect.height, r);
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

void strokeRect(cairo_t* cr, const CanvasRect& rect, double width) {
    cairo_set_line_width(cr, width);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_stroke(cr);
}

}  // namespace

const AttributedText::Layout& TextCache::layout(std::size_t index, const AttributedText& text, double width) {
    if (entries_.size() <= index) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    if (!entry.layout || entry.width != width || !(entry.text == text)) {
        entry.text = text;
        entry.width = width;
        entry.layout = text.layout(width);
    }
    return *entry.layout;
}

void draw(cairo_t* cr, const CanvasPlan& plan, TextCache* cache) {
    cairo_save(cr);
    const CanvasSize artboard = plan.artboardSize;
    setColor(cr, plan.paper);
    cairo_rectangle(cr, 0, 0, artboard.width, artboard.height);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    for (std::size_t i = 0; i < plan.elements.size(); ++i) {
        const CanvasElement& element = plan.elements[i];
        if (element.image) drawImage(cr, element);
        if (element.color || element.strokeColor) {
            roundedRect(cr, element.rect, element.radius);
            if (element.color) {
                setColor(cr, *element.color);
                cairo_fill_preserve(cr);
            }
            if (element.strokeColor && element.strokeWidth > 0) {
                setColor(cr, *element.strokeColor);
                cairo_set_line_width(cr, element.strokeWidth);
                cairo_stroke_preserve(cr);
            }
            cairo_new_path(cr);
        }
        if (element.text && !element.text->empty()) {
            if (cache) {
                cache->layout(i, *element.text, element.rect.width)
                    .draw(cr, {element.rect.x, element.rect.y});
            } else {
                element.text->draw(cr, element.rect);
            }
        }
    }
    cairo_restore(cr);
}

void drawOverlays(cairo_t* cr, const CanvasOverlays& overlays, const Color& accent) {
    const double zoom = overlays.zoom > 0 ? overlays.zoom : 1;
    auto accentAt = [&](double alpha) {
        cairo_set_source_rgba(cr, accent.red, accent.green, accent.blue, alpha);
    };
    cairo_save(cr);
    if (overlays.textOutline) {
        accentAt(0.85);
        cairo_set_line_width(cr, 2 / zoom);
        roundedRect(cr, *overlays.textOutline, 3 / zoom);
        cairo_stroke(cr);
    } else if (overlays.sectionOutline) {
        accentAt(0.7);
        strokeRect(cr, *overlays.sectionOutline, 1 / zoom);
    }
    if (overlays.insertionLine) {
        accentAt(1);
        const CanvasRect& line = *overlays.insertionLine;
        cairo_rectangle(cr, line.x, line.y, line.width, line.height);
        cairo_fill(cr);
    }
    if (overlays.dropFrame) {
        accentAt(0.8);
        strokeRect(cr, *overlays.dropFrame, 3 / zoom);
    }
    cairo_restore(cr);
}

std::string pdf(const std::vector<const CanvasPlan*>& plans) {
    std::string bytes;
    if (plans.empty()) return bytes;
    auto pageSize = [](const CanvasPlan& plan) {
        return std::pair{std::max(plan.size.width, 1.0), std::max(plan.size.height, 1.0)};
    };
    const auto [firstWidth, firstHeight] = pageSize(*plans.front());
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, firstWidth, firstHeight);
    auto fail = [&](int code, const char* sentence) {
        cairo_surface_destroy(surface);
        return Error("Glyphmere", sentence, code);
    };
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw fail(2, "Could not create the PDF destination.");
    cairo_t* cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        throw fail(3, "Could not create the PDF document.");
    }
    for (const CanvasPlan* plan : plans) {
        const auto [width, height] = pageSize(*plan);
        cairo_pdf_surface_set_size(surface, width, height);
        draw(cr, *plan);
        cairo_show_page(cr);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(cr);
            throw fail(4, "Could not render a type system page.");
        }
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!finished) throw Error("Glyphmere", "Could not render a type system page.", 4);
    return bytes;
}

std::string pdf(const CanvasPlan& plan) {
    return pdf(std::vector<const CanvasPlan*>{&plan});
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
