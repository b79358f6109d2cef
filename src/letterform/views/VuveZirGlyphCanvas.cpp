/*
 * Translates GTK pointer, stylus and key events into pen events and pen keys for canvas_, which
 * handles the editing and the painting. Each stroke runs through pressed(), dragged() and
 * released(), whichever gesture it comes from. In the other direction canvas_ requests a
 * redisplay, GTK calls draw(), and draw() hands over the Cairo context with colours taken from the
 * current theme. Both pressed() and draw() give canvas_ the widget size first, since the flip of y
 * depends on the same height.
 */
#include "letterform/views/VuveZirGlyphCanvas.hpp"

#include <algorithm>
#include <cctype>

#include "ui/NestFocus.hpp"

namespace glyphmere {

namespace {

// GTK sets an accessible role of this kind on the widget class, not on an instance, so it has to
// happen during class initialisation.
void glyphCanvasClassInit(void* klass, void*) {
    gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), GTK_ACCESSIBLE_ROLE_GROUP);
}

// The factor multiplies the colour's own alpha instead of replacing it: an alpha of 0.8 with a
// factor of 0.55 gives 0.44.
VuveZirVectorMath::Color fromRgba(const Gdk::RGBA& rgba, double alphaFactor = 1) {
    return {rgba.get_red(), rgba.get_green(), rgba.get_blue(), rgba.get_alpha() * alphaFactor};
}

}  // namespace

// Naming the type in ObjectBase makes glibmm register a separate GType for this class. The extra
// class initialiser needs that, so that the role applies to this type and not to drawing areas in
// general.
VuveZirGlyphCanvas::VuveZirGlyphCanvas()
    : Glib::ObjectBase("VuveZirGlyphCanvas"), Glib::ExtraClassInit(glyphCanvasClassInit) {
    set_name("vuve-zir-glyph-canvas");
    set_focusable(true);
    set_hexpand(true);
    set_vexpand(true);
    set_size_request(340, 340);
    add_css_class("vuve-zir-glyph-canvas");
    set_overflow(Gtk::Overflow::HIDDEN);
    set_draw_func(sigc::mem_fun(*this, &VuveZirGlyphCanvas::draw));
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   VuveZirDrawingCanvas::accessibilityLabel, -1);
    canvas_.onRedisplay = [this] { queue_draw(); };

    stylus_ = Gtk::GestureStylus::create();
    stylus_->signal_down().connect([this](double x, double y) { pressed(stylusEvent(x, y)); });
    stylus_->signal_motion().connect([this](double x, double y) {
        // Samples that arrive while no stroke is running are dropped here.
        if (canvas_.isDrawing()) dragged(stylusEvent(x, y));
    });
    stylus_->signal_up().connect([this](double, double) { released(); });
    add_controller(stylus_);

    drag_ = Gtk::GestureDrag::create();
    drag_->set_button(GDK_BUTTON_PRIMARY);
    drag_->signal_drag_begin().connect([this](double x, double y) {
        // Tablet events are the stylus gesture's.
        auto event = drag_->get_current_event();
        if (event && event->get_device_tool()) {
            drag_->set_state(Gtk::EventSequenceState::DENIED);
            return;
        }
        // Later updates carry only offsets from this point, so it must be stored before any of
        // them arrive.
        dragStartX_ = x;
        dragStartY_ = y;
        pressed(mouseEvent(x, y));
    });
    drag_->signal_drag_update().connect([this](double dx, double dy) {
        auto event = drag_->get_current_event();
        if (event && event->get_device_tool()) return;
        // The offset is added to the stored start: a start of 100 and a dx of 12 give x = 112.
        const double x = dragStartX_ + dx, y = dragStartY_ + dy;
        // GDK merges the motions of one frame into its last: the merged points come first, at
        // their offsets from the delivered one.
        GdkEvent* current = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(drag_->gobj()));
        double eventX = 0, eventY = 0;
        // GDK event positions are relative to the surface, while x and y are relative to the
        // widget. Subtracting the delivered position cancels the difference: with x = 112, a
        // delivered position of 152 and a merged point at 149, the point lands at 109.
        if (current && gdk_event_get_position(current, &eventX, &eventY)) {
            guint count = 0;
            if (GdkTimeCoord* history = gdk_event_get_history(current, &count)) {
                // Points that lack either axis are skipped, since half a position cannot be
                // placed. GDK allocates the array for the caller, hence the g_free after the loop.
                for (guint i = 0; i < count; ++i)
                    if ((history[i].flags & GDK_AXIS_FLAG_X) && (history[i].flags & GDK_AXIS_FLAG_Y))
                        dragged(mouseEvent(x + history[i].axes[GDK_AXIS_X] - eventX,
                                           y + history[i].axes[GDK_AXIS_Y] - eventY));
                g_free(history);
            }
        }
        dragged(mouseEvent(x, y));
    });
    drag_->signal_drag_end().connect([this](double, double) { released(); });
    add_controller(drag_);

    keys_ = Gtk::EventControllerKey::create();
    // The false argument connects this ahead of the default handler, and the returned value tells
    // GTK whether the key was used.
    keys_->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) { return keyPressed(keyval, state); }, false);
    add_controller(keys_);

    // The shell's Undo and Redo reach the focused canvas before the Edit menu's own road.
    auto history = Gio::SimpleActionGroup::create();
    // The argument of history() picks the direction: false undoes, true redoes.
    history->add_action("undo", [this] { canvas_.history(false); });
    history->add_action("redo", [this] { canvas_.history(true); });
    insert_action_group("sketch-canvas", history);
}

