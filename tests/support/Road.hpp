#pragma once
// Input as a person gives it, for the road tests: pointer motion, clicks, drags and key
// presses sent through the X server with the XTest extension (under Xvfb, GDK_BACKEND=x11),
// so they reach the real widgets through GTK's own event controllers. Emitting a widget's
// signal or setting its text would skip them. Each call returns once the server has taken the
// input and the main context has handled what it set off. Include after gtkmm (Xlib's macros
// break glibmm).
#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScreenshotPng.hpp"
#include "ui-checks/UiCheckSupport.hpp"
#include "ui-checks/UiFocus.hpp"

namespace glyphmere::road {

inline Display* xdisplay() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) uicheck::fail("the road tests need GDK's X11 backend");
    Display* x = gdk_x11_display_get_xdisplay(display);
    // Asked once per connection: the question is a round trip to the server, and a timed
    // step (the window benchmark's) must not wait for it.
    static Display* offersXTest = nullptr;
    if (x != offersXTest) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(x, &event, &error, &major, &minor))
            uicheck::fail("the X server offers XTest");
        offersXTest = x;
    }
    return x;
}

// Lets the server take the input sent so far and the main context handle the events and
// the work they set off.
inline void handled(const std::string& after) {
    XSync(xdisplay(), False);
    uicheck::waitForIdle(after);
    uicheck::waitForIdle(after);
}

// The close request a window manager sends when its close button is pressed: WM_DELETE_WINDOW
// in a WM_PROTOCOLS client message to the window, past GTK.
inline void requestCloseAsTheWindowManager(GtkWindow* window) {
    Display* display = xdisplay();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window)));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
}

// The point (x, y) of the widget (its centre when negative) on the screen, once the widget is
// shown and its window has drawn it where it now stands (a popover that has just opened may
// still be placed).
inline std::pair<int, int> screenPoint(GtkWidget* widget, double x = -1, double y = -1) {
    uicheck::waitUntil([&] { return gtk_widget_get_mapped(widget) && gtk_widget_get_width(widget) > 0; },
                       "a widget to point at shown");
    uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(widget)), "the window of a widget to point at");
    if (x < 0) x = gtk_widget_get_width(widget) / 2.0;
    if (y < 0) y = gtk_widget_get_height(widget) / 2.0;
    GtkNative* native = gtk_widget_get_native(widget);
    double nx = 0, ny = 0;
    if (!gtk_widget_translate_coordinates(widget, GTK_WIDGET(native), x, y, &nx, &ny))
        uicheck::fail("a widget's point in its window");
    double sx = 0, sy = 0;
    gtk_native_get_surface_transform(native, &sx, &sy);
    GdkSurface* surface = gtk_native_get_surface(native);
    Display* display = xdisplay();
    int rx = 0, ry = 0;
    Window child = 0;
    // The X server counts device pixels, GDK_SCALE of them to a point.
    const int scale = gdk_surface_get_scale_factor(surface);
    XTranslateCoordinates(display, gdk_x11_surface_get_xid(surface), DefaultRootWindow(display),
                          static_cast<int>((nx + sx) * scale), static_cast<int>((ny + sy) * scale), &rx, &ry,
                          &child);
    return {rx, ry};
}

// The surface the last pointer motion went to (to compare, never to use: it may be gone). GDK
// sends motions of its own too, on a frame, to a surface that asked for one, a popover just
// hidden included, and GTK sends a press where the last motion went.
struct DeliveredMotion {
    const GdkSurface* surface = nullptr;
    double x = 0, y = 0;  // in the surface's coordinates
};
inline DeliveredMotion& lastMotion() {
    static DeliveredMotion motion;
    static const bool hooked = [] {
        g_type_class_unref(g_type_class_ref(GDK_TYPE_SURFACE));
        g_signal_add_emission_hook(
            g_signal_lookup("event", GDK_TYPE_SURFACE), 0,
            [](GSignalInvocationHint*, guint, const GValue* values, gpointer) -> gboolean {
                auto* event = static_cast<GdkEvent*>(g_value_peek_pointer(&values[1]));
                const GdkEventType type = gdk_event_get_event_type(event);
                if (type == GDK_MOTION_NOTIFY || type == GDK_ENTER_NOTIFY) {
                    motion.surface = static_cast<GdkSurface*>(g_value_get_object(&values[0]));
                    gdk_event_get_position(event, &motion.x, &motion.y);
                }
                return TRUE;
            },
            nullptr, nullptr);
        return true;
    }();
    (void)hooked;
    return motion;
}
inline const GdkSurface* lastMotionSurface() {
    return lastMotion().surface;
}

inline void moveTo(std::pair<int, int> point) {
    lastMotion();
    XTestFakeMotionEvent(xdisplay(), -1, point.first, point.second, CurrentTime);
    handled("a pointer motion");
}

