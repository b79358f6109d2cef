/*
 * Gives the Library's tool views a shared look and a few helpers that wire widgets together. The
 * style sheet text goes out through one static flag, so repeated calls pass the same one. The
 * other helpers keep no state of their own: the toggle pair and the idle update work on flags
 * owned by the caller and held by reference, so a flag has to live for as long as a handler may
 * read it.
 */
#include "library/views/LibraryToolStyle.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// Tints follow the text colour of the element (the palette's ink or exclusion colour on chips).
constexpr const char* toolStyleSheet = R"(
.library-search-row { background-color: alpha(currentColor, 0.05); border-radius: 8px; padding: 10px; }
.library-search-row entry, .library-search-row entry:focus-within { background: none; box-shadow: none; }
button.library-search-chip { background-color: alpha(currentColor, 0.09); border-radius: 999px;
  padding: 0 9px; min-height: 28px; }
.library-tool-box { background-color: alpha(currentColor, 0.03); border-radius: 7px; padding: 12px; }
.library-folder-row { background-color: alpha(currentColor, 0.035); border-radius: 8px; padding: 14px; }
.library-attention { color: #e66100; }
button.library-health-row { background-image: none; background-color: alpha(currentColor, 0.025);
  border: none; box-shadow: none; border-radius: 7px; padding: 9px; }
button.library-health-row:hover { background-color: alpha(currentColor, 0.06); }
button.library-health-row.library-health-row-selected { background-color: alpha(#3584e4, 0.14); }
.library-health-title, .library-tool-name { font-weight: 500; }
.library-health-error { color: #e01b24; }
.library-health-warning { color: #e66100; }
.library-health-clean { color: #2ec27e; }
.library-tag-row { background-color: alpha(currentColor, 0.03); border-radius: 5px; padding: 9px; }
.library-face-row { background-color: alpha(currentColor, 0.025); border-radius: 5px; padding: 8px; }
)";

}  // namespace

void installLibraryToolStyle() {
    static bool installed = false;
    installStyleSheet(installed, toolStyleSheet);
}

void setAccessibleValue(Gtk::Widget& widget, const std::string& value) {
    // The -1 ends GTK's variable list of property and value pairs.
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   value.c_str(), -1);
}

Gtk::Box& linkedTogglePair(Gtk::ToggleButton& first, Gtk::ToggleButton& second, const std::string& label,
                           const bool& updating, std::function<void(bool second)> chosen) {
    auto* pair = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
    pair->add_css_class("linked");
    setAccessibleLabel(*pair, label);
    second.set_group(first);
    // Switching the pair toggles both buttons, one off and one on. The get_active() test lets only
    // the button that went on report, so a switch is heard once.
    first.signal_toggled().connect([&first, &updating, chosen] {
        if (!updating && first.get_active()) chosen(false);
    });
    second.signal_toggled().connect([&second, &updating, chosen] {
        if (!updating && second.get_active()) chosen(true);
    });
    pair->append(first);
    pair->append(second);
    return *pair;
}

// `alive` should belong to the object that holds `pending`: the idle callback touches the flag
// only after finding `alive` unexpired.
void scheduleIdleUpdate(bool& pending, const std::shared_ptr<char>& alive, std::function<void()> update) {
    if (pending) return;
    pending = true;
    Glib::signal_idle().connect_once(
        [&pending, alive = std::weak_ptr<char>(alive), update = std::move(update)] {
            if (alive.expired()) return;
            // Cleared before update() runs, so a request made from inside update() schedules
            // another run instead of being dropped.
            pending = false;
            update();
        });
}

}  // namespace glyphmere
