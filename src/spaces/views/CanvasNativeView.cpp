/*
 * Joins a CanvasController to GTK: gestures, keys and drops go into the controller, and its hooks
 * come back as redraws, focus, the inline editor and accessible children. Drawing uses a tile
 * cache: a change of zoom starts a settle timer, the timer sets the cache's target, an idle
 * handler fills tiles around the part shown, and each snapshot paints the tiles there are and
 * draws the gaps directly. followShownArea() watches scrolling after each layout. Callbacks that
 * can outlive the view check the shared alive_ flag before they touch it.
 */
#include "spaces/views/CanvasNativeView.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/Defaults.hpp"
#include "ui/FontDragContent.hpp"
#include "ui/FontDragPayload.hpp"
#include "ui/NestPalette.hpp"

namespace glyphmere {

namespace {

// How long the plan and zoom rest before the view draws its tiles: a zoom gesture's steps
// come closer together.
constexpr unsigned settleDelay = 120;  // milliseconds
// The margin drawn around the part shown, in view points, so a few scroll steps need no
// new drawing.
constexpr int drawnMargin = 256;

// The selected palette's accent for the current light or dark look, read at every draw.
Color accentOf() {
    auto settings = Gtk::Settings::get_default();
    const bool dark = settings && settings->property_gtk_application_prefer_dark_theme().get_value();
    const RgbColor accent = NestPalette::ink(Defaults::standard(), dark);
    return {accent.red, accent.green, accent.blue, 1};
}

}  // namespace

CanvasNativeView::CanvasNativeView(CanvasPlan plan) : controller_(std::move(plan)) {
    set_name("spaces-canvas");
    set_halign(Gtk::Align::START);
    set_valign(Gtk::Align::START);
    // Followed after GTK's own layout of each frame, so the paint of that frame sees it.
    connections_.push_back(signal_map().connect([this] {
        restartSettle();
        // The view can be mapped more than once, perhaps with another frame clock, so the earlier
        // connection goes first.
        layout_.disconnect();
        if (auto clock = get_frame_clock())
            layout_ = clock->signal_layout().connect(sigc::mem_fun(*this, &CanvasNativeView::followShownArea),
                                                     true);
    }));
    connections_.push_back(signal_unmap().connect([this] {
        layout_.disconnect();
        settle_.disconnect();
        filling_.disconnect();
        // Tiles are not kept for an unmapped view. The emptied drawn_ makes followShownArea() ask
        // for a drawing once the view is shown again.
        tiles_.clear();
        drawn_ = Gdk::Rectangle();
    }));
    controller_.hooks.redraw = [this] { queue_draw(); };
    connections_.push_back(property_has_focus().signal_changed().connect([this] { queue_draw(); }));
    // A managed view is finalized before its C++ side goes: its accessible children leave it
    // while it is disposed, as GTK asks of a widget's children.
    connections_.push_back(signal_destroy().connect([this] {
        for (auto& [item, child] : accessibleChildren_) child->unparent();
    }));
    controller_.hooks.focus = [this] {
        if (get_root()) grab_focus();
    };
    controller_.hooks.openEditor = [this](const CanvasInlineEditorSetup& setup) { return openEditor(setup); };
    controller_.hooks.editorText = [this] { return editor_ ? editor_->text() : std::string(); };
    controller_.hooks.moveEditor = [this](const CanvasRect& frame) {
        if (!editor_) return;
        // The frame is stored in the editor and read back by size_allocate_vfunc(), so a new
        // allocation is enough to move it.
        editor_->setFrame(frame);
        queue_allocate();
    };
    controller_.hooks.closeEditor = [this] { closeEditor(); };
    controller_.hooks.updateAccessibility = [this] { updateAccessibleChildren(); };
    controller_.hooks.trace = [](const std::string& line) { FontDragPayload::trace(line); };

    click_ = Gtk::GestureClick::create();
    click_->set_button(GDK_BUTTON_PRIMARY);
    click_->signal_pressed().connect([this](int count, double x, double y) {
        if (controller_.press({x, y}, count)) pointer_ = {x, y};
    });
    add_controller(click_);
    drag_ = Gtk::GestureDrag::create();
    drag_->set_button(GDK_BUTTON_PRIMARY);
    // Later drag signals carry offsets from this point, so it is kept to turn them back into view
    // points.
    drag_->signal_drag_begin().connect([this](double x, double y) { dragStart_ = pointer_ = {x, y}; });
    drag_->signal_drag_update().connect(sigc::mem_fun(*this, &CanvasNativeView::dragged));
    drag_->signal_drag_end().connect([this](double dx, double dy) {
        // The timer stops before the release, so no scroll step follows the end of the drag.
        autoscroll_.disconnect();
        controller_.release({dragStart_.x + dx, dragStart_.y + dy});
    });
    add_controller(drag_);

    keys_ = Gtk::EventControllerKey::create();
    keys_->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) { return keyPressed(keyval, state); }, false);
    add_controller(keys_);

    target_ = Gtk::DropTarget::create(G_TYPE_INVALID, Gdk::DragAction::COPY | Gdk::DragAction::MOVE);
    // The font representation first: a drag that carries it is read by it alone.
    target_->set_gtypes({FontDragContent::fontNameType(), G_TYPE_STRING, GDK_TYPE_FILE_LIST});
    // Preloading fetches the value while the drag is still over the view. Without it hover() would
    // have no offer to judge until the drop.
    target_->set_preload(true);
    target_->signal_enter().connect(
        [this](double x, double y) {
            // One line is traced for each entry, now if the value is already there, otherwise when
            // it arrives.
            tracePending_ = true;
            pointer_ = {x, y};
            traceEntered();
            return hover(x, y);
        },
        false);
    target_->signal_motion().connect([this](double x, double y) { return hover(x, y); }, false);
    // The preloaded value can arrive while the pointer rests, with no motion to follow, so the
    // last position is judged again. The property also changes when the value is cleared, hence
    // the check.
    connections_.push_back(target_->property_value().signal_changed().connect([this] {
        traceEntered();
        if (gtk_drop_target_get_value(target_->gobj())) hover(pointer_.x, pointer_.y);
    }));
    target_->signal_leave().connect([this] {
        tracePending_ = false;
        controller_.dragExited();
    });
    target_->signal_drop().connect(sigc::mem_fun(*this, &CanvasNativeView::drop), false);
    add_controller(target_);
    update({});
    // The program ends: an open edit is committed now, while the stores still save.
    terminating_ =
        NotificationHub::shared().observe(NotificationHub::applicationWillTerminateNotification,
                                          [this, alive = std::weak_ptr<bool>(alive_)](const Notification&) {
                                              if (auto living = alive.lock(); living && *living)
                                                  controller_.finishEditing(true);
                                          });
}