// Once the pointer rests at the point over the widget, waits until the last motion went to the
// widget's own window, after a frame of it (when GDK sends its own motions): else the press
// goes to the surface that motion went to. A stir by a point brings a fresh motion.
inline void pointerRestsIn(GtkWidget* widget, std::pair<int, int> point) {
    GtkWidget* native = GTK_WIDGET(gtk_widget_get_native(widget));
    const GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(native));
    bool aside = false;
    uicheck::waitUntil(
        [&] {
            uicheck::waitForFrame(native, "the window under the pointer");
            if (lastMotionSurface() == surface) return true;
            aside = !aside;
            moveTo({point.first + (aside ? 1 : 0), point.second});
            return false;
        },
        "the pointer's last motion in the window of the widget it presses");
}

// The windows the server shows outside any window manager's control: GDK's popups, such as
// a tooltip, a menu or a popover.
inline std::vector<Window> shownPopups() {
    Display* display = xdisplay();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> popups;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return popups;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.override_redirect)
            popups.push_back(children[i]);
    }
    if (children) XFree(children);
    return popups;
}

// Whether the server stacks the first window above the second (both direct children of the root
// window, as they are where no window manager runs).
inline bool stackedAbove(GtkWindow* upper, GtkWindow* lower) {
    Display* display = xdisplay();
    XSync(display, False);
    const Window up = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(upper)));
    const Window down = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(lower)));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    // Bottom to top.
    int upAt = -1, downAt = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == up) upAt = int(i);
        if (children[i] == down) downAt = int(i);
    }
    if (children) XFree(children);
    return upAt >= 0 && downAt >= 0 && upAt > downAt;
}

// Rests the pointer on the widget's point until a popup the server did not show before comes
// up (a tooltip after its hover delay), and answers that window.
inline Window hoverUntilPopup(GtkWidget* widget, const std::string& what, double x = -1, double y = -1) {
    const std::vector<Window> before = shownPopups();
    const auto point = screenPoint(widget, x, y);
    // Entering from beside the point: a tooltip starts its delay on motion inside the widget.
    moveTo({point.first - 2, point.second - 2});
    moveTo(point);
    Window shown = 0;
    // A hand on a mouse is never quite still: every few seconds without a popup the pointer
    // stirs by a point, so what came under it after it stopped (a cell bound late) is asked
    // for its tooltip.
    auto stirred = std::chrono::steady_clock::now();
    bool aside = false;
    uicheck::waitUntil(
        [&] {
            XSync(xdisplay(), False);
            for (const Window window : shownPopups())
                if (std::find(before.begin(), before.end(), window) == before.end()) shown = window;
            if (shown == 0 && std::chrono::steady_clock::now() - stirred > std::chrono::seconds(3)) {
                aside = !aside;
                XTestFakeMotionEvent(xdisplay(), -1, point.first + (aside ? 1 : 0), point.second,
                                     CurrentTime);
                XFlush(xdisplay());
                stirred = std::chrono::steady_clock::now();
            }
            return shown != 0;
        },
        what);
    // GDK maps a popup before it paints it: wait for a frame of the popup's own.
    GdkSurface* surface = gdk_x11_surface_lookup_for_display(gdk_display_get_default(), shown);
    if (surface) {
        GdkFrameClock* clock = gdk_surface_get_frame_clock(surface);
        bool painted = false;
        const gulong handler = g_signal_connect_swapped(
            clock, "after-paint", G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
        uicheck::waitUntil([&] { return painted; }, what + " drawn");
        g_signal_handler_disconnect(clock, handler);
        XSync(xdisplay(), False);
    }
    return shown;
}

// What the screen shows, popups included, as a PNG file.
inline void writeScreenScreenshot(const std::filesystem::path& file) {
    Display* display = xdisplay();
    XSync(display, False);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image || image->bits_per_pixel != 32) uicheck::fail("the screen reads as 32-bit pixels");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < image->height; ++row)
        std::memcpy(cairo_image_surface_get_data(surface) + row * stride,
                    image->data + row * image->bytes_per_line, static_cast<std::size_t>(image->width) * 4);
    cairo_surface_mark_dirty(surface);
    XDestroyImage(image);
    std::filesystem::create_directories(file.parent_path());
    const bool written = test::writeScreenshotPng(surface, file);
    cairo_surface_destroy(surface);
    uicheck::require(written, "the screenshot " + file.string() + " is written");
}

// When the last button press went to the server.
inline std::chrono::steady_clock::time_point& lastPress() {
    static std::chrono::steady_clock::time_point at;
    return at;
}

