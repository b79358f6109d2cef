#include <algorithm>
#include <set>

#include "spaces/views/CanvasNativeView.hpp"

namespace glyphmere {
namespace {

// An object of an editable canvas: a button nobody sees, over the object's frame. Clicks go
// to the canvas beneath; the focus and assistive technology reach it.
class AccessibleButton : public Gtk::Button {
public:
    AccessibleButton() {
        set_opacity(0);
        set_can_target(false);
        set_focusable(true);
        set_has_frame(false);
        add_css_class("spaces-accessible-object");
    }
};

// An object of a read-only preview: an empty label.
class AccessibleLabel : public Gtk::Label {
public:
    AccessibleLabel() {
        set_opacity(0);
        set_can_target(false);
        add_css_class("spaces-accessible-object");
    }
};

void describe(Gtk::Widget& widget, const CanvasAccessibilityItem& item) {
    widget.set_name(item.identifier);
    GtkAccessible* accessible = GTK_ACCESSIBLE(widget.gobj());
    const std::string description = item.description();
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL, item.label.c_str(),
                                   GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, description.c_str(), -1);
    gtk_accessible_update_state(accessible, GTK_ACCESSIBLE_STATE_SELECTED, item.selected ? TRUE : FALSE, -1);
}

}  // namespace

Gtk::Widget* CanvasNativeView::accessibleChild(const std::string& identifier) const {
    for (const auto& item : accessibleItems_) {
        if (item->identifier != identifier) continue;
        const auto found = accessibleChildren_.find(item.get());
        return found == accessibleChildren_.end() ? nullptr : found->second.get();
    }
    return nullptr;
}

void CanvasNativeView::updateAccessibleChildren() {
    accessibleItems_ = controller_.updateAccessibilityItems();
    std::set<const CanvasAccessibilityItem*> listed;
    for (const auto& item : accessibleItems_) listed.insert(item.get());
    for (auto it = accessibleChildren_.begin(); it != accessibleChildren_.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        it->second->unparent();
        it = accessibleChildren_.erase(it);
    }
    Gtk::Widget* previous = editor_.get();
    for (const auto& item : accessibleItems_) {
        auto& child = accessibleChildren_[item.get()];
        const bool button = dynamic_cast<AccessibleButton*>(child.get()) != nullptr;
        if (!child || button != item->button) {
            if (child) child->unparent();
            if (item->button) {
                auto made = std::make_unique<AccessibleButton>();
                const CanvasAccessibleTarget target = item->target;
                made->signal_clicked().connect([this, target] { controller_.activate(target); });
                // Ahead of the button's own Return binding: Return is the "Edit text" action.
                auto keys = Gtk::EventControllerKey::create();
                keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
                keys->signal_key_pressed().connect(
                    [this, target](guint keyval, guint, Gdk::ModifierType state) {
                        return controller_.accessibilityKey(target, keyEvent(keyval, state));
                    },
                    false);
                made->add_controller(keys);
                child = std::move(made);
            } else {
                child = std::make_unique<AccessibleLabel>();
            }
        }
        // In navigation order, after the editor when one is open.
        if (child->get_parent() != this || child->get_prev_sibling() != previous) {
            if (previous) {
                child->insert_after(*this, *previous);
            } else {
                child->insert_at_start(*this);
            }
        }
        describe(*child, *item);
        previous = child.get();
    }
    queue_allocate();
}

}  // namespace glyphmere
