/*
 * Hosts the vector canvas in a GTK drawing area and mirrors its contours and nodes as invisible
 * child widgets, so that assistive technology and the keyboard focus have something to land on.
 * Input controllers turn GTK events into calls on canvas_, with y flipped to point upward; canvas_
 * answers through its hooks, which redraw or move the focus. An editor change runs syncElements,
 * which matches the widgets to the elements, and the allocation that follows runs placeElements,
 * which gives them their frames. The widget maps own the element widgets, while GTK parenting only
 * sets their order and nesting.
 */
#include "letterform/views/VuveZirVectorCanvasView.hpp"

#include <cmath>
#include <unordered_set>

#include "ui/NestFocus.hpp"

namespace glyphmere {

namespace {

// Tab reaches the canvas itself and leaves it from any of its element widgets.
gboolean canvasFocus(GtkWidget* widget, GtkDirectionType) {
    // Returning FALSE while the focus is already inside tells GTK that this widget takes no
    // further step, so Tab moves on to the next widget outside. Without it, Tab would walk through
    // the element widgets.
    if ((gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_FOCUS_WITHIN) != 0) return FALSE;
    if (!gtk_widget_get_focusable(widget) || !gtk_widget_is_sensitive(widget)) return FALSE;
    return gtk_widget_grab_focus(widget);
}

// Shared by all instances: canvasClassInit stores the parent class's dispose here before it
// installs canvasDispose.
void (*canvasParentDispose)(GObject*) = nullptr;

// GTK finalizes a widget handed to a container before the C++ object goes: the children (the
// element widgets, the context menu) leave it here.
void canvasDispose(GObject* object) {
    while (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(object))) gtk_widget_unparent(child);
    // The parent's dispose runs last, when no child is left, and must still run for GTK to release
    // its own part of the widget.
    if (canvasParentDispose) canvasParentDispose(object);
}

// Runs once for the class, not for each object. The old dispose has to be read before it is
// overwritten, or canvasDispose would end up calling itself.
void canvasClassInit(void* klass, void*) {
    gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), GTK_ACCESSIBLE_ROLE_GROUP);
    GTK_WIDGET_CLASS(klass)->focus = canvasFocus;
    canvasParentDispose = G_OBJECT_CLASS(klass)->dispose;
    G_OBJECT_CLASS(klass)->dispose = canvasDispose;
}

// The roles are named objects with static storage because elementClassInit receives a pointer to
// one of them, which must still be valid when GTK initializes the class.
const GtkAccessibleRole contourElementRole = GTK_ACCESSIBLE_ROLE_GROUP;
const GtkAccessibleRole nodeElementRole = GTK_ACCESSIBLE_ROLE_BUTTON;

// The accessible role belongs to the widget class, so it arrives as class data instead of being
// set on an instance.
void elementClassInit(void* klass, void* role) {
    auto* widgetClass = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_accessible_role(widgetClass, *static_cast<const GtkAccessibleRole*>(role));
    // A name no theme styles: no padding, border or minimum size.
    gtk_widget_class_set_css_name(widgetClass, "vector-element");
}

// GTK sets this flag on the focused widget and on its ancestors, so the result is true both for
// the widget itself and for a descendant. The const_cast is only for the C call, which reads the
// flags.
bool focusWithin(const Gtk::Widget& widget) {
    return (gtk_widget_get_state_flags(const_cast<GtkWidget*>(widget.gobj())) &
            GTK_STATE_FLAG_FOCUS_WITHIN) != 0;
}

// The whole points covering a rectangle.
Gdk::Rectangle coveringPoints(double x, double y, double width, double height) {
    // The far edges are rounded up before the origin is subtracted; rounding the size alone could
    // cut off the last point. With x = 1.8 and width = 2.5 the span ends at 4.3, so left is 1 and
    // the width is 5 - 1 = 4, where ceil(2.5) would give 3.
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    return {left, top, static_cast<int>(std::ceil(x + width)) - left,
            static_cast<int>(std::ceil(y + height)) - top};
}

// The factor multiplies the colour's own alpha, so a half transparent colour with factor 0.5 ends
// at 0.25.
VuveZirVectorMath::Color fromRgba(const Gdk::RGBA& rgba, double alphaFactor = 1) {
    return {rgba.get_red(), rgba.get_green(), rgba.get_blue(), rgba.get_alpha() * alphaFactor};
}

}  // namespace