// Moves the pointer to the widget's point and presses and releases the button there, `count`
// times in a row (2: a double click).
inline void click(GtkWidget* widget, double x = -1, double y = -1, unsigned button = 1, int count = 1) {
    const auto point = screenPoint(widget, x, y);
    moveTo(point);
    pointerRestsIn(widget, point);
    Display* display = xdisplay();
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    lastPress() = std::chrono::steady_clock::now();
    handled("a click");
}

// Presses the button at the widget's point and holds it.
inline void pressAt(GtkWidget* widget, double x, double y) {
    const auto point = screenPoint(widget, x, y);
    moveTo(point);
    pointerRestsIn(widget, point);
    XTestFakeButtonEvent(xdisplay(), 1, True, CurrentTime);
    handled("a button press");
}

// GDK holds the last motion back until its window's next frame, and a frame already under way
// may end before it: the widget has seen the pointer arrive once a motion at that screen point
// reached its window. Call before the button's release ends a drag there.
inline void waitForMotionAt(GtkWidget* widget, std::pair<int, int> to) {
    const int scale = gdk_surface_get_scale_factor(gtk_native_get_surface(gtk_widget_get_native(widget)));
    GtkWidget* native = GTK_WIDGET(gtk_widget_get_native(widget));
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(native));
    Display* display = xdisplay();
    const Window root = DefaultRootWindow(display);
    // Where the server put the pointer (on the screen), in the window's own coordinates.
    const int screenX = std::clamp(to.first, 0, DisplayWidth(display, DefaultScreen(display)) - 1);
    const int screenY = std::clamp(to.second, 0, DisplayHeight(display, DefaultScreen(display)) - 1);
    int originX = 0, originY = 0;
    Window child = 0;
    XTranslateCoordinates(display, gdk_x11_surface_get_xid(surface), root, 0, 0, &originX, &originY, &child);
    const double endX = double(screenX - originX) / scale, endY = double(screenY - originY) / scale;
    uicheck::waitUntil(
        [&] {
            uicheck::waitForFrame(native, "a drag's last motion");
            const DeliveredMotion& last = lastMotion();
            return last.surface == surface && std::abs(last.x - endX) <= 1 && std::abs(last.y - endY) <= 1;
        },
        "a drag's last motion delivered to its window");
    handled("a drag's last motion");
}

// With the button held, moves in steps from one point of the widget to another; returns once
// the widget has seen the last step.
inline void moveHeld(GtkWidget* widget, double fromX, double fromY, double toX, double toY, int steps = 12) {
    const auto from = screenPoint(widget, fromX, fromY);
    // Counted from the start, so that a point outside the widget (left of it or above) is
    // one too.
    const int scale = gdk_surface_get_scale_factor(gtk_native_get_surface(gtk_widget_get_native(widget)));
    const std::pair<int, int> to{from.first + static_cast<int>(std::lround((toX - fromX) * scale)),
                                 from.second + static_cast<int>(std::lround((toY - fromY) * scale))};
    for (int i = 1; i <= steps; ++i) {
        const int x = from.first + (to.first - from.first) * i / steps;
        const int y = from.second + (to.second - from.second) * i / steps;
        XTestFakeMotionEvent(xdisplay(), -1, x, y, CurrentTime);
        handled("a drag motion");
    }
    waitForMotionAt(widget, to);
}

inline void releaseButton() {
    XTestFakeButtonEvent(xdisplay(), 1, False, CurrentTime);
    handled("a button release");
}

// Presses the button at one point of the widget, moves in steps to another and releases.
inline void drag(GtkWidget* widget, double fromX, double fromY, double toX, double toY, int steps = 12) {
    pressAt(widget, fromX, fromY);
    moveHeld(widget, fromX, fromY, toX, toY, steps);
    releaseButton();
}

enum Modifier : unsigned { none = 0, shift = 1, control = 2, alt = 4 };

// Sends the press and release of one key by its keysym with modifiers held, without waiting
// for the program to handle them.
inline void sendKey(KeySym symbol, unsigned modifiers = none) {
    Display* display = xdisplay();
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (!code) uicheck::fail("the keyboard has a key for keysym " + std::to_string(symbol));
    if (XkbKeycodeToKeysym(display, code, 0, 0) != symbol &&
        XkbKeycodeToKeysym(display, code, 0, 1) == symbol)
        modifiers |= shift;
    const std::pair<unsigned, KeySym> held[] = {
        {control, XK_Control_L}, {alt, XK_Alt_L}, {shift, XK_Shift_L}};
    for (const auto& [bit, modifier] : held)
        if (modifiers & bit)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (const auto& [bit, modifier] : held)
        if (modifiers & bit)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
}

// Presses and releases one key by its keysym (XK_Return, XK_Tab, XK_z …) with modifiers held.
inline void key(KeySym symbol, unsigned modifiers = none) {
    sendKey(symbol, modifiers);
    handled("a key press");
}