CanvasNativeView::~CanvasNativeView() {
    terminating_.reset();
    autoscroll_.disconnect();
    layout_.disconnect();
    settle_.disconnect();
    filling_.disconnect();
    // Notifications while the widget is taken apart must not reach this half-destroyed object.
    for (sigc::connection& connection : connections_) connection.disconnect();
    *alive_ = false;
    // An edit still open when the view goes is handed over on the next idle turn.
    controller_.hooks.updateAccessibility = nullptr;
    // The poster captures nothing of the view and, unlike postIdle(), checks no alive flag,
    // because its work has to run after the view is gone. The accessibility hook is cleared first,
    // so finishing cannot add children to a view being destroyed.
    controller_.finishEditing(
        true, [](std::function<void()> work) { Glib::signal_idle().connect_once(std::move(work)); });
    for (auto& [item, child] : accessibleChildren_) child->unparent();
}

// Work that refers to the view is dropped if the view goes before the idle turn.
void CanvasNativeView::postIdle(std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    Glib::signal_idle().connect_once([alive, work = std::move(work)] {
        if (auto living = alive.lock(); living && *living) work();
    });
}

void CanvasNativeView::unroot_vfunc() {
    Gtk::DrawingArea::unroot_vfunc();
    if (!controller_.editingElement()) return;
    // Removed from its window: the open edit is committed on the next idle turn, the view kept
    // alive until then.
    GObject* object = G_OBJECT(gobj());
    // The callback gives this reference back whether or not the edit was still to be finished;
    // leaving out that release would keep the view for good.
    g_object_ref(object);
    std::weak_ptr<bool> alive = alive_;
    Glib::signal_idle().connect_once([this, alive, object] {
        if (auto living = alive.lock(); living && *living) controller_.finishEditing(true);
        g_object_unref(object);
    });
}

