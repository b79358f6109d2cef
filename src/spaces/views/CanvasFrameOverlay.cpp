/*
 * Draws the border of one canvas's frame and turns drags and arrow keys on its strips and handles
 * into translations. The constructor builds the child Hit widgets once; update() then stores size,
 * active state and label, and the measure, layout and snapshot overrides work from those stored
 * values. A Hit reports its mode and translation through the frame's onChange and onFinish
 * callbacks and moves nothing itself. The frame therefore follows a drag only when its owner
 * answers with a new update().
 */
#include "spaces/views/CanvasFrameOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/CairoPaths.hpp"
#include "platform/Defaults.hpp"
#include "spaces/editor/CanvasFrameControls.hpp"
#include "ui/NestPalette.hpp"
#include "ui/NestTooltip.hpp"

namespace glyphmere {
namespace {

namespace Frame = CanvasFrameControls;

// The child widgets are created in this order, while strip() and handle() look them up by the
// enum's numeric value, so this order and the enumerators' values have to agree.
constexpr CanvasFrameEdge allEdges[] = {CanvasFrameEdge::left, CanvasFrameEdge::right, CanvasFrameEdge::top,
                                        CanvasFrameEdge::bottom};
// The same agreement holds here between the array order and the corner values used as indices into
// corners_.
constexpr CanvasFrameCorner allCorners[] = {CanvasFrameCorner::topLeft, CanvasFrameCorner::topRight,
                                            CanvasFrameCorner::bottomLeft, CanvasFrameCorner::bottomRight};

// Without default settings, as when there is no display, the look counts as light.
bool darkLook() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

// The radius is cut to half the shorter side, so the corner arcs cannot overlap: a 12 by 6 box
// asked for radius 8 gets 3.
void roundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r) {
    roundedRectanglePath(cr->cobj(), x, y, w, h, std::min({r, w / 2, h / 2}));
}

// The measured sizes are not used: GTK expects a widget to be measured before it is allocated and
// warns otherwise.
void place(Gtk::Widget& child, double x, double y, double w, double h) {
    int minimum = 0, natural = 0, minimumBaseline = -1, naturalBaseline = -1;
    child.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
    child.measure(Gtk::Orientation::VERTICAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
    // The far edges are rounded from their exact positions rather than from a rounded width. For x
    // = -6.5 and w = 12, left is -7 and the right edge 5.5 rounds to 6, so the width becomes 13.
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    Gtk::Allocation allocation(left, top, std::max(static_cast<int>(std::lround(x + w)) - left, 0),
                               std::max(static_cast<int>(std::lround(y + h)) - top, 0));
    child.size_allocate(allocation, -1);
}

}  // namespace

// The frame is held by reference: it owns its Hits through the vectors, so they do not outlast it.
// For a strip the handle flag is false, which leaves out the role, the fixed size, the drawing and
// the keys.
CanvasFrameOverlay::Hit::Hit(CanvasFrameOverlay& frame, Mode mode, bool handle)
    : frame_(frame), mode_(std::move(mode)), handle_(handle) {
    if (handle_) {
        // The role is fixed before the accessible is realised.
        g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_SLIDER, nullptr);
        // Only a focusable widget receives the arrow keys handled by the key controller below.
        set_focusable(true);
        set_content_width(static_cast<int>(Frame::handleSize));
        set_content_height(static_cast<int>(Frame::handleSize));
    }
    std::string help, label, hint, cursor = Frame::moveCursor;
    // A Move mode matches neither branch, so its label and hint stay empty and the cursor keeps
    // the value it started with.
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, CanvasFrameCorner>) {
                help = Frame::cornerHelp;
                label = Frame::label(m);
                hint = Frame::cornerHint;
                cursor = Frame::cursorName(m);
            } else if constexpr (std::is_same_v<M, CanvasFrameEdge>) {
                help = Frame::edgeHelp(m);
                label = Frame::label(m);
                hint = Frame::edgeHint;
                cursor = Frame::cursorName(m);
            }
        },
        mode_);
    if (!handle_) {
        help = Frame::stripHelp;
        cursor = Frame::moveCursor;
    }
    setLazyTooltip(*this, help);
    set_cursor(Gdk::Cursor::create(cursor));
    if (handle_)
        gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(),
                                       GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, hint.c_str(), -1);
    // Strips are clear: without a drawing function they add nothing to the frame's picture.
    if (handle_) set_draw_func(sigc::mem_fun(*this, &Hit::draw));

    // The translation callbacks use window points, while the gesture counts from this widget,
    // which may itself move; the window point of the press is therefore kept as the origin.
    drag_ = Gtk::GestureDrag::create();
    drag_->set_button(GDK_BUTTON_PRIMARY);
    drag_->signal_drag_begin().connect([this](double x, double y) {
        origin_ = inWindow(x, y);
        followed_ = false;
        last_ = {0, 0};
        // Claiming the sequence cancels it for other gestures that follow the same press, such as
        // those of parent widgets, so one drag has one effect.
        drag_->set_state(Gtk::EventSequenceState::CLAIMED);
    });
    drag_->signal_drag_update().connect([this](double dx, double dy) {
        const auto [tx, ty] = translation(dx, dy);
        if (frame_.onChange) frame_.onChange(mode_, tx, ty);
    });
    drag_->signal_drag_end().connect([this](double dx, double dy) {
        // The translation is worked out before the origin is dropped, because it is measured from
        // that origin.
        const auto [tx, ty] = translation(dx, dy);
        origin_.reset();
        if (frame_.onFinish) frame_.onFinish(mode_, tx, ty);
    });
    add_controller(drag_);

    if (handle_) {
        auto keys = Gtk::EventControllerKey::create();
        keys->signal_key_pressed().connect(
            [this](guint keyval, guint, Gdk::ModifierType state) {
                // Keys with Control, Alt or Shift pass on to other handlers. Lock keys are not in
                // the mask, so Caps Lock or Num Lock does not disable the steps.
                if ((state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK |
                              Gdk::ModifierType::SHIFT_MASK)) != Gdk::ModifierType{})
                    return false;
                switch (keyval) {
                    case GDK_KEY_Up:
                    case GDK_KEY_KP_Up:
                    case GDK_KEY_Right:
                    case GDK_KEY_KP_Right:
                        step(true);
                        return true;
                    case GDK_KEY_Down:
                    case GDK_KEY_KP_Down:
                    case GDK_KEY_Left:
                    case GDK_KEY_KP_Left:
                        step(false);
                        return true;
                    default:
                        return false;
                }
            },
            false);
        add_controller(keys);
        // draw() picks its fill by focus, so each focus change needs a new drawing.
        property_has_focus().signal_changed().connect([this] { queue_draw(); });
    }
}