// Presses keys one after another faster than the program handles them, as a quick typist does.
inline void keysAtOnce(std::initializer_list<KeySym> symbols) {
    for (const KeySym symbol : symbols) sendKey(symbol);
    handled("keys pressed at once");
}

// Types printable ASCII text into the widget that has the keyboard focus, key by key.
inline void type(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) uicheck::fail("road::type takes printable ASCII");
        key(static_cast<KeySym>(static_cast<unsigned char>(c)));
    }
}

// The JSON stored in a file, or null while it is missing or unreadable.
inline nlohmann::json storedJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return nlohmann::json::parse(bytes, nullptr, false);
}

// A style's place in a Spaces document: the role's style in one canvas of one typeboard.
struct StylePlace {
    std::string board;   // the typeboard's id
    std::string canvas;  // the canvas's id
    std::string role;    // the role's stored name ("Body")
};

// The element of the JSON array whose "id" is the id, or null.
inline const nlohmann::json* withId(const nlohmann::json& array, const std::string& id) {
    if (!array.is_array()) return nullptr;
    for (const auto& item : array)
        if (item.is_object() && item.value("id", std::string()) == id) return &item;
    return nullptr;
}

// Whether a Spaces document (spaces.json as stored, or one typeboard's JSON) holds the number
// under the key in the style at the place.
inline bool holds(const nlohmann::json& json, const StylePlace& place, const std::string& key, double value) {
    const nlohmann::json* board = nullptr;
    if (json.is_object() && json.contains("spaces") && json["spaces"].is_array()) {
        for (const auto& space : json["spaces"])
            if (space.is_object() && space.contains("boards") &&
                (board = withId(space["boards"], place.board)))
                break;
    } else if (json.is_object() && json.value("id", std::string()) == place.board) {
        board = &json;
    }
    if (!board || !board->contains("directions")) return false;
    const nlohmann::json* canvas = withId((*board)["directions"], place.canvas);
    if (!canvas || !canvas->contains("styles") || !(*canvas)["styles"].contains(place.role)) return false;
    const nlohmann::json& style = (*canvas)["styles"][place.role];
    return style.is_object() && style.contains(key) && style[key].is_number() &&
           style[key].get<double>() == value;
}

// Waits until the file's stored JSON satisfies the condition (the store's save has landed).
template <class Condition>
void waitForStored(const std::filesystem::path& file, Condition condition, const std::string& what) {
    uicheck::waitUntil(
        [&] {
            const nlohmann::json stored = storedJson(file);
            return !stored.is_null() && !stored.is_discarded() && condition(stored);
        },
        what + " stored in " + file.filename().string());
}

// Turns the mouse wheel over the widget's centre, `clicks` notches down (up when negative).
// One notch of the mouse wheel where the pointer is, up or down.
inline void wheelNotch(bool up) {
    const unsigned button = up ? 4 : 5;
    XTestFakeButtonEvent(xdisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(xdisplay(), button, False, CurrentTime);
    handled("a wheel notch");
}

// One notch of a sideways wheel (X buttons 6 and 7) where the pointer is, left or right.
inline void sidewaysNotch(bool left) {
    const unsigned button = left ? 6 : 7;
    XTestFakeButtonEvent(xdisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(xdisplay(), button, False, CurrentTime);
    handled("a sideways wheel notch");
}

inline void scroll(GtkWidget* widget, int clicks) {
    moveTo(screenPoint(widget));
    for (int i = 0; i < (clicks < 0 ? -clicks : clicks); ++i) wheelNotch(clicks < 0);
}

// Waits until the toolkit's double-click time has passed since the last click, so that the
// next click starts a sequence of its own (as a person's pause between two double clicks).
inline void clickSequenceEnded() {
    int milliseconds = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &milliseconds, nullptr);
    const auto end = lastPress() + std::chrono::milliseconds(milliseconds + 50);
    uicheck::waitUntil([&] { return std::chrono::steady_clock::now() > end; }, "the click sequence ended");
}

// Whether the keyboard focus is in the widget (an entry's focus is in its text child).
inline bool focusedIn(GtkWidget* widget) {
    GtkRoot* root = gtk_widget_get_root(widget);
    GtkWidget* focused = root ? gtk_root_get_focus(root) : nullptr;
    return focused && (focused == widget || gtk_widget_is_ancestor(focused, widget));
}

// The label on screen under the root (or the root itself) whose whole text is the text, or
// null. A button's label is the label inside it.
inline GtkWidget* shownLabel(GtkWidget* root, const std::string& text) {
    if (!gtk_widget_get_mapped(root)) return nullptr;
    if (GTK_IS_LABEL(root) && text == gtk_label_get_text(GTK_LABEL(root))) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = shownLabel(child, text)) return found;
    return nullptr;
}

