#pragma once
// Writes what a shown window or widget draws as a PNG file.
#include <filesystem>

#include <gtk/gtk.h>
#include <gtkmm/widgetpaintable.h>
#include <gtkmm/window.h>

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
    std::filesystem::create_directories(file.parent_path());
    require(gdk_texture_save_to_png(texture, file.c_str()),
            "the screenshot " + file.string() + " is written");
    g_object_unref(texture);
    gsk_render_node_unref(node);
    g_object_unref(paintable);
}

// What the widget draws, rendered with cairo after the pending frames.
inline void writeWidgetScreenshot(Gtk::Widget& widget, const std::filesystem::path& file) {
    settle();
    auto paintable = Gtk::WidgetPaintable::create(widget);
    const int width = widget.get_width(), height = widget.get_height();
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(GDK_PAINTABLE(paintable->gobj()), GDK_SNAPSHOT(snapshot), width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    if (node) {
        gsk_render_node_draw(node, cairo);
        gsk_render_node_unref(node);
    }
    cairo_destroy(cairo);
    std::filesystem::create_directories(file.parent_path());
    require(cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS,
            "the screenshot " + file.string() + " is written");
    cairo_surface_destroy(surface);
}

}  // namespace glyphmere::uicheck