// Contours and nodes register under two type names because a role is fixed per class; under one
// name, the first element made would decide the role for both. The base initializers may still
// read the element, as it is moved into element_ only after the bases are built.
VuveZirVectorElementWidget::VuveZirVectorElementWidget(std::shared_ptr<Element> element)
    : Glib::ObjectBase(element->isContour() ? "VuveZirVectorContourElement" : "VuveZirVectorNodeElement"),
      Glib::ExtraClassInit(
          elementClassInit,
          const_cast<GtkAccessibleRole*>(element->isContour() ? &contourElementRole : &nodeElementRole)),
      element_(std::move(element)) {
    // The children (a contour's nodes) are placed at their frames, not laid out.
    set_layout_manager({});
    // The widget is there for focus and accessibility, not for the pointer or the eye: presses
    // fall through to the canvas, which does the drawing, and opacity 0 keeps the button itself
    // unseen.
    set_can_target(false);
    set_focus_on_click(false);
    set_receives_default(false);
    set_opacity(0);
    refresh();
}

// The maps own these widgets through unique_ptr, so a widget can be destroyed while it still sits
// in its parent and has to leave it first.
VuveZirVectorElementWidget::~VuveZirVectorElementWidget() {
    if (get_parent()) unparent();
}

// Compares the element's texts and selected state with the last ones sent and tells GTK only about
// differences. It can therefore run on every sync and every allocation without repeating updates
// to assistive technology.
void VuveZirVectorElementWidget::refresh() {
    if (element_->label() != label_) {
        label_ = element_->label();
        gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, label_.c_str(),
                                       -1);
    }
    // GTK has no value or help for a group or button: the description carries both.
    const std::string description =
        element_->value().empty() ? element_->help() : element_->value() + ". " + element_->help();
    if (description != description_) {
        description_ = description;
        gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                       description_.c_str(), -1);
    }
    // stated_ makes the first call send the state even when it equals the initial value of
    // selected_; otherwise an unselected element would never be reported as selectable.
    if (!stated_ || element_->selected() != selected_) {
        stated_ = true;
        selected_ = element_->selected();
        gtk_accessible_update_state(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
                                    selected_ ? TRUE : FALSE, -1);
    }
}