// The text a menu item (a popover menu's GtkModelButton) or menu bar item shows.
inline std::string menuItemText(GtkWidget* widget) {
    const std::string type = G_OBJECT_TYPE_NAME(widget);
    if (type == "GtkModelButton") {
        gchar* text = nullptr;
        g_object_get(widget, "text", &text, nullptr);
        std::string result = text ? text : "";
        g_free(text);
        return result;
    }
    if (type == "GtkPopoverMenuBarItem")
        if (GtkWidget* label = gtk_widget_get_first_child(widget); label && GTK_IS_LABEL(label))
            return gtk_label_get_text(GTK_LABEL(label));
    return "";
}

// The first widget of the type ("GtkModelButton", "GtkPopoverMenuBarItem") under the root,
// popovers included, that shows the text (and, with `mapped`, is on screen); null when none
// does.
inline GtkWidget* findMenuItem(GtkWidget* root, const std::string& type, const std::string& text,
                               bool mapped = false) {
    if (G_OBJECT_TYPE_NAME(root) == type && menuItemText(root) == text &&
        (!mapped || gtk_widget_get_mapped(root)))
        return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = findMenuItem(child, type, text, mapped)) return found;
    return nullptr;
}

// The item of a menu open under the root that shows the text, once it is shown. An item of
// that text in a menu not open (a closed submenu's) is passed over.
inline GtkWidget* shownMenuItem(GtkWidget* root, const std::string& text) {
    GtkWidget* found = nullptr;
    uicheck::waitUntil([&] { return (found = findMenuItem(root, "GtkModelButton", text, true)) != nullptr; },
                       "an open menu shows \"" + text + "\"");
    return found;
}

// Chooses an item from the window's menu bar with the pointer: the menu's title, then the
// texts of the submenus and of the item, each clicked once its menu shows it.
inline void chooseFromMenuBar(GtkWidget* window, std::initializer_list<std::string> path) {
    GtkWidget* bar = nullptr;
    auto findBar = [&](auto& self, GtkWidget* widget) -> void {
        if (GTK_IS_POPOVER_MENU_BAR(widget)) bar = widget;
        for (GtkWidget* child = gtk_widget_get_first_child(widget); child && !bar;
             child = gtk_widget_get_next_sibling(child))
            self(self, child);
    };
    findBar(findBar, window);
    if (!bar || path.size() < 2) uicheck::fail("a menu bar and a menu item's path in it");
    GtkWidget* menu = findMenuItem(bar, "GtkPopoverMenuBarItem", *path.begin(), true);
    if (!menu) uicheck::fail("the menu bar shows \"" + *path.begin() + "\"");
    click(menu);
    for (auto text = std::next(path.begin()); text != path.end(); ++text) click(shownMenuItem(menu, *text));
}

// Turns the mouse wheel over the scrolled window that holds the widget until the widget lies
// wholly in its view, as a person scrolls to a field below the fold (or, with a sideways
// wheel, beside the view).
inline void scrollIntoView(GtkWidget* widget) {
    // The scrolled window around it within its own surface: a popover's content is not moved
    // by the view that holds the popover's button.
    GtkWidget* scroller = nullptr;
    for (GtkWidget* up = gtk_widget_get_parent(widget); up && !GTK_IS_NATIVE(up) && !scroller;
         up = gtk_widget_get_parent(up))
        if (GTK_IS_SCROLLED_WINDOW(up)) scroller = up;
    if (!scroller) return;
    // The part the content shows in: without overlay scrolling, the scroll bars take room of
    // their own, and a widget under them is not in view.
    GtkWidget* view = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(scroller));
    if (!view) view = scroller;
    std::optional<std::pair<float, float>> last;
    int stalls = 0;
    for (int turn = 0; turn < 200; ++turn) {
        graphene_rect_t box;
        if (!gtk_widget_compute_bounds(widget, view, &box)) uicheck::fail("a widget's place in its scroller");
        const double width = gtk_widget_get_width(view), height = gtk_widget_get_height(view);
        const bool across = box.origin.x >= 0 && box.origin.x + box.size.width <= width;
        if (box.origin.y >= 0 && box.origin.y + box.size.height <= height && across) return;
        // A widget larger than the view, or at the end the view scrolls to, is shown as far as
        // it can be: enough when its middle, where a click lands, is in view.
        stalls = last && last->first == box.origin.x && last->second == box.origin.y ? stalls + 1 : 0;
        if (stalls >= 3) {
            const double middleX = box.origin.x + box.size.width / 2,
                         middleY = box.origin.y + box.size.height / 2;
            if (middleX >= 0 && middleX <= width && middleY >= 0 && middleY <= height) return;
        }
        last = std::pair(box.origin.x, box.origin.y);
        moveTo(screenPoint(scroller, width / 2, height / 2));
        if (!across)
            sidewaysNotch(box.origin.x < 0);
        else
            wheelNotch(box.origin.y < 0);
        uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(widget)), "the scrolled window");
    }
    graphene_rect_t box;
    const bool placed = gtk_widget_compute_bounds(widget, scroller, &box);
    uicheck::fail(std::string("the wheel scrolls a ") + G_OBJECT_TYPE_NAME(widget) + " into view (" +
                  (placed ? std::to_string(int(box.size.width)) + "x" + std::to_string(int(box.size.height)) +
                                " at " + std::to_string(int(box.origin.x)) + "," +
                                std::to_string(int(box.origin.y))
                          : std::string("unplaced")) +
                  " in a view of " + std::to_string(gtk_widget_get_width(scroller)) + "x" +
                  std::to_string(gtk_widget_get_height(scroller)) + ")");
}