// The result is empty while the widget has no root or its coordinates cannot be mapped to it;
// callers then fall back to other offsets.
std::optional<std::pair<double, double>> CanvasFrameOverlay::Hit::inWindow(double x, double y) {
    auto* root = dynamic_cast<Gtk::Widget*>(get_root());
    double wx = 0, wy = 0;
    if (!root || !translate_coordinates(*root, x, y, wx, wy)) return std::nullopt;
    return std::pair<double, double>(wx, wy);
}

// With the press at (100, 50) and the pointer now at (130, 45) in the window, the result is (30,
// -5), even if the strip has moved 30 points as well and the gesture's own dx is near 0.
std::pair<double, double> CanvasFrameOverlay::Hit::translation(double dx, double dy) {
    // The strip moves with its canvas during the drag: the pointer is followed in the
    // window's coordinates. Without a pointer point the last one followed stands; a drag
    // without any keeps the gesture's own offset.
    double x = 0, y = 0;
    std::optional<std::pair<double, double>> now;
    if (origin_ && drag_->get_point(drag_->get_current_sequence(), x, y)) now = inWindow(x, y);
    // Once a window point was followed, a missing one leaves last_ as it is. Taking dx and dy then
    // would mix in offsets from the moved widget and make the end of the drag jump.
    if (now)
        last_ = std::pair<double, double>(now->first - origin_->first, now->second - origin_->second);
    else if (!origin_ || !followed_)
        last_ = std::pair<double, double>(dx, dy);
    followed_ = followed_ || now.has_value();
    return last_;
}

// A step is complete in itself, so it goes straight to onFinish without an onChange before it.
void CanvasFrameOverlay::Hit::step(bool increment) {
    const CanvasPoint t = std::visit(
        [increment](const auto& m) -> CanvasPoint {
            using M = std::decay_t<decltype(m)>;
            // The visitor must return a point for every mode; the one for Move is discarded by the
            // check that follows.
            if constexpr (std::is_same_v<M, CanvasFrameInteraction::Move>)
                return {};
            else
                return Frame::adjustment(m, increment);
        },
        mode_);
    if (std::holds_alternative<CanvasFrameInteraction::Move>(mode_)) return;
    if (frame_.onFinish) frame_.onFinish(mode_, t.x, t.y);
}

