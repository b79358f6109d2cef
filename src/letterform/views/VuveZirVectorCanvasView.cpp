#include "letterform/views/VuveZirVectorCanvasView.hpp"

#include <cmath>

#include "ui/NestFocus.hpp"

namespace glyphmere {

namespace {

void canvasClassInit(void* klass, void*) {
    gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), GTK_ACCESSIBLE_ROLE_GROUP);
}

VuveZirVectorMath::Color fromRgba(const Gdk::RGBA& rgba, double alphaFactor = 1) {
    return {rgba.get_red(), rgba.get_green(), rgba.get_blue(), rgba.get_alpha() * alphaFactor};
}

}  // namespace

VuveZirVectorCanvasView::VuveZirVectorCanvasView(VuveZirVectorEditor& editor)
    : Glib::ObjectBase("VuveZirVectorCanvasView"), Glib::ExtraClassInit(canvasClassInit), canvas_(editor) {
    set_name("vector-canvas");
    set_focusable(true);
    set_hexpand(true);
    set_vexpand(true);
    set_draw_func(sigc::mem_fun(*this, &VuveZirVectorCanvasView::drawCanvas));
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   VuveZirVectorCanvas::accessibilityLabel, -1);
    canvas_.hooks.redraw = [this] { queue_draw(); };
    canvas_.hooks.focus = [this] {
        if (get_root()) grabFocusInPlace(*this);
    };
    canvas_.hooks.hasFocus = [this] { return has_focus(); };
    canvas_.hooks.reachedChanged = [this] { describe(); };
    // GTK 4.8 has no announcements: the description, which follows the reached element, is it.
    canvas_.hooks.announce = [this](VuveZirAccessibilityNotification) { describe(); };
    connections_.push_back(editor.changed().connect([this](VuveZirVectorEditor::Field) {
        describe();
        queue_draw();
    }));
    describe();

    contextBox_.set_orientation(Gtk::Orientation::VERTICAL);
    contextMenu_.set_child(contextBox_);
    contextMenu_.set_parent(*this);
    contextMenu_.set_has_arrow(false);
    secondary_ = Gtk::GestureClick::create();
    secondary_->set_button(GDK_BUTTON_SECONDARY);
    secondary_->signal_pressed().connect([this](int, double x, double y) {
        const Gdk::Rectangle at(static_cast<int>(x), static_cast<int>(y), 1, 1);
        contextMenu_.set_pointing_to(at);
        openContextMenu();
    });
    add_controller(secondary_);
    connections_.push_back(property_has_focus().signal_changed().connect([this] {
        if (!has_focus()) canvas_.focusLost();
        queue_draw();
    }));

    click_ = Gtk::GestureClick::create();
    click_->set_button(GDK_BUTTON_PRIMARY);
    click_->signal_pressed().connect(
        [this](int count, double x, double y) { pressed(count, x, y, click_->get_current_event_state()); });
    add_controller(click_);
    drag_ = Gtk::GestureDrag::create();
    drag_->set_button(GDK_BUTTON_PRIMARY);
    drag_->signal_drag_begin().connect([this](double x, double y) {
        dragStartX_ = x;
        dragStartY_ = y;
    });
    drag_->signal_drag_update().connect([this](double dx, double dy) {
        dragged(dragStartX_ + dx, dragStartY_ + dy, drag_->get_current_event_state());
    });
    drag_->signal_drag_end().connect([this](double, double) { released(); });
    add_controller(drag_);

    keys_ = Gtk::EventControllerKey::create();
    keys_->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) { return keyPressed(keyval, state); }, false);
    keys_->signal_key_released().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) { canvas_.keyUp(keyEvent(keyval, state)); });
    add_controller(keys_);

    motion_ = Gtk::EventControllerMotion::create();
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
    zoom_->signal_begin().connect([this](Gdk::EventSequence*) { lastScale_ = 1; });
    zoom_->signal_scale_changed().connect([this](double scale) {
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
}

VuveZirVectorCanvasView::~VuveZirVectorCanvasView() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    canvas_.hooks = {};
    contextMenu_.unparent();
}