// Clicks a button as a person does: once it is shown and enabled, scrolled into view.
inline void clickButton(GtkWidget* button, const std::string& what) {
    uicheck::require(gtk_widget_is_visible(button) && gtk_widget_is_sensitive(button),
                     what + " can be clicked (" + (gtk_widget_is_visible(button) ? "shown" : "hidden") +
                         ", " + (gtk_widget_is_sensitive(button) ? "enabled" : "disabled") + ")");
    scrollIntoView(button);
    click(button);
}

// The X window of the widget's window.
inline Window xWindowOf(GtkWidget* widget) {
    return gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(gtk_widget_get_root(widget))));
}

// Raises the widget's window over the others, the keyboard staying where it is.
inline void raiseWindowOf(GtkWidget* widget) {
    XRaiseWindow(xdisplay(), xWindowOf(widget));
    uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_root(widget)), "a raised window");
}

// Raises the widget's window and gives it the keyboard, as a window manager does when a person
// clicks into it (none runs under Xvfb, where windows lie over each other).
inline void keyboardTo(GtkWidget* widget) {
    GtkWindow* window = GTK_WINDOW(gtk_widget_get_root(widget));
    if (gtk_window_is_active(window)) return;
    const Window xid = xWindowOf(widget);
    XRaiseWindow(xdisplay(), xid);
    XSetInputFocus(xdisplay(), xid, RevertToParent, CurrentTime);
    uicheck::waitUntil([&] { return gtk_window_is_active(window); },
                       "a window active after it got the keyboard");
    uicheck::waitForFrame(GTK_WIDGET(window), "a raised window");
}

// Scrolls a text field into view, clicks into it, selects all its text and types over it: what
// a person does to replace a shown value.
inline void typeOver(GtkWidget* field, const std::string& text) {
    keyboardTo(field);
    scrollIntoView(field);
    click(field);
    key(XK_a, control);
    type(text);
}

// Clicks into a text field, selects all its text and deletes it.
inline void clearField(GtkWidget* field) {
    keyboardTo(field);
    scrollIntoView(field);
    click(field);
    key(XK_a, control);
    key(XK_BackSpace);
}

// Opens a menu button's popover with a click, unless it is open, and clicks the entry in it.
inline void clickMenuEntry(GtkWidget* menuButton, GtkWidget* entry, const std::string& what) {
    GtkPopover* popover = gtk_menu_button_get_popover(GTK_MENU_BUTTON(menuButton));
    if (!popover || !gtk_widget_get_mapped(GTK_WIDGET(popover))) clickButton(menuButton, what + "'s menu");
    clickButton(entry, what);
}

// Opens a drop-down's list with a click and clicks its row at the position, once it is shown.
inline void chooseInDropDown(GtkWidget* dropDown, guint position, const std::string& what) {
    clickButton(dropDown, what);
    GtkWidget* row = nullptr;
    uicheck::waitUntil(
        [&] {
            // The rows of the list in the drop-down's popover, in their order on screen.
            std::vector<GtkWidget*> rows;
            auto collect = [&](auto& self, GtkWidget* widget) -> void {
                if (G_OBJECT_TYPE_NAME(widget) == std::string("GtkListItemWidget") &&
                    gtk_widget_get_mapped(widget))
                    rows.push_back(widget);
                for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
                     child = gtk_widget_get_next_sibling(child))
                    self(self, child);
            };
            // The button shows the chosen item in a row of its own: only the popover's count.
            for (GtkWidget* child = gtk_widget_get_first_child(dropDown); child;
                 child = gtk_widget_get_next_sibling(child))
                if (GTK_IS_POPOVER(child)) collect(collect, child);
            row = position < rows.size() ? rows[position] : nullptr;
            return row != nullptr;
        },
        what + " lists a row at " + std::to_string(position));
    uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(row)), what + "'s list");
    click(row);
}

