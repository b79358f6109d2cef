/*
 * Turns drags, double clicks and arrow keys into a new size, and draws the grip. The size is not
 * held here: one callback reads it, the other writes it, and the model works out the next value.
 * Each of these inputs ends in store, which writes and then refreshes the value given to assistive
 * technology. A size changed by another route needs a call to sync for that value to follow.
 */
#include "letterform/views/VuveZirResizeHandle.hpp"

#include <algorithm>
#include <cmath>

#include "platform/CairoPaths.hpp"

namespace glyphmere {

namespace {

// Adds only the path, so the caller has to fill it. Half the shorter side as radius gives fully
// round ends: a 3 by 38 bar gets 1.5.
void roundedBar(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h) {
    roundedRectanglePath(cr->cobj(), x, y, w, h, std::min(w, h) / 2);
}

}  // namespace

// The read callback already runs in here, through the closing sync, so whatever it reads must
// exist before the handle is built.
VuveZirResizeHandle::VuveZirResizeHandle(VuveZirResizeHandleModel::Kind kind, std::function<double()> read,
                                         std::function<void(double)> write)
    : Glib::ObjectBase("VuveZirResizeHandle"),
      model_(kind),
      read_(std::move(read)),
      write_(std::move(write)) {
    // The role is fixed before the accessible is realised.
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_SEPARATOR, nullptr);
    const bool panel = kind == VuveZirResizeHandleModel::Kind::characterPanel;
    set_name(panel ? "vuve-zir-character-divider" : "vuve-zir-proof-divider");
    if (panel) {
        set_content_width(14);
        set_vexpand(true);
    } else {
        set_content_height(12);
        set_hexpand(true);
    }
    set_focusable(true);
    set_can_target(true);
    set_tooltip_text(model_.tooltip());
    set_cursor(Gdk::Cursor::create(model_.cursorName()));
    // The variadic call converts nothing: minimum and maximum must arrive as doubles, and -1 ends
    // the list.
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   model_.accessibilityLabel().c_str(), GTK_ACCESSIBLE_PROPERTY_ORIENTATION,
                                   panel ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL,
                                   GTK_ACCESSIBLE_PROPERTY_VALUE_MIN, model_.minimum(),
                                   GTK_ACCESSIBLE_PROPERTY_VALUE_MAX, model_.maximum(), -1);
    set_draw_func(sigc::mem_fun(*this, &VuveZirResizeHandle::draw));

    auto drag = Gtk::GestureDrag::create();
    // The handle moves with the size it sets: the pointer is followed in the window's
    // coordinates, from where the drag began.
    auto inWindow = [this](double x, double y) {
        double wx = x, wy = y;
        if (auto* root = dynamic_cast<Gtk::Widget*>(get_root())) translate_coordinates(*root, x, y, wx, wy);
        return std::pair<double, double>(wx, wy);
    };
    drag->signal_drag_begin().connect([this, inWindow](double x, double y) { dragOrigin_ = inWindow(x, y); });
    // The offsets passed in are ignored, since they are relative to a handle that moves. A drag
    // begun at window x 400 with the pointer now at 430 gives 30, even if the handle has followed
    // by 30. The gesture is captured as a plain pointer because it owns this handler, and a
    // counted reference would keep it alive forever.
    drag->signal_drag_update().connect([this, panel, inWindow, gesture = drag.get()](double, double) {
        double x = 0, y = 0;
        if (!gesture->get_point(gesture->get_current_sequence(), x, y)) return;
        const auto [wx, wy] = inWindow(x, y);
        dragTo(panel ? wx - dragOrigin_.first : wy - dragOrigin_.second);
    });
    drag->signal_drag_end().connect([this](double, double) { endDrag(); });
    add_controller(drag);
    auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect([this](int count, double, double) {
        // Only the second press counts, so a third quick press does not trigger the action again.
        if (count == 2) doubleClick();
    });
    add_controller(click);
    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) {
        if (model_.hover(true)) queue_draw();
    });
    motion->signal_leave().connect([this] {
        if (model_.hover(false)) queue_draw();
    });
    add_controller(motion);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType) { return adjust(keyval); }, false);
    add_controller(keys);
    // Unmapping is reported to the model separately, without relying on a leave or drag end
    // signal.
    signal_unmap().connect([this] { model_.disappear(); });
    sync();
}

