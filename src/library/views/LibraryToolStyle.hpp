#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtkmm.h>

#include "library/views/FontPreviewWidget.hpp"  // setAccessibleLabel

namespace glyphmere {

// The style classes of the Library's tool views, installed on the display once:
// "library-search-row", "library-search-chip", "library-tool-box", "library-folder-row",
// "library-attention", and the rows of the lazy lists and of the health, tag and family tools.
void installLibraryToolStyle();

// The accessible value text of a control.
void setAccessibleValue(Gtk::Widget& widget, const std::string& value);

// A linked pair of grouped toggles with an accessible label. `chosen` hears which toggle the
// user made active (false: `first`, true: `second`), unless `updating` is set at the time.
Gtk::Box& linkedTogglePair(Gtk::ToggleButton& first, Gtk::ToggleButton& second, const std::string& label,
                           const bool& updating, std::function<void(bool second)> chosen);

// Runs `update` once at the next idle however often it is asked for before then; `pending` marks
// a run as asked for. Nothing runs once `alive` is gone.
void scheduleIdleUpdate(bool& pending, const std::shared_ptr<char>& alive, std::function<void()> update);

}  // namespace glyphmere
