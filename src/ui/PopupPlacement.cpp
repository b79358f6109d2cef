#include "ui/PopupPlacement.hpp"

#include "ui/MonitorArea.hpp"  // before Xlib, whose macros break glibmm

#include <gdk/x11/gdkx.h>

#include <algorithm>
#include <optional>

namespace glyphmere {

namespace {

// The head of GDK 4.8's popup interface (gdkpopupprivate.h, not installed): its first slot
// presents the popup, and is the one gdk_popup_present calls.
struct PopupInterface {
    GTypeInterface parent;
    gboolean (*present)(GdkPopup* popup, int width, int height, GdkPopupLayout* layout);
};

gboolean (*backendPresent)(GdkPopup*, int, int, GdkPopupLayout*) = nullptr;

// Where the surface's origin is on the screen, in the application's pixels, as GDK reckons it.
bool rootOrigin(GdkSurface* surface, int& x, int& y) {
    if (!GDK_IS_X11_SURFACE(surface) || gdk_surface_is_destroyed(surface)) return false;
    GdkDisplay* display = gdk_surface_get_display(surface);
    const int scale = std::max(1, gdk_surface_get_scale_factor(surface));
    Window child = 0;
    int rootX = 0, rootY = 0;
    if (!XTranslateCoordinates(gdk_x11_display_get_xdisplay(display), gdk_x11_surface_get_xid(surface),
                               gdk_x11_display_get_xrootwindow(display), 0, 0, &rootX, &rootY, &child))
        return false;
    x = rootX / scale;
    y = rootY / scale;
    return true;
}

// The monitor the rectangle (in screen coordinates) overlaps, if any.
bool onAMonitor(GdkDisplay* display, const GdkRectangle& rectangle) {
    GListModel* monitors = gdk_display_get_monitors(display);
    for (guint i = 0, count = g_list_model_get_n_items(monitors); i < count; ++i) {
        auto* monitor = GDK_MONITOR(g_list_model_get_item(monitors, i));
        GdkRectangle area;
        gdk_monitor_get_geometry(monitor, &area);
        g_object_unref(monitor);
        if (gdk_rectangle_intersect(&area, &rectangle, nullptr)) return true;
    }
    return false;
}

gboolean presentOnAMonitor(GdkPopup* popup, int width, int height, GdkPopupLayout* layout) {
    GdkSurface* parent = gdk_popup_get_parent(popup);
    GdkDisplay* display = gdk_surface_get_display(GDK_SURFACE(popup));
    int originX = 0, originY = 0;
    if (!parent || !rootOrigin(parent, originX, originY)) return backendPresent(popup, width, height, layout);
    const GdkRectangle anchor = *gdk_popup_layout_get_anchor_rect(layout);
    // GDK looks for the monitor of an anchor at least a pixel wide and high.
    const GdkRectangle onScreen{anchor.x + originX, anchor.y + originY, std::max(1, anchor.width),
                                std::max(1, anchor.height)};
    if (onAMonitor(display, onScreen)) return backendPresent(popup, width, height, layout);

    // The parent's monitor, else the first; with none at all GDK has nowhere to place a popup.
    const std::optional<GdkRectangle> monitor = monitorArea(display, parent);
    if (!monitor) return FALSE;
    const GdkRectangle& area = *monitor;
    // The anchor moved the least that brings it whole onto the monitor (as much as fits).
    const int anchorWidth = std::min(onScreen.width, area.width), anchorHeight = std::min(onScreen.height, area.height);
    const int x = std::clamp(onScreen.x, area.x, area.x + area.width - anchorWidth);
    const int y = std::clamp(onScreen.y, area.y, area.y + area.height - anchorHeight);
    GdkPopupLayout* moved = gdk_popup_layout_copy(layout);
    const GdkRectangle placed{x - originX, y - originY, anchorWidth, anchorHeight};
    gdk_popup_layout_set_anchor_rect(moved, &placed);
    const gboolean presented = backendPresent(popup, width, height, moved);
    gdk_popup_layout_unref(moved);
    return presented;
}

}  // namespace

void keepPopupsOnAMonitor() {
    static bool installed = false;
    if (installed) return;
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return;
    // The backend's popup class is made with its first popup: one is made, never shown, for it.
    GdkSurface* toplevel = gdk_surface_new_toplevel(display);
    GdkSurface* popup = gdk_surface_new_popup(toplevel, FALSE);
    auto* popupInterface =
        static_cast<PopupInterface*>(g_type_interface_peek(G_OBJECT_GET_CLASS(popup), GDK_TYPE_POPUP));
    if (popupInterface && popupInterface->present && popupInterface->present != presentOnAMonitor) {
        backendPresent = popupInterface->present;
        popupInterface->present = presentOnAMonitor;
        installed = true;
    }
    gdk_surface_destroy(popup);
    g_object_unref(popup);
    gdk_surface_destroy(toplevel);
    g_object_unref(toplevel);
}

}  // namespace glyphmere