void CanvasNativeView::endInteractions() {
    // The order counts: resetting a gesture emits its drag end, which calls release() on the
    // controller, so tracking has to be over before the resets.
    autoscroll_.disconnect();
    // Without tracking the gestures' ends release nothing.
    controller_.cancel();
    click_->reset();
    drag_->reset();
    tracePending_ = false;
    controller_.dragExited();
}

void CanvasNativeView::update(CanvasPreview preview) {
    // Both comparisons are made before the preview is moved into the controller, which replaces
    // the values they compare with.
    const bool samePlan = preview.plan == controller_.plan();
    const bool sameZoom = preview.zoom == controller_.zoom();
    const int scale = get_scale_factor();
    // A new plan at a zoom at rest is drawn into tiles at its first drawing; a new zoom waits
    // until it rests.
    const bool resting = !samePlan && sameZoom && !settle_.connected() && get_mapped() &&
                         tiles_.hasTarget(controller_.zoom(), scale);
    controller_.update(std::move(preview));
    // Tiles of another plan show the wrong picture. After a change of zoom alone they stay, to be
    // painted scaled until sharp ones replace them.
    if (!samePlan) tiles_.clear();
    if (resting) {
        tiles_.setTarget(controller_.zoom(), scale, plan().size);
        // The filling is left to drawCanvas(), which takes this flag once and fills the whole
        // drawn area in one go instead of one tile per idle turn.
        fillAtDrawing_ = true;
    } else if (!samePlan || !sameZoom) {
        restartSettle();
    }
    const CanvasSize size = controller_.viewSize();
    // Rounded up so the last fraction of a point is not cut off, and at least 1 for an empty plan:
    // 300.4 asks for 301.
    set_content_width(std::max(1, static_cast<int>(std::ceil(size.width))));
    set_content_height(std::max(1, static_cast<int>(std::ceil(size.height))));
    // A read-only preview takes no focus, keys or cursor.
    set_focusable(controller_.editable());
    // Set again only when it changes: a cursor made anew is a new one to the window.
    const Glib::RefPtr<Gdk::Cursor> cursor = get_cursor();
    if (controller_.editable()) {
        if (!cursor || cursor->get_name() != "grab") set_cursor("grab");
    } else if (cursor) {
        set_cursor(Glib::RefPtr<Gdk::Cursor>());
    }
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   controller_.accessibilityLabel().c_str(), -1);
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   controller_.editable() ? keyHelp().c_str() : "", -1);
    updateAccessibleChildren();
    // The children's frames may have changed although the view's size has not, so their places are
    // worked out again in any case.
    queue_allocate();
    queue_draw();
}

// The text is built at the first call and shared by all views. Bindings with keys A and B and
// titles one and two give "A: one; B: two."
const std::string& CanvasNativeView::keyHelp() {
    static const std::string text = [] {
        std::string help;
        for (const CanvasKeyBinding& binding : CanvasController::keyBindings()) {
            if (!help.empty()) help += "; ";
            help += binding.keys + ": " + binding.title;
        }
        return help + ".";
    }();
    return text;
}

// The lighter path for zoom alone: plan, labels and cursor stay. An equal zoom returns early, so
// it does not put off a settle timer already running.
void CanvasNativeView::setZoom(double zoom) {
    if (zoom == controller_.zoom()) return;
    controller_.setZoom(zoom);
    const CanvasSize size = controller_.viewSize();
    set_content_width(std::max(1, static_cast<int>(std::ceil(size.width))));
    set_content_height(std::max(1, static_cast<int>(std::ceil(size.height))));
    restartSettle();
    queue_allocate();
    queue_draw();
}