void VuveZirVectorCanvasView::describe() {
    std::string description = VuveZirVectorCanvas::accessibilityHelp;
    if (const auto element = canvas_.reachedElement())
        description = element->label() + ", " + element->value();
    if (description == description_) return;
    description_ = description;
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   description_.c_str(), -1);
}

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
        std::weak_ptr<VuveZirVectorAccessibilityElement> weak = element;
        auto add = [&](const std::string& label,
                       std::function<void(const VuveZirVectorAccessibilityElement&)> run) {
            auto* button = Gtk::make_managed<Gtk::Button>();
            auto* text = Gtk::make_managed<Gtk::Label>(label);
            text->set_xalign(0);
            button->set_child(*text);
            button->set_has_frame(false);
            button->signal_clicked().connect([this, weak, run] {
                contextMenu_.popdown();
                if (const auto target = weak.lock()) run(*target);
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

bool VuveZirVectorCanvasView::menuCommand(const std::string& name) {
    if (!has_focus()) return false;
    if (name != "larger" && name != "smaller" && name != "resetSize") return false;
    return canvas_.command(name);
}

GraphicsPath::Point VuveZirVectorCanvasView::toView(double x, double y) const {
    return {x, get_height() - y};
}

void VuveZirVectorCanvasView::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::DrawingArea::size_allocate_vfunc(width, height, baseline);
    canvas_.setViewSize(width, height);
    contextMenu_.present();
}

VuveZirCanvasModifiers VuveZirVectorCanvasView::modifiers(Gdk::ModifierType state) {
    auto has = [&](Gdk::ModifierType mask) { return (state & mask) == mask; };
    return {has(Gdk::ModifierType::SHIFT_MASK), has(Gdk::ModifierType::CONTROL_MASK),
            has(Gdk::ModifierType::ALT_MASK)};
}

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

bool VuveZirVectorCanvasView::keyPressed(guint keyval, Gdk::ModifierType state) {
    const auto held = state & (Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK |
                               Gdk::ModifierType::ALT_MASK);
    if (keyval == GDK_KEY_Menu || (keyval == GDK_KEY_F10 && held == Gdk::ModifierType::SHIFT_MASK)) {
        canvas_.endGesture(true);
        gtk_popover_set_pointing_to(contextMenu_.gobj(), nullptr);
        openContextMenu();
        return true;
    }
    return canvas_.keyDown(keyEvent(keyval, state));
}

void VuveZirVectorCanvasView::scrolled(double dx, double dy, bool discrete, Gdk::ModifierType state) {
    const double factor = discrete ? wheelStep : 1;
    canvas_.scroll({toView(pointer_.x, pointer_.y), dx * factor, dy * factor, modifiers(state)});
}

VuveZirCanvasPalette VuveZirVectorCanvasView::palette() {
    auto style = get_style_context();
    Gdk::RGBA found;
    Gdk::RGBA background("white");
    if (style->lookup_color("theme_base_color", found)) background = found;
    const double luminance =
        0.2126 * background.get_red() + 0.7152 * background.get_green() + 0.0722 * background.get_blue();
    VuveZirCanvasPalette palette = VuveZirCanvasPalette::standard(luminance < 0.5);
    palette.textBackground = fromRgba(background);
    const Gdk::RGBA label = style->get_color();
    palette.label = fromRgba(label);
    palette.secondaryLabel = fromRgba(label, 0.55);
    if (style->lookup_color("borders", found)) palette.separator = fromRgba(found);
    if (style->lookup_color("accent_color", found) || style->lookup_color("theme_selected_bg_color", found))
        palette.focusRing = fromRgba(found, 0.5);
    if (auto settings = Gtk::Settings::get_default()) {
        const Glib::ustring font = settings->property_gtk_font_name().get_value();
        if (!font.empty()) palette.fontFamily = font.raw();
    }
    return palette;
}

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