void VuveZirResizeHandle::sync() {
    const double value = read_();
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_NOW, value,
                                   GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   VuveZirResizeHandleModel::accessibilityValue(value).c_str(), -1);
}

// The write must come first, because sync reads the size back; in the other order the old value
// would be announced.
void VuveZirResizeHandle::store(double value) {
    write_(value);
    sync();
}

void VuveZirResizeHandle::dragTo(double translation) {
    // The size is read afresh on each update, while the translation is the total since the drag
    // began. A plain sum of the two would count movement already applied a second time.
    store(model_.drag(read_(), translation));
}

void VuveZirResizeHandle::endDrag() {
    model_.endDrag();
}

void VuveZirResizeHandle::doubleClick() {
    store(model_.doubleClick());
}

// Up and Right increase, Down and Left decrease, whichever way the handle lies. Returning false
// for other keys lets them travel on, so Tab can still move the focus.
bool VuveZirResizeHandle::adjust(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Up:
        case GDK_KEY_Right:
            store(model_.increment(read_()));
            return true;
        case GDK_KEY_Down:
        case GDK_KEY_Left:
            store(model_.decrement(read_()));
            return true;
        default:
            return false;
    }
}

void VuveZirResizeHandle::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
    const Gdk::RGBA fg = get_style_context()->get_color();
    // Hovering raises the background's opacity from 0.025 to 0.08 and the grip's from about 0.25
    // (0.45 × 0.55) to 0.44 (0.8 × 0.55).
    const bool hovered = model_.hovered();
    cr->set_source_rgba(fg.get_red(), fg.get_green(), fg.get_blue(), hovered ? 0.08 : 0.025);
    cr->rectangle(0, 0, width, height);
    cr->fill();
    // The secondary colour: the text colour at a lower weight.
    cr->set_source_rgba(fg.get_red(), fg.get_green(), fg.get_blue(), (hovered ? 0.8 : 0.45) * 0.55);
    if (model_.kind() == VuveZirResizeHandleModel::Kind::characterPanel) {
        // Centred on both axes: at a width of 14 the bar runs from 5.5 to 8.5.
        roundedBar(cr, width / 2.0 - 1.5, height / 2.0 - 19, 3, 38);
        cr->fill();
        // A small badge with a left-right arrow below the grip.
        const double cx = width / 2.0, cy = height / 2.0 + 31;
        // The badge's centre lies 31 below the middle and its radius is 6.5, so it starts at 24.5,
        // clear of the grip's end at 19.
        cr->set_source_rgba(fg.get_red(), fg.get_green(), fg.get_blue(), 0.08);
        cr->arc(cx, cy, 6.5, 0, 2 * M_PI);
        cr->fill();
        cr->set_source_rgba(fg.get_red(), fg.get_green(), fg.get_blue(), 0.55);
        cr->set_line_width(1.4);
        // The shaft and both arrowheads are gathered in one path and drawn by the single stroke at
        // the end.
        cr->move_to(cx - 3.5, cy);
        cr->line_to(cx + 3.5, cy);
        cr->move_to(cx - 1.5, cy - 2);
        cr->line_to(cx - 3.5, cy);
        cr->line_to(cx - 1.5, cy + 2);
        cr->move_to(cx + 1.5, cy - 2);
        cr->line_to(cx + 3.5, cy);
        cr->line_to(cx + 1.5, cy + 2);
        cr->stroke();
    } else {
        // The same grip laid flat: at a height of 12 it covers 4.5 to 7.5.
        roundedBar(cr, width / 2.0 - 21, height / 2.0 - 1.5, 42, 3);
        cr->fill();
    }
}

}  // namespace glyphmere