void CanvasFrameOverlay::Hit::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
    const bool dark = darkLook();
    const RgbColor fill = nestSystemColors(dark).windowBackground;
    const RgbColor accent = NestPalette::ink(Defaults::standard(), dark);
    const double radius =
        std::holds_alternative<CanvasFrameCorner>(mode_) ? Frame::cornerRadius : Frame::edgeRadius;
    // A stroke lies half on each side of its path. Moving the path in by half the line width keeps
    // it whole: a line of 2 on a path at 1 covers 0 to 2.
    const double inset = Frame::handleLineWidth / 2;
    roundedRect(cr, inset, inset, width - 2 * inset, height - 2 * inset, radius);
    if (has_focus())
        cr->set_source_rgb(accent.red, accent.green, accent.blue);
    else
        cr->set_source_rgb(fill.red, fill.green, fill.blue);
    // The path is kept after filling because the stroke below follows the same outline.
    cr->fill_preserve();
    cr->set_source_rgb(accent.red, accent.green, accent.blue);
    cr->set_line_width(Frame::handleLineWidth);
    cr->stroke();
}

CanvasFrameOverlay::CanvasFrameOverlay() : Glib::ObjectBase("CanvasFrameOverlay") {
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_GROUP, nullptr);
    set_name("spaces-canvas-frame");
    // Start alignment keeps a larger parent from stretching the frame past its measured size.
    set_halign(Gtk::Align::START);
    set_valign(Gtk::Align::START);
    // The order of creation is also the stacking order: GTK picks the last child first, and the
    // snapshot draws it last. With the strips first, a handle wins the pointer wherever it
    // overlaps a strip.
    for (CanvasFrameEdge edge : allEdges) {
        strips_.push_back(std::make_unique<Hit>(*this, CanvasFrameInteraction::Move{}, false));
        strips_.back()->set_name(std::string("spaces-canvas-move-") + rawName(edge));
        strips_.back()->set_parent(*this);
    }
    for (CanvasFrameCorner corner : allCorners) {
        corners_.push_back(std::make_unique<Hit>(*this, corner, true));
        corners_.back()->set_parent(*this);
    }
    for (CanvasFrameEdge edge : allEdges) {
        edges_.push_back(std::make_unique<Hit>(*this, edge, true));
        edges_.back()->set_parent(*this);
    }
    // The size and state equal the members' defaults, so nothing is resized here; the call hides
    // the handles, which start out visible, and gives the first accessible label.
    update(1, 1, false, "");
}

// Children must leave their parent before it is finalized; the vectors destroy the widgets
// themselves afterwards.
CanvasFrameOverlay::~CanvasFrameOverlay() {
    for (auto* list : {&strips_, &corners_, &edges_})
        for (auto& hit : *list) hit->unparent();
}

// Resetting a gesture emits its drag end at once, so onFinish runs inside this loop and must not
// destroy the frame. Gestures without a drag report nothing.
void CanvasFrameOverlay::endDrags() {
    for (auto* list : {&strips_, &corners_, &edges_})
        for (auto& hit : *list) hit->dragGesture()->reset();
}

// The old values are compared before they are overwritten. A new size needs a new measurement,
// while a change of the active state alone changes only the picture and the handles' visibility.
void CanvasFrameOverlay::update(double width, double height, bool active, const std::string& canvasName) {
    if (width != width_ || height != height_) queue_resize();
    if (active != active_) queue_draw();
    width_ = width;
    height_ = height;
    active_ = active;
    for (auto* list : {&corners_, &edges_})
        for (auto& hit : *list) hit->set_visible(active);
    const std::string label = Frame::frameLabel(canvasName);
    // An unchanged name is not sent again, so repeated updates during a zoom or drag do not
    // disturb assistive technologies.
    if (label != label_) {
        label_ = label;
        gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, label_.c_str(),
                                       -1);
    }
}