// Each call starts the wait anew. With zoom steps at 0, 50 and 100 ms and a delay of 120 ms, the
// timer fires once, at 220 ms.
void CanvasNativeView::restartSettle() {
    settle_.disconnect();
    // An unmapped view needs no tiles; the map handler calls this again.
    if (!get_mapped()) return;
    settle_ = Glib::signal_timeout().connect(
        [this] {
            // Zoom and scale are read when the timer fires, so the target is the state at rest and
            // not the one at the call.
            tiles_.setTarget(controller_.zoom(), get_scale_factor(), plan().size);
            startFilling();
            // Returning false ends the timer, and settle_ then reads as unconnected, which the
            // other methods take to mean that the zoom rests. The idle handler just started runs
            // after this return.
            return false;
        },
        settleDelay);
}

// At most one filling handler runs at a time, so callers may ask as often as they like.
void CanvasNativeView::startFilling() {
    if (!filling_.connected() && get_mapped())
        filling_ = Glib::signal_idle().connect(sigc::mem_fun(*this, &CanvasNativeView::fillTiles));
}

// Returning true asks for another idle turn. The work stops when zoom or device scale has left the
// target or a settle timer is running, since that timer starts the filling again.
bool CanvasNativeView::fillTiles() {
    const int scale = get_scale_factor();
    if (!tiles_.hasTarget(controller_.zoom(), scale) || settle_.connected()) return false;
    const Gdk::Rectangle area = drawnArea();
    // The cache counts in device pixels: at scale 2, an area at x 100 with width 300 becomes x 200
    // and width 600.
    const CanvasTileCache::Pixels pixels{area.get_x() * scale, area.get_y() * scale, area.get_width() * scale,
                                         area.get_height() * scale};
    // One tile a turn, so input between them is handled at once; the overview after the
    // part drawn.
    const auto draw = [this](cairo_t* cr) { drawPlan(cr); };
    if (tiles_.fill(pixels, draw, 1) > 0) return true;
    // Reached only when the area has no tile left to draw. Dropping the tiles outside it keeps the
    // cache from growing as the view is scrolled.
    tiles_.keepOnly(pixels);
    if (tiles_.fillOverview(draw, 1) > 0) return true;
    // Sharp where the last drawing was scaled; one drawn anew shows what the tiles hold.
    if (!sharp_) queue_draw();
    return false;
}

// Does at once what the settle timer would do, for a caller that knows the zoom has come to rest.
void CanvasNativeView::settleNow() {
    if (!get_mapped()) return;
    settle_.disconnect();
    tiles_.setTarget(controller_.zoom(), get_scale_factor(), plan().size);
    startFilling();
}

// Tiles are pictures in device pixels, so they fit only where the view reaches the window without
// rotation, shear or uneven scaling. When this returns false, drawCanvas() draws the plan
// directly.
bool CanvasNativeView::tilesFit() {
    auto* native = dynamic_cast<Gtk::Widget*>(get_native());
    if (!native) return false;
    graphene_matrix_t transform;
    if (!gtk_widget_compute_transform(GTK_WIDGET(gobj()), GTK_WIDGET(native->gobj()), &transform))
        return false;
    if (!graphene_matrix_is_2d(&transform)) return false;
    double xx = 0, yx = 0, xy = 0, yy = 0, x0 = 0, y0 = 0;
    graphene_matrix_to_2d(&transform, &xx, &yx, &xy, &yy, &x0, &y0);
    if (xy != 0 || yx != 0 || xx != yy || !(xx > 0)) return false;
    // Scaled, as a zoom gesture scales the board, it is a passing picture anyway.
    if (xx != 1) return true;
    const int scale = get_scale_factor();
    // The view's origin must fall on a whole device pixel, or the tiles would be blurred. An
    // offset of 10.5 points is pixel 21 at scale 2 and fits; at scale 1 it does not. The tolerance
    // absorbs rounding in the matrix.
    auto whole = [&](double value) { return std::abs(value * scale - std::round(value * scale)) < 1e-6; };
    return whole(x0) && whole(y0);
}