// Walks the widget tree and gives each element widget the frame that placeElements stored,
// relative to its parent. The frames must be set before this is called.
void VuveZirVectorElementWidget::allocateChildren(Gtk::Widget& parent) {
    for (Gtk::Widget* child = parent.get_first_child(); child; child = child->get_next_sibling()) {
        auto* element = dynamic_cast<VuveZirVectorElementWidget*>(child);
        // The canvas also has the context menu as a child, which is not an element and is placed
        // by present() instead.
        if (!element) continue;
        int minimum = 0, natural = 0, minimumBaseline = 0, naturalBaseline = 0;
        // GTK wants every child measured before it is allocated.
        child->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
        child->measure(Gtk::Orientation::VERTICAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
        const Gdk::Rectangle& frame = element->frame();
        Gtk::Allocation allocation(frame.get_x(), frame.get_y(), std::max(frame.get_width(), 0),
                                   std::max(frame.get_height(), 0));
        child->size_allocate(allocation, -1);
        // GTK skips the allocation of a child whose size is unchanged: its nodes are placed here.
        allocateChildren(*child);
    }
}

// Sets up the widget, the hooks, the context menu and the input controllers, then ends with a
// first syncElements so that the element widgets exist before the first allocation. The editor is
// used by reference and has to outlive the view's use of it.
VuveZirVectorCanvasView::VuveZirVectorCanvasView(VuveZirVectorEditor& editor)
    : Glib::ObjectBase("VuveZirVectorCanvasView"), Glib::ExtraClassInit(canvasClassInit), canvas_(editor) {
    set_name("vector-canvas");
    set_focusable(true);
    set_hexpand(true);
    set_vexpand(true);
    set_draw_func(sigc::mem_fun(*this, &VuveZirVectorCanvasView::drawCanvas));
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   VuveZirVectorCanvas::accessibilityLabel, -1);
    // Allocation is queued along with drawing because scrolling or zooming moves the element
    // frames too, and placeElements runs only from size_allocate_vfunc.
    canvas_.hooks.redraw = [this] {
        queue_draw();
        queue_allocate();
    };
    // An element widget that has the focus keeps it: the focus is in the canvas.
    canvas_.hooks.focus = [this] {
        // A widget outside a window has no root and cannot take the focus.
        if (get_root() && !containsFocus()) grabFocusInPlace(*this);
    };
    canvas_.hooks.hasFocus = [this] { return containsFocus(); };
    // Once the focus is on an element, it follows the element reached, by keys or pointer.
    canvas_.hooks.reachedChanged = [this] {
        if (elementHasFocus()) focusReached();
    };
    // GTK 4.8 has no announcements: the element widgets' texts and selected states change.
    connections_.push_back(editor.changed().connect([this](VuveZirVectorEditor::Field) {
        syncElements();
        queue_draw();
    }));
    describe();

    contextBox_.set_orientation(Gtk::Orientation::VERTICAL);
    contextMenu_.set_child(contextBox_);
    contextMenu_.set_parent(*this);
    contextMenu_.set_has_arrow(false);
    secondary_ = Gtk::GestureClick::create();
    secondary_->set_button(GDK_BUTTON_SECONDARY);
    // The click only decides where the menu points. Its entries are for the element already
    // reached, not for the one under the pointer.
    secondary_->signal_pressed().connect([this](int, double x, double y) {
        const Gdk::Rectangle at(static_cast<int>(x), static_cast<int>(y), 1, 1);
        contextMenu_.set_pointing_to(at);
        openContextMenu();
    });
    add_controller(secondary_);
    focus_ = Gtk::EventControllerFocus::create();
    // The focus may leave a canvas being taken apart, after this object went.
    connections_.push_back(focus_->signal_enter().connect([this] { queue_draw(); }));
    connections_.push_back(focus_->signal_leave().connect([this] { canvas_.focusLost(); }));
    add_controller(focus_);

    click_ = Gtk::GestureClick::create();
    click_->set_button(GDK_BUTTON_PRIMARY);
    click_->signal_pressed().connect(
        [this](int count, double x, double y) { pressed(count, x, y, click_->get_current_event_state()); });
    add_controller(click_);
    drag_ = Gtk::GestureDrag::create();
    drag_->set_button(GDK_BUTTON_PRIMARY);
    // GTK reports drag updates as offsets from the starting point, so the start is kept and added
    // back to get widget coordinates.
    drag_->signal_drag_begin().connect([this](double x, double y) {
        dragStartX_ = x;
        dragStartY_ = y;
    });
    drag_->signal_drag_update().connect([this](double dx, double dy) {
        dragged(dragStartX_ + dx, dragStartY_ + dy, drag_->get_current_event_state());
    });
    drag_->signal_drag_end().connect([this](double, double) { released(); });
    add_controller(drag_);

    // Before the element widgets, which would take Space and Return as presses; the context
    // menu, a child too, keeps its own keys.
    keys_ = Gtk::EventControllerKey::create();
    keys_->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys_->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) {
            return !contextMenu_.get_visible() && keyPressed(keyval, state);
        },
        false);
    keys_->signal_key_released().connect([this](guint keyval, guint, Gdk::ModifierType state) {
        if (!contextMenu_.get_visible()) canvas_.keyUp(keyEvent(keyval, state));
    });
    add_controller(keys_);

    motion_ = Gtk::EventControllerMotion::create();
    // Scroll events bring no position of their own here, so the last pointer position is
    // remembered for scrolled() and as the fallback centre of a zoom.
    motion_->signal_enter().connect([this](double x, double y) { pointer_ = {x, y}; });
    motion_->signal_motion().connect([this](double x, double y) { pointer_ = {x, y}; });
    add_controller(motion_);
    scroll_ = Gtk::EventControllerScroll::create();
    scroll_->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    scroll_->signal_scroll().connect(
        [this](double dx, double dy) {
            scrolled(dx, dy, scroll_->get_unit() == Gdk::ScrollUnit::WHEEL,
                     scroll_->get_current_event_state());
            return true;
        },
        false);
    add_controller(scroll_);
    zoom_ = Gtk::GestureZoom::create();
    // GTK gives the scale since the gesture began, while magnify takes the change since the last
    // step. Going from 1.2 to 1.5 passes 1.5 / 1.2 - 1 = 0.25; passing the full scale would
    // compound the zoom.
    zoom_->signal_begin().connect([this](Gdk::EventSequence*) { lastScale_ = 1; });
    zoom_->signal_scale_changed().connect([this](double scale) {
        // Guards the division below against a zero or negative scale, which also never gets stored
        // in lastScale_.
        if (lastScale_ <= 0 || scale <= 0) return;
        double x = pointer_.x, y = pointer_.y;
        zoom_->get_bounding_box_center(x, y);
        canvas_.magnify(scale / lastScale_ - 1, toView(x, y));
        lastScale_ = scale;
    });
    add_controller(zoom_);

    // The shell's standard actions reach the focused widget by these names.
    auto clipboard = Gio::SimpleActionGroup::create();
    clipboard->add_action("copy", [this] { canvas_.command("copy"); });
    clipboard->add_action("paste", [this] { canvas_.command("paste"); });
    insert_action_group("clipboard", clipboard);
    auto selection = Gio::SimpleActionGroup::create();
    selection->add_action("select-all", [this] { canvas_.command("selectAll"); });
    insert_action_group("selection", selection);
    syncElements();
}