// Presses a horizontal slider where its thumb stands for that fraction of its range (0 its
// left end, 1 its right), scrolled into view, and holds the button there: the thumb jumps to
// the press. releaseButton() lets it go.
inline void pressSlider(GtkWidget* scale, double fraction) {
    scrollIntoView(scale);
    pressAt(scale, 2 + fraction * (gtk_widget_get_width(scale) - 4), gtk_widget_get_height(scale) / 2.0);
}

// Types one character by its code point into the focused text widget with the toolkit's own
// Unicode entry (Ctrl+Shift+U, the hex digits, Space), as a person types a letter the keyboard
// has no key for.
inline void typeCodePoint(unsigned codePoint) {
    key(XK_u, control | shift);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (; codePoint; codePoint >>= 4) hex.insert(hex.begin(), digits[codePoint & 0xF]);
    type(hex);
    key(XK_space);
}

// Opens a menu button's menu (a Gio menu's popover) with a click and clicks the item that
// shows the text.
inline void chooseMenuItem(GtkWidget* menuButton, const std::string& item) {
    clickButton(menuButton, "the menu that offers \"" + item + "\"");
    clickButton(shownMenuItem(menuButton, item), "the menu item \"" + item + "\"");
}

// Opens a dropdown's list with a click and clicks the item that shows the text.
inline void chooseInDropDown(GtkWidget* dropDown, const std::string& item) {
    clickButton(dropDown, "the dropdown that offers \"" + item + "\"");
    GtkWidget* shown = nullptr;
    uicheck::waitUntil(
        [&] {
            for (GtkWidget* child = gtk_widget_get_first_child(dropDown); child;
                 child = gtk_widget_get_next_sibling(child))
                if (GTK_IS_POPOVER(child) && (shown = shownLabel(child, item))) return true;
            return false;
        },
        "the dropdown's list shows \"" + item + "\"");
    clickButton(shown, "the dropdown's item \"" + item + "\"");
}

// Opens or closes an expander with a click on its title, unless it is so already.
// The view may build itself again in answer, replacing the expander.
inline void setExpanded(GtkWidget* expander, bool expanded) {
    if (gtk_expander_get_expanded(GTK_EXPANDER(expander)) == expanded) return;
    const std::string name = gtk_widget_get_name(expander);
    g_object_ref(expander);
    // The title row: the first child of the expander's box.
    GtkWidget* title = gtk_widget_get_first_child(gtk_widget_get_first_child(expander));
    clickButton(title, "the title of the expander " + name);
    const bool done = gtk_expander_get_expanded(GTK_EXPANDER(expander)) == expanded;
    g_object_unref(expander);
    uicheck::require(done, "a click on its title opens or closes the expander " + name);
}

// Types over a text field's value and presses Return: a value entered.
inline void enter(GtkWidget* field, const std::string& text) {
    typeOver(field, text);
    key(XK_Return);
}

// The file chooser dialog on screen, or null: the program's own, or the dialog that a native
// chooser shows where no desktop portal answers.
inline GtkWindow* shownChooser() {
    GList* toplevels = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = toplevels; item; item = item->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            found = GTK_WINDOW(item->data);
    g_list_free(toplevels);
    return found;
}

// The file chooser that is shown or about to be, once it is drawn and has the keyboard (no
// window manager gives it the keyboard under Xvfb). GTK destroys it after its answer: hold a
// reference to look at it afterwards.
inline GtkWidget* focusedChooser() {
    GtkWindow* dialog = nullptr;
    uicheck::waitUntil([&] { return (dialog = shownChooser()) != nullptr; }, "a file chooser shown");
    uicheck::waitForFrame(GTK_WIDGET(dialog), "the file chooser");
    XSetInputFocus(xdisplay(), gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(dialog))),
                   RevertToParent, CurrentTime);
    uicheck::waitUntil([&] { return gtk_window_is_active(dialog); }, "the file chooser active");
    return GTK_WIDGET(dialog);
}

// Whether the widget lies in a widget of the type, or is one.
inline bool within(GtkWidget* widget, const std::string& type) {
    for (; widget; widget = gtk_widget_get_parent(widget))
        if (G_OBJECT_TYPE_NAME(widget) == type) return true;
    return false;
}