// Three layers are drawn in order: the tiles there are, the plan itself clipped to the gaps
// between them, and the overlays.
void CanvasNativeView::drawCanvas(const Cairo::RefPtr<Cairo::Context>& context, const Gdk::Rectangle& area) {
    cairo_t* cr = context->cobj();
    const double zoom = controller_.zoom();
    const int scale = get_scale_factor();
    sharp_ = true;
    // Null means that no tiles were used and everything is drawn; an empty region means that the
    // tiles covered the whole area.
    cairo_region_t* missing = nullptr;
    if (tilesFit()) {
        const CanvasTileCache::Pixels pixels{area.get_x() * scale, area.get_y() * scale,
                                             area.get_width() * scale, area.get_height() * scale};
        // The exchange comes first in the condition, so the flag is used up even if the target no
        // longer matches.
        if (std::exchange(fillAtDrawing_, false) && tiles_.hasTarget(zoom, scale) && !settle_.connected()) {
            tiles_.fill(
                pixels, [this](cairo_t* tile) { drawPlan(tile); }, std::numeric_limits<int>::max());
            restartSettle();  // the overview once the plan rests; changes until then are drawn whole
        }
        cairo_save(cr);
        // Undoes the device scale, so that one unit is one device pixel, as the tiles are counted.
        cairo_scale(cr, 1.0 / scale, 1.0 / scale);
        const CanvasTileCache::Painted painted = tiles_.paint(cr, pixels, zoom, scale);
        cairo_restore(cr);
        // The region now belongs to this method, which destroys it after the gaps are drawn.
        missing = painted.missing;
        sharp_ = !painted.scaled;
        // Tiles at this zoom are still to come (a first drawing, a new device scale).
        if (!tiles_.hasTarget(zoom, scale) && !settle_.connected()) restartSettle();
    }
    // What no tile holds is drawn anew, at this zoom.
    if (!missing || !cairo_region_is_empty(missing)) {
        cairo_save(cr);
        if (missing) {
            for (int i = 0; i < cairo_region_num_rectangles(missing); ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(missing, i, &r);
                // The gaps come in device pixels and the context is in view points: 512 pixels at
                // scale 2 are 256 points.
                cairo_rectangle(cr, r.x / double(scale), r.y / double(scale), r.width / double(scale),
                                r.height / double(scale));
            }
            cairo_clip(cr);
            if (tiles_.hasTarget(zoom, scale) && !settle_.connected()) startFilling();
        }
        // The zoom is applied after the clip, whose rectangles are in view points; the plan is
        // drawn in its own coordinates.
        cairo_scale(cr, zoom, zoom);
        drawPlan(cr);
        cairo_restore(cr);
    }
    if (missing) cairo_region_destroy(missing);
    // Overlays are drawn anew each time on top of the tiles, which is why the redraw hook can
    // queue a drawing without clearing the cache. They are given in plan coordinates and cut at
    // the artboard's edge.
    cairo_save(cr);
    cairo_scale(cr, zoom, zoom);
    const CanvasSize artboard = plan().artboardSize;
    cairo_rectangle(cr, 0, 0, artboard.width, artboard.height);
    cairo_clip(cr);
    CanvasDrawing::drawOverlays(cr, controller_.overlays(), accentOf());
    cairo_restore(cr);
}

// The inline editor translates its keys through this method too, so both read a key alike. A key
// not listed leaves event.key at its default and still carries its modifiers.
CanvasKeyEvent CanvasNativeView::keyEvent(guint keyval, Gdk::ModifierType state) {
    CanvasKeyEvent event;
    switch (keyval) {
        case GDK_KEY_Up:
            event.key = CanvasKey::up;
            break;
        case GDK_KEY_Down:
            event.key = CanvasKey::down;
            break;
        case GDK_KEY_Left:
            event.key = CanvasKey::left;
            break;
        case GDK_KEY_Right:
            event.key = CanvasKey::right;
            break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            event.key = CanvasKey::enter;
            break;
        case GDK_KEY_Escape:
            event.key = CanvasKey::escape;
            break;
        default:
            break;
    }
    auto has = [&](Gdk::ModifierType mask) { return (state & mask) == mask; };
    event.modifiers.shift = has(Gdk::ModifierType::SHIFT_MASK);
    event.modifiers.control = has(Gdk::ModifierType::CONTROL_MASK);
    event.modifiers.alt = has(Gdk::ModifierType::ALT_MASK);
    event.modifiers.super = has(Gdk::ModifierType::SUPER_MASK) || has(Gdk::ModifierType::META_MASK);
    return event;
}