// Everything that could call back into this object is cut off first: signal connections, then
// hooks. Node widgets go before contour widgets because they are children of them, and
// contourOrder_ is cleared first as it holds bare pointers into the map. The menu was attached
// with set_parent, so it needs an explicit unparent.
VuveZirVectorCanvasView::~VuveZirVectorCanvasView() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    canvas_.hooks = {};
    contourOrder_.clear();
    nodeWidgets_.clear();
    contourWidgets_.clear();
    contextMenu_.unparent();
}

void VuveZirVectorCanvasView::describe() {
    if (description_ == VuveZirVectorCanvas::accessibilityHelp) return;
    description_ = VuveZirVectorCanvas::accessibilityHelp;
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   description_.c_str(), -1);
}

bool VuveZirVectorCanvasView::containsFocus() const {
    return focusWithin(*this);
}

// True only when the focus is on an element widget: not on the canvas itself, and not in the open
// menu, which is also a descendant of the canvas.
bool VuveZirVectorCanvasView::elementHasFocus() const {
    return containsFocus() && !has_focus() && !contextMenu_.get_visible();
}

// Looks among the contours first, then the nodes, and returns null for an unknown id. The map
// keeps ownership, so the pointer is good only until a syncElements call drops that id.
VuveZirVectorElementWidget* VuveZirVectorCanvasView::elementWidget(const std::string& id) const {
    if (const auto found = contourWidgets_.find(id); found != contourWidgets_.end())
        return found->second.get();
    if (const auto found = nodeWidgets_.find(id); found != nodeWidgets_.end()) return found->second.get();
    return nullptr;
}

std::vector<VuveZirVectorElementWidget*> VuveZirVectorCanvasView::contourWidgets() const {
    return contourOrder_;
}

// Moves the focus to the widget of the navigated element, or to the canvas when nothing is
// navigated or the element has no widget yet.
void VuveZirVectorCanvasView::focusReached() {
    if (!get_root()) return;
    Gtk::Widget* target = this;
    if (const auto& id = canvas_.navigatedID())
        if (VuveZirVectorElementWidget* widget = elementWidget(*id)) target = widget;
    if (!target->has_focus()) grabFocusInPlace(*target);
}

