/*
 * Keeps one invisible child widget per accessible object of the canvas, so that keyboard focus and
 * assistive technology can reach what is only drawn. Each update fetches the item list from the
 * controller, drops the widgets of items no longer listed, then creates, reorders and describes
 * the rest in list order. Widgets are keyed by item address and reused while that item stays
 * listed. Button clicks and key presses go back to the controller with the item's target.
 */
#include <algorithm>
#include <optional>
#include <set>

#include "spaces/views/CanvasNativeView.hpp"

namespace glyphmere {
namespace {

// An object of an editable canvas: a button nobody sees, over the object's frame. Clicks go
// to the canvas beneath; the focus and assistive technology reach it.
class AccessibleButton : public Gtk::Button {
public:
    AccessibleButton() {
        // Transparent rather than hidden, because GTK gives no focus to a widget that is not
        // visible.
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

void describe(Gtk::Widget& widget, const CanvasNativeView::AccessibleText& text) {
    widget.set_name(text.identifier);
    GtkAccessible* accessible = GTK_ACCESSIBLE(widget.gobj());
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL, text.label.c_str(),
                                   GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, text.description.c_str(), -1);
    gtk_accessible_update_state(accessible, GTK_ACCESSIBLE_STATE_SELECTED, text.selected ? TRUE : FALSE, -1);
}

}  // namespace

// The first item with the identifier decides; the result is null when none matches. The view keeps
// ownership, and a later update may destroy the widget.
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
        // Erased along with the widget, or a new widget at the same address would pass for one
        // already told its texts.
        described_.erase(it->second.get());
        it = accessibleChildren_.erase(it);
    }
    Gtk::Widget* previous = editor_.get();
    for (const auto& item : accessibleItems_) {
        auto& child = accessibleChildren_[item.get()];
        // A new item has a null child, which also gives false here, so the test for a missing
        // child below is what creates a first label.
        const bool button = dynamic_cast<AccessibleButton*>(child.get()) != nullptr;
        if (!child || button != item->button) {
            if (child) {
                child->unparent();
                described_.erase(child.get());
            }
            if (item->button) {
                auto made = std::make_unique<AccessibleButton>();
                // Copied, so the handlers do not depend on the item outliving them.
                const CanvasAccessibleTarget target = item->target;
                made->signal_clicked().connect([this, target] { controller_.activate(target); });
                // Ahead of the button's own Return binding: Return is the "Edit text" action.
                auto keys = Gtk::EventControllerKey::create();
                keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
                keys->signal_key_pressed().connect(
                    [this, target](guint keyval, guint, Gdk::ModifierType state) {
                        // Returning true stops the key here, before the button's own bindings see
                        // it.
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
            // With A, B, C reduced to A, C, B is already unparented and C follows A, so nothing
            // moves.
            if (previous) {
                child->insert_after(*this, *previous);
            } else {
                child->insert_at_start(*this);
            }
        }
        // Told again only what changed: a zoom moves the objects and leaves their texts.
        AccessibleText text{item->identifier, item->label, item->description(), item->selected};
        // A new widget's entry is empty and differs from any text, so it is described at least
        // once.
        std::optional<AccessibleText>& told = described_[child.get()];
        if (told != text) {
            describe(*child, text);
            told = std::move(text);
        }
        previous = child.get();
    }
    queue_allocate();
}

}  // namespace glyphmere