bool CanvasNativeView::keyPressed(guint keyval, Gdk::ModifierType state) {
    // Tracking is compared before and after the key, because the controller may end a drag while
    // handling it.
    const bool wasTracking = controller_.tracking();
    const bool used = controller_.keyDown(keyEvent(keyval, state));
    if (wasTracking && !controller_.tracking()) {
        // Escape: the drag gesture ends without a release.
        autoscroll_.disconnect();
        drag_->reset();
        click_->reset();
    }
    return used;
}

void CanvasNativeView::dragged(double dx, double dy) {
    // The offsets are turned into view points and kept, since the autoscroll timer has no pointer
    // position of its own.
    pointer_ = {dragStart_.x + dx, dragStart_.y + dy};
    controller_.dragTo(pointer_);
    // A press alone does not scroll: the timer starts once the controller counts the movement as a
    // drag, and only if none is running. It ticks every 16 ms, about 60 times a second.
    if (controller_.dragging() && !autoscroll_.connected())
        autoscroll_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &CanvasNativeView::autoscroll), 16);
}

// Gives the nearest scrolled window above the view, or null when the view stands outside one.
Gtk::ScrolledWindow* CanvasNativeView::scroller() {
    for (Gtk::Widget* widget = get_parent(); widget; widget = widget->get_parent()) {
        if (auto* found = dynamic_cast<Gtk::ScrolledWindow*>(widget)) return found;
    }
    return nullptr;
}

bool CanvasNativeView::autoscroll() {
    Gtk::ScrolledWindow* window = controller_.tracking() ? scroller() : nullptr;
    // Returning false ends the timer, both when tracking is over and when there is nothing to
    // scroll.
    if (!window) return false;
    double x = 0, y = 0;
    // A position that cannot be mapped skips this tick only; the timer goes on.
    if (!translate_coordinates(*window, pointer_.x, pointer_.y, x, y)) return true;
    auto step = [](const Glib::RefPtr<Gtk::Adjustment>& adjustment, double at, double extent) {
        // In a window 400 wide, a pointer at 430 gives 30, one at -12 gives -12 and one inside
        // gives 0, which leaves the adjustment alone.
        double overshoot = at < 0 ? at : at > extent ? at - extent : 0;
        if (overshoot == 0) return;
        // An adjustment's value marks the start of the page, so the furthest one is a page short
        // of the end: 1000 - 400 = 600.
        const double upper = adjustment->get_upper() - adjustment->get_page_size();
        adjustment->set_value(
            std::clamp(adjustment->get_value() + overshoot, adjustment->get_lower(), upper));
    };
    step(window->get_hadjustment(), x, window->get_width());
    step(window->get_vadjustment(), y, window->get_height());
    return true;
}

std::optional<std::size_t> CanvasNativeView::elementAt(double x, double y) const {
    // The lower limit keeps a zoom of 0 from dividing by zero. At zoom 2, the view point (300, 80)
    // is (150, 40) in the plan.
    const double zoom = std::max(controller_.zoom(), 0.01);
    const CanvasElement* hit = plan().text({x / zoom, y / zoom});
    if (!hit) return std::nullopt;
    // The hit points into the plan's own element array, so its distance from the start of that
    // array is the index.
    return static_cast<std::size_t>(hit - plan().elements.data());
}

// While no value has arrived the flag stays set, and the value's change handler tries again.
void CanvasNativeView::traceEntered() {
    if (!tracePending_) return;
    const GValue* value = gtk_drop_target_get_value(target_->gobj());
    if (value == nullptr) return;
    tracePending_ = false;
    const auto name = FontDragContent::read(value);
    FontDragPayload::trace("Entered canvas: " + (name ? *name : std::string("no font payload")));
}

// Each representation is read on its own, and those the value does not hold stay unset; a null
// value gives an empty offer.
CanvasDropOffer CanvasNativeView::offerOf(const GValue* value) {
    CanvasDropOffer offer;
    if (value == nullptr) return offer;
    offer.fontName = FontDragContent::read(value);
    if (G_VALUE_HOLDS_STRING(value) && g_value_get_string(value))
        offer.plainString = g_value_get_string(value);
    if (G_VALUE_HOLDS(value, GDK_TYPE_FILE_LIST)) {
        std::vector<std::optional<std::filesystem::path>> files;
        for (GSList* item = static_cast<GSList*>(g_value_get_boxed(value)); item; item = item->next) {
            char* path = g_file_get_path(G_FILE(item->data));
            // A file without a local path keeps its place as an empty entry, so the controller can
            // tell it from a list without that file.
            files.push_back(path ? std::optional<std::filesystem::path>(path) : std::nullopt);
            g_free(path);
        }
        offer.files = std::move(files);
    }
    return offer;
}

