#pragma once
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

// GTK drops a window's close request from the window manager (its close button, WM_DELETE_WINDOW)
// while a modal window of its group is shown. Once installed (once per process; later calls do
// nothing), such a request closes the window as GTK closes it without a modal window: through its
// close request.
void keepCloseRequestsUnderModalWindows();

// GTK 4.8 hides a window without closing the autohiding popovers open in it (a menu open when
// the window manager closes the window): such a popover keeps GTK's grab of the window group
// after its window has gone, and every key and click meant for the other windows goes to it.
// Once installed (once per process), every widget that leaves the screen (a window unmapped, a
// menu button taken out of a pane) closes the popovers it holds.
void closePopoversWithTheirWindows();

// A sheet of a window: a shown modal window that stands over it (transient for it). The first
// one found, or null.
Gtk::Window* attachedSheet(const Gtk::Window* window);
inline bool hasAttachedSheet(const Gtk::Window* window) {
    return attachedSheet(window) != nullptr;
}
// The window's sheets and the sheets over them in turn, the topmost first.
std::vector<Gtk::Window*> sheetsOver(const Gtk::Window& window);

// Once installed (once per process), a text field or text view of any window remembers the text
// it held when it first took the keyboard focus.
void rememberTextsBeforeTyping();
// Whether a text field or text view of the window holds other text than when it first took the
// keyboard focus: text the user typed there, which closing the window would lose.
bool holdsTypedText(const Gtk::Window& window);

}  // namespace glyphmere