// The strips all carry the Move mode, so the edge serves only as the index; at() throws for a
// value outside the vector.
CanvasFrameOverlay::Hit& CanvasFrameOverlay::strip(CanvasFrameEdge edge) {
    return *strips_.at(static_cast<std::size_t>(edge));
}
CanvasFrameOverlay::Hit& CanvasFrameOverlay::handle(CanvasFrameCorner corner) {
    return *corners_.at(static_cast<std::size_t>(corner));
}
CanvasFrameOverlay::Hit& CanvasFrameOverlay::handle(CanvasFrameEdge edge) {
    return *edges_.at(static_cast<std::size_t>(edge));
}

// Width and height do not depend on each other, which is why measure_vfunc() ignores the size it
// is offered.
Gtk::SizeRequestMode CanvasFrameOverlay::get_request_mode_vfunc() const {
    return Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void CanvasFrameOverlay::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                       int& minimum_baseline, int& natural_baseline) const {
    const double length = orientation == Gtk::Orientation::HORIZONTAL ? width_ : height_;
    // Rounded up so the box covers a fractional frame: a width of 100.2 asks for 101. Minimum and
    // natural are equal, so the frame has no spare size to give up.
    minimum = natural = static_cast<int>(std::ceil(length));
    minimum_baseline = natural_baseline = -1;
}

// The allocated size is ignored in favour of the exact one, so the strips follow the fractional
// frame and not its rounded box.
void CanvasFrameOverlay::size_allocate_vfunc(int, int, int) {
    const double w = width_, h = height_, t = Frame::stripThickness;
    // Strips shrink with a frame thinner than they are. At thickness 10, a frame 100 high has its
    // bottom strip at y 90, while in one 6 high both the top and bottom strips start at 0 and are
    // 6 high.
    place(strip(CanvasFrameEdge::top), 0, 0, w, std::min(t, h));
    place(strip(CanvasFrameEdge::bottom), 0, std::max(h - t, 0.0), w, std::min(t, h));
    place(strip(CanvasFrameEdge::left), 0, 0, std::min(t, w), h);
    place(strip(CanvasFrameEdge::right), std::max(w - t, 0.0), 0, std::min(t, w), h);
    // Handles are centred on their points: with a size of 12, a centre at (0, 0) gives a top left
    // of (-6, -6), outside the frame's own box.
    const double half = Frame::handleSize / 2;
    for (CanvasFrameCorner corner : allCorners) {
        const CanvasPoint c = Frame::center(corner, {w, h});
        place(handle(corner), c.x - half, c.y - half, Frame::handleSize, Frame::handleSize);
    }
    for (CanvasFrameEdge edge : allEdges) {
        const CanvasPoint c = Frame::center(edge, {w, h});
        place(handle(edge), c.x - half, c.y - half, Frame::handleSize, Frame::handleSize);
    }
}

void CanvasFrameOverlay::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    // The border inside the frame's box, as a border node: the renderer draws it without
    // painting a picture of the whole frame.
    const float line = static_cast<float>(active_ ? Frame::activeBorderWidth : Frame::borderWidth);
    GdkRGBA color;
    if (active_) {
        const RgbColor accent = NestPalette::ink(Defaults::standard(), darkLook());
        color = {static_cast<float>(accent.red), static_cast<float>(accent.green),
                 static_cast<float>(accent.blue), static_cast<float>(Frame::activeBorderOpacity)};
    } else {
        // The inactive border takes the widget's text colour from the style, with its opacity
        // replaced, so it follows the theme.
        const Gdk::RGBA primary = get_style_context()->get_color();
        color = {primary.get_red(), primary.get_green(), primary.get_blue(),
                 static_cast<float>(Frame::borderOpacity)};
    }
    const graphene_rect_t box =
        GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    GskRoundedRect outline;
    gsk_rounded_rect_init_from_rect(&outline, &box, 0);
    const float widths[4] = {line, line, line, line};
    const GdkRGBA colors[4] = {color, color, color, color};
    gtk_snapshot_append_border(snapshot->gobj(), &outline, widths, colors);
    // This override replaces GTK's own drawing of children, so each one must be drawn here; coming
    // after the border, the handles cover it. Hidden handles are skipped by snapshot_child().
    for (auto* list : {&strips_, &corners_, &edges_})
        for (auto& hit : *list) snapshot_child(*hit, snapshot);
}

// GTK offers a point to the children before it asks the widget itself, so this answer does not
// take the pointer from the strips or handles.
bool CanvasFrameOverlay::contains_vfunc(double, double) const {
    // Only the strips and handles take the pointer; the canvas below gets the rest.
    return false;
}

}  // namespace glyphmere