// Matches the widgets to the current elements by id: makes the missing ones, moves nodes under
// their contour, drops the stale ones and restores the order. Existing widgets are reused, so the
// focus and what assistive technology knows of them survive an edit.
void VuveZirVectorCanvasView::syncElements() {
    auto make = [this](const std::shared_ptr<VuveZirVectorAccessibilityElement>& element) {
        auto widget = std::make_unique<VuveZirVectorElementWidget>(element);
        VuveZirVectorElementWidget* raw = widget.get();
        // The bare pointer is enough, since the handler belongs to the widget it points to and
        // goes with it.
        raw->signal_clicked().connect([this, raw] {
            if (raw->element()->performPress()) focusReached();
        });
        return widget;
    };
    // A widget about to go gives the focus back to the canvas, so that it stays here.
    auto release = [this](Gtk::Widget& widget) {
        if (focusWithin(widget) && get_root()) grabFocusInPlace(*this);
    };
    std::unordered_set<std::string> contourIDs, nodeIDs;
    std::vector<VuveZirVectorElementWidget*> order;
    for (const auto& contour : canvas_.accessibilityChildren()) {
        auto& slot = contourWidgets_[contour->pathID()];
        if (!slot) slot = make(contour);
        contourIDs.insert(contour->pathID());
        order.push_back(slot.get());
        Gtk::Widget* previous = nullptr;
        for (const auto& node :
             canvas_.nodeAccessibilityElements(contour->pathID())
                 .value_or(std::vector<std::shared_ptr<VuveZirVectorAccessibilityElement>>{})) {
            // Elements listed under a contour must have a node id; the optional is read without a
            // check.
            auto& nodeSlot = nodeWidgets_[*node->nodeID()];
            if (!nodeSlot) nodeSlot = make(node);
            nodeIDs.insert(*node->nodeID());
            VuveZirVectorElementWidget& widget = *nodeSlot;
            // A node can turn up under another contour than before. It leaves the old one first,
            // handing the focus to the canvas if it held it.
            if (widget.get_parent() && widget.get_parent() != slot.get()) {
                release(widget);
                widget.unparent();
            }
            // A widget already in its place is left alone. For the first node, previous is null,
            // so it stays only if it has no sibling before it.
            if (!widget.get_parent() || widget.get_prev_sibling() != previous) {
                if (previous)
                    widget.insert_after(*slot, *previous);
                else
                    widget.insert_at_start(*slot);
            }
            widget.refresh();
            previous = &widget;
        }
        slot->refresh();
    }
    // The widgets of elements the glyph no longer has go.
    auto prune = [&release](auto& widgets, const std::unordered_set<std::string>& kept) {
        // The focus is released before the entry is erased, as erasing destroys the widget.
        std::erase_if(widgets, [&](auto& entry) {
            if (kept.contains(entry.first)) return false;
            release(*entry.second);
            return true;
        });
    };
    // Nodes go first, so that a contour about to be destroyed has no node widgets left inside: the
    // kept ones were moved to their current contour above.
    prune(nodeWidgets_, nodeIDs);
    prune(contourWidgets_, contourIDs);
    Gtk::Widget* previous = nullptr;
    // Contours are ordered like the nodes, from the start of the child list, which leaves the
    // context menu behind them.
    for (VuveZirVectorElementWidget* widget : order) {
        if (widget->get_parent() != this || widget->get_prev_sibling() != previous) {
            if (previous)
                widget->insert_after(*this, *previous);
            else
                widget->insert_at_start(*this);
        }
        previous = widget;
    }
    contourOrder_ = std::move(order);
    queue_allocate();
}

// Turns the element frames into widget frames and then allocates them. In a view 600 high, a
// contour with its upper edge at y = 150 gets top 600 - 150 = 450. Elements without a widget are
// skipped until the next syncElements.
void VuveZirVectorCanvasView::placeElements(double height) {
    for (const auto& contour : canvas_.accessibilityChildren()) {
        const auto slot = contourWidgets_.find(contour->pathID());
        if (slot == contourWidgets_.end()) continue;
        VuveZirVectorElementWidget& widget = *slot->second;
        // Element frames are in view points (y upward); widgets are placed y downward.
        const GraphicsRect& cf = contour->frame();
        const Gdk::Rectangle outer = coveringPoints(cf.x, height - cf.maxY(), cf.width, cf.height);
        widget.setFrame(outer);
        widget.refresh();
        for (const auto& node :
             canvas_.nodeAccessibilityElements(contour->pathID())
                 .value_or(std::vector<std::shared_ptr<VuveZirVectorAccessibilityElement>>{})) {
            const auto nodeSlot = nodeWidgets_.find(*node->nodeID());
            if (nodeSlot == nodeWidgets_.end()) continue;
            const GraphicsRect& nf = node->frame();
            const Gdk::Rectangle inner =
                coveringPoints(cf.x + nf.x, height - (cf.y + nf.y + nf.height), nf.width, nf.height);
            // Node frames are relative to the contour, and so are child allocations. Both
            // rectangles are rounded in canvas coordinates first and subtracted afterwards, so a
            // node keeps covering its whole frame instead of gathering two rounding errors.
            nodeSlot->second->setFrame({inner.get_x() - outer.get_x(), inner.get_y() - outer.get_y(),
                                        inner.get_width(), inner.get_height()});
            nodeSlot->second->refresh();
        }
    }
    VuveZirVectorElementWidget::allocateChildren(*this);
}