Gdk::DragAction CanvasNativeView::hover(double x, double y) {
    // Kept because the handler for the preloaded value calls this method again with the last
    // position.
    pointer_ = {x, y};
    const GValue* value = gtk_drop_target_get_value(target_->gobj());
    if (value == nullptr) {
        // Until the preloaded value arrives, a canvas that takes fonts or artwork shows its frame.
        const bool takes = controller_.state().onDropFont || controller_.state().onImportArtwork;
        controller_.artworkDropHover = takes;
        queue_draw();
        return takes ? Gdk::DragAction::COPY : Gdk::DragAction{};
    }
    switch (controller_.dragUpdated(offerOf(value), pointer_)) {
        case CanvasDropOperation::copy:
            return Gdk::DragAction::COPY;
        case CanvasDropOperation::move:
            return Gdk::DragAction::MOVE;
        case CanvasDropOperation::none:
            break;
    }
    return Gdk::DragAction{};
}

bool CanvasNativeView::drop(const Glib::ValueBase& value, double x, double y) {
    tracePending_ = false;
    // The drop is judged by the value delivered with it, not by the one preloaded for hovering.
    return controller_.performDrop(offerOf(value.gobj()), {x, y});
}

bool CanvasNativeView::openEditor(const CanvasInlineEditorSetup& setup) {
    // Without a window the editor could not take the focus; false tells the controller that none
    // was opened.
    if (!get_root()) return false;
    editor_ = std::make_unique<CanvasInlineTextView>(setup, accentOf());
    std::weak_ptr<bool> alive = alive_;
    editor_->commit() = [this, alive] {
        if (auto living = alive.lock(); living && *living) controller_.finishEditing(true);
    };
    editor_->cancel() = [this, alive] {
        if (auto living = alive.lock(); living && *living) controller_.finishEditing(false);
    };
    // The first child: assistive technology meets the editor before the canvas objects.
    editor_->insert_at_start(*this);
    queue_allocate();
    editor_->grab_focus();
    auto buffer = editor_->get_buffer();
    // The whole text starts selected, so typing replaces it.
    buffer->select_range(buffer->begin(), buffer->end());
    return true;
}

void CanvasNativeView::closeEditor() {
    if (!editor_) return;
    // The editor is moved out first, so a hook that runs during the steps below already finds
    // none. Its callbacks are cleared next: taking the focus away makes it schedule a commit,
    // which must not reach the controller again.
    std::unique_ptr<CanvasInlineTextView> editor = std::move(editor_);
    editor->commit() = nullptr;
    editor->cancel() = nullptr;
    // The canvas takes the focus before the editor leaves the tree, so keys keep going to the
    // canvas. The editor is unparented before the pointer destroys it.
    if (editor->has_focus() && get_root()) grab_focus();
    editor->unparent();
    queue_draw();
}

void CanvasNativeView::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::DrawingArea::size_allocate_vfunc(width, height, baseline);
    auto place = [](Gtk::Widget& child, const CanvasRect& frame) {
        int minimumWidth = 0, naturalWidth = 0, minimumHeight = 0, naturalHeight = 0, ignored = 0;
        child.measure(Gtk::Orientation::HORIZONTAL, -1, minimumWidth, naturalWidth, ignored, ignored);
        // A child gets at least its minimum: a frame 40 wide with a minimum of 60 gives 60. The
        // height is measured for that final width because wrapped text grows taller as it narrows.
        const int w = std::max(minimumWidth, static_cast<int>(std::lround(frame.width)));
        child.measure(Gtk::Orientation::VERTICAL, w, minimumHeight, naturalHeight, ignored, ignored);
        const int h = std::max(minimumHeight, static_cast<int>(std::lround(frame.height)));
        child.size_allocate(Gtk::Allocation(static_cast<int>(std::lround(frame.x)),
                                            static_cast<int>(std::lround(frame.y)), w, h),
                            -1);
    };
    for (const auto& item : accessibleItems_) {
        // An item without a child widget is passed over.
        const auto child = accessibleChildren_.find(item.get());
        if (child != accessibleChildren_.end()) place(*child->second, item->frame);
    }
    if (editor_) place(*editor_, editor_->frame());
}