VuveZirGlyphCanvas::~VuveZirGlyphCanvas() {
    // The callback holds a bare this; clearing it keeps canvas_ from queueing a draw on a widget
    // that is being destroyed.
    canvas_.onRedisplay = nullptr;
}

void VuveZirGlyphCanvas::update(const VuveZirDrawingCanvas::Values& values) {
    canvas_.update(values);
}

VuveZirPenEvent VuveZirGlyphCanvas::mouseEvent(double x, double y) const {
    VuveZirPenEvent event;
    event.x = x;
    // GTK counts y downward and the controller upward: in a widget 400 high, y = 100 becomes 300.
    event.y = get_height() - y;
    return event;
}

// The tool and axes belong to the gesture's current event, so call this only from within a stylus
// signal handler.
VuveZirPenEvent VuveZirGlyphCanvas::stylusEvent(double x, double y) const {
    VuveZirPenEvent event;
    event.x = x;
    event.y = get_height() - y;
    event.tablet = static_cast<bool>(stylus_->get_device_tool());
    event.pressure = stylus_->get_axis(Gdk::AxisUse::PRESSURE);
    event.tiltX = stylus_->get_axis(Gdk::AxisUse::XTILT);
    event.tiltY = stylus_->get_axis(Gdk::AxisUse::YTILT);
    return event;
}

void VuveZirGlyphCanvas::pressed(const VuveZirPenEvent& event) {
    // The focus can only move inside a window, so a canvas without a root skips it and still takes
    // the press.
    if (get_root()) grabFocusInPlace(*this);
    canvas_.setSize(get_width(), get_height());
    canvas_.press(event);
}

void VuveZirGlyphCanvas::dragged(const VuveZirPenEvent& event) {
    canvas_.drag(event);
}

void VuveZirGlyphCanvas::released() {
    canvas_.release();
}

bool VuveZirGlyphCanvas::keyPressed(guint keyval, Gdk::ModifierType state) {
    VuveZirPenKey key;
    // The character is lowered and Shift is reported separately, so Shift+Z arrives as "z" with
    // shift set. Keys without a Unicode value, such as the arrows, leave the character untouched.
    const gunichar character = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    if (character != 0) key.character = Glib::ustring(1, g_unichar_tolower(character)).raw();
    key.shift = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
    key.control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    key.alt = (state & Gdk::ModifierType::ALT_MASK) == Gdk::ModifierType::ALT_MASK;
    key.super = (state & Gdk::ModifierType::SUPER_MASK) == Gdk::ModifierType::SUPER_MASK;
    return canvas_.keyPressed(key);
}

// Starts from a standard palette and overwrites it with what the theme provides; colours the theme
// lacks keep their standard value.
VuveZirCanvasPalette VuveZirGlyphCanvas::palette() {
    auto style = get_style_context();
    Gdk::RGBA found;
    Gdk::RGBA background("white");
    if (style->lookup_color("theme_base_color", found)) background = found;
    const double luminance =
        0.2126 * background.get_red() + 0.7152 * background.get_green() + 0.0722 * background.get_blue();
    // The weighted sum runs from 0 for black to 1 for white. A white base gives 1 and asks for
    // standard(false); a grey of 0.2 gives 0.2 and asks for standard(true).
    VuveZirCanvasPalette palette = VuveZirCanvasPalette::standard(luminance < 0.5);
    palette.textBackground = fromRgba(background);
    const Gdk::RGBA label = style->get_color();
    palette.label = fromRgba(label);
    palette.secondaryLabel = fromRgba(label, 0.55);
    if (style->lookup_color("borders", found)) palette.separator = fromRgba(found);
    if (auto settings = Gtk::Settings::get_default()) {
        const Glib::ustring font = settings->property_gtk_font_name().get_value();
        if (!font.empty()) palette.fontFamily = font.raw();
    }
    return palette;
}

void VuveZirGlyphCanvas::draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height) {
    canvas_.setSize(width, height);
    // Looked up on every draw, so a changed theme or font shows at the next redraw without any
    // cached colour to invalidate.
    const VuveZirCanvasPalette colors = palette();
    VuveZirSketchPalette sketch;
    sketch.background = colors.textBackground;
    sketch.label = colors.label;
    sketch.secondaryLabel = colors.secondaryLabel;
    // The sketch palette has a third label tone that the canvas palette does not supply; it is the
    // label colour at 0.3 of its alpha.
    sketch.tertiaryLabel = {colors.label.red, colors.label.green, colors.label.blue,
                            colors.label.alpha * 0.3};
    sketch.separator = colors.separator;
    sketch.orange = colors.orange;
    sketch.blue = colors.blue;
    sketch.fontFamily = colors.fontFamily;
    canvas_.draw(context->cobj(), sketch);
}

}  // namespace glyphmere