// Rebuilds the menu from nothing at each opening, for the element reached at that moment, or with
// a hint when there is none. Both the secondary click and the Menu key end here, after setting
// where the menu points.
void VuveZirVectorCanvasView::openContextMenu() {
    while (Gtk::Widget* child = contextBox_.get_first_child()) contextBox_.remove(*child);
    contextButtons_.clear();
    const auto element = canvas_.reachedElement();
    if (!element) {
        auto* hint =
            Gtk::make_managed<Gtk::Label>("Reach a contour or node with Alt+Left or Alt+Right first.");
        hint->add_css_class("dim-label");
        hint->set_margin(6);
        contextBox_.append(*hint);
    } else {
        auto* title = Gtk::make_managed<Gtk::Label>(element->label());
        title->add_css_class("dim-label");
        title->set_xalign(0);
        title->set_margin(6);
        contextBox_.append(*title);
        // The buttons outlive the opening, and the glyph may change meanwhile. A weak pointer lets
        // a late click do nothing instead of keeping a removed element alive.
        std::weak_ptr<VuveZirVectorAccessibilityElement> weak = element;
        auto add = [&](const std::string& label,
                       std::function<void(const VuveZirVectorAccessibilityElement&)> run) {
            auto* button = Gtk::make_managed<Gtk::Button>();
            auto* text = Gtk::make_managed<Gtk::Label>(label);
            text->set_xalign(0);
            button->set_child(*text);
            button->set_has_frame(false);
            button->signal_clicked().connect([this, weak, run] {
                // The menu closes before the action runs, and the focus then goes to the element
                // reached, which the action may have changed.
                contextMenu_.popdown();
                if (const auto target = weak.lock()) run(*target);
                focusReached();
            });
            contextBox_.append(*button);
            contextButtons_.push_back(button);
        };
        add(element->isContour() ? "Select contour" : "Select node",
            [](const VuveZirVectorAccessibilityElement& target) { target.performPress(); });
        for (std::size_t i = 0; i < VuveZirVectorAccessibilityElement::actionCount; ++i)
            add(element->actionNames()[i],
                [i](const VuveZirVectorAccessibilityElement& target) { target.performAction(i); });
    }
    contextMenu_.popup();
}

// Returns false when the focus is elsewhere or the name is not one of the three size commands, so
// the caller can tell that the command was not taken here.
bool VuveZirVectorCanvasView::menuCommand(const std::string& name) {
    if (!containsFocus()) return false;
    if (name != "larger" && name != "smaller" && name != "resetSize") return false;
    return canvas_.command(name);
}

// GTK counts y from the top, the canvas from the bottom: in a view 600 high, y = 450 becomes 150.
// Pointer, scroll and zoom positions all pass through here.
GraphicsPath::Point VuveZirVectorCanvasView::toView(double x, double y) const {
    return {x, get_height() - y};
}

// The canvas gets the new size before the element frames are read from it. A popover attached with
// set_parent is not placed by GTK alone, hence the present() at the end.
void VuveZirVectorCanvasView::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::DrawingArea::size_allocate_vfunc(width, height, baseline);
    canvas_.setViewSize(width, height);
    placeElements(height);
    contextMenu_.present();
}

VuveZirCanvasModifiers VuveZirVectorCanvasView::modifiers(Gdk::ModifierType state) {
    auto has = [&](Gdk::ModifierType mask) { return (state & mask) == mask; };
    return {has(Gdk::ModifierType::SHIFT_MASK), has(Gdk::ModifierType::CONTROL_MASK),
            has(Gdk::ModifierType::ALT_MASK)};
}

// Keypad keys are folded into their main counterparts so that the canvas has one code to compare.
// The characters come from the lower-case key, so Shift+A gives "a" with shift set, and control
// codes such as Return's 0x0d leave them empty.
VuveZirCanvasKeyEvent VuveZirVectorCanvasView::keyEvent(guint keyval, Gdk::ModifierType state) {
    VuveZirCanvasKeyEvent event;
    event.modifiers = modifiers(state);
    switch (keyval) {
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            keyval = GDK_KEY_Return;
            break;
        case GDK_KEY_KP_Delete:
            keyval = GDK_KEY_Delete;
            break;
        case GDK_KEY_KP_Left:
            keyval = GDK_KEY_Left;
            break;
        case GDK_KEY_KP_Right:
            keyval = GDK_KEY_Right;
            break;
        case GDK_KEY_KP_Up:
            keyval = GDK_KEY_Up;
            break;
        case GDK_KEY_KP_Down:
            keyval = GDK_KEY_Down;
            break;
        default:
            break;
    }
    event.keyval = keyval;
    const gunichar character = gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval));
    if (character >= 0x20 && character != 0x7f) event.characters = Glib::ustring(1, character).raw();
    return event;
}