// Three results are told apart: no value when there is no scroller or no common transform, an
// empty rectangle when the view is scrolled out of sight, and otherwise the visible part in view
// points.
std::optional<Gdk::Rectangle> CanvasNativeView::shownArea() {
    Gtk::ScrolledWindow* window = scroller();
    if (!window) return std::nullopt;
    graphene_rect_t box;
    if (!gtk_widget_compute_bounds(GTK_WIDGET(gobj()), GTK_WIDGET(window->gobj()), &box)) return std::nullopt;
    // The scroller's box in the view's points, rounded outward.
    const int left = static_cast<int>(std::floor(-box.origin.x));
    const int top = static_cast<int>(std::floor(-box.origin.y));
    const int right = static_cast<int>(std::ceil(window->get_width() - box.origin.x));
    const int bottom = static_cast<int>(std::ceil(window->get_height() - box.origin.y));
    Gdk::Rectangle shown(left, top, std::max(0, right - left), std::max(0, bottom - top));
    Gdk::Rectangle whole(0, 0, get_width(), get_height());
    bool meets = false;
    shown = shown.intersect(whole, meets);
    return meets ? shown : Gdk::Rectangle();
}

// Without a known visible part the whole view counts. A part from 300 to 700 grows by the margin
// of 256 to 44 and 956, and is then cut to the view.
Gdk::Rectangle CanvasNativeView::drawnArea() {
    const Gdk::Rectangle whole(0, 0, get_width(), get_height());
    const auto shown = shownArea();
    if (!shown) return whole;
    if (shown->has_zero_area()) return Gdk::Rectangle();
    bool meets = false;
    const Gdk::Rectangle area =
        Gdk::Rectangle(shown->get_x() - drawnMargin, shown->get_y() - drawnMargin,
                       shown->get_width() + 2 * drawnMargin, shown->get_height() + 2 * drawnMargin)
            .intersect(whole, meets);
    return meets ? area : Gdk::Rectangle();
}

// Runs after each frame's layout. With 44 to 956 drawn, scrolling to 500 to 900 needs no new
// drawing, but 600 to 1000 passes the edge and queues one.
void CanvasNativeView::followShownArea() {
    const auto shown = shownArea();
    if (!shown || shown->has_zero_area()) return;
    const bool inside = shown->get_x() >= drawn_.get_x() && shown->get_y() >= drawn_.get_y() &&
                        shown->get_x() + shown->get_width() <= drawn_.get_x() + drawn_.get_width() &&
                        shown->get_y() + shown->get_height() <= drawn_.get_y() + drawn_.get_height();
    if (drawn_.has_zero_area() || !inside) queue_draw();
    // The tiles around the part now shown are drawn ahead of the next scroll.
    const int scale = get_scale_factor();
    const Gdk::Rectangle area = drawnArea();
    // The filling starts only for a target that still matches and a zoom at rest, and only if a
    // tile is missing, so an idle canvas starts no work here.
    if (tiles_.hasTarget(controller_.zoom(), scale) && !settle_.connected() &&
        tiles_.missing({area.get_x() * scale, area.get_y() * scale, area.get_width() * scale,
                        area.get_height() * scale}))
        startFilling();
}

void CanvasNativeView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    const Gdk::Rectangle area = drawnArea();
    // Remembered so followShownArea() can tell when scrolling leaves the part drawn here.
    drawn_ = area;
    sharp_ = true;
    if (!area.has_zero_area()) drawCanvas(snapshot->append_cairo(area), area);
    // The editor is drawn above the canvas. The accessible children are given places but are not
    // drawn here, so they leave no mark on the picture.
    if (editor_) snapshot_child(*editor_, snapshot);
}

}  // namespace glyphmere
