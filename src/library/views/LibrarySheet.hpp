#pragma once
#include <functional>
#include <string>

#include <gtkmm.h>

namespace glyphmere {

// A sheet or alert of the Library window: a modal window over the main window with a
// heading, lines of content and a row of buttons. Closing it in any way calls onDismiss
// (which clears the state that shows it); the owner then destroys it.
class LibrarySheet : public Gtk::Window {
public:
    // A screen reader announces an alert's message at once; a sheet is a dialog.
    // A tool window is a window of its own to screen readers: GTK 4.8 reports no dialog as
    // the active window, so a reader would not follow the keyboard into a long-lived one.
    enum class Kind { sheet, alert, toolWindow };
    LibrarySheet(const std::string& title, Gtk::Window* parent, Kind kind = Kind::sheet);

    std::function<void()> onDismiss;

    // A line of text, or a dimmed one.
    Gtk::Label& addLine(const std::string& text, bool secondary = false);
    void addWidget(Gtk::Widget& widget);
    // Replaces the heading, lines and button row with a view that draws the whole sheet.
    void setContent(Gtk::Widget& content);
    // A button at the end of the button row; the last added with isDefault answers Enter.
    Gtk::Button& addButton(const std::string& label, std::function<void()> action, bool isDefault = false);
    // The button that only dismisses.
    Gtk::Button& addDismissButton(const std::string& label, bool isDefault = true);

private:
    void describe();

    Gtk::Box body_{Gtk::Orientation::VERTICAL, 10};
    Gtk::Box lines_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 8};
};

}  // namespace glyphmere