void VuveZirVectorCanvasView::pressed(int count, double x, double y, Gdk::ModifierType state) {
    canvas_.mouseDown({toView(x, y), count, modifiers(state)});
}

void VuveZirVectorCanvasView::dragged(double x, double y, Gdk::ModifierType state) {
    canvas_.mouseDragged({toView(x, y), 1, modifiers(state)});
}

void VuveZirVectorCanvasView::released() {
    canvas_.mouseUp();
}

// Opens the context menu for Menu or Shift+F10 and hands other keys to the canvas. The result
// tells GTK whether to stop there or to let the key travel on to the focused widget.
bool VuveZirVectorCanvasView::keyPressed(guint keyval, Gdk::ModifierType state) {
    // Lock states are masked out, so Shift+F10 is still recognized with Caps Lock on.
    const auto held = state & (Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK |
                               Gdk::ModifierType::ALT_MASK);
    if (keyval == GDK_KEY_Menu || (keyval == GDK_KEY_F10 && held == Gdk::ModifierType::SHIFT_MASK)) {
        canvas_.endGesture(true);
        // Clears the rectangle left by an earlier secondary click, so the menu opened by key
        // points to the canvas as a whole.
        gtk_popover_set_pointing_to(contextMenu_.gobj(), nullptr);
        openContextMenu();
        return true;
    }
    const VuveZirCanvasKeyEvent event = keyEvent(keyval, state);
    const bool handled = canvas_.keyDown(event);
    // Only Alt+Left and Alt+Right pull the focus along to the element reached; other handled keys
    // leave it where it is.
    const bool navigation =
        event.modifiers.alt && !event.modifiers.control &&
        (event.keyval == VuveZirCanvasKeys::left || event.keyval == VuveZirCanvasKeys::right);
    if (handled && navigation) focusReached();
    return handled;
}

// Wheel units count notches and are multiplied by wheelStep to become a distance; touchpad deltas
// are already distances and pass unchanged.
void VuveZirVectorCanvasView::scrolled(double dx, double dy, bool discrete, Gdk::ModifierType state) {
    const double factor = discrete ? wheelStep : 1;
    canvas_.scroll({toView(pointer_.x, pointer_.y), dx * factor, dy * factor, modifiers(state)});
}

// Starts from the standard palette and replaces the colours the theme defines, so a missing theme
// colour keeps its standard value. It is built anew at each draw and thus follows a theme change.
VuveZirCanvasPalette VuveZirVectorCanvasView::palette() {
    auto style = get_style_context();
    Gdk::RGBA found;
    Gdk::RGBA background("white");
    if (style->lookup_color("theme_base_color", found)) background = found;
    // The weights add up to 1, so white gives 1 and a grey of 0.2 gives 0.2. Below 0.5 the palette
    // is asked for with true.
    const double luminance =
        0.2126 * background.get_red() + 0.7152 * background.get_green() + 0.0722 * background.get_blue();
    VuveZirCanvasPalette palette = VuveZirCanvasPalette::standard(luminance < 0.5);
    palette.textBackground = fromRgba(background);
    const Gdk::RGBA label = style->get_color();
    palette.label = fromRgba(label);
    palette.secondaryLabel = fromRgba(label, 0.55);
    if (style->lookup_color("borders", found)) palette.separator = fromRgba(found);
    // The second name is looked up only if the first is missing, and whichever succeeds has filled
    // found.
    if (style->lookup_color("accent_color", found) || style->lookup_color("theme_selected_bg_color", found))
        palette.focusRing = fromRgba(found, 0.5);
    if (auto settings = Gtk::Settings::get_default()) {
        const Glib::ustring font = settings->property_gtk_font_name().get_value();
        if (!font.empty()) palette.fontFamily = font.raw();
    }
    return palette;
}

// Flips the context so that the canvas can draw with y upward: its y = 0 lands on the bottom edge
// and y = height on the top. This must agree with toView, or presses would miss what is drawn.
// Save and restore keep the flip from leaking out.
void VuveZirVectorCanvasView::drawCanvas(const Cairo::RefPtr<Cairo::Context>& context, int width,
                                         int height) {
    canvas_.setViewSize(width, height);
    cairo_t* cr = context->cobj();
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, 1, -1);
    canvas_.draw(cr, palette());
    cairo_restore(cr);
}

}  // namespace glyphmere
