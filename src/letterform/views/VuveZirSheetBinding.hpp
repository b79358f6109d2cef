#pragma once
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/popover.h>
#include <gtkmm/window.h>

#include <functional>

namespace glyphmere {

// Binds a modal sheet to its model: key presses reach `pressKey` before the focused widget,
// the model's changes call `refresh`, showing the sheet calls `shown` and hiding it closes
// the model. Calls `refresh` once to fill the sheet.
template <class Model>
void bindSheetToModel(Gtk::Window& sheet, Model& model, std::function<bool(guint)> pressKey,
                      std::function<void()> refresh, std::function<void()> shown) {
    auto keys = Gtk::EventControllerKey::create();
    // Before the focused widget (a focused button would take Return for itself); a menu open
    // in the sheet keeps its own keys.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [&sheet, pressKey = std::move(pressKey)](guint keyval, guint, Gdk::ModifierType) {
            const Gtk::Widget* focus = sheet.get_focus();
            if (focus && focus->get_ancestor(GTK_TYPE_POPOVER)) return false;
            return pressKey(keyval);
        },
        false);
    sheet.add_controller(keys);
    model.onChanged(refresh);
    sheet.property_visible().signal_changed().connect([&sheet, &model] {
        if (!sheet.get_visible()) model.close();
    });
    sheet.signal_map().connect(std::move(shown));
    refresh();
}

}  // namespace glyphmere
