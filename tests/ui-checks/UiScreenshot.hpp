#pragma once
// Writes what a shown window or widget draws as a PNG file.
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <gtk/gtk.h>
#include <gtkmm/widgetpaintable.h>
#include <gtkmm/window.h>

#include "../support/ScreenshotPng.hpp"
#include "UiCheckSupport.hpp"

namespace glyphmere::uicheck {

inline void writeWindowScreenshot(Gtk::Window& window, const std::filesystem::path& file) {
    GtkWidget* widget = GTK_WIDGET(window.gobj());
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    // A window with a layout pending draws nothing: snapshot it right after one of its frames.
    int width = 0, height = 0;
    GskRenderNode* node = nullptr;
    waitUntil(
        [&] {
            settle();
            width = window.get_width();
            height = window.get_height();
            GtkSnapshot* snapshot = gtk_snapshot_new();
            gdk_paintable_snapshot(paintable, snapshot, width, height);
            node = gtk_snapshot_free_to_node(snapshot);
            return node != nullptr;
        },
        "the window draws something after a frame");
    GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window.gobj()));
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &bounds);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_texture_get_width(texture),
                                                          gdk_texture_get_height(texture));
    gdk_texture_download(texture, cairo_image_surface_get_data(surface),
                         static_cast<gsize>(cairo_image_surface_get_stride(surface)));
    cairo_surface_mark_dirty(surface);
    std::filesystem::create_directories(file.parent_path());
    require(test::writeScreenshotPng(surface, file), "the screenshot " + file.string() + " is written");
    cairo_surface_destroy(surface);
    g_object_unref(texture);
    gsk_render_node_unref(node);
    g_object_unref(paintable);
}

// A paintable's snapshot drawn with cairo into a new image surface of the given size.
inline cairo_surface_t* renderedSurface(GdkPaintable* paintable, int width, int height,
                                        cairo_format_t format) {
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    cairo_t* cairo = cairo_create(surface);
    if (node) {
        gsk_render_node_draw(node, cairo);
        gsk_render_node_unref(node);
    }
    cairo_destroy(cairo);
    return surface;
}

// What the widget draws, rendered with cairo after the pending frames.
inline void writeWidgetScreenshot(Gtk::Widget& widget, const std::filesystem::path& file) {
    settle();
    auto paintable = Gtk::WidgetPaintable::create(widget);
    cairo_surface_t* surface = renderedSurface(GDK_PAINTABLE(paintable->gobj()), widget.get_width(),
                                               widget.get_height(), CAIRO_FORMAT_ARGB32);
    std::filesystem::create_directories(file.parent_path());
    require(test::writeScreenshotPng(surface, file), "the screenshot " + file.string() + " is written");
    cairo_surface_destroy(surface);
}

// The mean colour (red, green, blue in 0…1) the widget draws over its opaque background, as
// the window shows it: a render of the window cut to the widget's rectangle.
struct MeanColor {
    double red = 0, green = 0, blue = 0;
};
// The same for a rectangle given in the widget's coordinates (it may reach beyond the widget).
inline MeanColor meanColor(Gtk::Widget& widget, double left, double top, double width, double height);
inline MeanColor meanColor(Gtk::Widget& widget) {
    return meanColor(widget, 0, 0, widget.get_width(), widget.get_height());
}
inline MeanColor meanColor(Gtk::Widget& widget, double left, double top, double areaWidth,
                           double areaHeight) {
    settle();
    GtkWidget* window = GTK_WIDGET(gtk_widget_get_native(widget.gobj()));
    graphene_point_t origin = GRAPHENE_POINT_INIT(static_cast<float>(left), static_cast<float>(top)), at;
    require(gtk_widget_compute_point(widget.gobj(), window, &origin, &at), "a widget's place in its window");
    GdkPaintable* paintable = gtk_widget_paintable_new(window);
    const int width = gtk_widget_get_width(window), height = gtk_widget_get_height(window);
    cairo_surface_t* surface = renderedSurface(paintable, width, height, CAIRO_FORMAT_RGB24);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    MeanColor mean;
    long count = 0;
    const int x0 = static_cast<int>(at.x), y0 = static_cast<int>(at.y);
    for (int y = std::max(0, y0); y < std::min(height, y0 + static_cast<int>(areaHeight)); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x0 + static_cast<int>(areaWidth)); ++x) {
            const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
            mean.red += ((*pixel >> 16) & 0xFF) / 255.0;
            mean.green += ((*pixel >> 8) & 0xFF) / 255.0;
            mean.blue += (*pixel & 0xFF) / 255.0;
            ++count;
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(paintable);
    if (count > 0) {
        mean.red /= count;
        mean.green /= count;
        mean.blue /= count;
    }
    return mean;
}

}  // namespace glyphmere::uicheck