// Types printable ASCII text into a file chooser's location field, key by key. The field's
// completion popup, while it shows, lays the chooser out again on every frame (GTK 4.8): on a
// busy machine the main context then never goes idle, so each key waits only for its character
// to reach the field.
inline void typeIntoChooserField(GtkWidget* field, const std::string& text) {
    for (std::size_t count = 1; count <= text.size(); ++count) {
        const char c = text[count - 1];
        if (c < 0x20 || c > 0x7e) uicheck::fail("a chooser's path is typed as printable ASCII");
        sendKey(static_cast<KeySym>(static_cast<unsigned char>(c)));
        XSync(xdisplay(), False);
        const std::string prefix = text.substr(0, count);
        uicheck::waitUntil(
            [&] { return std::string(gtk_editable_get_text(GTK_EDITABLE(field))).starts_with(prefix); },
            "the chooser's location field taking the typed \"" + prefix + "\"");
    }
}

// Answers the file chooser that comes up (titled `title`, when given) as a person does: Ctrl+L
// for its location field, the path typed there key by key (printable ASCII), Return; then waits
// until it has closed.
inline void acceptChooser(const std::filesystem::path& path, const std::string& title = {}) {
    GtkWidget* dialog = focusedChooser();
    g_object_ref(dialog);
    const char* shownTitle = gtk_window_get_title(GTK_WINDOW(dialog));
    const std::string titled = shownTitle ? shownTitle : "";
    if (!title.empty() && titled != title)
        uicheck::fail("the file chooser is titled \"" + title + "\" (it reads \"" + titled + "\")");
    key(XK_l, control);
    GtkWidget* field = nullptr;
    uicheck::waitUntil(
        [&] {
            field = gtk_root_get_focus(GTK_ROOT(dialog));
            return field && GTK_IS_EDITABLE(field) && gtk_widget_get_mapped(field) &&
                   within(field, "GtkFileChooserEntry");
        },
        "Ctrl+L puts the focus in the chooser's location field");
    key(XK_a, control);
    const std::string text = path.string();
    typeIntoChooserField(field, text);
    const std::string typed = gtk_editable_get_text(GTK_EDITABLE(field));
    if (typed != text)
        uicheck::fail("the chooser's location field holds the typed path " + text + " (it holds " + typed +
                      ")");
    key(XK_Return);
    uicheck::waitUntil([&] { return !gtk_widget_get_mapped(dialog); },
                       "Return in the location field closes the chooser \"" + titled + "\"");
    g_object_unref(dialog);
}

// What the screen shows over the widget, as the X server holds it (popups included), once its
// window has drawn a frame: 0xRRGGBB values, row after row.
struct ScreenPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};
inline ScreenPixels screenPixels(GtkWidget* widget) {
    const auto [left, top] = screenPoint(widget, 0, 0);
    ScreenPixels pixels{gtk_widget_get_width(widget), gtk_widget_get_height(widget), {}};
    Display* display = xdisplay();
    XSync(display, False);
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(pixels.width),
                              unsigned(pixels.height), AllPlanes, ZPixmap);
    if (!image || image->bits_per_pixel != 32) uicheck::fail("the screen reads as 32-bit pixels");
    pixels.rgb.reserve(std::size_t(pixels.width) * std::size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) pixels.rgb.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

// The widgets under root whose minimum size that way is above limit and none of whose children's
// is: what keeps a window bigger than asked, one per line with its minimum.
inline std::string largestMinimums(GtkWidget* root, GtkOrientation orientation, int limit) {
    auto minimum = [&](GtkWidget* widget) {
        int least = 0;
        if (gtk_widget_get_visible(widget))
            gtk_widget_measure(widget, orientation, -1, &least, nullptr, nullptr, nullptr);
        return least;
    };
    std::string found;
    auto visit = [&](auto& self, GtkWidget* widget, const std::string& path) -> void {
        if (minimum(widget) <= limit) return;
        const char* name = gtk_widget_get_name(widget);
        const std::string here =
            path + "/" + gtk_widget_get_css_name(widget) +
            (name && *name && name != std::string(G_OBJECT_TYPE_NAME(widget)) ? "#" + std::string(name) : "");
        bool deeper = false;
        for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
             child = gtk_widget_get_next_sibling(child))
            deeper = deeper || minimum(child) > limit;
        if (!deeper) found += here + " " + std::to_string(minimum(widget)) + "\n";
        for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
             child = gtk_widget_get_next_sibling(child))
            self(self, child, here);
    };
    visit(visit, root, "");
    return found;
}

// Whether the widget is shown whole inside its window's area.
inline bool wholeInWindow(GtkWidget* widget) {
    if (!gtk_widget_get_mapped(widget)) return false;
    GtkWidget* window = GTK_WIDGET(gtk_widget_get_native(widget));
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(widget, window, &bounds)) return false;
    return bounds.origin.x >= 0 && bounds.origin.y >= 0 &&
           bounds.origin.x + bounds.size.width <= gtk_widget_get_width(window) &&
           bounds.origin.y + bounds.size.height <= gtk_widget_get_height(window);
}

}  // namespace glyphmere::road
